#!/usr/bin/env bash
# Builds the programs and starts gridwright (or norvane: scripts/run.sh norvane).
#
# On a machine without a display ($DISPLAY and $WAYLAND_DISPLAY empty) it runs both
# programs under a virtual X server (Xvfb) in their screenshot modes instead: every
# window (and norvane's globe in each skin) is shown once and saved as a PNG under
# build/screenshots, the paths are printed, and the command exits.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
dir="$root/build"
"$root/scripts/build.sh" "$dir"
program="$dir/gridwright/forms/gridwright"
if [ "${1:-}" = "norvane" ]; then
  shift
  program="$dir/norvane/app/norvane"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shots="$dir/screenshots"
  echo "No display: running gridwright under Xvfb; its windows are saved as:"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$dir/gridwright/forms/gridwright" --screenshots "$shots"
  echo "and norvane's windows as:"
  (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" "$dir/norvane/app/norvane" --screenshots "$shots")
  exit 0
fi
exec "$program" "$@"
