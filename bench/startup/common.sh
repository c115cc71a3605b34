# shellcheck shell=bash
# What the start-up benchmarks share; sourced by run.sh and instructions.sh
# after they have changed into the repository's top folder.

# The shared startup-bench tool: $STARTUP_BENCH, else shared/tools/startup-bench
# beside the repository's main checkout (also when this is a worktree of it).
startup_bench_tool() {
    if [ -n "${STARTUP_BENCH:-}" ]; then
        echo "$STARTUP_BENCH"
        return
    fi
    local common
    common=$(git rev-parse --path-format=absolute --git-common-dir 2>/dev/null) || common=$PWD/.git
    echo "$(dirname "$(dirname "$common")")/shared/tools/startup-bench/startup-bench"
}

# Builds the program as users get it, the optimised build without tests, into
# $1 (default build-bench), and prints the path of the program.
build_program_for_bench() {
    local build=${1:-$PWD/build-bench}
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZELVANO_BUILD_TESTS=OFF -DZELVANO_BUILD_BENCH=OFF \
        >/dev/null || return 1
    cmake --build "$build" -j"$(nproc)" --target zelvano >/dev/null || return 1
    echo "$build/app/zelvano"
}
