#!/usr/bin/env bash
# The program (ui/, app/) and the window layer's own headers and shared
# sources (platform/vcl/*, not its backend folders), and the tests of its
# contract (tests/contract/*, not their shims), name no toolkit: no Qt
# class or header, no Windows header or handle. Lists what it finds.
set -euo pipefail
cd "$(dirname "$0")/../.."
pattern='#include <(Q|windows\.h|commctrl\.h)|\bQ[A-Z][A-Za-z]+\b|\bHWND\b|\bWPARAM\b|\bLPARAM\b'
if grep -nE "$pattern" ui/*.h ui/*.cpp app/*.cpp platform/vcl/*.h platform/vcl/*.cpp \
    tests/contract/*.h tests/contract/*.cpp; then
    echo "the lines above name a toolkit outside the window layer's backends" >&2
    exit 1
fi
