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

# The package holds exactly the tree that cmake --install puts in place (the test
# install_tree checks that tree): the programs, entries, metainfo, icons, manual pages
# and world pictures.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$dir" --prefix /usr >/dev/null
(cd "$stage" && find . ! -type d | sed 's|^\.||' | sort) >"$dir/install-contents.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./|/|' | sort >"$dir/package-contents.txt"
failures=0
if ! diff -u "$dir/install-contents.txt" "$dir/package-contents.txt" >&2; then
  echo "the package does not hold what cmake --install installs" >&2
  failures=1
fi
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libgeographiclib libgdal; do
  if ! grep -q "$lib" <<<"$depends"; then
    echo "package does not depend on $lib: Depends: $depends" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "$deb: the $(wc -l <"$dir/package-contents.txt") files cmake --install installs; Depends: $depends"
