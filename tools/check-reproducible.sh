#!/usr/bin/env bash
# Checks that every artefact Zelvano ships (tools/artefacts.sh) comes out
# with the same bytes when the same commit is built again elsewhere (as
# root: installs what is missing; CI runs it after the browser check):
#
#   bash tools/check-reproducible.sh [--reuse]
#
# 1. The first build. With --reuse, the build folders the earlier steps of CI
#    made in this checkout (build/ from tools/test.sh, build-windows/ from
#    tools/check-windows.sh, build-web/ from tools/check-web.sh: each
#    preset's folder in CMakePresets.json),
#    brought up to date and packed; the checkout must hold exactly its commit.
#    A preset with no folder yet is built there (tests included, as the CI
#    steps would build it). Without --reuse, a clean
#    clone of HEAD built by tools/release.sh.
# 2. The second build: tools/release.sh in another clean clone of HEAD, at
#    another path, in build folders of another name, later, on tmpfs where
#    /dev/shm is one (folders of other sizes, listed in another order), under
#    umask 027, another time zone, locale and host name.
# 3. The comparison (tools/compare-artefacts.sh): every file byte for byte,
#    the first file and offset that differ, and diffoscope's explanation.
#
# The artefacts of both builds and diffoscope's reports stay in
# build-reproducible/. Changes not committed are not in the clones: commit
# first (with --reuse they are refused).
set -euo pipefail
cd "$(dirname "$0")/.."
reuse=false
[ "${1:-}" = "--reuse" ] && reuse=true

check_name=reproducible
. tools/cross-check.sh
. tools/artefacts.sh

step "packages"
. tools/packages.sh
# shellcheck disable=SC2086
install_missing $ZELVANO_REPRODUCIBLE_PACKAGES

checkout=$PWD
commit=$(git rev-parse HEAD)
results=$checkout/build-reproducible
rm -rf "$results"
mkdir -p "$results"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zelvano-reproducible.XXXXXX")
# The second build on another file system where there is room on one.
if [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ] && [ -w /dev/shm ] &&
    [ "$(df -k --output=avail /dev/shm | tail -1)" -gt $((4 * 1024 * 1024)) ]; then
    elsewhere=$(mktemp -d /dev/shm/zelvano-reproducible.XXXXXX)
else
    elsewhere=$scratch/elsewhere
fi
trap 'rm -rf "$scratch" "$elsewhere"' EXIT

clone() {  # dir: a clean clone of this commit
    git clone --quiet --no-checkout "$checkout" "$1"
    git -C "$1" checkout --quiet --detach "$commit"
}

# The folder of a preset, as CMakePresets.json names it (following "inherits").
preset_folder() {  # preset
    python3 - "$1" <<'EOF'
import json, sys
presets = {p["name"]: p for p in json.load(open("CMakePresets.json"))["configurePresets"]}
preset = presets[sys.argv[1]]
while "binaryDir" not in preset:
    inherited = preset["inherits"]
    preset = presets[inherited if isinstance(inherited, str) else inherited[0]]
print(preset["binaryDir"].replace("${sourceDir}/", "", 1))
EOF
}

if $reuse; then
    step "first build: this checkout's build folders"
    if [ -n "$(git status --porcelain)" ]; then
        git status --short
        echo "Reproducibility check FAILED: --reuse takes the build folders of this checkout, which has changes" \
            "that are not in $commit; commit them, or run without --reuse"
        exit 1
    fi
    for preset in $(artefact_presets); do
        folder=$(preset_folder "$preset")
        if [ -f "$folder/CMakeCache.txt" ]; then
            echo "   $preset: $folder/, as the earlier steps built it"
            cmake --build "$folder" -j"$(nproc)" >/dev/null
            pack_artefacts "$preset" "$folder"
        else
            echo "   $preset: $folder/ built now, as the preset says"
            build_artefacts "$preset" "$folder"
        fi
        collect_artefacts "$preset" "$folder" "$results/first"
    done
    write_sums "$results/first"
    first_at=$checkout
else
    step "first build: a clean clone"
    clone "$scratch/first/zelvano"
    bash "$scratch/first/zelvano/tools/release.sh" "$results/first" >"$results/first.log" 2>&1 ||
        { cat "$results/first.log"; exit 1; }
    first_at=$scratch/first/zelvano
fi

step "second build: another clone, path, folder, file system, umask, time zone, locale and host"
again=$elsewhere/a/longer/path/zelvano-again
clone "$again"
locale=C.UTF-8
locale -a 2>/dev/null | grep -qix 'de_DE.utf8' && locale=de_DE.UTF-8
rebuild=(env TZ=Pacific/Kiritimati LC_ALL=$locale bash -c 'umask 027 &&
    echo "   second built on host $(hostname), umask $(umask), TZ=$TZ, LC_ALL=$LC_ALL" &&
    exec bash tools/release.sh --builds rebuilt "$0"' "$results/second")
# Another host name where this account may take a namespace of its own.
if unshare --uts true 2>/dev/null; then
    rebuild=(unshare --uts sh -c 'hostname zelvano-rebuild && exec "$@"' sh "${rebuild[@]}")
fi
(cd "$again" && "${rebuild[@]}") >"$results/second.log" 2>&1 || { cat "$results/second.log"; exit 1; }
echo "   first built in $first_at on $(stat -f -c %T "$first_at"), host $(hostname), umask $(umask)"
grep -m1 '^   second built on' "$results/second.log"
echo "   second built in $again/rebuilt on $(stat -f -c %T "$again")"

step "comparison"
if ! bash tools/compare-artefacts.sh "$results/first" "$results/second" "$results/diffoscope"; then
    finish_step
    echo "Reproducibility check FAILED: the second build of $commit differs (both in $results/)"
    exit 1
fi
finish_step
echo "Reproducibility check passed: $(grep -c . "$results/first/SHA256SUMS") files, the same bytes"
