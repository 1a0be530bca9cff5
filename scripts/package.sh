#!/usr/bin/env bash
# Builds the Debian package of both programs with CPack and checks what it holds.
#   scripts/package.sh [BUILD_DIR]      (default build/, built first if needed)
# The package lands in BUILD_DIR as gridwright-norvane_<version>_<arch>.deb; install it with
#   sudo apt-get install ./build/gridwright-norvane_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$root/build}")
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$dir" -DWARNINGS_AS_ERRORS=ON

rm -f "$dir"/gridwright-norvane_*.deb
(cd "$dir" && cpack -G DEB)
deb=$(ls "$dir"/gridwright-norvane_*.deb)

# What the package must hold, as dpkg-deb -c lists it.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$dir/package-contents.txt"
expected=(
  /usr/bin/gridwright /usr/bin/gridwright-cli /usr/bin/norvane /usr/bin/norvane-cli
  /usr/share/applications/org.quellmark.Gridwright.desktop
  /usr/share/applications/org.quellmark.Norvane.desktop
  /usr/share/metainfo/org.quellmark.Gridwright.metainfo.xml
  /usr/share/metainfo/org.quellmark.Norvane.metainfo.xml
  /usr/share/man/man1/gridwright-cli.1.gz /usr/share/man/man1/norvane-cli.1.gz
  /usr/share/norvane/world1.png /usr/share/norvane/world2.png
  /usr/share/norvane/world3.png /usr/share/norvane/world4.png
)
for id in org.quellmark.Gridwright org.quellmark.Norvane; do
  for size in 16 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
  done
  expected+=("/usr/share/icons/hicolor/scalable/apps/$id.svg")
done
missing=0
for path in "${expected[@]}"; do
  if ! grep -qxF "$path" "$dir/package-contents.txt"; then
    echo "package lacks $path" >&2
    missing=$((missing + 1))
  fi
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libgeographiclib; do
  if ! grep -q "$lib" <<<"$depends"; then
    echo "package does not depend on $lib: Depends: $depends" >&2
    missing=$((missing + 1))
  fi
done
[ "$missing" -eq 0 ] || exit 1
echo "$deb: $(wc -l <"$dir/package-contents.txt") entries, Depends: $depends"
