# Prepares the fresh Wine prefix in $WINEPREFIX that the window's runs under
# Wine need (the end-to-end test, the window layer's contract,
# bench/startup/run-windows.sh). Sourced:
#
#   WINE=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver
#   . tools/wine-prefix.sh
#   prepare_wine_prefix "$work" ['[HKEY_CURRENT_USER\...]' '"Name"="value"' ...]
#   start_wine_desktop "$work" "$log" [registry lines...]   # or all of it on a display of its own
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

# A virtual X display of the caller's own (Xvfb, its output in `log`), and
# the prefix prepared on it in Wine's virtual desktop of 1024 x 768, which
# draws the title bars and keeps activation and the boxes Wine's own, as a
# window manager would. Sets DISPLAY; stop_wine_desktop ends the server and
# the display (the caller's trap calls it).
wine_xvfb_pid=""
start_wine_desktop() {  # work_dir log [registry lines...]
    local work=$1 log=$2
    shift 2
    exec 3<>"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$log" 2>&1 &
    wine_xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    exec 3>&-
    export DISPLAY=":$(head -n1 "$work/display")"
    prepare_wine_prefix "$work" \
        '[HKEY_CURRENT_USER\Software\Wine\Explorer]' '"Desktop"="Default"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]' '"Default"="1024x768"' "$@"
}

stop_wine_desktop() {
    "$WINESERVER" -k >/dev/null 2>&1 || true
    [ -z "$wine_xvfb_pid" ] || kill "$wine_xvfb_pid" 2>/dev/null || true
}
