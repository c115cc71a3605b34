#!/usr/bin/env bash
# Checks that a Windows program imports only DLLs that every Windows has:
# the C++ run-time, libgcc and winpthread are linked into it statically.
#   tests/e2e/windows/check-imports.sh zelvano.exe
set -euo pipefail
OBJDUMP=$(command -v x86_64-w64-mingw32-objdump || true)
[ -n "$OBJDUMP" ] || { echo "x86_64-w64-mingw32-objdump is missing" >&2; exit 77; }
system="advapi32 comctl32 gdi32 kernel32 msimg32 msvcrt ole32 oleacc oleaut32 shell32 user32 uxtheme windowscodecs"
status=0
while read -r dll; do
    name=$(echo "${dll%.dll}" | tr 'A-Z' 'a-z')
    if [[ " $system " == *" $name "* ]]; then
        echo "ok    $dll"
    else
        echo "FAIL  $dll is no DLL of Windows"
        status=1
    fi
done < <("$OBJDUMP" -p "$1" | sed -n 's/^\s*DLL Name: //p')
exit $status
