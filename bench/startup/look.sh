#!/usr/bin/env bash
# Checks that a start-up change left the window's look as it was: takes a
# screenshot of each of the four pages of two builds, each under its own
# Xvfb, and compares them pixel by pixel.
#
#   bench/startup/look.sh OLD_BINARY NEW_BINARY [OUTDIR]
#
# Needs xvfb, xdotool and imagemagick. The pages are chosen by clicks on the
# tab captions, at their places in the window (the window is centred on the
# 1280x1024 screen, there being no window manager); the mouse is then moved
# away so that no tab shows its hover look.
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,11p' "$0"; exit 2; }
OLD=$(readlink -f "$1") NEW=$(readlink -f "$2")
OUT=${3:-$(mktemp -d /tmp/zelvano-look.XXXXXX)}
mkdir -p "$OUT"

# Centres of the tabs 1 to 3 relative to the window's top-left corner.
TAB_X=(143 251 348) TAB_Y=11

free_display() {
    local d=160
    while [ -e "/tmp/.X$d-lock" ] || [ -e "/tmp/.X11-unix/X$d" ]; do d=$((d + 1)); done
    echo ":$d"
}

shoot() {  # binary prefix
    local display xvfb app wid x y i
    display=$(free_display)
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
    DISPLAY=$display "$1" >/dev/null 2>&1 &
    app=$!
    wid=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name "Zelvano" | head -1)
    sleep 1
    eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$wid")"
    DISPLAY=$display import -window root -crop "430x300+$X+$Y" +repage "$2-0.png"
    for i in 0 1 2; do
        DISPLAY=$display xdotool mousemove $((X + TAB_X[i])) $((Y + TAB_Y)) click 1 mousemove 1 1
        sleep 0.6
        DISPLAY=$display import -window root -crop "430x300+$X+$Y" +repage "$2-$((i + 1)).png"
    done
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
}

shoot "$OLD" "$OUT/old"
shoot "$NEW" "$OUT/new"

status=0
for page in 0 1 2 3; do
    # Each page must differ from the first, or the tab was not switched.
    if [ "$page" != 0 ] && [ "$(compare -metric AE "$OUT/old-0.png" "$OUT/old-$page.png" null: 2>&1)" = 0 ]; then
        echo "page $page: the tab did not switch; the screenshots prove nothing" >&2
        status=1
    fi
    differing=$(compare -metric AE "$OUT/old-$page.png" "$OUT/new-$page.png" "$OUT/diff-$page.png" 2>&1 || true)
    echo "page $page: $differing pixels differ"
    [ "$differing" = 0 ] || status=1
done
echo "screenshots: $OUT"
exit $status
