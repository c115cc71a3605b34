#!/usr/bin/env bash
# The whole native test suite (bash tools/test.sh) a second time, on the
# other Debian release than this machine's: on Debian 12 in a fresh Debian
# 13 root, on Debian 13 in a fresh Debian 12 root, from a clean clone of this
# checkout's HEAD (tools/debian-root.sh: a clean copy of a cached minbase
# root, its own namespaces). CI's last step; by hand, as root:
#
#   bash tools/check-other-debian.sh            # the other release
#   bash tools/check-other-debian.sh trixie     # a given one
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/debian-root.sh

# The release beside this machine's: the two that are supported.
other_debian_release() {
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
    case "$codename" in
        trixie) echo bookworm ;;
        *) echo trixie ;;
    esac
}

main() {
    local release="${1:-$(other_debian_release)}"
    echo "== The native tests on Debian $release, in a fresh root"
    debian_root_run "$release" . HEAD bash tools/test.sh
}

# One line, read whole before it runs: the file may change during a run.
main "$@"; exit
