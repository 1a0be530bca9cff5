#!/usr/bin/env bash
# The table of norvane-cli grid in gridwright's Azimuth window: norvane-cli grid writes
# out.dat into a folder, and the window's " Magnetic" button, run there (offscreen) by
# gridwright's AzimuthTableFileTest, fills e_ij with the declination of the node of the
# lower latitude and upper longitude around point i, to 0.1' as norvane-cli field gives
# it at that node.
#
# Usage: grid_window_round_trip.sh NORVANE_CLI AZIMUTH_TABLE_FILE_TEST
set -u
norvane=$1
window_test=$(realpath "$2")
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen

"$norvane" grid --lat 35 36.5 --lon 50.5 52 --date 2026.5 --models current -o "$tmp/out.dat" || exit 1

# check LAT_D LAT_M LAT_S LON_D LON_M LON_S: point i of the window, north and east.
check() {
  local lat lon node expected
  lat=$(awk -v d="$1" -v m="$2" -v s="$3" 'BEGIN { printf "%.9f", d + m / 60 + s / 3600 }')
  lon=$(awk -v d="$4" -v m="$5" -v s="$6" 'BEGIN { printf "%.9f", d + m / 60 + s / 3600 }')
  # The node: the last grid latitude below the point's, the first grid longitude at or
  # beyond its longitude (as the lookup takes them).
  node=$(awk -v lat="$lat" -v lon="$lon" '
    function degrees(text,   parts, n, i, value, scale) {
      n = split(text, parts, /[ dm]+/); value = 0; scale = 1
      for (i = 1; i <= n; i++) if (parts[i] != "") { value += parts[i] / scale; scale *= 60 }
      return value
    }
    NR > 3 {
      a = degrees(substr($0, 1, 15)); o = degrees(substr($0, 17, 15))
      if (a < lat && (best == "" || a > best)) best = a
      if (o >= lon && (east == "" || o < east)) east = o
    }
    END { printf "%.9f %.9f\n", best, east }' "$tmp/out.dat")
  expected=$(echo "$node" | "$norvane" field -t 2026.5 --models current -p 9 | cut -d' ' -f1)
  if (cd "$tmp" && TABLE_POINT_I="$*" TABLE_DECLINATION="$expected" TABLE_TOLERANCE=0.1 \
      "$window_test" >"$tmp/log" 2>&1); then
    echo "ok: point i $*, node $node: $(grep -o 'e_ij.*apart' "$tmp/log")"
  else
    echo "FAIL: point i $*, node $node, expected $expected"; cat "$tmp/log"
    failures=$((failures + 1))
  fi
}

check 35 40 37 51 22 49   # the window's own point i
check 35 3 0 50 31 0
check 36 29 59 51 59 59
check 35 45 0 51 0 0      # on a grid node: the row and column of the node are the upper ones

if [ "$failures" -ne 0 ]; then
  echo "$failures window check(s) failed"
  exit 1
fi
