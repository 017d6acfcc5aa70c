#!/usr/bin/env bash
# A clean return lodged end to end: signed by the real signer through
# qelt-cli, the send page opened in headless Chromium, posted to the test
# lodgment service, which deciphers and verifies it; what the service
# received must be the lodgment file that was written. Then the keys that
# must not sign: an expired one and another taxpayer's are refused before
# anything is sent, and the service itself refuses signatures made around
# the signer (no authority, expired, another taxpayer).
#   end_to_end.sh QELT_CLI KORVATH SOURCE_DIR
set -euo pipefail
cli=$1 signer=$2 src=$3
password=0123456789ABCDEF
service_dir="$src/tests/data/lodge/service"
answers="$src/tests/data/lodge/ANSWERS.json"

work=$(mktemp -d)
service_pid="" browser_pid=""
# The browser runs in a session of its own so that it goes with every
# process it started; it does not end on a polite request.
stop_browser() {
  if [ -n "$browser_pid" ]; then
    kill -KILL -- "-$browser_pid" 2>/dev/null || true
    wait "$browser_pid" 2>/dev/null || true
    browser_pid=""
  fi
}
cleanup() {
  if [ -n "$service_pid" ]; then kill "$service_pid" 2>/dev/null || true; fi
  stop_browser
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "end_to_end: $*" >&2
  exit 1
}
# Settings, the lodgment folder and the browser's profile stay in here.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
printf '%s\n' "$password" >"$work/password"

# make_key FILE GIVEN FAMILY [more korvath options]: a key certified by the test authority.
make_key() {
  local file=$1 given=$2 family=$3
  shift 3
  "$signer" --make-key "$file" --given "$given" --family "$family" --dob 15/05/1960 \
    --authority "$service_dir/authority.crt" "$service_dir/authority.key" --password-file "$work/password" "$@"
}

make_key "$work/key.et2" John Smith
"$cli" lodge "$answers" --today 01/09/2002 -o "$work/OUT.VEL" --sign "$work/key.et2" --password-fd 3 \
  3<"$work/password"

python3 "$src/tests/lodge/service/lodgment_service.py" "$service_dir" "$work" >"$work/port" &
service_pid=$!
for _ in $(seq 100); do
  [ -s "$work/port" ] && break
  sleep 0.1
done
port=$(cat "$work/port")
[ -n "$port" ] || fail "the service did not start"

# The page posts where the installation says; here, to this run's service.
sed "s#http://127\.0\.0\.1:[0-9]*/lodge#http://127.0.0.1:$port/lodge#" "$work/OUT.HTM" >"$work/SENDTO.HTM"
browser=$(command -v chromium-headless-shell || command -v chromium || true)
[ -n "$browser" ] || fail "no headless Chromium (scripts/setup installs it)"
# The browser stays open on the service's answer; it is closed once the
# service has answered the lodgment.
setsid "$browser" --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir="$work/browser" \
  "file://$work/SENDTO.HTM" >"$work/browser.log" 2>&1 &
browser_pid=$!
wait "$service_pid" || true
service_pid=""
stop_browser
if [ "$(cat "$work/received.status" 2>/dev/null)" != "OK" ]; then
  cat "$work/received.status" "$work/browser.log" >&2 || true
  fail "the service did not acknowledge a lodgment"
fi
cmp "$work/received.VEL" "$work/OUT.VEL"
grep -q "^postcode=2042$" "$work/received.form"
grep -q "^version=[0-9]" "$work/received.form" || fail "the send page carries no version"
echo "end_to_end: lodged and acknowledged"

# Keys the signer refuses: nothing is signed and no send page is written.
make_key "$work/expired.et2" John Smith --valid-from 01/07/1999 --valid-until 30/06/2001
make_key "$work/mary.et2" Mary Jones
refused() {
  local key=$1 expected=$2 status=0
  rm -f "$work/NO.VEL" "$work/NO.HTM" "$work/NO.p7m"
  "$cli" lodge "$answers" --today 01/09/2002 -o "$work/NO.VEL" --sign "$key" \
    --password-file "$work/password" 2>"$work/refused.err" || status=$?
  [ "$status" = 1 ] || fail "$key: exit status $status, not 1 (refused)"
  grep -q "$expected" "$work/refused.err" || { cat "$work/refused.err" >&2; fail "$key: not refused with '$expected'"; }
  [ ! -e "$work/NO.HTM" ] && [ ! -e "$work/NO.p7m" ] || fail "$key: a send page was written"
}
refused "$work/expired.et2" "expired on 30/06/2001"
refused "$work/mary.et2" "was issued to Mary Jones"
echo "end_to_end: an expired key and another taxpayer's key refused before sending"

# Signatures made around the signer: the service must refuse them itself.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout "$work/own.key" \
  -out "$work/own.crt" -days 30 -subj "/GN=John/SN=Smith/dateOfBirth=15\/05\/1960" 2>/dev/null ||
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout "$work/own.key" \
    -out "$work/own.crt" -days 30 -subj "/GN=John/SN=Smith" 2>/dev/null
cat "$work/own.key" "$work/own.crt" >"$work/own.pem"
for key in expired mary; do
  openssl pkcs12 -in "$work/$key.et2" -passin "file:$work/password" -nodes -out "$work/$key.pem" 2>/dev/null
done
service_refuses() {
  local pem=$1 expected=$2
  openssl cms -sign -binary -nodetach -in "$work/OUT.VEL" -signer "$pem" -outform DER -out "$work/forged.der"
  openssl cms -encrypt -binary -aes256 -in "$work/forged.der" -outform DER -out "$work/forged.p7m" \
    "$service_dir/service.crt"
  local said
  said=$(python3 "$src/tests/lodge/service/lodgment_service.py" --check "$service_dir" "$work" "$work/forged.p7m") &&
    fail "$pem: the service accepted it"
  case "$said" in *"$expected"*) ;; *) fail "$pem: refused for another reason: $said" ;; esac
}
service_refuses "$work/own.pem" "signature not verified"
service_refuses "$work/expired.pem" "certificate has expired"
service_refuses "$work/mary.pem" "the certificate names Jones, not Smith"
echo "end_to_end: the service refuses signatures without the authority, expired or of another taxpayer"
