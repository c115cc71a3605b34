#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it: its name,
# version and dependencies, the files it puts in place, the release in its
# AppStream metadata, lintian's verdict (no errors), the time of every entry
# (the commit's, which the build was configured with), and that a package
# made again under another umask, staged on another file system, has the
# same bytes.
#   check_package.sh CPACK BUILD_DIR VERSION APP_ID SOURCE_DATE_EPOCH
set -euo pipefail
cpack=$1 build=$2 version=$3 app_id=$4 epoch=$5
work=$(mktemp -d)
# The second package on tmpfs where there is one: its folders have other
# sizes and list their entries in another order than on ext4.
again=$(mktemp -d -p "$([ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
trap 'rm -rf "$work" "$again"' EXIT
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

# Every time in the package: the archive's members (an ar header holds its
# time at bytes 16 to 27 and its size at 48 to 57), the control files and the
# installed files.
member_times=$(python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
offset = 8  # after "!<arch>\n"
while offset < len(data):
    header = data[offset:offset + 60]
    print(int(header[16:28]))
    offset += 60 + int(header[48:58])
    offset += offset % 2
' "$deb")
[ "$(sort -u <<<"$member_times")" = "$epoch" ] ||
    fail "the archive's members have the times $member_times, not $epoch"
expected=$(TZ=UTC0 date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
for part in --ctrl-tarfile --fsys-tarfile; do
    times=$(dpkg-deb "$part" "$deb" | TZ=UTC0 tar -tv --full-time | awk '{print $4, $5}' | sort -u)
    [ "$times" = "$expected" ] || fail "dpkg-deb $part: the entries' times are $times, not $expected"
done

(umask 027 && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$again" >"$again/cpack.log" 2>&1) ||
    { cat "$again/cpack.log"; fail "cpack under umask 027"; }
cmp "$deb" "$again/$(basename "$deb")" ||
    fail "the package made under umask 027 on $(stat -f -c %T "$again") differs (diffoscope shows how)"
echo "package $(basename "$deb") checked"
