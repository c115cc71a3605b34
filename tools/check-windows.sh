#!/usr/bin/env bash
# The Windows check, on an x86-64 Debian machine (as root; CI runs it after
# the arm64 check):
#
#   bash tools/check-windows.sh [ROWS]
#
# 1. installs what is missing: mingw-w64, Wine (64-bit), the German UTF-8
#    locale the command line's tests ask for (tools/packages.sh);
# 2. builds the x86-64 Linux zelvano-cli in build/ (as tools/test.sh
#    configures it);
# 3. cross-builds zelvano-cli.exe and the plain C++ tests for 64-bit Windows
#    in build-windows/ (the "windows" CMake preset) and checks that every
#    program imports only Windows' own DLLs;
# 4. starts Wine in a fresh prefix (build-windows/wine-prefix) and runs the
#    tests under wine64: run-time library (the x87 reference included),
#    calculators, the command line's pages, its Python tests against the
#    .exe, and the resources of the programs;
# 5. writes seeded batch tables of ROWS lines (default 200000) for each page
#    and each decimal separator (',' '.' and the Arabic U+066B) with
#    tools/batch-tables.py, runs `zelvano-cli PAGE --batch --decimal-separator C`
#    on each with both builds and compares the outputs byte for byte.
#
# Fails when a test fails or an output differs; for an output it shows the
# first differing line: the input line and both outputs. Wine's server is
# ended at the end, also on failure.
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-200000}

# Each step's title, and how long it took once it is over.
step_started=
step() {
    finish_step
    echo "== windows: $*"
    step_started=${EPOCHREALTIME/./}
}
finish_step() {
    [ -n "$step_started" ] || return 0
    local elapsed=$(( (${EPOCHREALTIME/./} - step_started) / 100000 ))
    echo "   ($((elapsed / 10)).$((elapsed % 10)) s)"
    step_started=
}

step "packages"
. tools/packages.sh
# shellcheck disable=SC2086
install_missing $ZELVANO_BUILD_PACKAGES $ZELVANO_TEST_PACKAGES $ZELVANO_WINDOWS_PACKAGES
# Wine takes the user's locale (and the command line's character set) from
# LC_ALL; the tests ask for German, which glibc must know for that.
if ! locale -a | grep -qix 'de_DE.utf8'; then
    echo "Generating the locale de_DE.UTF-8"
    localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

step "x86-64 build (build/): zelvano-cli"
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target zelvano-cli >/dev/null
native=build/cli/zelvano-cli

step "cross-build (build-windows/)"
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)" >/dev/null
windows=build-windows/cli/zelvano-cli.exe
file -b "$windows" | grep -q 'PE32+ executable (console) x86-64' || {
    echo "$windows is no 64-bit Windows console program: $(file -b "$windows")"
    exit 1
}
# Linked statically: each program imports only DLLs that come with Windows.
system_dlls='^(kernel32|msvcrt|user32|gdi32|shell32|advapi32|comctl32|comdlg32|ole32|oleaut32|shlwapi|uxtheme|dwmapi|imm32|version|ws2_32|bcrypt|winmm|api-ms-win-.*)\.dll$'
for program in "$windows" build-windows/tests/*/*.exe; do
    imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\tDLL Name: //p')
    foreign=$(echo "$imports" | grep -viE "$system_dlls" || true)
    if [ -n "$foreign" ]; then
        echo "$program needs DLLs that are not Windows' own: $foreign"
        exit 1
    fi
done
echo "   $(basename "$windows"): $(stat -c %s "$windows") bytes, imports" \
    "$(x86_64-w64-mingw32-objdump -p "$windows" | sed -n 's/^\tDLL Name: //p' | tr '\n' ' ')"

step "Wine: fresh prefixes"
# One prefix per locale (tools/wine-run.sh): the tests run in C.UTF-8 and
# in de_DE.UTF-8.
export ZELVANO_WINE_PREFIXES=$PWD/build-windows/wine
unset WINEPREFIX
wineserver=/usr/lib/wine/wineserver
stop_wine() {
    local prefix
    for prefix in "$ZELVANO_WINE_PREFIXES"/*/; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
    done
}
trap stop_wine EXIT
rm -rf "$ZELVANO_WINE_PREFIXES"
# The server and Wine's helper processes outlive the program that starts
# them and keep its standard streams; wine-run.sh starts them with theirs on
# /dev/null, and this first program's streams are there too.
for locale in C.UTF-8 de_DE.UTF-8; do
    LC_ALL=$locale tools/wine-run.sh "$windows" --version </dev/null >/dev/null 2>&1 &
done
wait

step "tests under wine64"
if ! ctest --preset windows -j"$(nproc)" >build-windows/ctest.log 2>&1; then
    cat build-windows/ctest.log
    exit 1
fi
grep -E '^(100% tests passed|Total Test time)|Skipped|\*\*\*' build-windows/ctest.log | sed 's/^/   /'

step "batch tables, $rows lines per page and separator"
tables=build-windows/batch-tables
rm -rf "$tables"
python3 tools/batch-tables.py --rows "$rows" "$tables"

step "zelvano-cli --batch, Linux against Windows"
# The separators as UTF-8 bytes: a script run in the C locale would keep
# $'\u066b' as the six characters \u066b.
separator_of() {
    case $1 in
        comma) printf , ;;
        point) printf . ;;
        arabic) printf '\xd9\xab' ;;
    esac
}
# Runs both builds on one table; the exit status of each goes beside its output.
run_both() {  # page name
    local input=$tables/$1.$2.tsv separator
    separator=$(separator_of "$2")
    "$native" "$1" --batch --decimal-separator "$separator" <"$input" >"$input.linux" &&
        echo 0 >"$input.linux.status" || echo $? >"$input.linux.status"
    tools/wine-run.sh "$windows" "$1" --batch --decimal-separator "$separator" \
        <"$input" >"$input.windows" &&
        echo 0 >"$input.windows.status" || echo $? >"$input.windows.status"
}
# The first differing line of two outputs: its input and both outputs.
report_difference() {  # input
    local input=$1 where line
    where=$(cmp "$input.linux" "$input.windows" || true)
    line=${where##* line }
    # "EOF on FILE after byte N, line L": the shorter output ended after line L.
    [[ $where == *"EOF on"*", line "* ]] && line=$((line + 1))
    echo "     first at line $line; $(diff -a "$input.linux" "$input.windows" | grep -c '^<' || true)" \
         "lines differ; exit status Linux $(cat "$input.linux.status"), Windows $(cat "$input.windows.status")"
    echo "     input:   $(sed -n "${line}{p;q}" "$input" | cat -v)"
    echo "     Linux:   $(sed -n "${line}{p;q}" "$input.linux" | cat -v)"
    echo "     Windows: $(sed -n "${line}{p;q}" "$input.windows" | cat -v)"
}
for page in launch capacity speed; do
    for name in comma point arabic; do
        while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n; done
        run_both "$page" "$name" &
    done
done
wait
differences=0
for page in launch capacity speed; do
    for name in comma point arabic; do
        input=$tables/$page.$name.tsv
        if cmp -s "$input.linux" "$input.windows" &&
            [ "$(cat "$input.linux.status" "$input.windows.status")" = $'0\n0' ]; then
            echo "   $page $(separator_of "$name"): $(wc -l <"$input") lines, the same"
        else
            echo "   $page $(separator_of "$name"): DIFFERENT"
            report_difference "$input"
            differences=1
        fi
    done
done
finish_step
if [ "$differences" != 0 ]; then
    echo "Windows check FAILED: the outputs differ (tables and outputs in $tables/)"
    exit 1
fi
echo "Windows check passed"
