#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR with prefix /usr and checks the installed
# tree the way a desktop and a packager see it: the four programs run from their
# installed paths and print the project's version (norvane-cli finding its GDAL module), the desktop entries and AppStream
# metainfo validate and name what is installed, the icons are in the hicolor theme at
# their sizes, the manual pages of the four programs render without warnings and name
# that version, the copyright file and the Debian changelog are in the package's doc
# folder, and norvane's world pictures are in its data folder.
#   install_tree_test.sh BUILD_DIR VERSION
set -uo pipefail
build=${1:?usage: install_tree_test.sh BUILD_DIR VERSION}
version=${2:?usage: install_tree_test.sh BUILD_DIR VERSION}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dest="$work/root"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! DESTDIR="$dest" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi
usr="$dest/usr"

# PNG width and height from the IHDR chunk (bytes 16..23, big-endian).
png_size() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  echo "${w}x${h}"
}

# ---- The programs --------------------------------------------------------------------
for cli in gridwright-cli norvane-cli; do
  if [ ! -x "$usr/bin/$cli" ]; then fail "$cli is not installed in bin/"; continue; fi
  if ! "$usr/bin/$cli" --help >"$work/help.txt" 2>&1 || ! grep -qi "usage" "$work/help.txt"; then
    fail "$cli --help"; cat "$work/help.txt" >&2
  fi
done
# Each program names the project's version, without a display.
for program in gridwright gridwright-cli norvane norvane-cli; do
  [ -x "$usr/bin/$program" ] || continue
  printed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 "$usr/bin/$program" --version 2>&1)
  [ "$printed" = "$program $version" ] || fail "installed $program --version prints '$printed', not '$program $version'"
done
# A command through the installed program, from a folder that is not the build's.
(cd "$work" && echo "45 -75" | "$usr/bin/gridwright-cli" utm) >"$work/utm.txt" 2>&1 \
  || fail "installed gridwright-cli utm: $(cat "$work/utm.txt")"
# norvane-cli finds its GDAL writers (a module in lib/ARCH/norvane-cli) from where it is.
(cd "$work" && "$usr/bin/norvane-cli" grid --lat 0 1 --lon 0 1 --step 30 --date 2010 --format gtiff \
   -o "$work/grid.tif") >"$work/grid.txt" 2>&1 && [ -s "$work/grid.tif" ] \
  || fail "installed norvane-cli grid --format gtiff: $(cat "$work/grid.txt")"

# The windows, started offscreen from another folder: each shows itself, saves its
# pictures and closes.
for program in gridwright norvane; do
  if [ ! -x "$usr/bin/$program" ]; then fail "$program is not installed in bin/"; continue; fi
  shots="$work/shots-$program"
  mkdir -p "$shots"
  if ! (cd "$work" && QT_QPA_PLATFORM=offscreen timeout 120 "$usr/bin/$program" --screenshots "$shots") \
       >"$work/$program.log" 2>&1; then
    fail "$program did not start and close offscreen"; cat "$work/$program.log" >&2
  elif ! ls "$shots"/*.png >/dev/null 2>&1; then
    fail "$program saved no window picture"
  fi
done

# ---- Desktop entries, icons, metainfo --------------------------------------------------
for id in org.quellmark.Gridwright org.quellmark.Norvane; do
  entry="$usr/share/applications/$id.desktop"
  meta="$usr/share/metainfo/$id.metainfo.xml"
  if [ ! -f "$entry" ]; then fail "no desktop entry $id.desktop"; else
    desktop-file-validate "$entry" >"$work/dfv.txt" 2>&1 || { fail "desktop-file-validate $id"; cat "$work/dfv.txt" >&2; }
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$usr/bin/$exec_name" ] || fail "$id.desktop starts '$exec_name', which is not installed"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ "$icon" = "$id" ] || fail "$id.desktop names icon '$icon'"
  fi
  if [ ! -f "$meta" ]; then fail "no metainfo $id.metainfo.xml"; else
    appstreamcli validate --no-net "$meta" >"$work/asv.txt" 2>&1 || { fail "appstreamcli validate $id"; cat "$work/asv.txt" >&2; }
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" \
      || fail "$id metainfo does not launch $id.desktop"
    grep -q "@[A-Z_]*@" "$meta" && fail "$id metainfo has an unconfigured @VARIABLE@"
    # The project's licence (LICENSE), its maker and its web address, for software centres.
    grep -q "<project_license>MIT</project_license>" "$meta" || fail "$id metainfo names no project_license MIT"
    grep -q '<developer id="org.quellmark">' "$meta" || fail "$id metainfo names no developer"
    grep -q '<url type="homepage">https://' "$meta" || fail "$id metainfo names no homepage"
  fi
  for size in 16 24 32 48 64 128 256; do
    png="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [ ! -f "$png" ]; then fail "no ${size}x${size} icon for $id"; continue; fi
    [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png")"
  done
  [ -f "$usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon for $id"
done

# ---- Manual pages -------------------------------------------------------------------
for page in gridwright gridwright-cli norvane norvane-cli; do
  file="$usr/share/man/man1/$page.1.gz"
  if [ ! -f "$file" ]; then fail "no manual page $page(1)"; continue; fi
  footer=$(zcat "$file" | sed -n 's/^\.TH [^ ]* 1 [^ ]* "\([^"]*\)".*/\1/p')
  [ "$footer" = "${page%-cli} $version" ] || fail "$page(1) names '$footer', not '${page%-cli} $version'"
  if ! LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" >"$work/man.txt" 2>"$work/man.err"; then
    fail "man -l $page.1.gz failed"
  fi
  [ -s "$work/man.err" ] && { fail "man -l $page.1.gz warns:"; cat "$work/man.err" >&2; }
  grep -q "EXIT STATUS" "$work/man.txt" || fail "$page(1) has no EXIT STATUS section"
done

# ---- The package's documents ---------------------------------------------------------
doc="$usr/share/doc/gridwright-norvane"
cmp -s "$doc/copyright" "$source_dir/packaging/copyright" || fail "no copyright file (packaging/copyright) in $doc"
if ! gzip -t "$doc/changelog.Debian.gz" 2>/dev/null; then
  fail "no gzip-compressed changelog.Debian.gz in $doc"
elif ! zcat "$doc/changelog.Debian.gz" | cmp -s - "$source_dir/packaging/changelog"; then
  fail "changelog.Debian.gz is not packaging/changelog"
fi

# ---- norvane's world pictures --------------------------------------------------------
for n in 1 2 3 4; do
  pic="$usr/share/norvane/world$n.png"
  if [ ! -f "$pic" ]; then fail "no share/norvane/world$n.png"; continue; fi
  [ "$(png_size "$pic")" = "2880x1440" ] || fail "world$n.png is $(png_size "$pic")"
done

# Nothing but the programs' own files goes into the tree.
find "$dest" -type f | sed "s|^$dest||" | sort >"$work/files.txt"
unexpected=$(grep -v -E '^/usr/(bin/(gridwright|gridwright-cli|norvane|norvane-cli)|lib/[^/]+/norvane-cli/norvane-cli-gdal\.so$|share/(applications|metainfo|icons/hicolor|man/man1|norvane|doc/gridwright-norvane)/|share/lintian/overrides/gridwright-norvane$)' "$work/files.txt")
[ -z "$unexpected" ] || fail "unexpected installed files: $unexpected"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) of the installed tree failed" >&2
  exit 1
fi
echo "installed tree: $(wc -l <"$work/files.txt") files, all checks passed"
