#!/usr/bin/env bash
# A file of 1000 points with IDs through 'gridwright-cli utm' and back with 'utm -r', as
# one would with cs2cs: the forward results are read back as they stand, the IDs
# (blanks, tabs, quotes, commas, numbers) come back unchanged and the places within
# 1e-9 degrees. The same with --csv (a header line, quoted IDs) and with -w.
#   round_trip.sh GRIDWRIGHT_CLI
set -u
cli=$1
. "$(dirname "$0")/check_lib.sh"

# 1000 places over the whole of UTM's latitudes and every longitude (a Park-Miller
# generator, exact in awk's doubles), each with an ID of one of five shapes.
awk 'BEGIN {
  x = 20240521
  for (i = 1; i <= 1000; i++) {
    x = (x * 16807) % 2147483647; lat = -80 + 164 * x / 2147483647
    x = (x * 16807) % 2147483647; lon = -180 + 360 * x / 2147483647
    k = i % 5
    if (k == 0) id = " well-" i
    else if (k == 1) id = "\tGate " i "\tnorth "
    else if (k == 2) id = " \"Gate " i ", north\" '\''B'\''"
    else if (k == 3) id = " " i
    else id = " , " i " , x"
    printf "%.9f %.9f%s\n", lat, lon, id
  }
}' >"$tmp/points.txt"

# The text after the first two fields (a blank between them), and the two fields.
tails() { sed -E 's/^[^ \t]+ [^ \t]+//' "$1"; }
places() { sed -E 's/^([^ \t]+ [^ \t]+).*/\1/' "$1"; }

# Both places within 1e-9 degrees, line by line, over 1000 lines.
same_places() {
  paste -d ' ' "$1" "$2" | awk -v name="$3" '
    { d1 = $1 - $3; d2 = $2 - $4; if (d1 < 0) d1 = -d1; if (d2 < 0) d2 = -d2
      if (d1 > 1e-9 || d2 > 1e-9) { print "FAIL: " name ": line " NR ": " $0; bad++ } }
    END { if (NR != 1000) { print "FAIL: " name ": " NR " lines"; bad++ }
          if (bad) exit 1; print "ok: " name ": 1000 places back within 1e-9 degrees" }'
}

"$cli" utm <"$tmp/points.txt" >"$tmp/grid.txt" && "$cli" utm -r <"$tmp/grid.txt" >"$tmp/back.txt"
status=$?
if [ "$status" != 0 ] || [ "$(wc -l <"$tmp/back.txt")" != 1000 ]; then
  echo "FAIL: round trip (status $status)"; head -3 "$tmp/grid.txt" "$tmp/back.txt"; failures=$((failures + 1))
fi
if cmp -s <(tails "$tmp/points.txt") <(tails "$tmp/back.txt"); then
  echo "ok: 1000 IDs unchanged through utm and utm -r"
else
  echo "FAIL: IDs changed"; diff <(tails "$tmp/points.txt") <(tails "$tmp/back.txt") | head; failures=$((failures + 1))
fi
same_places <(places "$tmp/points.txt") <(places "$tmp/back.txt") "utm, utm -r" || failures=$((failures + 1))

# Longitude first, with -w both ways.
awk '{ t = $1; $1 = $2; $2 = t; print }' OFS=' ' <(places "$tmp/points.txt") | paste -d '' - <(tails "$tmp/points.txt") \
  >"$tmp/lonlat.txt"
"$cli" utm -w <"$tmp/lonlat.txt" | "$cli" utm -r -w >"$tmp/back_w.txt"
if cmp -s "$tmp/grid.txt" <("$cli" utm -w <"$tmp/lonlat.txt") && cmp -s <(tails "$tmp/lonlat.txt") <(tails "$tmp/back_w.txt"); then
  echo "ok: -w gives the same grid and the IDs back"
else
  echo "FAIL: -w round trip"; failures=$((failures + 1))
fi
same_places <(places "$tmp/lonlat.txt") <(places "$tmp/back_w.txt") "utm -w, utm -r -w" || failures=$((failures + 1))

# CSV: a header, quoted IDs with commas and quotes.
{
  echo 'lat,lon,id,remark'
  awk -F ' ' '{ printf "%s,%s,\"pt %d, \"\"%s\"\"\",r%d\n", $1, $2, NR, NR % 7, NR }' "$tmp/points.txt"
} >"$tmp/points.csv"
"$cli" utm --csv <"$tmp/points.csv" >"$tmp/grid.csv" && "$cli" utm -r --csv <"$tmp/grid.csv" >"$tmp/back.csv"
status=$?
if [ "$status" = 0 ] && [ "$(head -1 "$tmp/grid.csv")" = "easting,northing,scale,zone,id,remark" ] &&
   [ "$(head -1 "$tmp/back.csv")" = "lat,lon,id,remark" ] &&
   cmp -s <(cut -d , -f 3- "$tmp/points.csv") <(cut -d , -f 3- "$tmp/back.csv"); then
  echo "ok: CSV header and 1000 quoted IDs unchanged"
else
  echo "FAIL: CSV round trip (status $status)"; head -3 "$tmp/grid.csv" "$tmp/back.csv"; failures=$((failures + 1))
fi
same_places <(tail -n +2 "$tmp/points.csv" | cut -d , -f 1,2 | tr , ' ') \
            <(tail -n +2 "$tmp/back.csv" | cut -d , -f 1,2 | tr , ' ') "utm --csv, utm -r --csv" || failures=$((failures + 1))

finish
