#!/usr/bin/env bash
# The manual page of a windowed program (gridwright(1) or norvane(1)) against the
# program:
#  - man and groff render it without a warning, in a UTF-8 and in the C locale, no line
#    wider than 80 columns, and its NAME section reads as a whatis entry;
#  - the tags under OPTIONS are exactly the option lines of the program's --help
#    ("--screenshots DIRECTORY", "--help, -h", ...), and SYNOPSIS names each option;
#  - the page's footer names the version that --version prints.
#   window_manual_page_test.sh PROGRAM PAGE
set -u
program=$1
page=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in man groff lexgrog; do
  command -v "$tool" >/dev/null || { echo "FAIL: '$tool' is missing (the package man-db, scripts/deps.sh)"; exit 1; }
done

# --- Rendering ----------------------------------------------------------------------
for locale in C.UTF-8 C; do
  LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" >"$tmp/page.$locale" 2>"$tmp/err" ||
    fail "man -l in $locale exits with status $?"
  [ -s "$tmp/err" ] && { fail "man --warnings -l in $locale warns:"; cat "$tmp/err"; }
  widest=$(wc -L <"$tmp/page.$locale")
  [ "$widest" -le 80 ] || fail "a line rendered in $locale is $widest columns wide"
done
for device in utf8 ascii; do
  groff -man -T"$device" -ww -z "$page" 2>"$tmp/err" || fail "groff -T$device exits with status $?"
  [ -s "$tmp/err" ] && { fail "groff -man -T$device -ww warns:"; cat "$tmp/err"; }
done
lexgrog "$page" >/dev/null 2>&1 || fail "lexgrog finds no whatis entry in the NAME section"

# --- Options -------------------------------------------------------------------------
"$program" --help >"$tmp/help" || fail "$program --help exits with status $?"
sed -n '/^Options:$/,/^$/p' "$tmp/help" | sed -nE 's/^  (-[^ ]+(,? -?-?[A-Za-z]+)*)( {2,}.*)?$/\1/p' |
  sort >"$tmp/help_options"
[ -s "$tmp/help_options" ] || fail "no options found under 'Options:' in $program --help"

# The tags of OPTIONS as man prints them without line breaks: a line indented by 7
# whose next line is indented further.
LC_ALL=C MANWIDTH=250 man -l "$page" 2>/dev/null |
  awk '/^[A-Z]/ { on = ($0 == "OPTIONS"); prev = ""; next }
       on && prev != "" && /^              [^ ]/ { print prev }
       on { prev = ($0 ~ /^       [^ ]/) ? substr($0, 8) : "" }' | sort >"$tmp/page_options"
while IFS= read -r option; do
  grep -qxF -- "$option" "$tmp/page_options" || fail "OPTIONS has no entry '$option' (from --help)"
done <"$tmp/help_options"
while IFS= read -r tag; do
  grep -qxF -- "$tag" "$tmp/help_options" || fail "OPTIONS has an entry '$tag' that --help does not list"
done <"$tmp/page_options"
synopsis=$(LC_ALL=C MANWIDTH=250 man -l "$page" 2>/dev/null | sed -n '/^SYNOPSIS$/,/^[A-Z]/p')
for option in $(grep -oE -- '--[a-z][a-z-]*' "$tmp/help_options" | sort -u); do
  grep -q -- "$option" <<<"$synopsis" || fail "SYNOPSIS does not name $option"
done

# --- Version ---------------------------------------------------------------------------
footer=$(sed -n 's/^\.TH [^ ]* [0-9] [^ ]* "\([^"]*\)".*/\1/p' "$page")
printed=$("$program" --version)
[ "$footer" = "$printed" ] || fail "the page's footer names '$footer', the program prints '$printed'"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "$(basename "$page"): renders cleanly; documents the $(wc -l <"$tmp/help_options") options of --help; $footer"
