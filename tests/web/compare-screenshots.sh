#!/usr/bin/env bash
# Compares the browser page's screenshots with the Linux window's:
#
#   compare-screenshots.sh WEB_DIR LINUX_DIR
#
# for each page, WEB_DIR/web-<page>.png against LINUX_DIR/<page>.png (both
# 430 × 300, the same presses). The two are drawn by different renderers,
# so they are compared as a person would: grey levels a little blurred
# (antialiasing and hinting apart), then the share of pixels that differ by
# more than a quarter of the range. A control out of place, a missing label
# or a clipped tab is far above the bound; the renderers' own differences
# are below it. Prints each share; fails above it.
set -euo pipefail
web=$1 linux=$2
bound=${ZELVANO_SCREENSHOT_BOUND:-1.0}  # per cent of the pixels
failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for page in launch capacity speed about; do
    a=$web/web-$page.png b=$linux/$page.png
    [ -f "$a" ] || { echo "   $page: no $a"; failed=1; continue; }
    size=$(identify -format '%wx%h' "$a")
    [ "$size" = 430x300 ] || { echo "   $page: $a is $size, not 430x300"; failed=1; continue; }
    convert "$a" -colorspace Gray -blur 0x1 "$scratch/web.png"
    convert "$b" -colorspace Gray -blur 0x1 "$scratch/linux.png"
    share=$(compare -metric AE -fuzz 25% "$scratch/web.png" "$scratch/linux.png" null: 2>&1 || true)
    [[ $share =~ ^[0-9.e+]+$ ]] || { echo "   $page: compare failed: $share"; failed=1; continue; }
    percent=$(awk -v n="$share" 'BEGIN { printf "%.2f", 100 * n / (430 * 300) }')
    verdict=$(awk -v p="$percent" -v b="$bound" 'BEGIN { print (p <= b) ? "ok" : "TOO DIFFERENT" }')
    echo "   $page page: $percent % of the pixels differ from the Linux window ($verdict)"
    [ "$verdict" = ok ] || failed=1
done
exit "$failed"
