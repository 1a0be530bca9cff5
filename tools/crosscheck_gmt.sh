#!/usr/bin/env bash
# Compares the field of norvane's IGRF/DGRF sets with GMT's `gmt mgd77magref`, an
# independent implementation with its own coefficient table (IGRF-13, whose 1945-1990
# sets are the same definitive models) and its own geodetic conversion (on WGS84, where
# norvane converts on the a = 6378.160 km, b = 6356.775 km ellipsoid).
#
#   tools/crosscheck_gmt.sh [NORVANE_CLI] [LIMIT_NT]
#
# NORVANE_CLI defaults to build/norvane/cli/norvane-cli; LIMIT_NT (default 2) is the
# largest difference of X, Y, Z, H and F accepted. Prints the largest differences per
# date and exits 1 when one exceeds the limit. Needs GMT (Debian package gmt); not part
# of CI. Declination differences are left out where norvane sets D to 180 degrees for a
# field within a few degrees of south (H + X < 200 nT).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/norvane/cli/norvane-cli}
limit=${2:-2}
command -v gmt >/dev/null || { echo "crosscheck_gmt: gmt not found (Debian package gmt)" >&2; exit 2; }
[ -x "$cli" ] || { echo "crosscheck_gmt: $cli not found; build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Points: every 10 degrees of latitude from 80 S to 80 N, every 20 degrees of longitude,
# at 0 and 100 km, for four epochs and two dates between epochs.
dates="1945.0 1947.5 1960.0 1975.0 1982.5 1990.0"
for date in $dates; do
  for lat in $(seq -80 10 80); do
    for lon in $(seq -180 20 160); do
      for height in 0 100; do
        echo "$date $lat $lon $height"
      done
    done
  done
done >"$work/points"

# norvane: DATE LAT LON HEIGHT -> D I H X Y Z F MODEL
"$cli" field -p 6 --input-file "$work/points" >"$work/norvane"
# GMT: LON LAT HEIGHT DATE -> X Y Z H F D I (core field of the IGRF only)
awk '{print $3, $2, $4, $1}' "$work/points" | gmt mgd77magref -A+y -Fxyzhtdi/0 >"$work/gmt"

paste "$work/points" "$work/norvane" "$work/gmt" | awk -v limit="$limit" '
  function abs(v) { return v < 0 ? -v : v }
  function turn(v) { v = abs(v) % 360; return v > 180 ? 360 - v : v }
  {
    date = $1
    # norvane: $5 D, $6 I, $7 H, $8 X, $9 Y, $10 Z, $11 F; gmt: $13 X, $14 Y, $15 Z, $16 H, $17 F, $18 D, $19 I
    dn = abs($8 - $13); if (abs($9 - $14) > dn) dn = abs($9 - $14); if (abs($10 - $15) > dn) dn = abs($10 - $15)
    if (abs($7 - $16) > dn) dn = abs($7 - $16); if (abs($11 - $17) > dn) dn = abs($11 - $17)
    di = abs($6 - $19)
    if ($7 + $8 >= 200) { dd = turn($5 - $18); if (dd > di) di = dd }
    if (!(date in worst) || dn > worst[date]) worst[date] = dn
    if (!(date in angle) || di > angle[date]) angle[date] = di
    if (dn > all) all = dn
    n[date]++
  }
  END {
    printf "%-8s %6s %14s %14s\n", "date", "points", "max nT", "max degrees"
    for (d in worst) printf "%-8s %6d %14.3f %14.5f\n", d, n[d], worst[d], angle[d] | "sort"
    close("sort")
    if (all > limit) { printf "largest difference %.3f nT exceeds %s nT\n", all, limit; exit 1 }
    printf "largest difference %.3f nT (limit %s nT)\n", all, limit
  }'
