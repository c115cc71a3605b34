#!/usr/bin/env bash
# Renders the pictures of res/ from their SVG sources; run it after changing
# an SVG and commit the PNGs with it. Needs rsvg-convert (librsvg2-bin) and
# pngquant.
#   badge.png    the About page's licence badge: 88 × 31, 32-bit RGBA
#   zelvano.png  the application icon: 128 × 128, 256 colours (8-bit palette)
#   zelvano-192.png, zelvano-512.png  the icon of the installed web app
#                (its manifest asks for these two sizes), 256 colours
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert --width 88 --height 31 badge.svg --output badge.png
rsvg-convert --width 128 --height 128 zelvano.svg --output zelvano-rgba.png
pngquant --force --speed 1 --strip --output zelvano.png 256 zelvano-rgba.png
rm zelvano-rgba.png
for size in 192 512; do
    rsvg-convert --width $size --height $size zelvano.svg --output zelvano-rgba.png
    pngquant --force --speed 1 --strip --output zelvano-$size.png 256 zelvano-rgba.png
    rm zelvano-rgba.png
done
