#!/usr/bin/env bash
# The documents the package carries in /usr/share/doc/gridwright-norvane:
#  - packaging/copyright in the machine-readable format (copyright-format 1.0): a
#    header with Format, then Files paragraphs, each with Files, Copyright and
#    License; every licence they name has a License paragraph with its text, and
#    every License paragraph is named; every Files pattern matches a file of the
#    source tree (a paragraph left behind for removed files fails); no font is left
#    under the project's own "Files: *"; the Expat text is that of LICENSE;
#  - packaging/changelog parses as a Debian changelog whose top entry is of the
#    project's version and signed by the package's maintainer.
#   package_documents_test.sh SOURCE_DIR VERSION MAINTAINER
set -u
source_dir=$1
version=$2
maintainer=$3
copyright=$source_dir/packaging/copyright
changelog=$source_dir/packaging/changelog
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# --- copyright: paragraphs and fields ----------------------------------------------
# One line a field: "PARAGRAPH<TAB>FIELD<TAB>first line", and "PARAGRAPH<TAB>+<TAB>line"
# for each continuation line.
awk -v out="$tmp" '
  BEGIN { p = 1 }
  /^$/ { if (seen) { p++; seen = 0 } ; next }
  /^[ \t]/ { if (!seen) { print "continuation line before any field: " FNR > (out "/errors") }
             sub(/^[ \t]/, ""); print p "\t+\t" $0; next }
  /^[A-Za-z][A-Za-z0-9-]*:/ { seen = 1; field = $0; sub(/:.*/, "", field)
                               value = $0; sub(/^[^:]*:[ \t]*/, "", value)
                               print p "\t" field "\t" value; next }
  { print "line " FNR " is neither a field nor a continuation: " $0 > (out "/errors") }
' "$copyright" >"$tmp/fields"
[ -s "$tmp/errors" ] && while IFS= read -r e; do fail "copyright: $e"; done <"$tmp/errors"

field() { awk -F'\t' -v p="$1" -v f="$2" '$1 == p && $2 == f { print $3 }' "$tmp/fields"; }
# The continuation lines of field $2 of paragraph $1.
continuation() {
  awk -F'\t' -v p="$1" -v f="$2" '$1 == p && $2 != "+" { on = ($2 == f) } $1 == p && $2 == "+" && on { print $3 }' "$tmp/fields"
}
paragraphs=$(cut -f1 "$tmp/fields" | sort -nu)

[ "$(field 1 Format)" = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "copyright: the first paragraph has no Format of copyright-format 1.0"
for f in Upstream-Name Upstream-Contact Source; do
  [ -n "$(field 1 "$f")" ] || fail "copyright: the header has no $f"
done

: >"$tmp/named"
: >"$tmp/defined"
: >"$tmp/patterns"
for p in $paragraphs; do
  [ "$p" = 1 ] && continue
  license=$(field "$p" License)
  if [ -n "$(field "$p" Files)" ]; then
    [ -n "$(field "$p" Copyright)" ] || fail "copyright: paragraph $p (Files) has no Copyright"
    [ -n "$license" ] || { fail "copyright: paragraph $p (Files) has no License"; continue; }
    { field "$p" Files; continuation "$p" Files; } | tr ' ' '\n' | sed '/^$/d' |
      sed "s/^/$p\t$license\t/" >>"$tmp/patterns"
    # "A and B or C": every name needs a License paragraph, unless this one has the text.
    if [ -z "$(continuation "$p" License)" ]; then
      sed -E 's/ (and|or) /\n/g' <<<"$license" >>"$tmp/named"
    fi
  elif [ -n "$license" ]; then
    [ -n "$(continuation "$p" License)" ] || fail "copyright: the License paragraph '$license' has no text"
    grep -qxF -- "$license" "$tmp/defined" && fail "copyright: two License paragraphs '$license'"
    echo "$license" >>"$tmp/defined"
  else
    fail "copyright: paragraph $p is neither a Files nor a License paragraph"
  fi
done
sort -u -o "$tmp/named" "$tmp/named"
sort -u -o "$tmp/defined" "$tmp/defined"
for l in $(comm -23 "$tmp/named" "$tmp/defined"); do fail "copyright: no License paragraph for '$l'"; done
for l in $(comm -13 "$tmp/named" "$tmp/defined"); do fail "copyright: the License paragraph '$l' is not used"; done

# --- copyright: the patterns over the source tree ---------------------------------------
(cd "$source_dir" && find . -path ./.git -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||' | sort) \
  >"$tmp/files"
# For every file, the licence of the last paragraph whose pattern matches it ("*"
# matches any characters, "/" included; "?" one character).
awk -F'\t' '
  FNR == NR { n++; para[n] = $1; lic[n] = $2; pat = $3
              gsub(/[].+^${}()|[\\]/, "\\\\&", pat); gsub(/\*/, ".*", pat); gsub(/\?/, ".", pat)
              re[n] = "^" pat "$"; raw[n] = $3; next }
  { last = 0
    for (i = 1; i <= n; i++) if ($0 ~ re[i]) { last = i; used[i] = 1 }
    print $0 "\t" (last ? raw[last] "\t" lic[last] : "\t") }
  END { for (i = 1; i <= n; i++) if (!used[i]) print "UNUSED\t" raw[i] > "/dev/stderr" }
' "$tmp/patterns" "$tmp/files" >"$tmp/coverage" 2>"$tmp/unused"
while IFS=$'\t' read -r _ pattern; do fail "copyright: the pattern '$pattern' matches no file of the source"; done <"$tmp/unused"
awk -F'\t' '$2 == "" { print $1 }' "$tmp/coverage" | while IFS= read -r f; do echo "FAIL: copyright: $f is under no Files paragraph"; done |
  tee "$tmp/uncovered"
[ -s "$tmp/uncovered" ] && failures=$((failures + 1))
fonts=$(awk -F'\t' '$1 ~ /\.(ttf|otf|ttc|woff2?|pfb)$/ && $2 == "*" { print $1 }' "$tmp/coverage")
[ -z "$fonts" ] && echo "ok: no font under 'Files: *'" || fail "copyright: fonts under the project's own 'Files: *': $fonts"

# --- copyright: the Expat text is LICENSE's ------------------------------------------
continuation "$(awk -F'\t' '$2 == "License" && $3 == "Expat" { p = $1 } END { print p }' "$tmp/fields")" License |
  sed 's/^\.$//' >"$tmp/expat"
sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" >"$tmp/license"
diff -u "$tmp/license" "$tmp/expat" >"$tmp/diff" || { fail "copyright: the Expat text differs from LICENSE"; cat "$tmp/diff"; }
grep -q "^Copyright: .*Quellmark" "$copyright" && grep -q "^Copyright (c) .* Quellmark$" "$source_dir/LICENSE" ||
  fail "LICENSE and copyright do not both name Quellmark as the copyright holder"

# --- changelog ---------------------------------------------------------------------
if ! command -v dpkg-parsechangelog >/dev/null; then
  fail "dpkg-parsechangelog is missing (the package dpkg-dev, scripts/deps.sh)"
else
  dpkg-parsechangelog -l "$changelog" >"$tmp/parsed" 2>"$tmp/err" || fail "dpkg-parsechangelog exits with status $?"
  [ -s "$tmp/err" ] && { fail "dpkg-parsechangelog warns:"; cat "$tmp/err"; }
  top=$(sed -n 's/^Version: //p' "$tmp/parsed")
  case "$top" in
    "$version"-[0-9]*) echo "ok: the changelog's top entry is $top" ;;
    *) fail "the changelog's top entry is $top, not of the project's version $version (add an entry)" ;;
  esac
  [ "$(sed -n 's/^Source: //p' "$tmp/parsed")" = "gridwright-norvane" ] || fail "the changelog is not of gridwright-norvane"
  [ "$(sed -n 's/^Maintainer: //p' "$tmp/parsed")" = "$maintainer" ] ||
    fail "the changelog's top entry is not signed by the package's maintainer $maintainer"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "copyright: $(wc -l <"$tmp/patterns") patterns over $(wc -l <"$tmp/files") files, licences $(tr '\n' ' ' <"$tmp/defined"); changelog $top"
