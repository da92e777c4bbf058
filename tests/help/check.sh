#!/usr/bin/env bash
# Reads the built help file back: the pages the program's help topics open and their titles, the
# links of every page, the contents and the index, and the files the help project names (the
# checks themselves are in check.py). Under Wine the help window has no HTML engine and shows
# blank pages, so this is where a wrong or broken page shows.
#   tests/help/check.sh [Quindle.chm]      (default: build/windows/Quindle.chm)
# Ends with "N passed, M failed"; exit code 0 only when everything passed.
set -u -o pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
chm="${1:-$root/build/windows/Quindle.chm}"
header="$root/src/common/help_topics.h"

stop() { echo "  FAIL $1"; echo "0 passed, 1 failed"; exit 1; }

[ -f "$chm" ] || stop "no help file $chm (cmake --build --preset windows --target QuindleHelp)"
command -v extract_chmLib >/dev/null || stop "extract_chmLib is missing (Debian package libchm-bin)"
projects=("$root"/resources/help/*.hhp)
[ ${#projects[@]} -eq 1 ] && [ -f "${projects[0]}" ] || stop "expected one .hhp in resources/help"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# chmlib unpacks the LZX-compressed content, the compiler's data (#SYSTEM, ...) included.
extract_chmLib "$chm" "$tmp/chm" >"$tmp/extract.log" 2>&1 ||
  stop "extract_chmLib cannot read $chm: $(tail -n 1 "$tmp/extract.log")"
# It names each file it unpacks ("--> /name") and goes on past one it cannot unpack.
trouble="$(tail -n +2 "$tmp/extract.log" | grep -v -m 1 '^--> ')"
[ -z "$trouble" ] || stop "extract_chmLib: $trouble"

echo "== $chm"
python3 "$here/check.py" "$tmp/chm" "${projects[0]}" "$header" "$(basename "$chm")"
