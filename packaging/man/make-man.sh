#!/bin/sh
# Makes a manual page from its hand-written source and the program's own
# --help text, so that the options are written once, in the program: the
# line @HELP@ of SOURCE becomes the help text (as printed, unfilled) and
# @VERSION@ the version; the page is gzipped as Debian keeps manual pages.
#   make-man.sh PROGRAM SOURCE VERSION OUT.gz
set -eu
program=$1
source=$2
version=$3
out=$4
help=$(mktemp)
trap 'rm -f "$help" "$out.tmp"' EXIT
# Backslashes and minus signs written for roff; a line starting with a dot or
# quote would be read as a request.
"$program" --help | sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e 's/^\([.'"'"']\)/\\\&\1/' >"$help"
[ -s "$help" ] || { echo "make-man.sh: $program --help printed nothing" >&2; exit 1; }
awk -v helpfile="$help" -v version="$version" '
  $0 == "@HELP@" { while ((getline line < helpfile) > 0) print line; next }
  { gsub(/@VERSION@/, version); print }' "$source" | gzip -9n >"$out.tmp"
mv "$out.tmp" "$out"
