#!/usr/bin/env bash
# Start-up benchmark of the Windows program under Wine: how soon zelvano.exe's
# window is painted and what it costs, side by side in one run with a bare
# Windows window (win32_minimal.cpp: a fixed 430 x 300 window with a tab
# control of four pages of labelled fields, the same manifest) under the same
# Wine. It cross-builds both (the windows preset), prepares one fresh Wine
# prefix as the end-to-end test does (Tahoma and Marlett, Arial replaced by
# Liberation Sans), keeps its server running (`wineserver -p`) and brings up
# Wine's helper processes once, so that neither is timed, and runs the shared
# startup-bench tool (round-robin under one Xvfb, one warm-up each) with
#
#   label=env WINEPREFIX=... WINEDEBUG=-all ... /usr/lib/wine/wine64 PROGRAM.exe
#
# The window is found as the wine64 process's own X client. Then it sets
# zelvano.exe's medians against the bare window's.
#
#   bench/startup/run-windows.sh [--install] [-n RUNS] [-o OUTDIR]
#
#   --install   install (apt-get, as root) what the build, Wine and the tool need
#   -n RUNS     measured runs per program (default 11, after one warm-up)
#   -o OUTDIR   where the results go (default build-windows/startup/<time>)
#
# The tool is found as for run.sh (common.sh): $STARTUP_BENCH, else
# shared/tools/startup-bench beside the repository's main checkout.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
. bench/startup/common.sh

RUNS=11 OUT= INSTALL=0
while [ $# -gt 0 ]; do
    case "$1" in
    --install) INSTALL=1; shift ;;
    -n) RUNS=$2; shift 2 ;;
    -o) OUT=$2; shift 2 ;;
    -h|--help) sed -n '2,25p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done

if [ "$INSTALL" = 1 ]; then
    . tools/packages.sh
    # shellcheck disable=SC2086
    install_missing $ZELVANO_WINDOWS_PACKAGES $ZELVANO_STARTUP_BENCH_PACKAGES
fi

TOOL=$(startup_bench_tool)
if [ ! -x "$TOOL" ]; then
    echo "startup-bench not found at $TOOL; set STARTUP_BENCH to its path" >&2
    exit 1
fi
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
for tool in "$WINE" "$WINESERVER"; do
    [ -x "$tool" ] || { echo "$tool missing (tools/check-windows.sh installs Wine)" >&2; exit 1; }
done

BUILD=$ROOT/build-windows
[ -f "$BUILD/CMakeCache.txt" ] || cmake --preset windows >/dev/null
cmake --build "$BUILD" -j2 --target zelvano win32-minimal >/dev/null
ZELVANO=$BUILD/app/zelvano.exe
MINIMAL=$BUILD/bench/startup/win32-minimal.exe

[ -n "$OUT" ] || OUT=$BUILD/startup/$(date +%Y%m%d-%H%M%S)
mkdir -p "$OUT"
export SB_WORK=${SB_WORK:-$BUILD/startup/work}

# One fresh prefix for both programs, made as the end-to-end test makes its
# own (without the virtual desktop: each program's window is its own X window).
work=$(mktemp -d /tmp/zelvano-wine-bench.XXXXXX)
PREFIX=$work/prefix
export WINEPREFIX=$PREFIX WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
    "$WINESERVER" -k >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
# The helpers that wineboot started have no display (the tool's Xvfb is not
# up yet): the server starts again without them and stays up between the
# runs; the programs bring up the helpers on the tool's display.
. "$ROOT/tools/wine-prefix.sh"
prepare_wine_prefix "$work"

run() {
    echo "env WINEPREFIX=$PREFIX WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d LC_ALL=C.UTF-8 $WINE $1"
}
# Notify mode, as run.sh measures the Linux window.
"$TOOL" -n "$RUNS" -m notify -o "$OUT" "zelvano.exe=$(run "$ZELVANO")" \
    "win32-minimal=$(run "$MINIMAL")"

python3 - "$OUT/results.tsv" <<'EOF' | tee "$OUT/goals.md"
import csv, sys
rows = {r["label"]: r for r in csv.DictReader(open(sys.argv[1]), delimiter="\t")}

def value(label, column):
    try:
        return float(rows[label][column])
    except (KeyError, ValueError):
        return None

print()
print("| zelvano.exe against | measure | zelvano.exe | other | ratio | goal | met |")
print("|---|---|---|---|---|---|---|")
for measure, column, limit in (("first paint ms", "paint_med", 1.10), ("RSS MiB", "rss_med", None),
                               ("CPU ms", "cpu_ms_med", None)):
    ours, theirs = value("zelvano.exe", column), value("win32-minimal", column)
    goal = "<= %.2f" % limit if limit else "-"
    if ours is None or theirs is None or theirs == 0:
        print(f"| win32-minimal | {measure} | - | - | - | {goal} | not measured |")
        continue
    ratio = ours / theirs
    met = "-" if limit is None else ("yes" if ratio <= limit else "no")
    print(f"| win32-minimal | {measure} | {ours:g} | {theirs:g} | {ratio:.3f} | {goal} | {met} |")
EOF
echo "table: $OUT/results.md  goals: $OUT/goals.md"
