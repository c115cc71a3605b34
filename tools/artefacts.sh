# The artefacts Zelvano ships and how each is made, for tools/release.sh and
# tools/check-reproducible.sh. Sourced:
#
#   . tools/artefacts.sh
#   artefact_presets                      # the presets that make them, in order
#   build_artefacts PRESET DIR [OPTIONS]  # configures and builds PRESET in DIR, then packs
#   collect_artefacts PRESET DIR OUT      # copies PRESET's artefacts from DIR into OUT
#   write_sums OUT                        # OUT/SHA256SUMS over the artefacts in OUT
#
# One row per artefact: the CMake preset whose build makes it (CMakePresets.json),
# the step that makes it (build: `cmake --build`; package: then `cpack`), and
# its path in the build folder: a file (a glob that names exactly one), or a
# folder, whose every file is an artefact. A new artefact is one more row.
ZELVANO_ARTEFACTS=(
    "release  build    app/zelvano"
    "release  build    cli/zelvano-cli"
    "release  package  zelvano_*_amd64.deb"
    "windows  build    app/zelvano.exe"
    "windows  build    cli/zelvano-cli.exe"
    "windows  package  zelvano-*-windows-x64.zip"
    "windows  package  zelvano-*-windows-x64.exe"
    "web      build    site"
)

artefact_presets() {
    local row
    for row in "${ZELVANO_ARTEFACTS[@]}"; do
        echo "${row%% *}"
    done | awk '!seen[$0]++'
}

# The rows of one preset, as "step path" lines.
artefacts_of() {  # preset
    local row preset step path
    for row in "${ZELVANO_ARTEFACTS[@]}"; do
        read -r preset step path <<<"$row"
        [ "$preset" = "$1" ] && echo "$step $path"
    done
    return 0
}

# Configures with the preset (and the options given), builds, and packs when a
# row of the preset is a package.
build_artefacts() {  # preset dir [cmake options]
    local preset=$1 dir=$2
    cmake --preset "$preset" -B "$dir" "${@:3}" >/dev/null
    cmake --build "$dir" -j"$(nproc)" >/dev/null
    pack_artefacts "$preset" "$dir"
}

pack_artefacts() {  # preset dir
    if artefacts_of "$1" | grep -q '^package '; then
        (cd "$2" && cpack >cpack.log 2>&1) || { cat "$2/cpack.log"; return 1; }
    fi
}

collect_artefacts() {  # preset dir out
    local preset=$1 dir=$2 out=$3 step path found
    mkdir -p "$out"
    while read -r step path; do
        mapfile -t found < <(cd "$dir" && compgen -G "$path" || true)
        if [ ${#found[@]} -ne 1 ]; then
            echo "$dir/$path: ${#found[@]} files where one was expected (${found[*]})" >&2
            return 1
        fi
        cp -R "$dir/${found[0]}" "$out/"
    done < <(artefacts_of "$preset")
}

# Every artefact in OUT with its SHA-256 sum, as `sha256sum -c` reads them: in
# the order of the rows, so that the programs come before the packages that
# hold them; a folder's files by path.
write_sums() {  # out
    local row preset step path name
    (
        cd "$1"
        for row in "${ZELVANO_ARTEFACTS[@]}"; do
            read -r preset step path <<<"$row"
            for name in $(compgen -G "$(basename "$path")" || true); do
                find "$name" -type f | LC_ALL=C sort
            done
        done | xargs -r sha256sum >SHA256SUMS
    )
}
