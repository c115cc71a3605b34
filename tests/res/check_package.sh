#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it: its name,
# version and dependencies, the files it puts in place, the release in its
# AppStream metadata, and lintian's verdict (no errors).
#   check_package.sh CPACK BUILD_DIR VERSION APP_ID
set -euo pipefail
cpack=$1 build=$2 version=$3 app_id=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(find "$work" -maxdepth 1 -name "zelvano_${version}_*.deb")
[ -n "$deb" ] || fail "no zelvano_${version}_*.deb"

[ "$(dpkg-deb -f "$deb" Package)" = zelvano ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 fonts-liberation; do
    [[ $depends == *"$package"* ]] || fail "Depends lacks $package: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in \
    ./usr/bin/zelvano \
    "./usr/share/applications/$app_id.desktop" \
    "./usr/share/metainfo/$app_id.metainfo.xml" \
    "./usr/share/icons/hicolor/128x128/apps/$app_id.png" \
    "./usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    ./usr/share/man/man1/zelvano.1.gz \
    ./usr/share/doc/zelvano/copyright \
    ./usr/share/doc/zelvano/changelog.gz; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done

dpkg-deb -x "$deb" "$work/root"
grep -q "<release version=\"$version\"" "$work/root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metadata's release is not $version"

lintian --fail-on error "$deb" || fail "lintian found errors"
echo "package $(basename "$deb") checked"
