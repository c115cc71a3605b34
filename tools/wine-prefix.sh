# Prepares the fresh Wine prefix in $WINEPREFIX that the window's runs under
# Wine need (the end-to-end test, bench/startup/run-windows.sh). Sourced:
#
#   WINE=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver
#   . tools/wine-prefix.sh
#   prepare_wine_prefix "$work" ['[HKEY_CURRENT_USER\...]' '"Name"="value"' ...]
#
# Debian's Wine does not find the fonts of fonts-wine: Tahoma (the tabs) and
# Marlett (the title bars' buttons) are copied in. Arial is replaced by
# Liberation Sans, which has its metrics. Further registry lines, given as
# arguments, go into the same .reg file. The server is started again
# afterwards, without the helper processes wineboot started (those have
# neither the display nor the desktop the registry now asks for), and stays up.
prepare_wine_prefix() {  # work_dir [registry lines...]
    local work=$1
    shift
    mkdir -p "$WINEPREFIX"
    "$WINESERVER" -p
    "$WINE" wineboot -i </dev/null >/dev/null 2>&1
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/tahoma*.ttf /usr/share/wine/fonts/marlett.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/"
    {
        printf 'Windows Registry Editor Version 5.00\n\n'
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\n"Arial"="Liberation Sans"\n'
        [ $# -eq 0 ] || printf '%s\n' "" "$@"
    } >"$work/settings.reg"
    "$WINE" regedit /S "$work/settings.reg" </dev/null >/dev/null 2>&1
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w
    "$WINESERVER" -p
}
