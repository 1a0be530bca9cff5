#!/usr/bin/env bash
# Runs the lcc, azimuth and variation commands of the gridwright-cli program given as
# $1, with the variation table $2, and compares their output and exit status.
set -u
cli=$(realpath "$1")
table=$(realpath "$2")
. "$(dirname "$0")/check_lib.sh"

printf '35:40:37 51:22:49\n' | check "lcc default point" 0 \
  "-237072.200769969 1299725.29346395" lcc

printf '%s\n' '-237072.200769969 1299725.29346395' | check "lcc inverse" 0 \
  "35.6769444444444 51.3802777777778" lcc -r

printf '35 51\n' | check "lcc equal parallels" 1 \
  "ERROR: Invalid floating point operation" lcc --parallels 30 30

printf '40 -10.5\n' | check "lcc origin" 0 "0 0" lcc --origin 40 -10.5 --parallels 35 45

printf '35:40:37 51:22:49 3:42\n' | check "qibla of the default point" 0 \
  "218 30 39.7367460508576 214 48 39.7367460508985 -0.0973068301396296 32 56 7.82710731711177" \
  azimuth --qibla --dms

printf '35 51 36 51\n35 51 -10 51\n35 51 35 51\n' | check "azimuth north, south, identical" 1 \
"0 0 0 180
180 180 0 0
ERROR: Invalid floating point operation" azimuth

printf '35:40:37 51:22:49\n35:20 51:22:49\n' | check "variation" 1 \
"3 42 0
ERROR: The point lies outside the magnetic variation table" variation --table "$table"

# The default table is out.dat in the current directory.
mkdir "$tmp/work"
cd "$tmp/work"
printf '35:40:37 51:22:49\n' | check "variation without out.dat" 1 "ERROR: File not found" variation
cp "$table" out.dat
printf '35:40:37 51:22:49\n' | check "variation with out.dat" 0 "3 42 0" variation
cd - >/dev/null

check "variation unknown option" 2 "" variation --tabel x </dev/null

"$cli" --help >"$tmp/help" 2>&1 && grep -q "lcc" "$tmp/help" && grep -q "azimuth" "$tmp/help" \
  && grep -q "variation" "$tmp/help" && "$cli" lcc --help | grep -q -- "--parallels LAT1 LAT2" \
  && "$cli" azimuth --help | grep -q "Aij AijMagnetic gamma Aji" \
  && "$cli" variation --help | grep -q "a fourth number and any after it are ignored" \
  || { echo "FAIL: help"; failures=$((failures + 1)); }

finish
