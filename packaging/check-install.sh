#!/usr/bin/env bash
# Installs the build into a scratch folder and checks what a user gets there:
# every file in its place, qelt-cli printing through the installed qelt-print,
# and saved returns known by their type.
#   packaging/check-install.sh BUILD_DIR TEST_DATA_DIR
set -euo pipefail
build=$1
data=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root" >/dev/null

fail() { echo "install: $*" >&2; exit 1; }
for f in bin/qelt bin/qelt-cli bin/korvath lib/qelt/modules/libfamben.so lib/qelt/modules/libcapgain.so libexec/qelt/qelt-print \
         share/qelt/SI_SEND.HTM share/qelt/service.crt share/man/man1/qelt.1.gz share/qelt/help/contents.html share/applications/qelt.desktop share/mime/packages/qelt-return.xml; do
  [[ -e $root/$f ]] || fail "missing $f"
done
grep -qx 'Exec=qelt %f' "$root/share/applications/qelt.desktop" || fail "the desktop entry does not pass the file"
grep -qx 'MimeType=application/x-qelt-return;' "$root/share/applications/qelt.desktop" ||
  fail "the desktop entry does not name the return type"

# The installed qelt-cli finds printing in libexec.
"$root/bin/qelt-cli" print "$data/golden/ANSWERS.json" --pdf "$root/return.pdf" 2>"$root/err" ||
  { cat "$root/err" >&2; fail "qelt-cli print failed"; }
[[ $(head -c 5 "$root/return.pdf") == "%PDF-" ]] || fail "no PDF written"

# The type database built from the installed file maps *.tax (any case) to returns.
if command -v update-mime-database >/dev/null; then
  update-mime-database "$root/share/mime" >/dev/null 2>&1 || fail "the return type does not load"
  grep -q '^application/x-qelt-return:\*\.tax$' "$root/share/mime/globs" || fail "no *.tax glob"
fi
echo "install: ok"
