#!/usr/bin/env bash
# Builds the programs and starts both of them, gridwright and norvane.
#
# On a machine without a display ($DISPLAY and $WAYLAND_DISPLAY empty) it runs each of
# them under a virtual X server (Xvfb) in its screenshot mode instead: every window (and
# each of norvane's menus open, and its globe in each skin) is shown once and saved as a
# PNG under build/screenshots, with each window again on a desktop font of 10 and 12
# points and on a dark palette; then all of them once more on a screen of twice the
# pixel density (QT_SCALE_FACTOR=2) under build/screenshots/2x. The paths are printed
# and the command exits.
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
  screen="-screen 0 1920x1200x24"
  xvfb-run -a -s "$screen" "$program" --screenshots "$shots"
  xvfb-run -a -s "$screen" "$norvane" --screenshots "$shots"
  xvfb-run -a -s "-screen 0 3840x2400x24" env QT_SCALE_FACTOR=2 "$program" --screenshots "$shots/2x"
  xvfb-run -a -s "-screen 0 3840x2400x24" env QT_SCALE_FACTOR=2 "$norvane" --screenshots "$shots/2x"
  exit 0
fi
"$norvane" &
exec "$program" "$@"
