#!/usr/bin/env bash
# tools/compare-artefacts.sh on small pairs of artefact folders: it passes
# only on the same files with the same bytes, and names the first file (in
# the order of the first folder's SHA256SUMS, else by path) and the offset of
# its first differing byte.
#   compare_artefacts_test.sh SOURCE_DIR
set -euo pipefail
compare=$1/tools/compare-artefacts.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Each case fills the folders a and b.
same_files_in_folders() {
    printf 'zelvano' >a/zelvano; cp a/zelvano b/
    mkdir -p a/site/assets b/site/assets
    printf '<html>' >a/site/index.html; cp a/site/index.html b/site/
    printf 'wasm' >a/site/assets/app.wasm; cp a/site/assets/app.wasm b/site/assets/
}
one_byte_differs() {
    printf 'ABCDEFGHIJ' >a/zelvano.exe
    printf 'ABCDEXGHIJ' >b/zelvano.exe
    printf 'same' >a/zelvano-cli.exe; cp a/zelvano-cli.exe b/
}
second_is_shorter() {
    printf '0123456789' >a/zelvano_1.0_amd64.deb
    printf '0123' >b/zelvano_1.0_amd64.deb
}
one_is_empty() {
    printf 'x' >a/zelvano.zip
    : >b/zelvano.zip
}
file_only_in_second() {
    printf 'same' >a/zelvano; cp a/zelvano b/
    mkdir -p b/site && printf 'new' >b/site/extra.js
}
first_by_path_is_named() {
    printf 'aaaa' >a/zelvano.exe; printf 'aaab' >b/zelvano.exe
    printf 'bbbb' >a/app.deb; printf 'xbbb' >b/app.deb
}
sums_are_compared_last() {
    # They differ with every other file, so they never are the first difference.
    printf 'one' >a/zelvano; printf 'two' >b/zelvano
    printf '%s  zelvano\n' 1111 >a/SHA256SUMS; printf '%s  zelvano\n' 2222 >b/SHA256SUMS
}
order_of_the_sums_is_followed() {
    # The programs before the packages that hold them, as release.sh lists them.
    printf '%s  zelvano-cli\n%s  app.deb\n' 1111 2222 >a/SHA256SUMS; cp a/SHA256SUMS b/
    printf 'cli' >a/zelvano-cli; printf 'CLI' >b/zelvano-cli
    printf 'deb' >a/app.deb; printf 'DEB' >b/app.deb
}
differing_file_deep_in_a_folder() {
    mkdir -p a/site/assets b/site/assets
    printf '0123456789abcdef0123' >a/site/assets/app.wasm
    printf '0123456789abcdef012X' >b/site/assets/app.wasm
}

# case | exit status | lines the report must hold (grep -F, one per |)
cases=(
    "same_files_in_folders|0|zelvano: the same|site/assets/app.wasm: the same|every file the same"
    "one_byte_differs|1|First difference: zelvano.exe at byte 5 (0x5)|zelvano-cli.exe: the same"
    "second_is_shorter|1|First difference: zelvano_1.0_amd64.deb at byte 4 (0x4)"
    "one_is_empty|1|First difference: zelvano.zip at byte 0 (0x0)"
    "file_only_in_second|1|site/extra.js: only in|First difference: site/extra.js is in one build only"
    "first_by_path_is_named|1|First difference: app.deb at byte 0 (0x0)|zelvano.exe: DIFFERENT from byte 3 (0x3)"
    "sums_are_compared_last|1|First difference: zelvano at byte 0 (0x0)|SHA256SUMS: DIFFERENT from byte 0"
    "order_of_the_sums_is_followed|1|First difference: zelvano-cli at byte 0 (0x0)|SHA256SUMS: the same"
    "differing_file_deep_in_a_folder|1|First difference: site/assets/app.wasm at byte 19 (0x13)"
)

for row in "${cases[@]}"; do
    IFS='|' read -r -a fields <<<"$row"
    name=${fields[0]} expected_status=${fields[1]}
    dir=$work/$name
    mkdir -p "$dir/a" "$dir/b"
    (cd "$dir" && "$name")
    status=0
    ZELVANO_DIFFOSCOPE=none "$compare" "$dir/a" "$dir/b" "$dir/reports" >"$dir/report" 2>&1 || status=$?
    problems=()
    [ "$status" = "$expected_status" ] || problems+=("exit status $status, expected $expected_status")
    for line in "${fields[@]:2}"; do
        grep -qF -- "$line" "$dir/report" || problems+=("no line \"$line\"")
    done
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok   $name"
    else
        echo "FAIL $name: ${problems[*]}"
        sed 's/^/     | /' "$dir/report"
        failures=$((failures + 1))
    fi
done

# The explanation: diffoscope's report shows the text that differs.
if command -v diffoscope >/dev/null; then
    dir=$work/explained
    mkdir -p "$dir/a" "$dir/b"
    printf 'Zelvano built in /home/one/zelvano\n' >"$dir/a/LIESMICH.txt"
    printf 'Zelvano built in /tmp/two/zelvano\n' >"$dir/b/LIESMICH.txt"
    "$compare" "$dir/a" "$dir/b" "$dir/reports" >"$dir/report" 2>&1 || true
    if grep -qF -- '-Zelvano built in /home/one/zelvano' "$dir/report" &&
        grep -qF -- '+Zelvano built in /tmp/two/zelvano' "$dir/report" &&
        [ -s "$dir/reports/LIESMICH.txt.txt" ]; then
        echo "ok   diffoscope_explains_the_difference"
    else
        echo "FAIL diffoscope_explains_the_difference"
        sed 's/^/     | /' "$dir/report"
        failures=$((failures + 1))
    fi
fi

[ "$failures" -eq 0 ]
