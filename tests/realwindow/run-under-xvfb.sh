#!/usr/bin/env bash
# Runs every test of the real-window program on an X server of its own (Xvfb, Qt's xcb platform), each
# test in a process of its own as ctest runs them offscreen.
set -uo pipefail
program="$1"
exec xvfb-run -a -s "-screen 0 1920x1200x24" bash -c '
  program="$1"; failed=0; suite=""
  while IFS= read -r line; do
    case "$line" in
      " "*) name="${line#  }"; name="${name%% *}"
            QT_QPA_PLATFORM=xcb "$program" --gtest_filter="$suite$name" >"${TMPDIR:-/tmp}/realwindow-xvfb.log" 2>&1 \
              && echo "passed under X11: $suite$name" \
              || { echo "FAILED under X11: $suite$name"; cat "${TMPDIR:-/tmp}/realwindow-xvfb.log"; failed=1; } ;;
      *) suite="${line%% *}" ;;
    esac
  done < <("$program" --gtest_list_tests)
  exit $failed' bash "$program"
