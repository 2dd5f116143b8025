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
# Two servers started at one moment can pick the same free display number; the one that
# loses the lock ends at once, and another try takes the next free number.
num=""
for attempt in 1 2 3 4 5; do
  rm -f "$fifo_dir/fd"
  mkfifo "$fifo_dir/fd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo_dir/fd" 2>"$fifo_dir/xvfb.log" &
  xpid=$!
  if read -r -t 20 num <"$fifo_dir/fd" && [ -n "$num" ]; then
    break
  fi
  kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null
  xpid=""
  num=""
done
if [ -z "$num" ]; then
  echo "run-on-own-display: Xvfb did not start:" >&2
  cat "$fifo_dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$num" GDK_BACKEND=x11 NO_AT_BRIDGE=1
"$@"
rc=$?
exit $rc
