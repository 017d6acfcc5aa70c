#!/usr/bin/env bash
# Every program of the build answers --version with the build's version and
# --help with its usage, and ends, without a display: nothing of the window
# toolkit may start for them.
#   packaging/check-versions.sh VERSION PROGRAM...
set -euo pipefail
version=$1
shift
fail() { echo "versions: $*" >&2; exit 1; }
for program in "$@"; do
  name=$(basename "$program")
  for option in --version --help; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $option 2>&1) ||
      fail "$name $option failed: $out"
    case $option in
      --version) [[ $out == "$name $version"* ]] || fail "$name --version says '$out', the build's version is $version" ;;
      --help) [[ $out == "usage: $name "* ]] || fail "$name --help says '$out'" ;;
    esac
  done
done
echo "versions: ok"
