#!/usr/bin/env bash
# The command line of a windowed program (gridwright or norvane), run where there is no
# display at all, as on a terminal over ssh:
#  - --version prints one line, "NAME VERSION", also after Qt's own options;
#  - --help and -h print the usage and every option, and nothing on standard error;
#  - --screenshots without its folder is a usage error (status 2, usage on standard
#    error, nothing on standard output);
#  - help that cannot be written (a full disk) is not reported as success.
#   window_command_line_test.sh PROGRAM NAME VERSION
set -u
program=$1
name=$2
version=$3
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run ARGS...: status in $status, the streams in $tmp/out and $tmp/err.
run() {
  timeout 30 "$program" "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
}

printf '%s %s\n' "$name" "$version" >"$tmp/version"
for args in "--version" "-style fusion --version" "--version --screenshots"; do
  # shellcheck disable=SC2086  # the arguments are split on purpose
  run $args
  [ "$status" -eq 0 ] || fail "$name $args: status $status: $(cat "$tmp/err")"
  cmp -s "$tmp/out" "$tmp/version" || fail "$name $args prints '$(cat "$tmp/out")', not '$name $version'"
  [ -s "$tmp/err" ] && fail "$name $args writes to standard error: $(cat "$tmp/err")"
done

for option in --help -h; do
  run "$option"
  [ "$status" -eq 0 ] || fail "$name $option: status $status: $(cat "$tmp/err")"
  head -1 "$tmp/out" | grep -qx "Usage: $name \[--screenshots DIRECTORY\]" ||
    fail "$name $option does not begin with its usage: $(head -1 "$tmp/out")"
  for named in --screenshots --help --version; do
    grep -q -- "^  $named" "$tmp/out" || fail "$name $option does not describe $named"
  done
  [ -s "$tmp/err" ] && fail "$name $option writes to standard error: $(cat "$tmp/err")"
done

run --screenshots
[ "$status" -eq 2 ] || fail "$name --screenshots without a folder: status $status, not 2"
[ -s "$tmp/out" ] && fail "$name --screenshots without a folder writes to standard output"
head -1 "$tmp/err" | grep -q "^Usage: $name" || fail "$name --screenshots without a folder: no usage on standard error"

if [ -w /dev/full ]; then
  timeout 30 "$program" --help >/dev/full 2>"$tmp/err"
  status=$?
  [ "$status" -eq 1 ] || fail "$name --help >/dev/full: status $status, not 1"
  [ -s "$tmp/err" ] || fail "$name --help >/dev/full: no message on standard error"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "$name: --version, --help, -h and the usage error answer without a display"
