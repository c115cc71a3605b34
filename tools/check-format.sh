#!/usr/bin/env bash
# Checks that the C++ sources are laid out as .clang-format says; with --fix,
# lays them out so. Run by CTest as code_format.
#
#   tools/check-format.sh          # lists every line that would change; fails if any
#   tools/check-format.sh --fix    # formats the files in place
#
# Uses clang-format 19 (package clang-format-19, on Debian 12 and 13) and no
# other: other versions lay some lines out differently, and no layout
# satisfies clang-format 14 and 19 at once. Without it the check is skipped
# (exit 77), except in CI, where it fails.
set -euo pipefail
cd "$(dirname "$0")/.."

FORMAT=$(command -v clang-format-19 || true)
if [ -z "$FORMAT" ]; then
    echo "clang-format 19 is not installed (apt-get install clang-format-19)" >&2
    [ -n "${CI:-}" ] && exit 1
    exit 77
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi

if [ "${1:-}" = --fix ]; then
    "$FORMAT" -i "${files[@]}"
else
    "$FORMAT" --dry-run --Werror "${files[@]}"
fi
