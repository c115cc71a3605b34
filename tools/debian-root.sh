#!/usr/bin/env bash
# A command in a fresh Debian root: a clean copy of a cached minbase root of
# the release (with git), a clean clone of a checkout at a commit in
# /root/zelvano, run as root with LANG and LC_ALL unset, as on a new machine.
#
#   bash tools/debian-root.sh RELEASE [CHECKOUT [COMMIT]] [-- COMMAND...]
#
# RELEASE is a Debian suite (bookworm, trixie); CHECKOUT a git checkout
# (default: this one), COMMIT anything git names a commit by (default: the
# checkout's HEAD; uncommitted changes are not in the clone); COMMAND runs in
# /root/zelvano (default: an interactive bash). For example, the native
# tests on Debian 13 of this branch's last commit, or any command:
#
#   bash tools/debian-root.sh trixie . HEAD -- bash tools/test.sh
#   bash tools/debian-root.sh trixie ../other-checkout 1a2b3c4 -- bash -c 'apt-get update && apt-cache policy emscripten'
#
# ZELVANO_DEBIAN_KEEP_ROOT=1 keeps the run's root and says where; another
# command runs in that root again (as it was left, clone included) with
#
#   bash tools/debian-root.sh --kept /var/tmp/zelvano-root.XXXXXX/root -- COMMAND...
#
# Sourced, it gives `debian_root_run RELEASE CHECKOUT COMMIT COMMAND...`,
# `debian_root_exec ROOT COMMAND...` and `debian_base_root RELEASE`. The
# exit status is the command's.
#
# The run is a namespace of its own (unshare): its own mounts (/proc, a
# /dev of a few devices, tmpfs /tmp and /dev/shm, nothing mounted on the
# host), its own process ids (when the command ends, every process it left
# is ended with it, and no other), its own network with user-mode access to
# the mirror (slirp4netns: no X server, D-Bus or port of the host or of
# another run is in sight, nor the host's loopback), its own SysV IPC. Only
# CI and TERM are passed in from the caller's environment (`env NAME=VALUE
# COMMAND` sets more).
#
# Cached in ZELVANO_DEBIAN_ROOTS (default /var/cache/zelvano/debootstrap),
# shared by every checkout: RELEASE.root, the base root (debootstrap
# minbase from ZELVANO_DEBIAN_MIRROR, made anew once a week, under a lock so
# that two runs never write it at once), and debs/RELEASE, the packages the
# runs downloaded (so that a run does not fetch a gigabyte again; each run
# still installs every package itself). ZELVANO_DEBIAN_DEB_CACHE=0 leaves the
# downloads out. A run's root lives in /var/tmp/zelvano-root.* and is
# removed at the end.
set -euo pipefail

ZELVANO_DEBIAN_ROOTS="${ZELVANO_DEBIAN_ROOTS:-/var/cache/zelvano/debootstrap}"
ZELVANO_DEBIAN_MIRROR="${ZELVANO_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
ZELVANO_DEBIAN_SECURITY_MIRROR="${ZELVANO_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}"

# The host's own tools this needs (tools/packages.sh, beside this file).
. "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
debian_root_install_host_tools() {
    # shellcheck disable=SC2086
    install_missing $ZELVANO_DEBIAN_ROOT_PACKAGES >&2
}

# Prints the cached base root of RELEASE, making it first if it is missing
# or older than a week (the packages a run installs come from the mirror's
# lists of the day in any case; the base's own would otherwise age).
debian_base_root() {
    local release="$1" base="$ZELVANO_DEBIAN_ROOTS/$1.root"
    mkdir -p "$ZELVANO_DEBIAN_ROOTS"
    (
        flock 9
        local made="$ZELVANO_DEBIAN_ROOTS/$release.made"
        if [ -d "$base" ] && [ -f "$made" ] && [ -z "$(find "$made" -mtime +7)" ]; then
            exit 0
        fi
        echo "== Making a minbase root of $release (debootstrap, about a minute)" >&2
        local new="$ZELVANO_DEBIAN_ROOTS/$release.new"
        rm -rf "$new"
        debootstrap --variant=minbase --include=git,ca-certificates "$release" "$new" \
            "$ZELVANO_DEBIAN_MIRROR" >"$ZELVANO_DEBIAN_ROOTS/$release.log" 2>&1 ||
            { tail -n 20 "$ZELVANO_DEBIAN_ROOTS/$release.log" >&2; exit 1; }
        cat >"$new/etc/apt/sources.list" <<EOF
deb $ZELVANO_DEBIAN_MIRROR $release main
deb $ZELVANO_DEBIAN_MIRROR $release-updates main
deb $ZELVANO_DEBIAN_SECURITY_MIRROR $release-security main
EOF
        # A new machine has no package lists and no downloads yet.
        rm -rf "$new"/var/lib/apt/lists/* "$new"/var/cache/apt/archives/*.deb
        rm -rf "$base.old"
        [ -d "$base" ] && mv "$base" "$base.old"
        mv "$new" "$base"
        rm -rf "$base.old"
        touch "$made"
    ) 9>"$ZELVANO_DEBIAN_ROOTS/$release.lock"
    printf '%s\n' "$base"
}

# The mounts and the network's loopback inside the namespace, then COMMAND
# in the root. Runs as the namespace's first process, which reaps what the
# command leaves and whose end ends the rest.
debian_root_inside() {
    local root="$1" go="$2"
    shift 2
    local word
    read -r word <"$go"
    [ "$word" = go ] || exit 1
    ip link set lo up
    mount -t proc proc "$root/proc"
    mount -t sysfs -o ro sysfs "$root/sys"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mount -t tmpfs -o mode=755,size=16m dev "$root/dev"
    local node
    for node in null:3 zero:5 full:7 random:8 urandom:9; do
        mknod -m 666 "$root/dev/${node%:*}" c 1 "${node#*:}"
    done
    mknod -m 666 "$root/dev/tty" c 5 0
    # For a root inside the root (CI's last step run there): slirp4netns.
    mkdir "$root/dev/net"
    mknod -m 600 "$root/dev/net/tun" c 10 200
    mkdir "$root/dev/pts" "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620,gid=5 devpts "$root/dev/pts"
    ln -s pts/ptmx "$root/dev/ptmx"
    mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
    ln -s /proc/self/fd "$root/dev/fd"
    ln -s /proc/self/fd/0 "$root/dev/stdin"
    ln -s /proc/self/fd/1 "$root/dev/stdout"
    ln -s /proc/self/fd/2 "$root/dev/stderr"
    local environment=(HOME=/root TERM="${TERM:-dumb}" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
    [ -n "${CI:-}" ] && environment+=(CI="$CI")
    local status=0
    chroot "$root" /usr/bin/env -i "${environment[@]}" \
        /bin/bash -c 'cd /root/zelvano && exec "$@"' command "$@" || status=$?
    exit "$status"
}

# Runs COMMAND in /root/zelvano of ROOT in namespaces of its own; returns
# its status.
debian_root_exec() {
    local root="$1" run
    shift
    run="$(mktemp -d /var/tmp/zelvano-namespace.XXXXXX)"
    mkfifo "$run/go"
    local inside namespace slirp status=0 propagation=private
    # The new mounts stay out of every other namespace: the copies of this
    # one's mounts are made private. In a chroot, such as a root of this
    # tool's own, the root is no mount point and cannot be; there the mounts
    # must be private already.
    if ! mountpoint -q /; then
        if grep -q ' shared:' /proc/self/mountinfo; then
            echo "debian-root.sh: in a chroot whose mounts are shared with others" >&2
            rm -rf "$run"
            return 1
        fi
        propagation=unchanged
    fi
    # Held open for reading and writing here, so that telling the command
    # to go (or not) never waits, whatever became of it.
    local go
    exec {go}<>"$run/go"
    inside="$(declare -f debian_root_inside); debian_root_inside \"\$@\""
    unshare --mount --propagation "$propagation" --pid --fork --kill-child --net --ipc --uts \
        bash -c "$inside" inside "$root" "$run/go" "$@" &
    namespace=$!
    # unshare ignores SIGINT and SIGTERM, and the namespace's first process
    # takes only SIGKILL from outside: an interrupted run ends it so.
    trap 'pkill -KILL -P "$namespace"' INT TERM
    # unshare enters the new network itself before it starts the command.
    while [ "$(readlink "/proc/$namespace/ns/net" 2>/dev/null)" = "$(readlink /proc/self/ns/net)" ]; do
        sleep 0.05
    done
    slirp4netns --configure --mtu=65520 --disable-host-loopback --ready-fd=3 \
        "$namespace" tap0 3>"$run/slirp-ready" >"$run/slirp.log" 2>&1 &
    slirp=$!
    while [ ! -s "$run/slirp-ready" ] && kill -0 "$slirp" 2>/dev/null; do sleep 0.05; done
    if [ -s "$run/slirp-ready" ]; then
        echo go >&"$go"
    else
        echo "debian-root.sh: no network for the root:" >&2
        cat "$run/slirp.log" >&2
        echo stop >&"$go"
    fi
    wait "$namespace" || status=$?
    trap - INT TERM
    exec {go}>&-
    kill "$slirp" 2>/dev/null || true
    wait "$slirp" 2>/dev/null || true

    rm -rf "$run"
    return "$status"
}

# Runs COMMAND in a fresh root of RELEASE with a clean clone of CHECKOUT at
# COMMIT; returns its status.
debian_root_run() {
    local release="$1" checkout="$2" commit="$3"
    shift 3
    [ $# -gt 0 ] || set -- bash
    debian_root_install_host_tools
    local base run root
    commit="$(git -C "$checkout" rev-parse --verify "$commit^{commit}")"
    base="$(debian_base_root "$release")"
    run="$(mktemp -d /var/tmp/zelvano-root.XXXXXX)"
    root="$run/root"
    cp -a --reflink=auto "$base" "$root"
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    # The machine's own certificate authorities (such as a proxy's), like its
    # resolver: the registries this machine reaches, the root reaches too.
    if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
        cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
        chroot "$root" update-ca-certificates >/dev/null 2>&1
    fi
    git -c advice.defaultBranchName=false clone --quiet --no-checkout --no-hardlinks \
        "$checkout" "$root/root/zelvano"
    git -C "$root/root/zelvano" checkout --quiet --detach "$commit"
    local debs="$ZELVANO_DEBIAN_ROOTS/debs/$release"
    if [ "${ZELVANO_DEBIAN_DEB_CACHE:-1}" != 0 ] && [ -d "$debs" ]; then
        find "$debs" -maxdepth 1 -name '*.deb' -exec cp -l -t "$root/var/cache/apt/archives" {} +
    fi
    echo "== Debian $release root $root, $(git -C "$root/root/zelvano" log -1 --format='%h %s')" >&2
    local status=0
    debian_root_exec "$root" "$@" || status=$?

    if [ "${ZELVANO_DEBIAN_DEB_CACHE:-1}" != 0 ]; then
        mkdir -p "$debs"
        (
            flock 9
            # The downloads of the packages installed at the end replace the
            # cache: an older version or one that was removed is left behind.
            rm -rf "$debs.new" && mkdir "$debs.new"
            local deb
            dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Package}_${Version}_${Architecture}.deb\n' |
                sed 's/:/%3a/' | while read -r deb; do
                    [ -f "$root/var/cache/apt/archives/$deb" ] && cp -l "$root/var/cache/apt/archives/$deb" "$debs.new/"
                    true
                done
            if [ -n "$(ls -A "$debs.new")" ]; then
                rm -rf "$debs" && mv "$debs.new" "$debs"
            else
                rm -rf "$debs.new"
            fi
        ) 9>"$ZELVANO_DEBIAN_ROOTS/debs.$release.lock"
    fi
    if [ "${ZELVANO_DEBIAN_KEEP_ROOT:-0}" = 1 ]; then
        echo "== Kept $root" >&2
    else
        rm -rf --one-file-system "$run"
    fi
    return "$status"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    [ "$(id -u)" = 0 ] || { echo "debian-root.sh: run as root" >&2; exit 1; }
    [ $# -ge 1 ] || { sed -n '2,22p' "$0" >&2; exit 64; }
    if [ "$1" = --kept ]; then
        root="$2"
        shift 2
        [ "${1:-}" = -- ] && shift
        [ $# -gt 0 ] || set -- bash
        debian_root_exec "$root" "$@"
        exit
    fi
    release="$1"
    shift
    checkout="$(cd "$(dirname "$0")/.." && pwd)"
    commit=HEAD
    if [ $# -gt 0 ] && [ "$1" != -- ]; then checkout="$1"; shift; fi
    if [ $# -gt 0 ] && [ "$1" != -- ]; then commit="$1"; shift; fi
    [ "${1:-}" = -- ] && shift
    debian_root_run "$release" "$checkout" "$commit" "$@"
    # Read no further: the file may change while a run goes on.
    exit
fi
