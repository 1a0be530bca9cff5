#!/usr/bin/env bash
# Builds the programs and starts gridwright.
#
# On a machine without a display ($DISPLAY and $WAYLAND_DISPLAY empty) it runs gridwright
# under a virtual X server (Xvfb) in its screenshot mode instead: every window is shown
# once and saved as a PNG under build/screenshots, the paths are printed, and the
# command exits.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
dir="$root/build"
"$root/scripts/build.sh" "$dir"
program="$dir/gridwright/forms/gridwright"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shots="$dir/screenshots"
  echo "No display: running gridwright under Xvfb; its windows are saved as:"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$program" --screenshots "$shots"
  exit 0
fi
exec "$program" "$@"
