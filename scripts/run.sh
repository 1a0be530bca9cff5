#!/usr/bin/env bash
# Builds the programs and starts both of them, gridwright and norvane.
#
# On a machine without a display ($DISPLAY and $WAYLAND_DISPLAY empty) it runs each of
# them under a virtual X server (Xvfb) in its screenshot mode instead: every window (and
# each of norvane's menus open) is shown once and saved as a PNG under
# build/screenshots, the paths are printed, and the command exits.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
dir="$root/build"
"$root/scripts/build.sh" "$dir"
program="$dir/gridwright/forms/gridwright"
norvane="$dir/norvane/app/norvane"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shots="$dir/screenshots"
  echo "No display: running gridwright and norvane under Xvfb; their windows are saved as:"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$program" --screenshots "$shots"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$norvane" --screenshots "$shots"
  exit 0
fi
"$norvane" &
exec "$program" "$@"
