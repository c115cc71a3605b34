#!/usr/bin/env bash
# Runs the end-to-end tests: a D-Bus session of their own, in which the tests
# start Xvfb and the program and reach it through the accessibility bus.
#   run.sh PROGRAM WORK_DIR [unittest options, e.g. -k Keyboard]
# Without the tools (tools/test.sh installs them) the tests are skipped (77),
# except in CI, where that is a failure.
set -u
here="$(cd "$(dirname "$0")" && pwd)"

missing=()
for tool in Xvfb dbus-run-session xdotool xwininfo xprop import identify; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi2-core)
# pyatspi belongs to the system Python, whichever python3 comes first on PATH.
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Missing for the end-to-end tests: ${missing[*]} (bash tools/test.sh installs them)"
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

mkdir -p "$2"
# The tools speak C; the program gets its German locale from the tests.
export LC_ALL=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
exec dbus-run-session -- /usr/bin/python3 -B -u -W ignore::DeprecationWarning -W ignore::ImportWarning "$here/zelvano_e2e.py" "$@"
