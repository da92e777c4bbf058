#!/usr/bin/env bash
# Builds Quindle.exe and starts it under Wine in a virtual desktop: on the current DISPLAY, or,
# without one, under Xvfb, leaving a screenshot in build/screenshots/run.png.
set -u -o pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
cd "$root"
need_packages
cmake --preset windows >/dev/null && cmake --build --preset windows >/dev/null
# Keep the user's settings between runs: the prefix is made once and reused.
export WINEPREFIX="$build/wine/run"
if [ ! -d "$WINEPREFIX" ]; then
  wine_prefix >/dev/null
  export WINEPREFIX="$build/wine/run"
  cp -a "$build/wine/template" "$WINEPREFIX"
fi
if [ -n "${DISPLAY:-}" ]; then
  echo "Starting Quindle.exe on $DISPLAY (end it with its tray menu, \"&Schließen\")"
  exec env LC_ALL=de_DE.UTF-8 wine "$build/windows/Quindle.exe"
fi
start_xvfb 94
trap 'wineserver -k >/dev/null 2>&1; stop_xvfb' EXIT
env LC_ALL=de_DE.UTF-8 wine "$build/windows/Quindle.exe" >/dev/null 2>&1 &
sleep 6
mkdir -p "$build/screenshots"
import -window root "$build/screenshots/run.png"
echo "No DISPLAY: ran under Xvfb; screenshot saved to $build/screenshots/run.png"
env LC_ALL=de_DE.UTF-8 wineboot -e -s >/dev/null 2>&1
