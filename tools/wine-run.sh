#!/usr/bin/env bash
# Runs a Windows program of the Windows build under Wine's 64-bit loader:
#
#   tools/wine-run.sh PROGRAM.exe [ARGUMENTS...]
#
# CMake puts it in front of every test command of build-windows/
# (CMAKE_CROSSCOMPILING_EMULATOR). Each run gets:
# - LC_ALL: a UTF-8 locale, with which Wine decodes the command line's bytes
#   into the program's UTF-16 command line (C.UTF-8, which Debian always has,
#   unless the caller's LC_ALL already names a UTF-8 one);
# - WINEPREFIX: the caller's, else one prefix per locale in
#   $ZELVANO_WINE_PREFIXES (default build-windows/wine/), e.g.
#   build-windows/wine/de_DE.UTF-8, made on first use (Wine takes about 15 s).
#   Wine writes the locale a program starts with into the prefix's registry,
#   where the user's decimal separator is read: two programs of different
#   locales at once in one prefix would see each other's;
# - WINEDEBUG=-all: Wine's own messages would mix with the program's
#   standard error;
# - no Mono or Gecko installer (mscoree, mshtml) and no menu entries.
#
# Wine's helper processes (wineserver, services.exe, explorer.exe, ...) are
# started by the first program of a prefix and inherit its standard streams:
# a test runner that reads a test's output until the pipe closes would wait
# for them. So before the program runs, the server is started here, with its
# streams on /dev/null, and a first process brings up the helpers the same
# way (under a lock, once per server). The server ends 60 s after its last
# program (`wineserver -k` ends it at once).
#
# The loader is called from Wine's library folder: the `wine` wrapper looks
# for a 32-bit Wine first and prints a hint when it is missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
case ${LC_ALL:-} in
    *.UTF-8 | *.utf8 | *.UTF8 | *.utf-8) ;;
    *) export LC_ALL=C.UTF-8 ;;
esac
if [ -z "${WINEPREFIX:-}" ]; then
    prefixes=${ZELVANO_WINE_PREFIXES:-$(cd "$here/.." && pwd)/build-windows/wine}
    WINEPREFIX=$prefixes/${LC_ALL//\//_}
fi
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

loader=
for candidate in "${ZELVANO_WINE64:-}" /usr/lib/wine/wine64 /usr/lib/x86_64-linux-gnu/wine/wine64; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
        loader=$candidate
        break
    fi
done
if [ -z "$loader" ]; then
    echo "wine-run.sh: Wine's 64-bit loader (wine64) not found; install wine64" >&2
    exit 127
fi
server=$(dirname "$loader")/wineserver

mkdir -p "$WINEPREFIX"
{
    flock 9
    # Exit status 0: this call started the server (none was running).
    # (The lock's descriptor is closed for them: the server would hold it.)
    if "$server" -p60 </dev/null >/dev/null 2>&1 9>&-; then
        "$loader" wineboot.exe --init </dev/null >/dev/null 2>&1 9>&- || true
    fi
} 9>"$WINEPREFIX.lock"
exec "$loader" "$@"
