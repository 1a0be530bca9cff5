#!/usr/bin/env bash
# Round trip between the two programs: norvane-cli grid writes a variation table,
# gridwright-cli variation --table reads it as the Azimuth window reads out.dat, and
# the declination of every grid node that the lookup hands out comes back to 0.1' as
# norvane-cli field gives it at that node. The two programs share no code; only the
# file passes between them.
#
# The lookup gives the declination of the node at the lower latitude and upper
# longitude of the cell around a point, so a point inside the cell north-west of a node
# reaches every node but those of the last latitude and of the first longitude.
#
# Usage: grid_round_trip.sh NORVANE_CLI GRIDWRIGHT_CLI
set -u
norvane=$1
gridwright=$2
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# round_trip NAME DATE HEIGHT MODELS LATMIN LATMAX LONMIN LONMAX STEP
round_trip() {
  local name=$1 date=$2 height=$3 models=$4
  if ! "$norvane" grid --lat "$5" "$6" --lon "$7" "$8" --step "$9" --date "$date" --height "$height" \
      --models "$models" -o "$tmp/out.dat" 2>"$tmp/err"; then
    echo "FAIL: $name: norvane-cli grid failed"; cat "$tmp/err"
    failures=$((failures + 1)); return
  fi
  # The nodes (degrees read back from the table's texts, each part with its sign) and,
  # for each reachable node, a point inside the cell north-west of it.
  awk -v height="$height" '
    function degrees(text,   parts, n, i, value, scale) {
      n = split(text, parts, /[ dm]+/); value = 0; scale = 1
      for (i = 1; i <= n; i++) if (parts[i] != "") { value += parts[i] / scale; scale *= 60 }
      return value
    }
    NR > 3 {
      lat = degrees(substr($0, 1, 15)); lon = degrees(substr($0, 17, 15))
      if (!(lat in seenLat)) { seenLat[lat] = 1; lats[++nLat] = lat }
      if (!(lon in seenLon)) { seenLon[lon] = 1; lons[++nLon] = lon }
    }
    END {
      for (k = 1; k < nLat; k++)
        for (j = 2; j <= nLon; j++) {
          printf "%.9f %.9f %s\n", lats[k], lons[j], height > "'"$tmp"'/nodes"
          printf "%.9f %.9f\n", (lats[k] + lats[k + 1]) / 2, (lons[j - 1] + lons[j]) / 2 > "'"$tmp"'/points"
        }
    }' "$tmp/out.dat"
  local expected
  expected=$(( ($(cut -c1-16 "$tmp/out.dat" | tail -n +4 | sort -u | wc -l) - 1) *
               ($(cut -c17-32 "$tmp/out.dat" | tail -n +4 | sort -u | wc -l) - 1) ))
  "$gridwright" variation --table "$tmp/out.dat" <"$tmp/points" >"$tmp/read" 2>"$tmp/err"
  "$norvane" field -t "$date" --models "$models" -p 9 <"$tmp/nodes" >"$tmp/field" 2>>"$tmp/err"
  # Ed1 Ed2 Ed3 carry the sign and the seconds are cut, not rounded: within 1" of the
  # table's 0.1', which is within 0.05' of the field.
  local report
  report=$(paste -d' ' "$tmp/nodes" "$tmp/read" "$tmp/field" | awk -v expected="$expected" '
    {
      if (NF < 7 || $4 == "ERROR:") { print "unreadable: " $0; bad++; next }
      table = $4 + $5 / 60 + $6 / 3600; field = $7
      diff = (table - field) * 60; if (diff < 0) diff = -diff
      if (diff > 0.1) { printf "node %s %s: table %.5f, field %.5f degrees\n", $1, $2, table, field; bad++ }
      if (diff > worst) worst = diff; n++
    }
    END {
      if (n != expected || n == 0) { printf "compared %d nodes, expected %d\n", n, expected; bad++ }
      printf "%d nodes, largest difference %.4f minutes\n", n, worst
      exit bad > 0
    }')
  if [ $? -ne 0 ]; then
    echo "FAIL: $name"; printf '%s\n' "$report"; cat "$tmp/err"
    failures=$((failures + 1))
  else
    echo "ok: $name: $report"
  fi
}

# Regions on both sides of the equator and of the zero meridian, where the declination
# changes sign, with the built-in and the current models, at other steps and heights.
round_trip "Tehran 2026.5, current models" 2026.5 0 current 35 36.5 50.5 52 7.5
round_trip "equator and zero meridian 2026.5" 2026.5 0 current -1 1 -1.5 1.5 15
round_trip "English Channel 2012, built-in" 2012 0 builtin 49 51 -3 2 20
round_trip "South Atlantic 2020.25, 5 km" 2020.25 5 current -35 -30 -50 -44 30
round_trip "Alaska 1975, built-in" 1975 0 builtin 60 64 -152 -146 30
round_trip "Dumont d'Urville 2010, near the pole" 2010 0 builtin -67 -66 139 141 15

if [ "$failures" -ne 0 ]; then
  echo "$failures round trip(s) failed"
  exit 1
fi
