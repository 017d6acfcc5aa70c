#!/usr/bin/env bash
# Makes the Debian package from the build, checks its control fields and
# contents, and uses it as a user gets it: unpacked into a scratch folder,
# its programs run from there (never from the build), printing through its
# own qelt-print and signing with its own signer and send page.
#   packaging/check-package.sh BUILD_DIR TEST_DATA_DIR VERSION
# Exit status 77 (skipped) where the Debian tools are missing.
set -euo pipefail
build=$1
data=$2
version=$3

for tool in cpack dpkg-deb dpkg-shlibdeps lintian man; do
  command -v "$tool" >/dev/null || { echo "package: $tool is not installed; skipped"; exit 77; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

# The package of this build, made in the scratch folder.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb="$scratch/out/qelt_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || fail "no package $deb"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == qelt ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', the build's is $version"
[[ $(field Section) == utils ]] || fail "Section is '$(field Section)'"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not NAME <ADDRESS>"
[[ $(field Description) == "income tax return preparation for the 2001-02 year"* ]] ||
  fail "Description is '$(field Description)'"
depends=$(field Depends)
for needed in libc6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libssl3 fonts-liberation; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] ||
    fail "Depends does not name $needed: $depends"
done
for recommended in shared-mime-info desktop-file-utils; do
  [[ $(field Recommends) == *"$recommended"* ]] || fail "Recommends does not name $recommended"
done
# The desktop entry and the return type are registered by those packages'
# triggers; the package runs no script of its own (none calling ldconfig for
# its private modules).
dpkg-deb -e "$deb" "$scratch/control"
for script in preinst postinst prerm postrm; do
  [[ ! -e $scratch/control/$script ]] || fail "the package has a $script script"
done

# Contents.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$scratch/contents"
for f in usr/bin/qelt usr/bin/qelt-cli usr/bin/korvath usr/libexec/qelt/qelt-print \
         usr/lib/qelt/modules/libfamben.so usr/lib/qelt/modules/libcapgain.so \
         usr/share/qelt/SI_SEND.HTM usr/share/qelt/service.crt usr/share/qelt/help/contents.html \
         usr/share/applications/qelt.desktop usr/share/mime/packages/qelt-return.xml \
         usr/share/man/man1/qelt.1.gz usr/share/man/man1/qelt-cli.1.gz usr/share/man/man1/korvath.1.gz \
         usr/share/doc/qelt/copyright usr/share/doc/qelt/changelog.gz usr/share/lintian/overrides/qelt; do
  grep -qxF "$f" "$scratch/contents" || fail "the package lacks $f"
done
grep -v '^usr/' "$scratch/contents" | grep -v '^$' && fail "the package installs outside /usr"

# Lintian finds no error and no warning (those that do not apply are
# overridden in the package, each with its reason).
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log" >&2; fail "lintian reports problems"; }

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"

# The manual pages render without a complaint, with the program's own
# options (one option of each as a sample) and version in them.
for page_option in qelt:--tfn qelt-cli:--jobs korvath:--make-key; do
  page=${page_option%%:*}
  option=${page_option#*:}
  MANWIDTH=80 man --warnings -E UTF-8 -l "$usr/share/man/man1/$page.1.gz" >"$scratch/$page.txt" 2>"$scratch/man.err" ||
    fail "man -l $page.1.gz failed"
  [[ ! -s $scratch/man.err ]] || { cat "$scratch/man.err" >&2; fail "$page.1 renders with warnings"; }
  grep -q -- "$option" "$scratch/$page.txt" || fail "$page.1 does not show the option $option"
  grep -q "Qelt $version" "$scratch/$page.txt" || fail "$page.1 does not carry version $version"
done

# Every program says the same version, without a display.
for program in bin/qelt bin/qelt-cli bin/korvath; do
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/$program" --version) ||
    fail "$program --version failed"
  [[ $said == "$(basename "$program") $version"* ]] || fail "$program --version says '$said'"
done

# The estimate of a scenario, as the build's own test expects it.
scenario="$data/scenarios/salary-and-investments"
"$usr/bin/qelt-cli" estimate "$scenario/ANSWERS.json" >"$scratch/estimate" || fail "qelt-cli estimate failed"
grep -v '^396 ' "$scratch/estimate" | diff - <(grep -v '^396 ' "$scenario/estimate.txt") >&2 ||
  fail "the unpacked qelt-cli estimates differently"

# Printing goes through the unpacked qelt-print, found from qelt-cli's own
# place: without it, printing says so.
QT_QPA_PLATFORM=offscreen "$usr/bin/qelt-cli" print "$data/golden/ANSWERS.json" --pdf "$scratch/return.pdf" \
  2>"$scratch/err" || { cat "$scratch/err" >&2; fail "qelt-cli print failed"; }
[[ $(head -c 5 "$scratch/return.pdf") == "%PDF-" ]] || fail "no PDF written"
mv "$usr/libexec/qelt/qelt-print" "$scratch/qelt-print.aside"
if QT_QPA_PLATFORM=offscreen "$usr/bin/qelt-cli" print "$data/golden/ANSWERS.json" --pdf "$scratch/again.pdf" \
  2>"$scratch/err"; then
  fail "qelt-cli printed without the unpacked qelt-print (it found another)"
fi
grep -q "needs qelt-print" "$scratch/err" || { cat "$scratch/err" >&2; fail "no word of the missing qelt-print"; }
mv "$scratch/qelt-print.aside" "$usr/libexec/qelt/qelt-print"

# Signing with the unpacked signer: its service certificate and the send
# page's template come from the package's data folder.
mkdir -p "$scratch/home" "$scratch/tmp"
printf '0123456789ABCDEF\n' >"$scratch/password"
run() { env -u QELT_SERVICE_CERT -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$scratch/home" TMPDIR="$scratch/tmp" "$@"; }
run "$usr/bin/korvath" --make-key "$scratch/key.et2" --given JOHN --family SMITH --dob 15/05/1960 \
  --password-file "$scratch/password" || fail "korvath --make-key failed"
run "$usr/bin/qelt-cli" lodge "$data/lodge/ANSWERS.json" --today 01/09/2002 -o "$scratch/OUT.VEL" \
  --sign "$scratch/key.et2" --password-file "$scratch/password" 2>"$scratch/err" ||
  { cat "$scratch/err" >&2; fail "qelt-cli lodge --sign failed"; }
[[ -s $scratch/OUT.p7m ]] || fail "no signed file"
grep -qF "name=\"version\" value=\"$version\"" "$scratch/OUT.HTM" || fail "the send page does not carry version $version"
echo "package: ok"
