#!/usr/bin/env bash
# The arm64 check, on an x86-64 Debian machine (as root; CI runs it after the
# native tests):
#
#   bash tools/check-arm64.sh [ROWS]
#
# 1. installs what is missing: the arm64 architecture for multiarch, the cross
#    compiler, qemu-aarch64 and the arm64 Qt and GoogleTest (tools/packages.sh);
# 2. builds the x86-64 zelvano-cli and window in build/ (as tools/test.sh
#    configures it);
# 3. cross-builds the program, zelvano-cli and the plain C++ tests for arm64 in
#    build-arm64/ (the "arm64" CMake preset) and runs the tests of the run-time
#    library, the calculators and the command line's pages under qemu-aarch64;
# 4. writes seeded batch tables of ROWS lines (default 200000) for each page
#    and each decimal separator (',' '.' and the Arabic U+066B) with
#    tools/batch-tables.py, runs `zelvano-cli PAGE --batch --decimal-separator C`
#    on each with both builds and compares the outputs byte for byte;
# 5. runs the end-to-end tests (tests/e2e) on the arm64 window under
#    qemu-aarch64 on Xvfb and compares their screenshots of the four pages
#    pixel by pixel with the x86-64 window's.
#
# Fails when a test fails, an output differs or a screenshot differs; for an
# output it shows the first differing line: the input line and both outputs.
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-200000}

check_name=arm64
. tools/cross-check.sh

step "packages"
. tools/packages.sh
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "Adding the arm64 architecture"
    dpkg --add-architecture arm64
fi
# shellcheck disable=SC2086
install_missing $ZELVANO_BUILD_PACKAGES $ZELVANO_TEST_PACKAGES $ZELVANO_ARM64_PACKAGES

step "x86-64 build (build/): zelvano-cli and the window"
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target zelvano-cli zelvano >/dev/null
native=build/cli/zelvano-cli

step "cross-build (build-arm64/)"
cmake --preset arm64 >/dev/null
cmake --build --preset arm64 -j"$(nproc)" >/dev/null
arm64=build-arm64/cli/zelvano-cli
qemu=$(sed -n 's/^ZELVANO_QEMU_AARCH64:FILEPATH=//p' build-arm64/CMakeCache.txt)
file -b "$arm64" | grep -q 'ARM aarch64' || { echo "$arm64 is no arm64 program"; exit 1; }

step "tests under $(basename "$qemu")"
run_ctest build-arm64/ctest.log "$ctest_summary" --preset arm64 -j"$(nproc)"

step "batch tables, $rows lines per page and separator"
tables=build-arm64/batch-tables
write_batch_tables "$rows" "$tables"

step "zelvano-cli --batch, x86-64 against arm64"
run_x86_64() { "$native" "$1" --batch --decimal-separator "$2"; }
run_arm64() { "$qemu" "$arm64" "$1" --batch --decimal-separator "$2"; }
if ! compare_batches "$tables" x86-64 run_x86_64 arm64 run_arm64; then
    echo "arm64 check FAILED: the outputs differ (tables and outputs in $tables/)"
    exit 1
fi

step "the window under $(basename "$qemu") on Xvfb: the end-to-end tests"
# The end-to-end tests start the program by one path: a script that starts
# the arm64 window under the emulator in its own process.
window=build-arm64/app/zelvano-under-qemu  # beside the program: run.sh finds the build's title
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$qemu" "$PWD/build-arm64/app/zelvano" >"$window"
chmod +x "$window"
screenshots=build-arm64/e2e-screenshots
# The page descriptions the test holds its names to come from the x86-64
# build's zelvano-cli-manual: the same descriptions, and a program that runs here.
cmake --build build -j"$(nproc)" --target zelvano-cli-manual >/dev/null
if ! ZELVANO_CLI_MANUAL=$PWD/build/cli/zelvano-cli-manual \
    bash tests/e2e/run.sh "$window" "$screenshots" >build-arm64/e2e.log 2>&1; then
    cat build-arm64/e2e.log
    echo "arm64 check FAILED: the end-to-end tests of the arm64 window"
    exit 1
fi
tail -n 3 build-arm64/e2e.log | sed '/^$/d; s/^/   /'
# Their screenshots against the x86-64 window's, pixel by pixel (the native
# tests leave theirs in build/; made here when they are missing or older).
reference=build/tests/e2e/screenshots
if [ ! "$reference/launch.png" -nt build/app/zelvano ]; then
    bash tests/e2e/run.sh "$PWD/build/app/zelvano" "$reference" >build-arm64/e2e-x86-64.log 2>&1 ||
        { cat build-arm64/e2e-x86-64.log; exit 1; }
fi
differences=0
for page in launch capacity speed about; do
    differing=$(compare -metric AE "$reference/$page.png" "$screenshots/$page.png" null: 2>&1 || true)
    echo "   $page page: $differing pixels differ from the x86-64 window"
    [ "$differing" = 0 ] || differences=1
done
finish_step

if [ "$differences" != 0 ]; then
    echo "arm64 check FAILED: the arm64 window looks different (screenshots in $screenshots/)"
    exit 1
fi
echo "arm64 check passed"
