#!/usr/bin/env bash
# The browser check, on an x86-64 Debian machine (as root; CI runs it after
# the Windows check):
#
#   bash tools/check-web.sh [ROWS]
#
# 1. installs what is missing: Debian's emscripten, node and npm, Chromium,
#    Firefox ESR, Xvfb and openbox (tools/packages.sh), and the suite's npm
#    packages from tests/web/package-lock.json (npm ci: playwright-core,
#    puppeteer-core, axe-core; no browser of their own);
# 2. builds the x86-64 zelvano-cli in build/ (configured without the tests
#    where tools/test.sh has not configured it before);
# 3. builds the WebAssembly programs and the site in build-web/ (the "web"
#    CMake preset) and runs the tests of the run-time library, the
#    calculators and the command line under node (ctest --preset web,
#    without the browser suites);
# 4. writes seeded batch tables of ROWS lines (default 200000) for each page
#    and each decimal separator with tools/batch-tables.py, runs
#    `zelvano-cli PAGE --batch --decimal-separator C` on each with the Linux
#    build and under node with the WebAssembly build, and compares the
#    outputs byte for byte;
# 5. runs the end-to-end suite on the site (tests/web) in Chromium and in
#    Firefox ESR, headless, and the always-on-top window in Chromium under
#    Xvfb with openbox; saves the screenshots of the four pages in
#    build-web/screenshots/ and compares them with the Linux window's.
#
# Fails when a test fails or an output differs; for an output it shows the
# first differing line: the input line and both outputs.
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-200000}

check_name=web
. tools/cross-check.sh

step "packages"
. tools/packages.sh
# shellcheck disable=SC2086
install_missing $ZELVANO_BUILD_PACKAGES $ZELVANO_WEB_PACKAGES
# npm comes with NodeSource's node; Debian's node has it as a package of its own.
command -v npm >/dev/null || install_missing npm
(cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)

step "x86-64 build (build/): zelvano-cli"
[ -f build/CMakeCache.txt ] ||
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZELVANO_BUILD_TESTS=OFF -DZELVANO_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target zelvano-cli >/dev/null
native=build/cli/zelvano-cli

step "WebAssembly build (build-web/): $(emcc --version | head -n 1)"
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)" >/dev/null
web=build-web/cli/zelvano-cli.js
echo "   the site: $(find build-web/site -type f | wc -l) files," \
     "$(du -cb $(find build-web/site -type f) | tail -n 1 | cut -f1) bytes"

step "tests under node $(node --version)"
run_ctest build-web/ctest.log "$ctest_summary" --preset web -LE web_e2e -j"$(nproc)"

step "batch tables, $rows lines per page and separator"
tables=build-web/batch-tables
write_batch_tables "$rows" "$tables"

step "zelvano-cli --batch, x86-64 against WebAssembly under node"
run_x86_64() { "$native" "$1" --batch --decimal-separator "$2"; }
run_wasm() { node "$web" "$1" --batch --decimal-separator "$2"; }
if ! compare_batches "$tables" x86-64 run_x86_64 wasm run_wasm; then
    echo "web check FAILED: the outputs differ (tables and outputs in $tables/)"
    exit 1
fi

step "the page in Chromium and Firefox ESR: the end-to-end suite"
run_ctest build-web/e2e.log "$ctest_summary" --preset web -L web_e2e ||
    { echo "web check FAILED: the end-to-end suite (reports in build-web/tests/web/)"; exit 1; }
for log in build-web/tests/web/*.log; do
    echo "   $(basename "$log" .log): $(grep -E '^# (pass|fail|skipped) ' "$log" | sed 's/^# //' | paste -sd ' ')"
done

step "screenshots against the Linux window's"
bash tests/web/compare-screenshots.sh build-web/screenshots docs/screenshots
finish_step
echo "web check passed"
