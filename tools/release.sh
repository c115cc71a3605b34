#!/usr/bin/env bash
# Builds every artefact Zelvano ships from this checkout, as a release is
# made, and puts them with their SHA-256 sums into one folder:
#
#   bash tools/release.sh [--builds DIR] [OUT]
#
# OUT (default release/) receives the artefacts of tools/artefacts.sh and
# SHA256SUMS; each preset is built in DIR/<preset> (default build-release/),
# from scratch, with the tests and benchmarks off. As root it installs what is
# missing. Built from the same commit, the files and their sums are the same
# wherever and whenever they are built (tools/check-reproducible.sh checks it).
# Given a code-signing certificate (ZELVANO_SIGN_CERT, ZELVANO_SIGN_KEY), the
# Windows programs and the installer are signed, after they are built.
set -euo pipefail
cd "$(dirname "$0")/.."

builds=build-release
if [ "${1:-}" = "--builds" ]; then
    builds=$2
    shift 2
fi
out=${1:-release}

. tools/packages.sh
# shellcheck disable=SC2086
install_missing $ZELVANO_RELEASE_PACKAGES
. tools/artefacts.sh

if [ -n "$(git status --porcelain 2>/dev/null)" ]; then
    echo "Note: the checkout has changes that are not committed; these artefacts are not those of $(git rev-parse --short HEAD)."
fi

# OUT is emptied first: only a folder an earlier release wrote, or an empty one.
if [ -d "$out" ] && [ -n "$(ls -A "$out")" ] && [ ! -f "$out/SHA256SUMS" ]; then
    echo "$out holds files of something else than a release; give another folder" >&2
    exit 1
fi
rm -rf "$out"
mkdir -p "$out"
for preset in $(artefact_presets); do
    echo "== release: $preset in $builds/$preset"
    rm -rf "${builds:?}/$preset"
    # What ships, and nothing else.
    build_artefacts "$preset" "$builds/$preset" -DZELVANO_BUILD_TESTS=OFF -DZELVANO_BUILD_BENCH=OFF
    collect_artefacts "$preset" "$builds/$preset" "$out"
done
# With a code-signing certificate (ZELVANO_SIGN_CERT, ZELVANO_SIGN_KEY;
# docs/windows.md#signing) cpack has signed the programs in the packages,
# the installer and its uninstaller; the programs beside them are signed
# here. Without one nothing is signed, and the files are the reproducible ones.
if [ -n "${ZELVANO_SIGN_CERT:-}${ZELVANO_SIGN_KEY:-}" ]; then
    for program in "$out"/zelvano.exe "$out"/zelvano-cli.exe; do
        [ ! -f "$program" ] || bash tools/sign-windows.sh "$program"
    done
fi
write_sums "$out"
echo "== release: $out/"
cat "$out/SHA256SUMS"
