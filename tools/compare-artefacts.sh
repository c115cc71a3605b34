#!/usr/bin/env bash
# Compares two builds' artefacts byte for byte:
#
#   tools/compare-artefacts.sh FIRST SECOND [REPORTS]
#
# FIRST and SECOND are folders of artefacts (tools/release.sh writes one);
# every file in either, folders included, is compared with the file of the
# same path in the other (in the order below). Prints each file's verdict
# and, for the first file that differs, the offset of its first differing
# byte; each
# differing file is explained by diffoscope (its report in REPORTS/<path>.txt,
# default FIRST/../diffoscope, and its first lines here). ZELVANO_DIFFOSCOPE
# names another diffoscope, or "none" for no explanation.
# Exits 0 when both hold the same files with the same bytes, 1 otherwise.
set -euo pipefail
first=${1:?first folder} second=${2:?second folder}
reports=${3:-$(dirname "$first")/diffoscope}
diffoscope=${ZELVANO_DIFFOSCOPE:-diffoscope}
shown_lines=${ZELVANO_DIFFOSCOPE_LINES:-60}

files() { (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n'); }

# In the order FIRST/SHA256SUMS lists them (tools/release.sh: the programs
# before the packages that hold them), then the others by path; SHA256SUMS,
# which differs with any other, last.
compared_paths() {
    {
        [ ! -f "$first/SHA256SUMS" ] || sed 's/^[0-9a-f]*  //' "$first/SHA256SUMS"
        LC_ALL=C sort -u <(files "$first") <(files "$second")
    } | awk '$0 == "SHA256SUMS" { sums = 1; next } !seen[$0]++ { print } END { if (sums) print "SHA256SUMS" }'
}

# The offset (from 0) of the first byte in which two files differ: cmp -l
# lists the differing bytes from 1; where it lists none, one file is the
# beginning of the other and they differ where the shorter ends.
first_difference() {  # a b
    local line offset size_a size_b
    line=$(cmp -l "$1" "$2" 2>/dev/null | head -n 1 || true)
    if [ -n "$line" ]; then
        read -r offset _ <<<"$line"
        echo $((offset - 1))
    else
        size_a=$(stat -c %s "$1") size_b=$(stat -c %s "$2")
        echo $((size_a < size_b ? size_a : size_b))
    fi
}

explain() {  # relative path
    if [ "$diffoscope" = none ] || ! command -v "$diffoscope" >/dev/null; then
        echo "     (no diffoscope to explain it: apt-get install diffoscope-minimal)"
        return
    fi
    local report="$reports/$1.txt"
    mkdir -p "$(dirname "$report")"
    "$diffoscope" --no-progress --text "$report" "$first/$1" "$second/$1" >/dev/null 2>&1 || true
    echo "     diffoscope ($report):"
    head -n "$shown_lines" "$report" | sed 's/^/       /'
}

# The differing files, and what the first of them is (its offset, found once).
differing=() first_verdict=""
while IFS= read -r path; do
    if [ ! -e "$first/$path" ]; then
        echo "   $path: only in $second"
        verdict="$path is in one build only"
    elif [ ! -e "$second/$path" ]; then
        echo "   $path: only in $first"
        verdict="$path is in one build only"
    elif cmp -s "$first/$path" "$second/$path"; then
        echo "   $path: the same ($(stat -c %s "$first/$path") bytes, sha256 $(sha256sum <"$first/$path" | cut -c1-16)…)"
        continue
    else
        offset=$(first_difference "$first/$path" "$second/$path")
        printf '   %s: DIFFERENT from byte %d (0x%x) on\n' "$path" "$offset" "$offset"
        verdict=$(printf '%s at byte %d (0x%x)' "$path" "$offset" "$offset")
    fi
    differing+=("$path")
    [ -n "$first_verdict" ] || first_verdict=$verdict
done < <(compared_paths)

if [ ${#differing[@]} -eq 0 ]; then
    echo "   every file the same"
    exit 0
fi
echo "First difference: $first_verdict"
for path in "${differing[@]}"; do
    [ -e "$first/$path" ] && [ -e "$second/$path" ] || continue
    echo "   $path:"
    explain "$path"
done
exit 1
