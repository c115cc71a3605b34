#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and its tests and
# runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
# shellcheck disable=SC2086
install_missing $ZELVANO_BUILD_PACKAGES $ZELVANO_TEST_PACKAGES
# A warning fails the build here as in CI, and the tests and benchmarks are
# built, also in a build folder that was configured without them (tools/run.sh
# builds the program alone into the same folder).
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZELVANO_WARNINGS_AS_ERRORS=ON \
    -DZELVANO_BUILD_TESTS=ON -DZELVANO_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
