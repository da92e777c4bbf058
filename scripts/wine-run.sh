#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's own prefix (never ~/.wine).
# Used by ctest as the cross-compiling emulator and by the test scripts.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export WINEPREFIX="${WINEPREFIX:-$here/../build/wine/prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=}"
exec env LC_ALL="${QUINDLE_LC_ALL:-de_DE.UTF-8}" wine "$@"
