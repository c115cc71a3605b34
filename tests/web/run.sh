#!/usr/bin/env bash
# Runs one suite of the browser page's end-to-end tests (CTest: web_e2e_*):
#
#   run.sh chromium|firefox|on-top SITE PAGES_JSON LOG [SCREENSHOTS]
#
# with node's test runner, its report in LOG. The suite's npm packages come
# from tests/web/package-lock.json (npm ci, tools/check-web.sh). Without
# them, or without the browser, the suite is skipped (77), except under CI
# (CI=true), where that is a failure. "on-top" runs on its own Xvfb with
# openbox, both ended when it ends.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
suite=$1 site=$2 pages=$3 log=$4 screenshots=${5:-}
mkdir -p "$(dirname "$log")"

missing() {
    echo "$suite: skipped, $1 (tools/check-web.sh installs it)"
    [ -z "${CI:-}" ] || { echo "$suite: under CI that is a failure"; exit 1; }
    exit 77
}
[ -d "$here/node_modules/playwright-core" ] || missing "tests/web has no node_modules"
case $suite in
    firefox) [ -x "${ZELVANO_FIREFOX:-/usr/bin/firefox-esr}" ] || missing "no Firefox ESR" ;;
    *) [ -x "${ZELVANO_CHROMIUM:-/usr/bin/chromium}" ] || missing "no Chromium" ;;
esac

export ZELVANO_SITE=$site ZELVANO_PAGES=$pages ZELVANO_SCREENSHOTS=$screenshots
# One test file at a time, and a test that waits for something that never
# comes fails after a minute. Node 18 (Debian 12's) has neither option and
# refuses to start when given one; there a test that hangs runs into CTest's
# timeout of the whole suite instead.
runner_options=(--test --test-reporter=tap)
if node --test-concurrency=1 --test-timeout=60000 --eval 0 2>/dev/null; then
    runner_options+=(--test-concurrency=1 --test-timeout=60000)
fi
run_suite() {
    node "${runner_options[@]}" "$here/$suite.test.js" >"$log" 2>&1 && status=0 || status=$?
    grep -E '^# (tests|pass|fail)' "$log" || true
    [ "$status" = 0 ] || { grep -B2 -A30 'not ok' "$log" | head -n 200; }
    return "$status"
}

if [ "$suite" != on-top ]; then
    run_suite
    exit
fi

for tool in Xvfb openbox xprop wmctrl; do
    command -v "$tool" >/dev/null || missing "no $tool"
done
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT
# A display of its own, found free by Xvfb itself (-displayfd).
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x800x24 -nolisten tcp >"$log.xvfb" 2>&1 &
pids+=($!)
read -r -t 10 display <&"$displayfd" || { echo "Xvfb did not start"; cat "$log.xvfb"; exit 1; }
export DISPLAY=:$display
openbox >"$log.openbox" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
run_suite
