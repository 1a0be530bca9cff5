# Shared by the end-to-end scripts: run gridwright-cli ($cli) and compare its output
# and exit status. The sourcing script sets cli; failures counts what went wrong.
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# check NAME EXPECTED_STATUS EXPECTED_STDOUT [ARGS...] < input
check() {
  local name=$1 status=$2 expected=$3
  shift 3
  local out rc
  out=$("$cli" "$@" 2>"$tmp/err")
  rc=$?
  if [ "$rc" != "$status" ] || [ "$out" != "$expected" ]; then
    echo "FAIL: $name (status $rc, expected $status)"
    echo "--- got:"; printf '%s\n' "$out"; echo "--- expected:"; printf '%s\n' "$expected"
    echo "--- stderr:"; cat "$tmp/err"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

# Ends the script: status 1 when any check failed.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures end-to-end check(s) failed"
    exit 1
  fi
}
