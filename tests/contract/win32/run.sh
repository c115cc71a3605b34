#!/usr/bin/env bash
# The window layer's contract on the Windows backend: contract_test.exe
# under Wine, on a virtual X display of its own (Xvfb), in a fresh prefix
# with Wine's virtual desktop (tools/wine-prefix.sh). Wine's null display
# driver, which would need no X server, paints no window, and the layer
# loads its later pages after the first paint.
#
#   tests/contract/win32/run.sh CONTRACT_TEST_EXE [GOOGLE TEST OPTIONS...]
#
# Exit 77 when Wine or Xvfb is missing (outside CI).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1")
shift

WINE=${ZELVANO_WINE64:-/usr/lib/wine/wine64}
WINESERVER=$(dirname "$WINE")/wineserver
missing=""
for tool in "$WINE" "$WINESERVER" "$(command -v Xvfb || echo Xvfb)"; do
    [ -x "$tool" ] || missing="$missing $tool"
done
if [ -n "$missing" ]; then
    echo "missing:$missing" >&2
    [ -n "${CI:-}" ] && exit 1
    exit 77
fi

work=$(mktemp -d /tmp/zelvano-contract.XXXXXX)
export WINEPREFIX=$work/prefix WINEDEBUG=-all LC_ALL=C.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
. "$here/../../../tools/wine-prefix.sh"
cleanup() {
    stop_wine_desktop
    rm -rf "$work"
}
trap cleanup EXIT
start_wine_desktop "$work" "$work/xvfb.log" >/dev/null 2>&1
"$WINE" "$exe" "$@" </dev/null
