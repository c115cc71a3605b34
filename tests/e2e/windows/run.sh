#!/usr/bin/env bash
# The end-to-end test of the Windows program: zelvano.exe under Wine on a
# virtual X display (Xvfb), in Wine's virtual desktop (which draws the title
# bars), driven with real X11 keys (xdotool) and looked at through the
# Windows API by zelvano-e2e-driver.exe (driver.cpp).
#
#   tests/e2e/windows/run.sh ZELVANO_EXE DRIVER_EXE FORM_LAYOUT_EXE OUTPUT_FOLDER
#
# Every run has a fresh Wine prefix in a temporary folder: Tahoma and
# Marlett from fonts-wine copied in, Arial replaced by Liberation Sans (the
# same metrics), the German decimal comma. The screenshots of the four pages
# (and the logs) go into OUTPUT_FOLDER. Exit 77 when Wine, Xvfb, xdotool,
# ImageMagick's import or Python's PIL is missing (outside CI).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1")
driver=$(realpath "$2")
layout=$(realpath "$3")  # zelvano-form-layout.exe: the build's form description
out=$(mkdir -p "$4" && realpath "$4")

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
PYTHON=/usr/bin/python3
missing=""
for tool in "$WINE" "$WINESERVER" "$PYTHON" "$(command -v Xvfb || echo Xvfb)" \
    "$(command -v xdotool || echo xdotool)" "$(command -v import || echo import)"; do
    [ -x "$tool" ] || missing="$missing $tool"
done
"$PYTHON" -c 'import PIL' 2>/dev/null || missing="$missing python3-pil"
if [ -n "$missing" ]; then
    echo "missing:$missing" >&2
    [ -n "${CI:-}" ] && exit 1
    exit 77
fi

work=$(mktemp -d /tmp/zelvano-wine.XXXXXX)
export WINEPREFIX=$work/prefix WINEDEBUG=-all LC_ALL=C.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$WINEPREFIX"

. "$here/../../../tools/wine-prefix.sh"
cleanup() {
    stop_wine_desktop
    rm -rf "$work"
}
trap cleanup EXIT

# The Wine server stays up for the whole run; the prefix is made once, on a
# display of its own, in Wine's virtual desktop (so that the windows have
# title bars) and with the decimal comma.
start_wine_desktop "$work" "$out/xvfb.log" '' \
    '[HKEY_CURRENT_USER\Control Panel\International]' '"sDecimal"=","'
"$WINE" cmd /c exit </dev/null >/dev/null 2>&1

export ZELVANO_WINE="$WINE" ZELVANO_WINE_WORK="$work"
"$PYTHON" "$here/windows_e2e.py" "$exe" "$driver" "$out" "$layout"
