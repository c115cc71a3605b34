#!/usr/bin/env bash
# Makes the web fonts of the browser's page from Debian's fonts-liberation
# (the Liberation Sans the Linux window draws Arial and Tahoma with, of the
# same metrics as Arial); run it when the characters change and commit the
# files with it. Needs fonts-liberation and fonttools with Brotli
# (python3-fonttools, python3-brotli).
#   fonts/LiberationSans-Regular.woff2, fonts/LiberationSans-Bold.woff2
#       the Latin-1 characters, the punctuation of the window's and the
#       boxes' texts (dashes, quotes, the ellipsis, the isolate marks) and
#       the euro sign, with their kerning, without hinting (the browser
#       hints as the desktop does); anything else a field holds is drawn by
#       the browser's own fonts
#   fonts/LICENSE.txt  their licence: the GNU GPL 2 with the font exception
set -euo pipefail
cd "$(dirname "$0")"
source=/usr/share/fonts/truetype/liberation
mkdir -p fonts
for weight in Regular Bold; do
    /usr/bin/python3 -m fontTools.subset "$source/LiberationSans-$weight.ttf" \
        --unicodes="U+0020-007E,U+00A0-00FF,U+200B-200F,U+2010-2027,U+2030-203A,U+2066-2069,U+20AC,U+2212" \
        --layout-features=kern --no-hinting --flavor=woff2 \
        --output-file="fonts/LiberationSans-$weight.woff2" 2>&1 | grep -v 'FFTM NOT subset' || true
done
{
    echo "Liberation Sans, Regular and Bold (Debian's fonts-liberation $(dpkg-query -W -f='${Version}' fonts-liberation)),"
    echo "subset to the characters the page shows by res/web-fonts.sh and converted to WOFF2"
    echo "without hinting; the fonts as they came are Debian's package fonts-liberation."
    echo
    cat /usr/share/doc/fonts-liberation/copyright
    echo
    echo "The GNU General Public License, version 2, that the licence above names:"
    echo
    cat /usr/share/common-licenses/GPL-2
} >fonts/LICENSE.txt
