#!/usr/bin/env bash
# Renders the application icons of gridwright and norvane from their hand-drawn SVG files
# into the PNG sizes of their hicolor icon trees:
#
#   gridwright/forms/icons/hicolor/scalable/apps/org.quellmark.Gridwright.svg
#     -> gridwright/forms/icons/hicolor/<N>x<N>/apps/org.quellmark.Gridwright.png
#   norvane/app/icons/hicolor/scalable/apps/org.quellmark.Norvane.svg
#     -> norvane/app/icons/hicolor/<N>x<N>/apps/org.quellmark.Norvane.png
#
# for N = 16 24 32 48 64 128 256. The PNG files are committed, so that the build needs no
# SVG renderer; run this after editing an SVG and commit both.
#
#   tools/render_icons.sh           writes the PNG files
#   tools/render_icons.sh --check   writes nothing; fails if a committed PNG differs from
#                                   what the SVG renders to now
#
# Needs rsvg-convert, from the Debian package librsvg2-bin:
#   apt-get install librsvg2-bin
# The same SVG and the same librsvg give the same bytes (rsvg-convert writes no time
# stamp); another librsvg version may differ in anti-aliasing by a step or two.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sizes=(16 24 32 48 64 128 256)
icons=(
  "gridwright/forms/icons/hicolor org.quellmark.Gridwright"
  "norvane/app/icons/hicolor org.quellmark.Norvane"
)

check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *) echo "usage: tools/render_icons.sh [--check]" >&2; exit 2 ;;
esac

if ! command -v rsvg-convert >/dev/null 2>&1; then
  echo "error: rsvg-convert not found (apt-get install librsvg2-bin)" >&2
  exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

stale=0
for entry in "${icons[@]}"; do
  read -r tree name <<<"$entry"
  svg="$root/$tree/scalable/apps/$name.svg"
  for n in "${sizes[@]}"; do
    png="$tree/${n}x${n}/apps/$name.png"
    rendered="$scratch/$name-$n.png"
    rsvg-convert --format=png --width="$n" --height="$n" --output="$rendered" "$svg"
    if $check; then
      if ! cmp -s "$rendered" "$root/$png"; then
        echo "stale: $png" >&2
        stale=1
      fi
    else
      mkdir -p "$(dirname "$root/$png")"
      cp "$rendered" "$root/$png"
      echo "$png"
    fi
  done
done
exit "$stale"
