#!/usr/bin/env bash
# Start-up benchmark: how soon Zelvano's window is on screen and what it costs,
# side by side in one run with a bare Qt 6 Widgets window and the calculators
# Debian ships. It builds the optimised program, runs the shared startup-bench
# tool (round-robin under one Xvfb) and then sets Zelvano's medians against
# those of the bare Qt window and of speedcrunch.
#
#   bench/startup/run.sh [--install] [-n RUNS] [-o OUTDIR] [--no-peers] [label=command ...]
#
#   --install   install (apt-get, as root) what the tool and the peers need
#   -n RUNS     measured runs per program (default 11, after one warm-up)
#   -o OUTDIR   where the results go (default build-bench/startup/<time>)
#   --no-peers  Zelvano and the bare Qt window only
#   label=cmd   more programs to run in the same round-robin, for example an
#               older build: 'zelvano-old=/tmp/zelvano-old'
#
# The tool is found through $STARTUP_BENCH, else shared/tools/startup-bench
# beside the repository's main checkout. Timings on a shared machine are
# noisy: compare only programs of one run, and read medians. The instructions
# the start costs, which hardly vary, are counted by instructions.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
. bench/startup/common.sh

RUNS=11 OUT= INSTALL=0 PEERS=1
EXTRA=()
while [ $# -gt 0 ]; do
    case "$1" in
    --install) INSTALL=1; shift ;;
    -n) RUNS=$2; shift 2 ;;
    -o) OUT=$2; shift 2 ;;
    --no-peers) PEERS=0; shift ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    *=*) EXTRA+=("$1"); shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done

TOOL=$(startup_bench_tool)
if [ ! -x "$TOOL" ]; then
    echo "startup-bench not found at $TOOL; set STARTUP_BENCH to its path" >&2
    exit 1
fi

. tools/packages.sh
# What the tool builds and runs with, and the peers it compares with.
TOOL_PACKAGES="xvfb x11-apps libx11-dev libxdamage-dev libxfixes-dev libxres-dev zlib1g-dev qt6-base-dev pkg-config gcc"
PEER_PACKAGES="speedcrunch galculator kcalc qalculate-gtk"
if [ "$INSTALL" = 1 ]; then
    # shellcheck disable=SC2086
    install_missing $ZELVANO_BUILD_PACKAGES $TOOL_PACKAGES
    # shellcheck disable=SC2086
    [ "$PEERS" = 1 ] && install_missing $PEER_PACKAGES
fi

BUILD=$ROOT/build-bench
ZELVANO=$(build_program_for_bench "$BUILD")

[ -n "$OUT" ] || OUT=$BUILD/startup/$(date +%Y%m%d-%H%M%S)
mkdir -p "$OUT"
export SB_WORK=${SB_WORK:-$BUILD/startup/work}
QT_MINIMAL=$SB_WORK/qt-minimal  # built by the tool from its own source

PROGRAMS=("zelvano=$ZELVANO" "qt6-minimal=$QT_MINIMAL")
if [ "$PEERS" = 1 ]; then
    PROGRAMS+=(speedcrunch=speedcrunch galculator=galculator kcalc=kcalc qalculate-gtk=qalculate-gtk)
fi
PROGRAMS+=("${EXTRA[@]}")

# Notify mode: no window manager, as the goals were set; Qt's single window
# maps after its damage is armed, so first paint is measured for every run.
"$TOOL" -n "$RUNS" -m notify -o "$OUT" "${PROGRAMS[@]}"

# Zelvano against the bare window and speedcrunch, from the same run.
python3 - "$OUT/results.tsv" <<'EOF' | tee "$OUT/goals.md"
import csv, sys
rows = {r["label"]: r for r in csv.DictReader(open(sys.argv[1]), delimiter="\t")}

def value(label, column):
    try:
        return float(rows[label][column])
    except (KeyError, ValueError):
        return None

print()
print("| Zelvano against | measure | Zelvano | other | ratio | goal | met |")
print("|---|---|---|---|---|---|---|")
goals = [
    ("qt6-minimal", "first paint ms", "paint_med", 1.00),
    ("qt6-minimal", "RSS MiB", "rss_med", 1.10),
    ("qt6-minimal", "CPU ms", "cpu_ms_med", 1.20),
    ("speedcrunch", "first paint ms", "paint_med", 0.50),
]
for other, measure, column, limit in goals:
    ours, theirs = value("zelvano", column), value(other, column)
    if ours is None or theirs is None or theirs == 0:
        print(f"| {other} | {measure} | - | - | - | <= {limit:.2f} | not measured |")
        continue
    ratio = ours / theirs
    print(f"| {other} | {measure} | {ours:g} | {theirs:g} | {ratio:.3f} | <= {limit:.2f} | "
          f"{'yes' if ratio <= limit else 'no'} |")
EOF
echo "table: $OUT/results.md  goals: $OUT/goals.md"
