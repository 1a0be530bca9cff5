#!/usr/bin/env bash
# norvane-cli grid's files as GDAL's own tools (gdal-bin) see them:
#  - gdalinfo of a GeoTIFF and of a netCDF grid: the size, the georeferencing (origin,
#    pixel size, WGS 84 EPSG:4326, the nodes as points), seven Float64 bands with their
#    names and units, NaN as no-data;
#  - gdallocationinfo at nodes of both gives norvane-cli field's values;
#  - ogrinfo reads the isogonic lines (GeoPackage and GeoJSON), whose values step by the
#    interval asked for, the agonic ones marked.
#
# Usage: grid_gdal_tools_test.sh NORVANE_CLI
set -u
export LC_ALL=C
cli=$1
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for tool in gdalinfo gdallocationinfo ogrinfo; do
  command -v "$tool" >/dev/null || { echo "FAIL: '$tool' is missing (the package gdal-bin, scripts/deps.sh)"; exit 1; }
done

# expect_in TEXT LABEL LINE...: every LINE is a line (or part of one) of TEXT.
expect_in() {
  local text=$1 label=$2
  shift 2
  for line in "$@"; do
    grep -qF -- "$line" <<<"$text" || fail "$label: no '$line'"
  done
}

# expect_count TEXT LABEL PATTERN N: N lines of TEXT match the regular expression.
expect_count() {
  local n
  n=$(grep -cE -- "$3" <<<"$1")
  [ "$n" -eq "$4" ] || fail "$2: $n lines match '$3', expected $4"
}

region=(--lat 30 40 --lon 40 60 --step 30 --date 2026.5 --models current)
"$cli" grid "${region[@]}" --format gtiff -o "$tmp/field.tif" || fail "grid --format gtiff exits with status $?"
"$cli" grid "${region[@]}" --format netcdf -o "$tmp/field.nc" || fail "grid --format netcdf exits with status $?"

# --- gdalinfo ------------------------------------------------------------------------
raster_lines=(
  "Size is 41, 21"
  "Origin = (39.750000000000000,40.250000000000000)"
  "Pixel Size = (0.500000000000000,-0.500000000000000)"
  'ID["EPSG",4326]'
)
tif=$(gdalinfo "$tmp/field.tif" 2>&1)
expect_in "$tif" "gdalinfo field.tif" "${raster_lines[@]}" "AREA_OR_POINT=Point" "model=WMM2025" "date=2026.5" \
  "Description = declination" "Description = total intensity" "Unit Type: degree" "Unit Type: nT"
expect_count "$tif" "gdalinfo field.tif" "^Band [0-9]+ Block=.*Type=Float64" 7
expect_count "$tif" "gdalinfo field.tif" "NoData Value=nan" 7

nc=$(gdalinfo "$tmp/field.nc" 2>&1)
expect_in "$nc" "gdalinfo field.nc" "NC_GLOBAL#Conventions=CF-1.8" "NC_GLOBAL#model=WMM2025"
expect_count "$nc" "gdalinfo field.nc" "SUBDATASET_[0-9]+_DESC=\[21x41\] [DIHXYZF] \(64-bit floating-point\)" 7
bands=$(gdalinfo -oo VARIABLES_AS_BANDS=YES "$tmp/field.nc" 2>&1)
expect_in "$bands" "gdalinfo -oo VARIABLES_AS_BANDS=YES field.nc" "${raster_lines[@]}" "D#long_name=declination" \
  "Unit Type: degree" "Unit Type: nT" "lat#units=degrees_north"
expect_count "$bands" "gdalinfo -oo VARIABLES_AS_BANDS=YES field.nc" "^Band [0-9]+ Block=.*Type=Float64" 7
expect_count "$bands" "gdalinfo -oo VARIABLES_AS_BANDS=YES field.nc" "NoData Value=nan" 7

# --- gdallocationinfo ----------------------------------------------------------------
# The nodes as longitude and latitude, read by gdallocationinfo from its input.
nodes=$'40 30\n60 40\n51.5 35.5\n47 33.5\n58.5 30'
# field's seven elements of each node, one a line, with 9 decimals.
field=$(awk '{ print $2, $1 }' <<<"$nodes" | "$cli" field -t 2026.5 --models current -p 9 |
  awk '{ for (k = 1; k <= 7; ++k) print $k }')
# close A B: the numbers of the lines of A and B agree to 2e-9 (field writes 9 decimals).
close() {
  paste -d' ' <(printf '%s\n' "$1") <(printf '%s\n' "$2") |
    awk '{ d = $1 - $2; if (d < 0) d = -d; if (NF != 2 || d > 2e-9) bad = 1 } END { exit bad || NR != 35 }'
}
at_tif=$(gdallocationinfo -valonly -wgs84 "$tmp/field.tif" <<<"$nodes")
close "$at_tif" "$field" || fail "gdallocationinfo field.tif gives $(echo $at_tif); field gives $(echo $field)"
at_nc=$(gdallocationinfo -valonly -wgs84 -oo VARIABLES_AS_BANDS=YES "$tmp/field.nc" <<<"$nodes")
close "$at_nc" "$field" || fail "gdallocationinfo field.nc gives $(echo $at_nc); field gives $(echo $field)"

# --- ogrinfo -------------------------------------------------------------------------
# check_lines FILE DEG: the layer isogonic of FILE as ogrinfo reads it.
check_lines() {
  local file=$1 deg=$2 summary values
  summary=$(ogrinfo -ro -so "$file" isogonic 2>&1)
  expect_in "$summary" "ogrinfo $file" "Layer name: isogonic" "Geometry: Line String" "declination: Real" \
    "agonic: Integer(Boolean)"
  values=$(ogrinfo -ro -sql "SELECT DISTINCT declination FROM isogonic ORDER BY declination" "$file" 2>&1 |
    sed -n 's/^ *declination (Real) = //p')
  [ "$(wc -l <<<"$values")" -ge 3 ] || fail "ogrinfo $file: only these values: $values"
  awk -v deg="$deg" 'NR > 1 { d = $1 - last - deg; if (d < -1e-9 || d > 1e-9) { print "step " last " to " $1; bad = 1 } }
                     { last = $1 } END { exit bad }' <<<"$values" || fail "ogrinfo $file: the values do not step by $deg"
  grep -qx 0 <<<"$values" || fail "ogrinfo $file: no agonic line"
  ogrinfo -ro -sql "SELECT COUNT(*) AS n FROM isogonic WHERE (agonic = 1) <> (declination = 0)" "$file" 2>&1 |
    grep -q "n (Integer) = 0" || fail "ogrinfo $file: a line marked agonic that is not, or one not marked"
}
"$cli" grid --lat -60 60 --lon -180 180 --step 60 --date 2026.5 --models current --contours 5 \
  -o "$tmp/lines.gpkg" || fail "grid --contours 5 -o lines.gpkg exits with status $?"
check_lines "$tmp/lines.gpkg" 5
"$cli" grid --lat 20 50 --lon -10 40 --step 30 --date 1990 --contours 0.5 \
  -o "$tmp/lines.geojson" || fail "grid --contours 0.5 -o lines.geojson exits with status $?"
check_lines "$tmp/lines.geojson" 0.5

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "gdalinfo, gdallocationinfo and ogrinfo read norvane-cli grid's GeoTIFF, netCDF and isogonic lines as described"
