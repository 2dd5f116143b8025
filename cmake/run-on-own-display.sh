#!/usr/bin/env bash
# Runs a window test on an X server of its own, so that tests running side by side never
# share a pointer, a keyboard focus or a screen. Listing the tests needs no display.
set -u
for a in "$@"; do
  case "$a" in --gtest_list_tests) exec "$@" ;; esac
done
if ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"   # no Xvfb here: use whatever display the caller has
fi
fifo_dir=$(mktemp -d)
trap 'rm -rf "$fifo_dir"; [ -n "${xpid:-}" ] && kill "$xpid" 2>/dev/null; wait 2>/dev/null' EXIT
mkfifo "$fifo_dir/fd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo_dir/fd" 2>/dev/null &
xpid=$!
read -r -t 20 num <"$fifo_dir/fd" || { echo "run-on-own-display: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$num" GDK_BACKEND=x11 NO_AT_BRIDGE=1
"$@"
rc=$?
exit $rc
