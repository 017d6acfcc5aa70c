#!/usr/bin/env bash
# A clean return lodged end to end: signed by the real signer through
# qelt-cli, the send page opened in headless Chromium, posted to the test
# lodgment service, which deciphers and verifies it; what the service
# received must be the lodgment file that was written.
#   end_to_end.sh QELT_CLI KORVATH SOURCE_DIR
set -euo pipefail
cli=$1 signer=$2 src=$3
password=0123456789ABCDEF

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
# Settings, the lodgment folder and the browser's profile stay in here.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"

"$signer" --make-key "$work/key.et2" --name "JOHN SMITH" --dob 15/05/1960 --password "$password"
"$cli" lodge "$src/tests/data/lodge/ANSWERS.json" --today 01/09/2002 -o "$work/OUT.VEL" \
  --sign "$work/key.et2" --password "$password"

python3 "$src/tests/lodge/service/lodgment_service.py" "$src/tests/data/lodge/service" "$work" >"$work/port" &
service_pid=$!
for _ in $(seq 100); do
  [ -s "$work/port" ] && break
  sleep 0.1
done
port=$(cat "$work/port")
[ -n "$port" ] || { echo "end_to_end: the service did not start" >&2; exit 1; }

# The page posts where the installation says; here, to this run's service.
sed "s#http://127\.0\.0\.1:[0-9]*/lodge#http://127.0.0.1:$port/lodge#" "$work/OUT.HTM" >"$work/SENDTO.HTM"
browser=$(command -v chromium-headless-shell || command -v chromium || true)
[ -n "$browser" ] || { echo "end_to_end: no headless Chromium (scripts/setup installs it)" >&2; exit 1; }
# The browser stays open on the service's answer; it is closed once the
# service has answered the lodgment.
setsid "$browser" --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir="$work/browser" \
  "file://$work/SENDTO.HTM" >"$work/browser.log" 2>&1 &
browser_pid=$!
wait "$service_pid" || true
service_pid=""
stop_browser
if [ "$(cat "$work/received.status" 2>/dev/null)" != "OK" ]; then
  echo "end_to_end: the service did not acknowledge a lodgment" >&2
  cat "$work/browser.log" >&2
  exit 1
fi
cmp "$work/received.VEL" "$work/OUT.VEL"
grep -q "^postcode=2042$" "$work/received.form"
echo "end_to_end: lodged and acknowledged"
