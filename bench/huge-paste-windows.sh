#!/usr/bin/env bash
# What a huge pasted text costs the Windows window under Wine: the window
# and its end-to-end test's driver under Wine on Xvfb, as the end-to-end test
# runs them (tests/e2e/windows/run.sh), with only the measurement
# measure_huge_paste of windows_e2e.py: a table of the time of a paste, a
# key and End, the idle CPU, the error box's time and the memory for texts of
# digits, letters and mixed scripts (figures in bench/PERFORMANCE.md).
#
#   bash bench/huge-paste-windows.sh [LENGTH...]     # default 65536 1048576 4194304
#
# Builds the windows preset first (cmake --preset windows).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)" --target zelvano zelvano-e2e-driver \
    zelvano-form-layout >/dev/null
export ZELVANO_E2E_ONLY=measure_huge_paste
[ $# -eq 0 ] || export ZELVANO_BENCH_LENGTHS="$*"
bash tests/e2e/windows/run.sh build-windows/app/zelvano.exe \
    build-windows/tests/e2e/windows/zelvano-e2e-driver.exe \
    build-windows/tests/zelvano-form-layout.exe build-windows/huge-paste
