#!/bin/sh
# The accessibility tree test in a session bus of its own and a virtual X
# server, with a home and a temporary folder of its own (the program lets
# one copy run per user). The Debian Python, which has the binding.
set -e
program="$1"
here="$(dirname "$0")"
HOME="$(mktemp -d)"
TMPDIR="$(mktemp -d)"
export HOME TMPDIR
unset QT_QPA_PLATFORM
trap 'rm -rf "$HOME" "$TMPDIR"' EXIT
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 "$here/accessibility_tree.py" "$program"
