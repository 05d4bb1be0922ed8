#!/usr/bin/env bash
# Runs a test program on a real X server of its own (Xvfb on a free display) with the openbox window
# manager, so that window activation, keyboard focus and placement are the window system's, and
# xdotool can type into the program. Arguments: the program and its arguments.
set -euo pipefail

if [ -z "${QM_UNDER_X:-}" ]; then
  export QM_UNDER_X=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
trap 'kill "$openbox_pid" 2>/dev/null || true' EXIT
# The window manager is up once it has named itself on the root window.
for _ in $(seq 1 100); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    break
  fi
  sleep 0.05
done

export QT_QPA_PLATFORM=xcb
# The X keyboard library reads its keymap names with strndup over unterminated buffers, which the
# sanitizer's strict string checks report although strndup stops at the length.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"
fi
"$@"
