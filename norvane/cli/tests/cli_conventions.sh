#!/usr/bin/env bash
# The two command-line programs, which share no code, spell the same things the same
# way: one table of the options they share is run through both --help texts (the same
# entry, word for word), and the two programs' utm commands are given the same bad
# records, options and CSV requests and must answer with the same texts. The worked
# examples of gridwright's UTM conventions in the README and in 'gridwright-cli utm
# --help' must print what the programs print.
#   cli_conventions.sh NORVANE_CLI GRIDWRIGHT_CLI README
set -u
norvane=$1
gridwright=$2
readme=$3
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

"$norvane" --help >"$tmp/norvane.help" || fail "norvane-cli --help exits with status $?"
"$gridwright" --help >"$tmp/gridwright.help" || fail "gridwright-cli --help exits with status $?"

# The entry of the option whose line starts with "  SIGNATURE  " in a help text: that
# line and the lines indented under it.
entry() {
  awk -v sig="$1" '
    index($0, "  " sig "  ") == 1 { on = 1; print; next }
    on && /^                  / { print; next }
    { on = 0 }' "$2"
}

# The table of the options both programs take: the signature as the help shows it.
shared_options=(
  "-w, --lon-first"
  "--csv"
  "-p N"
  "--input-file F"
  "-h, --help"
)
for option in "${shared_options[@]}"; do
  a=$(entry "$option" "$tmp/norvane.help")
  b=$(entry "$option" "$tmp/gridwright.help")
  if [ -z "$a" ] || [ -z "$b" ]; then
    fail "the option '$option' is missing from the --help of $([ -z "$a" ] && echo norvane-cli) $([ -z "$b" ] && echo gridwright-cli)"
  elif [ "$a" != "$b" ]; then
    fail "the option '$option' is described differently:"; printf '  norvane-cli:\n%s\n  gridwright-cli:\n%s\n' "$a" "$b"
  else
    echo "ok: $option"
  fi
done

# The paragraphs on -w and --csv, word for word.
paragraph() { awk -v start="$1" 'index($0, start) == 1 { on = 1 } on && /^$/ { exit } on' "$2"; }
for start in "With -w " "With --csv " "A CSV header: "; do
  a=$(paragraph "$start" "$tmp/norvane.help")
  b=$(paragraph "$start" "$tmp/gridwright.help")
  if [ -n "$a" ] && [ "$a" = "$b" ]; then echo "ok: the paragraph '$start...'"; else fail "the paragraph '$start...' differs or is missing"; fi
done

# The same request to both utm commands gives the same text (both write the same
# columns for -r: lat lon, lon lat with -w).
same() {
  local name=$1 input=$2
  shift 2
  local a b
  a=$(printf '%b' "$input" | "$norvane" utm "$@" 2>&1)
  b=$(printf '%b' "$input" | "$gridwright" utm "$@" 2>&1)
  a=${a//norvane-cli/PROGRAM}
  b=${b//gridwright-cli/PROGRAM}
  if [ "$a" = "$b" ]; then echo "ok: $name"; else fail "$name:"; printf '  norvane-cli:    %s\n  gridwright-cli: %s\n' "$a" "$b"; fi
}
same "latitude beyond 90" '91 0\n'
same "latitude below -90" '-90.5 0\n'
same "longitude beyond 360" '0 361\n'
same "longitude first beyond 360" '-361 0\n' -w
same "too few fields" '1\n'
same "too few fields, longitude first" '1\n' --lon-first
same "comments and blank lines" '# a\n\n'
same "a bad number of decimals" '' -p 18
same "decimals that are no number" '' -p x
same "an unknown option" '' --lonfirst
same "the CSV header of -r" '' -r --csv
same "the CSV header of -r with -w" '' -r --csv -w
same "the CSV header of -r with an input header" 'X,Y,zone,id\n' -r --csv
same "the CSV header of -r with the columns in another order" 'id,Zone,Northing,Easting\n' -r --csv
same "an input header without a column every record needs" 'e,n,zone,id\n' -r --csv
same "an input header naming none of the columns" 'a,b\n' --csv
same "an input header naming a column twice" 'lat,Latitude,lon\n' --csv
same "blanks where --csv wants commas" 'lat lon\n' --csv
same "a byte-order mark before the header" '\xef\xbb\xbfX,Y,Zone\n' -r --csv
same "an ERROR line under --csv" 'x,y,zone\n1,2\n' -r --csv
same "control characters in an option" '' $'--x\x1b[31m'
same "control characters in an input file name" '' --input-file $'/nonexistent/\x1b[2J' 

# The worked examples of the README: each '$ COMMAND' line of an indented block, run,
# prints the indented lines under it.
awk '/^    \$ (gridwright|norvane)-cli|^    \$ printf/ { if (cmd) print "END"; cmd = 1; print substr($0, 7); next }
     cmd && /^    / { print "OUT " substr($0, 5); next }
     cmd { print "END"; cmd = 0 }' "$readme" >"$tmp/examples"
gridwright-cli() { "$gridwright" "$@"; }
norvane-cli() { "$norvane" "$@"; }
count=0
command_text="" expected=""
while IFS= read -r line; do
  case $line in
    "OUT "*) expected+="${line#OUT }"$'\n' ;;
    END)
      actual=$(eval "$command_text" 2>&1)
      count=$((count + 1))
      if [ "$actual"$'\n' = "$expected" ]; then echo "ok: README: $command_text"; else
        fail "README example '$command_text'"; printf -- '--- shown:\n%s--- printed:\n%s\n' "$expected" "$actual"; fi
      command_text="" expected="" ;;
    *) command_text=$line expected="" ;;
  esac
done <"$tmp/examples"
[ "$count" -ge 2 ] || fail "the README shows $count examples of the command-line programs, expected the UTM ones"

# The example of 'gridwright-cli utm --help'.
"$gridwright" utm --help >"$tmp/utm.help"
command_text=$(sed -n 's/^  \$ //p' "$tmp/utm.help")
expected=$(sed -n '/^  \$ /,/^[^ ]/p' "$tmp/utm.help" | sed '1d;$d' | sed 's/^  //')
actual=$(eval "$command_text" 2>&1)
if [ -n "$command_text" ] && [ "$actual" = "$expected" ]; then echo "ok: the example of gridwright-cli utm --help"; else
  fail "the example of gridwright-cli utm --help"; printf -- '--- shown:\n%s\n--- printed:\n%s\n' "$expected" "$actual"; fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "the two programs spell their shared options, messages and headers alike"
