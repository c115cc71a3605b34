#!/usr/bin/env bash
# Builds the fuzz targets (the "fuzz" preset: clang 19, libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs each for the given
# number of seconds, seeded from its corpus under fuzz/corpus/. New inputs
# go to a scratch folder, so the committed corpus stays as it is. A target
# that finds a fault stops, leaves the input in build-fuzz/artifacts/ and
# makes this script fail.
#
#   bash fuzz/run.sh          # 20 seconds each (what CI runs)
#   bash fuzz/run.sh 3600     # an hour each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
artifacts="$PWD/build-fuzz/artifacts"
mkdir -p "$artifacts"
targets=(read_number write_number calculator_click x87_arithmetic)
passed=0
for target in "${targets[@]}"; do
    if [ ! -x build-fuzz/fuzz/fuzz_"$target" ]; then
        echo "fuzz_$target: not built for this processor"  # the x87 comparison needs x86-64
        continue
    fi
    scratch="$(mktemp -d)"
    echo "fuzz_$target: $seconds s"
    if ! build-fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
        "$scratch" "fuzz/corpus/$target" >"$artifacts/$target.log" 2>&1; then
        tail -n 60 "$artifacts/$target.log"
        rm -rf "$scratch"
        echo "fuzz_$target found a fault; the input is in $artifacts"
        echo "fuzz: $passed passed, 1 failed"
        exit 1
    fi
    grep -E '^stat::number_of_executed_units' "$artifacts/$target.log" || true
    rm -rf "$scratch"
    passed=$((passed + 1))
done
echo "fuzz: $passed passed, 0 failed"
