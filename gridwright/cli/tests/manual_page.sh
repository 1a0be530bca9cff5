#!/usr/bin/env bash
# Checks the manual page gridwright-cli.1 against the program gridwright-cli:
#   1. man and groff render the page without a warning;
#   2. every command and every option that the program's --help texts list is documented:
#      a command as a .SS heading or .TP tag, an option as a .TP tag in the section of its
#      command (the common options in OPTIONS) with the argument names of the help;
#   3. the commands of EXAMPLES, run with the program, print what the page shows, and
#      every command has an example.
#   manual_page.sh GRIDWRIGHT_CLI PAGE
set -u
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
page=$2
. "$(dirname "$0")/check_lib.sh"

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for tool in man groff; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (Debian package man-db; scripts/deps.sh installs it)"; exit 1; }
done

# --- 1. Rendering without warnings, in a UTF-8 and in the C locale.
for locale in C.UTF-8 C; do
  LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" >/dev/null 2>"$tmp/err"
  if [ -s "$tmp/err" ]; then fail "man --warnings -l in $locale:"; cat "$tmp/err"; else echo "ok: man renders in $locale"; fi
done
groff -man -ww -z -Tutf8 "$page" 2>"$tmp/err"
if [ -s "$tmp/err" ]; then fail "groff -man -ww -Tutf8:"; cat "$tmp/err"; else echo "ok: groff -man -ww"; fi

# --- 2. Every command and option of the help texts documented.

# "SECTION<TAB>TEXT" for every .SS heading and .TP tag, SECTION being the .SS heading
# (a command) or the .SH heading it is under, TEXT the line as it prints: the arguments
# of a font macro joined (with blanks after .B and .I, without after .BR and the other
# alternating ones), escapes that only change the font or the hyphenation removed, and
# \- and \(aq as the characters they print.
awk '
  function args(line,    out, arg, n) {
    n = 0
    while (line != "") {
      sub(/^ +/, "", line)
      if (line == "") break
      if (substr(line, 1, 1) == "\"") {
        line = substr(line, 2)
        arg = index(line, "\"") ? substr(line, 1, index(line, "\"") - 1) : line
        line = index(line, "\"") ? substr(line, index(line, "\"") + 1) : ""
      } else {
        arg = line; sub(/ .*/, "", arg); sub(/^[^ ]+/, "", line)
      }
      words[++n] = arg
    }
    return n
  }
  function text(line,    macro, n, i, out) {
    if (line !~ /^\./) return line
    macro = line; sub(/ .*/, "", macro)
    sub(/^\.[A-Za-z]+ */, "", line)
    n = args(line)
    out = ""
    for (i = 1; i <= n; i++) out = out ((i > 1 && macro !~ /^\.(BR|BI|IB|IR|RB|RI)$/) ? " " : "") words[i]
    return out
  }
  /^\.SH / { section = text($0); next }
  /^\.SS / { line = text($0); section = line; sub(/ .*/, "", section); print section "\t" line; next }
  /^\.TP/  { tag = 1; next }
  tag && !/^\.\\"/ { print section "\t" text($0); tag = 0 }
' "$page" | sed -e 's/\\%//g' -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e "s/\\\\(aq/'/g" \
                -e 's/  */ /g' -e 's/ $//' >"$tmp/tags"

# The option lines of a help text: "  -l LON0    text" gives "-l LON0".
option_signatures() {
  sed -nE 's/^  (-[-A-Za-z]+(, -[-A-Za-z]+)*( [A-Z][A-Z0-9]*)*)( {2,}.*)?$/\1/p'
}

# Every option named anywhere in a help text ("[-l LON0]", "(-r)", "--qibla:").
option_names() {
  grep -oE '(^|[][[:space:](])--?[A-Za-z][-A-Za-z]*' | sed -E 's/^[][[:space:](]//' | sort -u
}

# What the page must hold, one "SECTION<TAB>KIND<TAB>ITEM" a line: a section for each
# command; each option line of a help text as a tag (the common options in OPTIONS);
# each option named in a help text as an option of a tag in the section of its
# command or in OPTIONS.
"$cli" --help >"$tmp/help" || fail "gridwright-cli --help exits with status $?"
commands=$(sed -n '/^Commands:$/,/^$/p' "$tmp/help" | sed -nE 's/^  ([a-z][-a-z]*) .*/\1/p')
[ -n "$commands" ] || fail "no commands found in the output of gridwright-cli --help"
sed -n '/^Common options:$/,/^$/p' "$tmp/help" | option_signatures >"$tmp/common"
[ -s "$tmp/common" ] || fail "no common options found in the output of gridwright-cli --help"
{
  sed 's/^/OPTIONS\tsignature\t/' "$tmp/common"
  option_names <"$tmp/help" | sed 's/^/OPTIONS\tname\t/'
  for command in $commands; do
    printf '%s\tcommand\t%s\n' "$command" "$command"
    "$cli" "$command" --help >"$tmp/help.$command" || fail "gridwright-cli $command --help exits with status $?"
    option_signatures <"$tmp/help.$command" | grep -vxF -f "$tmp/common" | sed "s/^/$command\tsignature\t/"
    option_names <"$tmp/help.$command" | sed "s/^/$command\tname\t/"
  done
} >"$tmp/required"

awk -F '\t' '
  FNR == NR {
    tag[$1 FS $2] = 1
    n = split($2, words, /[ ,]+/)
    for (i = 1; i <= n; i++)
      if (words[i] ~ /^--?[A-Za-z]/) { sub(/[^A-Za-z-]+$/, "", words[i]); option[$1 FS words[i]] = 1 }
    if (!($1 in section)) section[$1] = 1
    next
  }
  $2 == "command" && !($1 in section) {
    print "FAIL: the page has no section (.SS " $1 ") for the command \047" $1 "\047"; missing++
  }
  $2 == "signature" && !(($1 FS $3) in tag) {
    print "FAIL: " ($1 == "OPTIONS" ? "OPTIONS does not document the common option" : "\047" $1 "\047 does not document its option") " \047" $3 "\047"; missing++
  }
  $2 == "name" && !(($1 FS $3) in option) && !(("OPTIONS" FS $3) in option) {
    print "FAIL: " ($1 == "OPTIONS" ? "OPTIONS" : "\047" $1 "\047") " does not document the option \047" $3 "\047"; missing++
  }
  END {
    if (missing) exit 1
    print "ok: every command and option of the help texts is documented"
  }
' "$tmp/tags" "$tmp/required" || failures=$((failures + 1))

# --- 3. The examples print what the page shows.
# The EXAMPLES section as man writes it: "$ COMMAND" lines ("> " continues a command)
# followed by the output, indented deeper than the text between the examples. A
# "cat FILE" example whose FILE does not exist yet writes it from its shown output, so
# that the files the later examples read are the ones the page shows.
examples=$tmp/examples
mkdir -p "$examples"
# The examples call the program by its name: that name runs the program under test.
gridwright-cli() { "$cli" "$@"; }
last_status=0
count=0
run_example() {
  [ -z "$command_text" ] && return
  local file
  if [[ $command_text =~ ^cat\ ([^ ]+)$ ]]; then
    file=$examples/${BASH_REMATCH[1]}
    [ -e "$file" ] || printf '%s' "$shown" >"$file"
  fi
  local actual
  actual=$(cd "$examples" && (exit "$last_status"); eval "$command_text" 2>&1)
  last_status=$?
  count=$((count + 1))
  if [ "$actual" != "${shown%$'\n'}" ]; then
    fail "example '$command_text'"
    echo "--- the page shows:"; printf '%s' "$shown"; echo "--- the program prints:"; printf '%s\n' "$actual"
  fi
  command_text=""
}
LC_ALL=C MANWIDTH=200 man -l "$page" | sed -n '/^EXAMPLES$/,/^[A-Z]/{/^[A-Z]/!p}' >"$tmp/examples.txt"
command_text=""
indent=""
while IFS= read -r line; do
  if [[ $line =~ ^(\ +)\$\ (.*)$ ]]; then
    next_indent=${BASH_REMATCH[1]}
    next_command=${BASH_REMATCH[2]}
    run_example
    indent=$next_indent
    command_text=$next_command
    shown=""
    blanks=""
  elif [ -n "$command_text" ] && [[ $line == "$indent> "* ]]; then
    command_text+=$'\n'${line#"$indent> "}
  elif [ -n "$command_text" ] && [ -z "$line" ]; then
    blanks+=$'\n'
  elif [ -n "$command_text" ] && [[ $line == "$indent"* ]]; then
    shown+=$blanks${line#"$indent"}$'\n'
    blanks=""
  else
    run_example
  fi
done <"$tmp/examples.txt"
run_example
echo "ran $count examples"
[ "$count" -gt 0 ] || fail "no examples found in EXAMPLES"
for command in $commands; do
  grep -qE "gridwright-cli $command( |$)" "$tmp/examples.txt" || fail "EXAMPLES has no example of '$command'"
done

finish
