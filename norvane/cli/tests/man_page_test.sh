#!/usr/bin/env bash
# The manual page norvane-cli.1 against the program it describes:
#  - it renders with man and groff without a warning, no line wider than 80 columns,
#    and its NAME section reads as a whatis entry;
#  - every command that 'norvane-cli --help' lists has a subsection under COMMANDS and
#    an example under EXAMPLES;
#  - every option that a command's --help names has an entry (a tagged paragraph) in
#    the command's subsection, or under OPTIONS when the program's help lists it among
#    the common options; every option the page gives a command is one its help names;
#  - every event of a help's "Events" list has an entry in the command's subsection.
# So an option added to the program without documentation fails here, naming it.
#
# Usage: man_page_test.sh NORVANE_CLI PAGE [COMMAND...]
# The COMMANDs may be documented although the program lacks them (render, in a build
# without the Qt programs).
set -u
export LC_ALL=C.UTF-8
program=$1
page=$2
shift 2
may_be_absent=" $* "
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for tool in man groff lexgrog; do
  command -v "$tool" >/dev/null || { echo "FAIL: '$tool' is missing (the package man-db, scripts/deps.sh)"; exit 1; }
done

# --- Rendering -------------------------------------------------------------------
MANWIDTH=80 man --warnings -l "$page" >"$tmp/page.txt" 2>"$tmp/err" || fail "man -l exits with status $?"
[ -s "$tmp/err" ] && fail "man --warnings -l warns:" && cat "$tmp/err"
[ -s "$tmp/page.txt" ] || fail "man -l renders nothing"
for device in utf8 ascii; do
  groff -man -T"$device" -ww -z "$page" 2>"$tmp/err" || fail "groff -T$device exits with status $?"
  [ -s "$tmp/err" ] && fail "groff -man -T$device -ww warns:" && cat "$tmp/err"
done
widest=$(wc -L <"$tmp/page.txt")
if [ "$widest" -gt 80 ]; then
  fail "a rendered line is $widest columns wide:"
  grep -E '^.{81,}' "$tmp/page.txt"
fi
lexgrog "$page" >/dev/null 2>&1 || fail "lexgrog finds no whatis entry in the NAME section"

# --- The page's entries ------------------------------------------------------------
# One line per tagged paragraph (.TP or .TQ): section, subsection, the tag's words with
# the escapes and font changes taken out ("--stars seed|off").
awk '
  /^\.SH / { sh = $0; sub(/^\.SH +/, "", sh); gsub(/"/, "", sh); ss = ""; next }
  /^\.SS / { ss = $0; sub(/^\.SS +/, "", ss); gsub(/"/, "", ss); next }
  /^\.T[PQ]/ { tag = 1; next }
  tag { tag = 0; print sh "\t" ss "\t" $0 }
' "$page" | sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' -e 's/\\~/ /g' -e 's/"//g' \
                -e 's/\t\.[A-Z]* /\t/' >"$tmp/tags"

# The options named in a text: words that begin with - or -- and a letter.
options_in() { grep -oE '(^|[][ (|,])--?[A-Za-z][A-Za-z0-9-]*' | sed 's/^[][ (|,]//' | sort -u; }

# The options of the entries of section $1, subsection $2.
entry_options() { awk -F'\t' -v sh="$1" -v ss="$2" '$1 == sh && $2 == ss { print $3 }' "$tmp/tags" | options_in; }

# The first words of the entries of section $1, subsection $2.
entry_words() { awk -F'\t' -v sh="$1" -v ss="$2" '$1 == sh && $2 == ss { split($3, w, " "); print w[1] }' "$tmp/tags"; }

# The page's text between ".SH EXAMPLES" and the next section.
examples=$(awk '/^\.SH / { on = ($0 ~ /^\.SH +"?EXAMPLES/) ; next } on' "$page" | sed 's/\\-/-/g')

# --- The program's help texts ------------------------------------------------------
"$program" --help >"$tmp/help" || fail "norvane-cli --help exits with status $?"
sed -n '/^Commands:/,/^$/p' "$tmp/help" | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' >"$tmp/commands"
# Every option of a common option's line ("  -w, --lon-first   ..." gives -w and --lon-first).
sed -n '/^Common options:/,/^$/p' "$tmp/help" | sed -n 's/^  \(-[^ ,]*\(, -[^ ,]*\)*\).*/\1/p' | tr ',' '\n' |
  tr -d ' ' | sort -u >"$tmp/common"
[ -s "$tmp/commands" ] || fail "no commands found in norvane-cli --help"
[ -s "$tmp/common" ] || fail "no common options found in norvane-cli --help"

entry_options OPTIONS "" >"$tmp/documented_common"
for option in $(comm -23 "$tmp/common" "$tmp/documented_common"); do
  fail "the common option $option of norvane-cli --help has no entry under OPTIONS"
done

for command in $(cat "$tmp/commands"); do
  "$program" "$command" --help >"$tmp/command_help" || fail "norvane-cli $command --help exits with status $?"
  options_in <"$tmp/command_help" >"$tmp/command_options"
  entry_options COMMANDS "$command" >"$tmp/documented"
  if ! grep -q "^\.SS \"\?$command\"\?\$" "$page"; then
    fail "the command $command has no subsection under COMMANDS"
    continue
  fi
  for option in $(comm -23 "$tmp/command_options" "$tmp/documented"); do
    grep -qx -- "$option" "$tmp/common" && grep -qx -- "$option" "$tmp/documented_common" && continue
    fail "the option $option of norvane-cli $command has no entry under COMMANDS, $command"
  done
  for option in $(comm -13 "$tmp/command_options" "$tmp/documented"); do
    fail "the page gives norvane-cli $command the option $option, which its --help does not name"
  done
  # Events: the lines "  word ..." of an "Events" list.
  for event in $(sed -n '/^Events/,/^[^ ]/p' "$tmp/command_help" | sed -n 's/^  \([a-z][a-z]*\)\( .*\)\{0,1\}$/\1/p'); do
    entry_words COMMANDS "$command" | grep -qx -- "$event" ||
      fail "the event $event of norvane-cli $command has no entry under COMMANDS, $command"
  done
  grep -q "norvane-cli $command\( \|\$\)" <<<"$examples" ||
    fail "the command $command has no example under EXAMPLES"
done

# Every command the page describes is one the program has (or may lack here).
for command in $(awk '/^\.SH / { on = ($0 ~ /^\.SH +"?COMMANDS/); next }
                      on && /^\.SS / { sub(/^\.SS +/, ""); gsub(/"/, ""); print }' "$page"); do
  grep -qx -- "$command" "$tmp/commands" && continue
  case "$may_be_absent" in *" $command "*) continue ;; esac
  fail "the page describes a command $command that norvane-cli --help does not list"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "norvane-cli.1: renders cleanly; documents $(wc -l <"$tmp/commands") commands and every option and event of their help"
