#!/usr/bin/env bash
# Runs a program on an X server of its own (Xvfb on a free display, Qt's xcb platform), so that several
# can run side by side.
set -u
out="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$out" 2>/dev/null &
server=$!
for _ in $(seq 200); do [ -s "$out" ] && break; sleep 0.05; done
if [ ! -s "$out" ]; then
  echo "Xvfb did not start" >&2
  kill "$server" 2>/dev/null
  rm -f "$out"
  exit 1
fi
export DISPLAY=":$(head -n1 "$out")"
export QT_QPA_PLATFORM=xcb
"$@"
rc=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -f "$out"
exit $rc
