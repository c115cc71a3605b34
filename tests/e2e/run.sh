#!/usr/bin/env bash
# Runs one suite of end-to-end tests in a D-Bus session of its own, in which
# the tests start the display server and the program.
#   run.sh [--suite x11|openbox|wayland|orca] PROGRAM WORK_DIR [unittest options, e.g. -k Keyboard]
# x11 (the default): Xvfb without a window manager, through the accessibility
# bus and real key events; openbox: Xvfb with the openbox window manager;
# wayland: a headless weston with XWayland.
# Without the tools (tools/test.sh installs them) the tests are skipped (77),
# except in CI, where that is a failure.
set -u
here="$(cd "$(dirname "$0")" && pwd)"

suite=x11
if [ "${1:-}" = --suite ]; then
    suite="${2:?--suite needs a name}"
    shift 2
fi

missing=()
need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
}
need_accessibility() {
    [ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi2-core)
    # pyatspi belongs to the system Python, whichever python3 comes first on PATH.
    /usr/bin/python3 -c "import pyatspi" 2>/dev/null || missing+=(python3-pyatspi)
}
need dbus-run-session xdotool xwininfo xprop
case "$suite" in
x11)
    script=zelvano_e2e.py
    need Xvfb import identify
    need_accessibility ;;
openbox)
    script=openbox_e2e.py
    need Xvfb openbox wmctrl xmessage
    need_accessibility ;;
orca)
    script=orca_e2e.py
    need Xvfb orca speech-dispatcher localedef
    need_accessibility ;;
wayland)
    script=wayland_e2e.py
    need weston Xwayland
    compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
        missing+=(qt6-wayland) ;;
*)
    echo "Unknown suite: $suite (x11, openbox, wayland or orca)"
    exit 2 ;;
esac
if [ ${#missing[@]} -gt 0 ]; then
    echo "Missing for the end-to-end tests ($suite): ${missing[*]} (bash tools/test.sh installs them)"
    [ -n "${CI:-}" ] && exit 1
    exit 77
fi

# The program's title, which the tests look for: CTest passes it; by hand it
# comes from the version header of the build the program belongs to.
if [ -z "${ZELVANO_TITLE:-}" ]; then
    header="$(dirname "$1")/../res/include/zelvano_version.h"
    ZELVANO_TITLE=$(sed -n 's/^#define ZELVANO_TITLE "\(.*\)"$/\1/p' "$header" 2>/dev/null)
    [ -n "$ZELVANO_TITLE" ] || { echo "No ZELVANO_TITLE, and none in $header"; exit 1; }
fi
export ZELVANO_TITLE
# The page descriptions, which the tests hold their own lists to: written by
# the build's zelvano-cli-manual (--pages), which CTest passes.
if [ -z "${ZELVANO_CLI_MANUAL:-}" ]; then
    ZELVANO_CLI_MANUAL="$(dirname "$1")/../cli/zelvano-cli-manual"
    [ -x "$ZELVANO_CLI_MANUAL" ] || { echo "No ZELVANO_CLI_MANUAL, and no $ZELVANO_CLI_MANUAL"; exit 1; }
fi
export ZELVANO_CLI_MANUAL

mkdir -p "$2"
# The tools speak C; the program gets its German locale from the tests.
export LC_ALL=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# A runtime folder of the run's own: the accessibility bus puts its socket
# there, else into ~/.cache/at-spi/, where the buses of two suites running at
# the same time would take each other's place.
XDG_RUNTIME_DIR="$(mktemp -d /tmp/zelvano-e2e-run.XXXXXX)"
export XDG_RUNTIME_DIR
dbus-run-session -- /usr/bin/python3 -B -u -W ignore::DeprecationWarning -W ignore::ImportWarning "$here/$script" "$@"
status=$?
rm -rf "$XDG_RUNTIME_DIR"
exit $status
