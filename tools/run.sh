#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
# shellcheck disable=SC2086
install_missing $ZELVANO_BUILD_PACKAGES $ZELVANO_RUN_PACKAGES
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZELVANO_BUILD_TESTS=OFF -DZELVANO_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show Zelvano on; start it under a virtual one with: xvfb-run -a $PWD/build/app/zelvano"
    exit 1
fi
exec build/app/zelvano "$@"
