#!/usr/bin/env bash
# Start-up in instructions: how many instructions Zelvano executes until its
# window is first painted, and until it is idle, beside the bare Qt 6 window
# of the shared startup-bench tool, counted by valgrind's callgrind. Unlike
# times, the counts hardly move from run to run or with the machine's load,
# so they show changes far below what a timing can tell apart.
#
#   bench/startup/instructions.sh [--install] [-n RUNS] [-o OUTDIR] [label=command ...]
#
#   --install   install (apt-get, as root) valgrind, Xvfb and the build's needs
#   -n RUNS     runs per program (default 1; the counts repeat to about 0.05 %)
#   -o OUTDIR   where the callgrind files go (default build-bench/instructions/<time>)
#   label=cmd   more programs to count, for example an older build:
#               'zelvano-old=/tmp/zelvano-old'
#
# What is counted, for each program under an X server (Xvfb, 1280x1024x24, no
# window manager) of its own, with a private HOME and XDG_RUNTIME_DIR, no
# session bus and, where possible, no network, as startup-bench runs it:
#   to the first paint  every instruction of the program's process, all its
#                       threads, from exec until its first call of
#                       QBackingStore::flush returns: the first painted
#                       contents of its window have then been handed to the X
#                       server (callgrind --dump-after);
#   to idle             from exec until, after that paint, a whole second
#                       passed in which each quarter second cost the process
#                       at most one clock tick (10 ms) of CPU time.
# Programs it starts (the session bus it launches) are not counted. The
# table sets each program against the bare window (qt6-minimal); the goal is
# Zelvano's count to the first paint at most 1.10 times the bare window's.
#
# The shared tool is found as run.sh finds it; the bare window is built from
# the tool's qt-minimal/main.cpp exactly as the tool builds it.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
. bench/startup/common.sh

RUNS=1 OUT='' INSTALL=0
EXTRA=()
while [ $# -gt 0 ]; do
    case "$1" in
    --install) INSTALL=1; shift ;;
    -n) RUNS=$2; shift 2 ;;
    -o) OUT=$2; shift 2 ;;
    -h|--help) sed -n '2,32p' "$0"; exit 0 ;;
    *=*) EXTRA+=("$1"); shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done

. tools/packages.sh
if [ "$INSTALL" = 1 ]; then
    # shellcheck disable=SC2086
    install_missing $ZELVANO_BUILD_PACKAGES valgrind xvfb pkg-config
fi
for tool in valgrind Xvfb callgrind_annotate; do
    command -v "$tool" >/dev/null || { echo "$tool is missing; run with --install" >&2; exit 1; }
done

TOOL=$(startup_bench_tool)
QT_MINIMAL_SOURCE=$(dirname "$TOOL")/qt-minimal/main.cpp
[ -f "$QT_MINIMAL_SOURCE" ] || { echo "no $QT_MINIMAL_SOURCE; set STARTUP_BENCH" >&2; exit 1; }

BUILD=$ROOT/build-bench
ZELVANO=$(build_program_for_bench "$BUILD")
QT_MINIMAL=$BUILD/startup/work/qt-minimal
if [ ! -x "$QT_MINIMAL" ] || [ "$QT_MINIMAL_SOURCE" -nt "$QT_MINIMAL" ]; then
    mkdir -p "$(dirname "$QT_MINIMAL")"
    # shellcheck disable=SC2046
    g++ -O2 -fPIC -std=c++17 -o "$QT_MINIMAL" "$QT_MINIMAL_SOURCE" $(pkg-config --cflags --libs Qt6Widgets)
fi

[ -n "$OUT" ] || OUT=$BUILD/instructions/$(date +%Y%m%d-%H%M%S)
mkdir -p "$OUT"
NETNS=()
unshare -n true 2>/dev/null && NETNS=(unshare -n)

XVFB='' PROGRAM=''
stop() {
    if [ -n "$PROGRAM" ]; then
        kill -TERM "$PROGRAM" 2>/dev/null || true
        wait "$PROGRAM" 2>/dev/null || true
    fi
    if [ -n "$XVFB" ]; then  # the session bus the program launched ends with it
        kill -TERM "$XVFB" 2>/dev/null || true
        wait "$XVFB" 2>/dev/null || true
    fi
    PROGRAM='' XVFB=''
}
trap stop EXIT
trap 'echo "interrupted" >&2; exit 130' INT TERM HUP

# CPU time of a process in clock ticks, user and system.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo -1; }

# The instruction total of one callgrind file.
total_of() { sed -n 's/^\(summary\|totals\): *\([0-9]*\).*/\2/p' "$1" | head -1; }

# count LABEL RUN COMMAND... : one run; leaves "first_paint idle" in COUNTS.
COUNTS=
count() {
    local label=$1 run=$2 dir display_file
    shift 2
    dir=$OUT/$label.$run
    mkdir -p "$dir/home" "$dir/runtime"
    chmod 700 "$dir/runtime"
    display_file=$dir/display
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" >"$dir/xvfb.log" 2>&1 &
    XVFB=$!
    for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
    [ -s "$display_file" ] || { echo "Xvfb did not start (see $dir/xvfb.log)" >&2; exit 1; }

    env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u SESSION_MANAGER \
        -u XDG_SESSION_TYPE -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u XDG_CONFIG_HOME \
        -u XDG_CACHE_HOME -u XDG_DATA_HOME -u QT_PLUGIN_PATH -u XAUTHORITY \
        HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" DISPLAY=":$(cat "$display_file")" \
        "${NETNS[@]}" valgrind --tool=callgrind --dump-after='QBackingStore::flush*' \
        --callgrind-out-file="$dir/callgrind.out" "$@" >"$dir/program.log" 2>&1 &
    PROGRAM=$!
    local waited=0
    until [ -e "$dir/callgrind.out.1" ]; do
        kill -0 "$PROGRAM" 2>/dev/null || { echo "$label ended before its first paint (see $dir/program.log)" >&2; exit 1; }
        [ $waited -lt 1200 ] || { echo "$label: no paint within 2 minutes" >&2; exit 1; }
        sleep 0.1
        waited=$((waited + 1))
    done
    local quiet=0 before after
    before=$(cpu_ticks "$PROGRAM")
    while [ $quiet -lt 4 ]; do
        sleep 0.25
        kill -0 "$PROGRAM" 2>/dev/null || { echo "$label ended before it was idle (see $dir/program.log)" >&2; exit 1; }
        after=$(cpu_ticks "$PROGRAM")
        if [ $((after - before)) -le 1 ]; then quiet=$((quiet + 1)); else quiet=0; fi
        before=$after
    done
    stop  # callgrind writes what is left since the last paint as the program ends
    local first idle=0 part
    first=$(total_of "$dir/callgrind.out.1")
    for part in "$dir"/callgrind.out*; do idle=$((idle + $(total_of "$part"))); done
    COUNTS="$first $idle"
}

PROGRAMS=("zelvano=$ZELVANO" "qt6-minimal=$QT_MINIMAL" "${EXTRA[@]}")
RESULTS=$OUT/results.tsv
printf 'label\trun\tfirst_paint\tidle\n' >"$RESULTS"
for run in $(seq "$RUNS"); do
    for entry in "${PROGRAMS[@]}"; do
        label=${entry%%=*}
        read -r -a command <<<"${entry#*=}"
        count "$label" "$run" "${command[@]}"
        read -r first idle <<<"$COUNTS"
        printf '%s\t%s\t%s\t%s\n' "$label" "$run" "$first" "$idle" | tee -a "$RESULTS" >&2
    done
done

# Medians of the runs, each against the bare window.
python3 - "$RESULTS" <<'EOF' | tee "$OUT/results.md"
import csv, statistics, sys
runs = {}
for row in csv.DictReader(open(sys.argv[1]), delimiter="\t"):
    runs.setdefault(row["label"], []).append((int(row["first_paint"]), int(row["idle"])))
median = {label: (statistics.median(f for f, _ in rows), statistics.median(i for _, i in rows))
          for label, rows in runs.items()}
bare_first, bare_idle = median["qt6-minimal"]
print()
print("| program | to the first paint | to idle | first paint / bare window | idle / bare window |")
print("|---|---|---|---|---|")
for label, (first, idle) in median.items():
    print(f"| {label} | {first / 1e6:.2f} M | {idle / 1e6:.2f} M | {first / bare_first:.3f} | {idle / bare_idle:.3f} |")
ratio = median["zelvano"][0] / bare_first
print()
print(f"goal: Zelvano to the first paint at most 1.10 x the bare window's: {ratio:.3f}, "
      f"{'met' if ratio <= 1.10 else 'not met'}")
EOF
echo "callgrind files: $OUT (callgrind_annotate --inclusive=yes FILE)"
