# The Debian packages Zelvano needs, by purpose, and install_missing, which
# installs them. Sourced by the scripts that install what they need.
ZELVANO_BUILD_PACKAGES="cmake make g++ qt6-base-dev fonts-liberation"
# The window asks the X server which window manager frames it (libxcb).
ZELVANO_BUILD_PACKAGES="$ZELVANO_BUILD_PACKAGES libxcb1-dev"
ZELVANO_RUN_PACKAGES="xvfb xauth"
ZELVANO_TEST_PACKAGES="libgtest-dev libbenchmark-dev xvfb xauth"
# The command line's tests are driven from Python.
ZELVANO_TEST_PACKAGES="$ZELVANO_TEST_PACKAGES python3"
# The tests in any locale (tests/locale/any_locale.sh) make the German
# locale the window tests name with localedef, from the locale sources.
ZELVANO_TEST_PACKAGES="$ZELVANO_TEST_PACKAGES locales"
# The layout check of the sources (tools/check-format.sh), and the sanitizer
# build and the fuzz targets (clang with libFuzzer and the sanitizer
# run-times; CI's steps): clang 19, which Debian 12 and 13 both ship, so that
# both lay the sources out alike and build them with one compiler.
ZELVANO_TEST_PACKAGES="$ZELVANO_TEST_PACKAGES clang-format-19 clang-19 libclang-rt-19-dev"
# Checking the desktop entry, the AppStream metadata and the Debian package
# (cpack needs dpkg-shlibdeps from dpkg-dev and file for the dependencies).
ZELVANO_TEST_PACKAGES="$ZELVANO_TEST_PACKAGES desktop-file-utils appstream lintian dpkg-dev file"

# The end-to-end test: accessibility bus and client, a session bus, X11 key
# events, window properties and screenshots.
ZELVANO_TEST_PACKAGES="$ZELVANO_TEST_PACKAGES at-spi2-core python3-pyatspi dbus-x11 xdotool x11-utils imagemagick"
# The end-to-end test with a real screen reader (tests/e2e/orca_e2e.py):
# Orca and the speech server it speaks through.
ZELVANO_TEST_PACKAGES="$ZELVANO_TEST_PACKAGES orca speech-dispatcher"
# The end-to-end test under a real window manager, asked through EWMH.
ZELVANO_TEST_PACKAGES="$ZELVANO_TEST_PACKAGES openbox wmctrl"
# The end-to-end test on a Wayland session: a headless compositor with
# XWayland, and Qt's Wayland platform for the program to choose from.
ZELVANO_TEST_PACKAGES="$ZELVANO_TEST_PACKAGES weston xwayland qt6-wayland"

# The arm64 check (tools/check-arm64.sh): Debian's cross compiler, the
# user-mode emulator qemu-aarch64 (qemu-user: the same emulator as
# qemu-user-static at a fifth of the download), and the arm64 builds of Qt
# and GoogleTest beside the host's through multiarch. Needs
# `dpkg --add-architecture arm64` first; the check script does that.
ZELVANO_ARM64_PACKAGES="g++-aarch64-linux-gnu qemu-user qt6-base-dev:arm64 libxcb1-dev:arm64 libgtest-dev:arm64"

# The Windows check (tools/check-windows.sh): Debian's mingw-w64 cross
# compiler (the POSIX-threads flavour, whose C++ library has std::thread),
# Wine with its 64-bit loader and fonts, the locales to generate the German
# UTF-8 locale that Wine takes from LC_ALL, PIL to make the program's
# Windows icon from its PNG at build time, and NSIS for the installer (its
# 64-bit stubs) with unzip to look into the ZIP, strip-nondeterminism, which
# puts the ZIP's entries in order (cmake/reproducible-packages.cmake), and
# osslsigncode and openssl to sign the packages (the check signs with a
# certificate it makes itself).
ZELVANO_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix wine wine64 fonts-wine locales python3-pil nsis unzip strip-nondeterminism osslsigncode openssl"

# Making a release (tools/release.sh): the Linux build and what cpack needs for
# the .deb, the Windows cross-build with its icon, installer and ZIP, and
# emscripten for the site.
ZELVANO_RELEASE_PACKAGES="$ZELVANO_BUILD_PACKAGES dpkg-dev file g++-mingw-w64-x86-64-posix python3-pil nsis strip-nondeterminism osslsigncode emscripten"
# Checking that a second build gives the same bytes (tools/check-reproducible.sh):
# git for the clean clones, diffoscope to explain a difference.
ZELVANO_REPRODUCIBLE_PACKAGES="$ZELVANO_RELEASE_PACKAGES git diffoscope-minimal"

# The browser build and its check (tools/check-web.sh): Debian's emscripten
# (with its node; the tests built from GoogleTest's sources, the command
# line's tests in Python), and the two browsers the end-to-end suite drives:
# Chromium through Playwright's playwright-core, Firefox ESR through
# puppeteer-core over WebDriver BiDi (both from npm, never a browser of
# their own), npm to install them; Xvfb and openbox for the always-on-top
# window under a window manager, ImageMagick to compare the screenshots.
# (res/web-fonts.sh, run by hand, needs fonts-liberation, python3-fonttools
# and python3-brotli.)
ZELVANO_WEB_PACKAGES="emscripten nodejs googletest python3 chromium firefox-esr xvfb xauth openbox wmctrl x11-utils imagemagick"

# The shared start-up benchmark tool that bench/startup/run-windows.sh runs:
# it builds its sbench against X11's Damage, XFixes and X-Resource and
# measures under its own Xvfb.
ZELVANO_STARTUP_BENCH_PACKAGES="xvfb x11-apps libx11-dev libxdamage-dev libxfixes-dev libxres-dev zlib1g-dev pkg-config gcc"

# The fresh Debian roots (tools/debian-root.sh), on the host: debootstrap,
# slirp4netns for the root's network, ip (iproute2), flock and unshare
# (util-linux), pkill (procps), and git for the clone in the root.
ZELVANO_DEBIAN_ROOT_PACKAGES="debootstrap slirp4netns iproute2 util-linux procps git"

# Installs whichever of the given packages are missing (as root, apt-get),
# waiting for the package database while another installation holds it.
install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=600 update -qq &&
        apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
}
