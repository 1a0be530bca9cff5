#!/usr/bin/env bash
# Throughput of the command-line programs against their peers, whole processes on the
# same random records, in one run: gridwright-cli utm and utm -r against PROJ's cs2cs,
# norvane-cli field against GMT's mgd77magref writing the same seven elements (D I H X
# Y Z F), each with its results written to /dev/null and into a pipe. Prints the best
# of RUNS wall-clock times of each and the ratio peer / ours (above 1: ours is faster).
#
#   bench/cli_throughput.sh [BUILD_DIR [RECORDS [RUNS]]]
#
# BUILD_DIR defaults to build/ (scripts/build.sh build), RECORDS to 1000000, RUNS to 3.
# cs2cs and gmt come from the Debian packages proj-bin and gmt, installed here when
# missing (through scripts/deps.sh); the benchmark is not part of the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
records=${2:-1000000}
runs=${3:-3}
gridwright=$build/gridwright/cli/gridwright-cli
norvane=$build/norvane/cli/norvane-cli
for program in "$gridwright" "$norvane"; do
  [ -x "$program" ] || { echo "missing $program: build first (scripts/build.sh build)" >&2; exit 1; }
done
if ! command -v cs2cs >/dev/null || ! command -v gmt >/dev/null; then
  "$root/scripts/deps.sh" proj-bin gmt
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Random records (a Park-Miller generator, exact in awk's doubles), longitude first as
# both peers read them: places in UTM zone 31 (0 to 6 E, 80 S to 84 N) for the
# projections, places anywhere (89 S to 89 N) with a date from 2000 to 2015 for the field.
awk -v n="$records" 'BEGIN {
  x = 20240521
  for (i = 0; i < n; i++) {
    x = (x * 16807) % 2147483647; lon = 6 * x / 2147483647
    x = (x * 16807) % 2147483647; lat = -80 + 164 * x / 2147483647
    printf "%.9f %.9f\n", lon, lat
  }
}' >"$tmp/zone31.txt"
awk -v n="$records" 'BEGIN {
  x = 19700101
  for (i = 0; i < n; i++) {
    x = (x * 16807) % 2147483647; lon = -180 + 360 * x / 2147483647
    x = (x * 16807) % 2147483647; lat = -89 + 178 * x / 2147483647
    x = (x * 16807) % 2147483647; date = 2000 + 15 * x / 2147483647
    printf "%.6f %.6f 0 %.4f\n", lon, lat, date
  }
}' >"$tmp/field.txt"
cut -d ' ' -f 1,2 "$tmp/field.txt" >"$tmp/field_places.txt"
# ours: date lon lat (with -w); mgd77magref: lon lat height date.
awk '{ print $4, $1, $2 }' "$tmp/field.txt" >"$tmp/field_dated.txt"
# The grid coordinates of the places, with the zone as a third column (cs2cs takes it
# as its z, which it carries through).
"$gridwright" utm -w <"$tmp/zone31.txt" | awk '{ print $1, $2, $4 }' >"$tmp/grid.txt"

# The best of RUNS runs of the shell command $1: "WALL CPU", the least wall-clock time
# and the least processor time (user and system, of every process of the command) in
# seconds. On a busy machine the processor time is the steadier of the two.
best() {
  local wall="" cpu="" times
  for ((run = 0; run < runs; run++)); do
    times=$( { TIMEFORMAT='%R %U %S'; time bash -c "$1"; } 2>&1 )
    read -r w u s <<<"$times"
    wall=$(awk -v t="$w" -v b="$wall" 'BEGIN { print (b == "" || t < b) ? t : b }')
    cpu=$(awk -v t="$(awk -v u="$u" -v s="$s" 'BEGIN { print u + s }')" -v b="$cpu" 'BEGIN { print (b == "" || t < b) ? t : b }')
  done
  echo "$wall $cpu"
}

# row NAME OURS PEER: times both to /dev/null and into a pipe, prints the ratios.
row() {
  local name=$1 ours=$2 peer=$3 sink ours_t peer_t
  for sink in "> /dev/null" "| cat > /dev/null"; do
    read -r ours_wall ours_cpu <<<"$(best "$ours $sink")"
    read -r peer_wall peer_cpu <<<"$(best "$peer $sink")"
    printf '%-34s %-16s %7.3f s %7.3f s %6.2fx   %7.3f s %7.3f s %6.2fx\n' "$name" "${sink#| }" \
      "$ours_wall" "$peer_wall" "$(awk -v p="$peer_wall" -v o="$ours_wall" 'BEGIN { print p / o }')" \
      "$ours_cpu" "$peer_cpu" "$(awk -v p="$peer_cpu" -v o="$ours_cpu" 'BEGIN { print p / o }')"
  done
}

cs2cs_utm="cs2cs -f %.15g +proj=longlat +datum=WGS84 +to +proj=utm +zone=31 +datum=WGS84"
magref="gmt mgd77magref -Fdihxyzt/0"

echo "$records records, best of $runs runs; ratio = peer time / our time (wall clock, then processor)"
echo "first record, ours and the peer's:"
head -1 "$tmp/zone31.txt" | "$gridwright" utm -w
head -1 "$tmp/zone31.txt" | $cs2cs_utm
head -1 "$tmp/grid.txt" | "$gridwright" utm -r -w
head -1 "$tmp/grid.txt" | $cs2cs_utm -I
head -1 "$tmp/field_places.txt" | "$norvane" field -w -t 2010.5
head -1 "$tmp/field_places.txt" | $magref -A+y+a0+t2010.5
echo
printf '%-34s %-16s %9s %9s %7s   %9s %9s %7s\n' "command" "output" "ours" "peer" "ratio" "ours cpu" "peer cpu" "ratio"
row "gridwright-cli utm / cs2cs" "'$gridwright' utm -w < '$tmp/zone31.txt'" "$cs2cs_utm < '$tmp/zone31.txt'"
row "gridwright-cli utm -r / cs2cs -I" "'$gridwright' utm -r -w < '$tmp/grid.txt'" "$cs2cs_utm -I < '$tmp/grid.txt'"
row "norvane-cli field -t / mgd77magref" "'$norvane' field -w -t 2010.5 < '$tmp/field_places.txt'" \
    "$magref -A+y+a0+t2010.5 < '$tmp/field_places.txt'"
row "norvane-cli field / mgd77magref" "'$norvane' field -w < '$tmp/field_dated.txt'" \
    "$magref -A+y < '$tmp/field.txt'"
