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
# 4. starts Wine in a prefix per locale (build-windows/wine/LOCALE) and runs the
#    tests under wine64: run-time library (the x87 reference included),
#    calculators, the command line's pages, its Python tests against the
#    .exe, and the resources of the programs;
# 5. writes seeded batch tables of ROWS lines (default 200000) for each page
#    and each decimal separator (',' '.' and the Arabic U+066B) with
#    tools/batch-tables.py, runs `zelvano-cli PAGE --batch --decimal-separator C`
#    on each with both builds and compares the outputs byte for byte.
#
# 6. packs the ZIP and the installer (cpack), checks the ZIP's files; packs
#    them again signed with a throwaway self-signed certificate and verifies
#    every signature (osslsigncode); installs the signed installer silently
#    under Wine (/S), checks the files, the uninstaller's signature, the
#    Start-menu entries and the entry in the installed programs, uninstalls
#    silently and checks that nothing is left.
#
# Fails when a test fails, an output differs or a package is wrong; for an output it shows the
# first differing line: the input line and both outputs. Wine's server is
# ended at the end, also on failure.
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-200000}

check_name=windows
. tools/cross-check.sh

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
# Asked of the PE header itself (file(1)'s wording changes between versions).
header=$(x86_64-w64-mingw32-objdump -p "$windows")
grep -q 'file format pei-x86-64' <<<"$header" && grep -Eq '^Magic[[:space:]]+020b' <<<"$header" &&
    grep -Eq '^Subsystem[[:space:]].*\(Windows CUI\)' <<<"$header" || {
    echo "$windows is no 64-bit Windows console program: $(file -b "$windows")"
    exit 1
}
# Linked statically: each program imports only DLLs that come with Windows
# (the window layer's contract test those of the window too).
system_dlls='^(kernel32|msvcrt|user32|gdi32|shell32|advapi32|comctl32|comdlg32|ole32|oleaut32|shlwapi|uxtheme|dwmapi|imm32|version|ws2_32|bcrypt|winmm|msimg32|oleacc|windowscodecs|api-ms-win-.*)\.dll$'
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
run_ctest build-windows/ctest.log "$ctest_summary|Skipped|\\*\\*\\*" --preset windows -j"$(nproc)"

step "batch tables, $rows lines per page and separator"
tables=build-windows/batch-tables
write_batch_tables "$rows" "$tables"

step "zelvano-cli --batch, Linux against Windows"
run_linux() { "$native" "$1" --batch --decimal-separator "$2"; }
run_windows() { tools/wine-run.sh "$windows" "$1" --batch --decimal-separator "$2"; }
if ! compare_batches "$tables" linux run_linux windows run_windows; then
    echo "Windows check FAILED: the outputs differ (tables and outputs in $tables/)"
    exit 1
fi

step "packages: ZIP and installer"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
package=zelvano-$version-windows-x64
rm -f "build-windows/$package.zip" "build-windows/$package.exe"
(cd build-windows && cpack >cpack.log 2>&1) || { cat build-windows/cpack.log; exit 1; }
programs=$(cd build-windows && find . -maxdepth 2 -name zelvano.exe -path './app/*' | sed 's|.*/||')
# With the window program, it has a Start-menu entry and is the installed
# programs' icon; without it, zelvano-cli.exe is.
menu_programs=() icon_program=zelvano-cli.exe
[ -z "$programs" ] || menu_programs=(Zelvano.lnk) icon_program=zelvano.exe
expected=$(printf '%s\n' LIESMICH.txt copyright.txt zelvano-cli.exe $programs | sort)
in_zip=$(unzip -Z1 "build-windows/$package.zip" | sort)
if [ "$in_zip" != "$(echo "$expected" | sed "s|^|$package/|")" ]; then
    echo "The ZIP holds:"; echo "$in_zip"
    echo "Windows check FAILED: the ZIP's files"
    exit 1
fi
echo "   $package.zip: $(echo "$in_zip" | wc -l) files, $(stat -c %s "build-windows/$package.zip") bytes"

step "signed packages, with a throwaway certificate"
# A self-signed code-signing certificate made here and now, for this check
# alone: the packages are made again with it (tools/sign-windows.sh) and
# every program in them, the installer and (once installed) the uninstaller
# must carry a valid SHA-256 signature by it. Signing adds the signature
# and nothing else: without it a signed program is the built one byte for
# byte, which is how a signed release is checked against a reproduced build.
signing=build-windows/signing
rm -rf "$signing" && mkdir -p "$signing/z"
openssl req -x509 -newkey rsa:3072 -nodes -days 1 -subj "/CN=Zelvano check $(date +%s)" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    -keyout "$signing/key.pem" -out "$signing/cert.pem" 2>/dev/null
(cd build-windows && ZELVANO_SIGN_CERT=$PWD/signing/cert.pem ZELVANO_SIGN_KEY=$PWD/signing/key.pem \
    cpack -B "$PWD/signing" >signing/cpack.log 2>&1) || { cat "$signing/cpack.log"; exit 1; }
verify_signed() {
    local file=$1 report
    report=$(osslsigncode verify -CAfile "$signing/cert.pem" -in "$file" 2>&1) &&
        grep -q 'Message digest algorithm *: SHA256' <<<"$report" || {
        echo "$report"
        echo "Windows check FAILED: $file carries no valid signature"
        exit 1
    }
}
unzip -q -d "$signing/z" "$signing/$package.zip"
for program in "$signing/z/$package"/*.exe; do
    verify_signed "$program"
    name=$(basename "$program")
    built=$(find build-windows/app build-windows/cli -maxdepth 1 -name "$name" | head -n 1)
    osslsigncode remove-signature -in "$program" -out "$signing/$name.unsigned" >/dev/null
    cmp -s "$signing/$name.unsigned" "$built" || {
        echo "Windows check FAILED: $name without its signature is not the built $built"
        exit 1
    }
done
verify_signed "$signing/$package.exe"
echo "   signed and verified: $(cd "$signing/z/$package" && ls ./*.exe | sed 's|./||' | tr '\n' ' ')and $package.exe (SHA-256)"

step "the signed installer under Wine"
# Installed silently in a prefix of its own, then uninstalled.
export WINEPREFIX=$ZELVANO_WINE_PREFIXES/installer
installed="$WINEPREFIX/drive_c/Program Files/Zelvano"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zelvano"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelvano'
package_failed() {
    echo "Windows check FAILED: $*"
    exit 1
}
# The signed installer, so that its uninstaller's signature is checked too.
tools/wine-run.sh "$signing/$package.exe" /S </dev/null >/dev/null 2>&1 ||
    package_failed "the installer ended with $?"
verify_signed "$installed/Uninstall.exe"
[ "$(cd "$installed" && ls | sort)" = "$(printf '%s\n' $expected Uninstall.exe | sort)" ] ||
    package_failed "installed: $(cd "$installed" && ls | tr '\n' ' ')"
# The Start-menu folder in German: the program, its read-me, its uninstaller.
[ "$(cd "$menu" && ls | sort)" = "$(printf '%s\n' "${menu_programs[@]}" "Zelvano – Liesmich.lnk" \
    "Zelvano deinstallieren.lnk" | sort)" ] ||
    package_failed "Start menu: $(ls "$menu" 2>&1 | tr '\n' ' ')"
tools/wine-run.sh reg.exe query "$uninstall_key" </dev/null 2>&1 | tr -d '\r' >build-windows/uninstall-key.txt
for value in "DisplayName +REG_SZ +Zelvano $version" "DisplayVersion +REG_SZ +$version" \
    "Publisher +REG_SZ +Zelvano-Entwickler" 'UninstallString +REG_SZ +"C:\\Program Files\\Zelvano\\Uninstall.exe"' \
    "DisplayIcon +REG_SZ +C:\\\\Program Files\\\\Zelvano\\\\$icon_program"; do
    grep -qE "^ +$value\$" build-windows/uninstall-key.txt ||
        package_failed "the installed programs' entry lacks $value: $(cat build-windows/uninstall-key.txt)"
done
# EstimatedSize: the installed files' size in KiB, as Windows shows it.
estimated=$(sed -n 's/^ *EstimatedSize *REG_DWORD *0x\([0-9a-fA-F]*\)$/\1/p' build-windows/uninstall-key.txt)
[ -n "$estimated" ] || package_failed "the installed programs' entry has no EstimatedSize: $(cat build-windows/uninstall-key.txt)"
installed_kib=$(( ($(find "$installed" -type f -printf '%s+' | sed 's/+$//') + 1023) / 1024 ))
estimated=$((16#$estimated))
[ $((estimated * 10)) -ge $((installed_kib * 9)) ] && [ $((estimated * 10)) -le $((installed_kib * 11)) ] ||
    package_failed "EstimatedSize is $estimated KiB, the installed files $installed_kib KiB"
echo "   installed: $(cd "$installed" && ls | tr '\n' ' ')and the entry \"Zelvano $version\" of Zelvano-Entwickler ($estimated KiB)"
tools/wine-run.sh "$installed/Uninstall.exe" /S </dev/null >/dev/null 2>&1 ||
    package_failed "the uninstaller ended with $?"
# The uninstaller runs on from a copy of itself: wait until it is done.
for _ in $(seq 60); do
    [ -e "$installed" ] || [ -e "$menu" ] || break
    sleep 0.5
done
[ ! -e "$installed" ] || package_failed "left after uninstalling: $(ls -A "$installed" | tr '\n' ' ')"
[ ! -e "$menu" ] || package_failed "the Start-menu folder is left after uninstalling"
if tools/wine-run.sh reg.exe query "$uninstall_key" </dev/null >/dev/null 2>&1; then
    package_failed "the installed programs' entry is left after uninstalling"
fi
echo "   uninstalled: no file, Start-menu entry or registry entry left"
finish_step
echo "Windows check passed"
