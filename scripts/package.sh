#!/usr/bin/env bash
# Builds the Debian package of both programs with CPack and checks it: it holds what
# cmake --install installs, depends on the libraries and fonts it needs, and lintian
# finds no error and no warning in it. As root with apt-get, where the package is not
# installed already, it is also installed with apt-get, run and removed again.
#   scripts/package.sh [BUILD_DIR]      (default build/, built first if needed)
#   SKIP_INSTALL_TEST=1 scripts/package.sh   leaves out the installation
# The package lands in BUILD_DIR as gridwright-norvane_<version>-<revision>_<arch>.deb;
# install it with
#   sudo apt-get install ./build/gridwright-norvane_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$root/build}")
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$dir" -DWARNINGS_AS_ERRORS=ON

rm -f "$dir"/gridwright-norvane_*.deb
(cd "$dir" && cpack -G DEB)
deb=$(ls "$dir"/gridwright-norvane_*.deb)
package_version=$(dpkg-deb -f "$deb" Version)
version=${package_version%-*}

# The package holds exactly the tree that cmake --install puts in place (the test
# install_tree checks that tree): the programs, entries, metainfo, icons, manual pages,
# copyright file and changelog, and world pictures.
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
for dependency in libqt6widgets6 libqt6svg6 libgeographiclib libgdal fonts-noto-core hicolor-icon-theme; do
  if ! grep -q "$dependency" <<<"$depends"; then
    echo "package does not depend on $dependency: Depends: $depends" >&2
    failures=$((failures + 1))
  fi
done

# lintian, with its pedantic and informational notes shown: an error or a warning
# fails; the notes that stay are listed in the README.
echo "lintian $deb:"
if ! lintian --pedantic --display-info --fail-on error,warning "$deb" 2> >(grep -v "running with root privileges" >&2); then
  echo "lintian finds errors or warnings in the package" >&2
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "$deb: the $(wc -l <"$dir/package-contents.txt") files cmake --install installs; Depends: $depends; lintian: no errors, no warnings"

# ---- Installed as a user installs it -------------------------------------------------
if [ "${SKIP_INSTALL_TEST:-0}" = 1 ]; then
  echo "install test skipped (SKIP_INSTALL_TEST=1)"
  exit 0
elif [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
  echo "install test skipped: it needs root and apt-get"
  exit 0
fi
# One install test at a time on a machine: another run would remove the package under
# this one's checks.
lock_dir=/run/lock
[ -d "$lock_dir" ] || lock_dir=/tmp
exec 9>"$lock_dir/gridwright-norvane-install-test"
if ! flock -w 900 9; then
  echo "install test: another run held the machine's lock for 15 minutes" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' gridwright-norvane 2>/dev/null | grep -q "install ok installed"; then
  echo "install test skipped: gridwright-norvane is installed on this machine already, and stays as it is"
  exit 0
fi
apt_get=(apt-get -y -q --no-install-recommends -o DPkg::Lock::Timeout=300)
export DEBIAN_FRONTEND=noninteractive
log="$dir/package-install.log"
installed=0
remove_package() {
  [ "$installed" -eq 1 ] || return 0
  "${apt_get[@]}" remove gridwright-norvane >>"$log" 2>&1 && installed=0
}
trap 'remove_package; rm -rf "$stage"' EXIT
if ! "${apt_get[@]}" install "$deb" >"$log" 2>&1; then
  cat "$log" >&2
  echo "apt-get install $deb failed" >&2
  exit 1
fi
installed=1
failures=0
for program in gridwright gridwright-cli norvane norvane-cli; do
  path=$(command -v "$program" || true)
  printed=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 30 "$program" --version 2>&1 || true)
  if [ "$path" != "/usr/bin/$program" ] || [ "$printed" != "$program $version" ]; then
    echo "installed $program ($path) --version prints '$printed', not '$program $version'" >&2
    failures=$((failures + 1))
  fi
done
for page in gridwright gridwright-cli norvane norvane-cli; do
  if ! LC_ALL=C.UTF-8 MANWIDTH=80 man "$page" 2>&1 | grep -q "^NAME"; then
    echo "man $page shows no manual page" >&2
    failures=$((failures + 1))
  fi
done
if ! remove_package; then
  cat "$log" >&2
  echo "apt-get remove gridwright-norvane failed" >&2
  exit 1
fi
for file in /usr/bin/gridwright /usr/share/man/man1/gridwright.1.gz /usr/share/doc/gridwright-norvane/copyright; do
  [ ! -e "$file" ] || { echo "$file is left after apt-get remove" >&2; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] || exit 1
echo "apt-get install, then gridwright --version ($version) and man gridwright (and the other three), then apt-get remove: passed"
