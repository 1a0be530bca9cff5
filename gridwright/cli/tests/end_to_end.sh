#!/usr/bin/env bash
# Runs the gridwright-cli program given as $1 and compares its output and exit status.
set -u
cli=$1
. "$(dirname "$0")/check_lib.sh"

printf '35:40:37 51:22:49\n' | check "utm default point" 0 \
  "534412.851982185 3948184.64318727 0.999614592693803 39" utm

printf '35d40'"'"'37"N 51d22'"'"'49"E\n' | check "marked angles" 0 \
  "534412.851982185 3948184.64318727 0.999614592693803 39" utm

printf '35:40:37 51:22:49\n' | check "tm default point" 0 \
  "34412.8519821852 3948184.64318727 0.999614592693803" tm -l 51

printf '534412.851982185 3948184.64318727 39\n' | check "utm inverse" 0 \
  "35.6769444444443 51.3802777777778" utm -r

printf '# points\n\nabc 51\r\n35\n0 0\n91 0\n' | check "failed records" 1 \
"# points

ERROR: 'abc' is not a valid floating point value
ERROR: expected 2 fields (lat lon), found 1
-6114889.65895934 0 1.5735996154016 39
ERROR: latitude 91 is outside -90..90 degrees" utm -l 51

printf '35:40:37,51:22:49\n' > "$tmp/points.txt"
check "input file" 0 "534412.851982185 3948184.64318727 0.999614592693803 39" \
  utm --input-file "$tmp/points.txt" </dev/null

check "unknown ellipsoid" 2 "" utm --ellipsoid "wgs 84" </dev/null
grep -q "'wgs 84' is not a valid ellipsoid" "$tmp/err" || { echo "FAIL: ellipsoid message"; failures=$((failures + 1)); }

check "missing input file" 2 "" utm --input-file "$tmp/none.txt" </dev/null
check "no command" 2 "" </dev/null

# Results that cannot be written: one message on standard error, status 3.
printf '35.5 51.3\n' | "$cli" utm >/dev/full 2>"$tmp/err"
rc=$?
if [ "$rc" != 3 ] || [ "$(wc -l <"$tmp/err")" != 1 ] || ! grep -q "cannot write the results" "$tmp/err"; then
  echo "FAIL: write to a full disk (status $rc)"; cat "$tmp/err"; failures=$((failures + 1))
else
  echo "ok: write to a full disk"
fi
printf '35.5 51.3\n' | "$cli" utm >&- 2>"$tmp/err"
rc=$?
if [ "$rc" != 3 ] || ! grep -q "cannot write the results" "$tmp/err"; then
  echo "FAIL: closed standard output (status $rc)"; cat "$tmp/err"; failures=$((failures + 1))
else
  echo "ok: closed standard output"
fi

check "folder as input file" 2 "" utm --input-file . </dev/null
grep -q "cannot read the input file '.': Is a directory" "$tmp/err" || { echo "FAIL: folder message"; failures=$((failures + 1)); }

printf '35:40:37 51:22:49\r35:40:37 51:22:49\r' | check "CR line ends" 0 \
"534412.851982185 3948184.64318727 0.999614592693803 39
534412.851982185 3948184.64318727 0.999614592693803 39" utm

printf '35\0.5 51.3\n' | check "NUL byte" 1 "ERROR: '35\\0.5' is not a valid floating point value" utm

printf '500000 12000000 39\n480000 9995000 39\n' | check "inverse beyond the pole" 1 \
"ERROR: Northing is out of range of the projection
ERROR: Northing is out of range of the projection" utm -r

# Input that never ends a line: the line is read no further than 1 MiB, gives one
# error and ends the input, within a second of processor time.
check "/dev/zero as input file" 1 "ERROR: the line is longer than 1 MiB; the rest of the input is not read" \
  utm --input-file /dev/zero </dev/null
TIMEFORMAT=%U+%S
cpu=$( { time "$cli" utm --input-file /dev/zero </dev/null >/dev/null 2>&1; } 2>&1 )
if ! awk -v t="$cpu" 'BEGIN { split(t, p, "+"); exit !(p[1] + p[2] < 1) }'; then
  echo "FAIL: /dev/zero took $cpu s of processor time"; failures=$((failures + 1))
fi

check "zero scale factor" 2 "" tm -l 51 -k 0 </dev/null
check "negative axis" 2 "" tm -l 51 -e -1 298 </dev/null

"$cli" --help >"$tmp/help" 2>&1 && grep -q "utm" "$tmp/help" && grep -q "tm " "$tmp/help" \
  && "$cli" utm --help | grep -q "X Y K zone" && "$cli" tm --help | grep -q "Lon0" \
  || { echo "FAIL: help"; failures=$((failures + 1)); }

finish
