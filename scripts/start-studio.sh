#!/usr/bin/env bash
# Starts the studio stand-in: registers the add-in library when it is built, makes the sample project
# when no project is given, and runs pnstudio on it; without a display it runs offscreen and saves a
# screenshot. Arguments are passed on to pnstudio (--project FILE.pns, --language 1033, ...).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${PN_BUILD_DIR:-$ROOT/build}"
STUDIO="$BUILD/studio/app/pnstudio"
REGSVR="$BUILD/tools/pnregsvr"
ADDIN="$BUILD/shell/PNAlarmEditor.so"

if [ -f "$ADDIN" ]; then
  "$REGSVR" "$ADDIN"
else
  echo "The add-in library $ADDIN is not built yet: not registering it, the studio starts without the editor."
fi

args=("$@")
project_given=0
offscreen_given=0
for a in "$@"; do
  case "$a" in
    --project|--new-project|--sample) project_given=1 ;;
    --offscreen|--screenshot) offscreen_given=1 ;;
  esac
done
if [ "$project_given" -eq 0 ]; then
  DATA="${XDG_DATA_HOME:-$HOME/.local/share}/pelnova"
  mkdir -p "$DATA"
  echo "No project given: opening the sample project $DATA/Sample.pns (made on first use)."
  args+=(--sample "$DATA/Sample.pns")
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "$offscreen_given" -eq 0 ]; then
  SHOT="$BUILD/pnstudio-screenshot.png"
  echo "No display available: starting the studio offscreen; it opens the project, clicks a group node and saves a screenshot to $SHOT."
  args+=(--offscreen --screenshot "$SHOT")
fi
exec "$STUDIO" "${args[@]}"
