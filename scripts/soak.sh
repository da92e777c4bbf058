#!/usr/bin/env bash
# A month of use in a few minutes: Quindle.exe under Wine, driven by the messages a user's clicks
# post (the tray icon's notifications, keys in the tray menu, WM_CLOSE), with the clock faked by
# libfaketime so that the date can change under it.
#   scripts/soak.sh            300 calendar openings (with 3 000 event lines), 300 openings of the
#                              Info/Settings window, 300 tray menus, 100 date checks and icon
#                              refreshes, 30 clock changes across midnight
#   scripts/soak.sh --short    (or SOAK_SHORT=1) 40, 40, 40, 16 and 8 of them, for scripts/test.sh:
#                              under a minute once the build below is there
# The first 20 rounds of each kind (short: 10) warm the program up; over the rest the private
# bytes may grow by at most 64 KB, and the GDI and USER objects the program holds must be where
# they were after the warm-up each time the program is idle again. The program counts its own
# handles (it is built with the preset windows-counted: Wine's GetGuiResources counts nothing).
# Private bytes are what Windows counts as such, the committed private memory of the process's
# address space (e2e_probe private; Wine's GetProcessMemoryInfo gives no figure for another
# process); the private dirty pages Linux counts for the Wine process are shown beside them, for a
# look only: they also hold Wine's own buffers for the windows on the X display, which come and go
# with the windows. Prints the figures after every batch and ends with
# "N passed, M failed". Its Wine prefix is build/wine/soak, its display :97 (or the next free one);
# it ends only the processes it started, by their process ids.
set -u -o pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
cd "$root"

short=${SOAK_SHORT:-0}
[ "${1:-}" = --short ] && short=1
# Rounds of each window in the warm-up and per batch; date checks and nights in the warm-up and
# per batch.
if [ "$short" = 1 ]; then
  warm=10 batches=3 per=10 warm_dates=4 dates=4 clocks=2 # 40 of each window, 16 date checks, 8 nights
else
  warm=20 batches=14 per=20 warm_dates=16 dates=6 clocks=2 # 300, 100 and 30
fi
limit_kb=64

need_packages
log=$(cmake --preset windows-counted 2>&1 && cmake --build --preset windows-counted 2>&1) || {
  echo "$log" | tail -30
  echo "0 passed, 1 failed"
  exit 1
}
exe="$build/windows-counted/Quindle.exe"
probe="$build/windows-counted/e2e_probe.exe"

passed=0 failed=0
ok() { echo "  ok   $1"; passed=$((passed + 1)); }
bad() { echo "  FAIL $1"; failed=$((failed + 1)); }
w() { env LC_ALL=de_DE.UTF-8 wine "$@" </dev/null 2>/dev/null | tr -d '\r'; }

started=()
cleanup() {
  local p
  for p in "${started[@]}"; do kill -9 "$p" 2>/dev/null; done
  wineserver -k >/dev/null 2>&1
  stop_xvfb
}
trap cleanup EXIT

wine_prefix "$build/wine/soak"
start_xvfb 97
wineserver -p >/dev/null 2>&1
w cmd /c exit >/dev/null
# Not a first start: the program idles in the tray from the start.
w reg add 'HKCU\Software\Velmora\Quindle' /f >/dev/null
# The desktop ends with its last window: a notepad keeps it up.
env LC_ALL=de_DE.UTF-8 wine notepad </dev/null >/dev/null 2>&1 &
started+=($!)
disown

# Event files the calendar reads at each opening: 3 000 lines as bench_events makes them.
data="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Velmora/Quindle"
mkdir -p "$data"
python3 "$root/scripts/make-events.py" "$data" 3000 2014-01-01 2015-01-01 0.5

# The clock stands still at the time in this file until the probe writes another; the server and
# its timers run on real time (it runs already, without the faked clock).
stamp="$build/soak-clock"
echo "@2016-05-26 10:00:00" >"$stamp"
wstamp=$(winepath -w "$stamp")
libfaketime=$(dpkg -L libfaketime 2>/dev/null | grep 'libfaketime.so.1$' | head -1)
env LD_PRELOAD="$libfaketime" FAKETIME_TIMESTAMP_FILE="$stamp" FAKETIME_NO_CACHE=1 \
  FAKETIME_DONT_FAKE_MONOTONIC=1 LC_ALL=de_DE.UTF-8 wine "$exe" </dev/null >/dev/null 2>&1 &
pid=$! # wine execs itself into the program: this is its process
started+=("$pid")
disown
for _ in $(seq 100); do w "$probe" find VelmoraQuindleApp "Velmora Quindle" && break; sleep 0.2; done
sleep 1

linux_kb() { awk '/^Private_Dirty:/{s+=$2} END{print s+0}' "/proc/$pid/smaps_rollup" 2>/dev/null; }
figures=() # one line per sample: label rounds private-KB gdi user other
sample() { # label rounds-so-far
  local h p
  sleep 0.5 # the posted messages of the last round handled
  h=$(w "$probe" handles) || h="- - - - -"
  p=$(w "$probe" private | cut -d' ' -f1)
  p=$((${p:-0} / 1024))
  read -r g u o sg su <<<"$h"
  figures+=("$1 $2 $p $g $u $o")
  printf '   %-8s %4s rounds   private %6s KB   GDI %3s   USER %3s   other %3s   (GetGuiResources %s %s; Linux private dirty %s KB)\n' \
    "$1" "$2" "$p" "$g" "$u" "$o" "$sg" "$su" "$(linux_kb)"
}
round_failures=0
run() { # probe command and its arguments
  local out
  if ! out=$(w "$probe" "$@"); then
    round_failures=$((round_failures + 1))
    echo "   $1 stopped: ${out:-no answer}"
  elif [[ "$out" == *"tried again"* ]]; then
    echo "   $1: $out"
  fi
}
day=2016-05-26
clock_day() { date -d "$day + $1 days" +%Y-%m-%d; }
clock_rounds=0
rounds() { # calendar info menu dates clocks
  run soak-calendar "$1"
  run soak-info "$2"
  run soak-menu "$3"
  run soak-date "$4" "$wstamp" "$(clock_day "$clock_rounds")"
  run soak-clock "$5" "$wstamp" "$(clock_day "$clock_rounds")"
  clock_rounds=$((clock_rounds + $5))
  # Back on a day of the calendar's event files, at ten in the morning.
  echo "@$(clock_day "$clock_rounds") 10:00:00" >"$stamp"
  w "$probe" timechange >/dev/null
}

echo "== warm-up: $warm rounds of each window"
sample start 0
rounds "$warm" "$warm" "$warm" "$warm_dates" "$clocks"
sample warm "$warm"
echo "== $batches batches of $per rounds"
for b in $(seq "$batches"); do
  rounds "$per" "$per" "$per" "$dates" "$clocks"
  sample "batch-$b" $((warm + b * per))
done

echo
alive() { [ -r "/proc/$pid/stat" ] && [ "$(sed 's/.*) //' "/proc/$pid/stat" | cut -d' ' -f1)" != Z ]; }
total=$((warm + batches * per))
if alive; then ok "the program ran through all rounds"; else bad "the program ended"; fi
if [ "$round_failures" = 0 ]; then
  ok "every round came through: $total calendars, Info windows and menus, $((warm_dates + batches * dates)) date checks, $(((batches + 1) * clocks)) nights"
else
  bad "$round_failures batches stopped early"
fi
read -r _ _ base_kb base_gdi base_user _ <<<"$(printf '%s\n' "${figures[@]}" | awk '$1=="warm"')"
read -r _ _ last_kb last_gdi last_user _ <<<"${figures[-1]}"
growth=$((last_kb - base_kb))
if [ "$growth" -le "$limit_kb" ]; then
  ok "private bytes after the warm-up grew by $growth KB over $((total - warm)) rounds ($base_kb -> $last_kb KB; at most $limit_kb KB)"
else
  bad "private bytes after the warm-up grew by $growth KB over $((total - warm)) rounds ($base_kb -> $last_kb KB; at most $limit_kb KB)"
fi
off=$(printf '%s\n' "${figures[@]}" | awk -v g="$base_gdi" -v u="$base_user" \
  '$1 ~ /^batch-/ && ($4!=g || $5!=u) {printf "%s%s: %s %s", sep, $1, $4, $5; sep="; "}')
if [ -z "$off" ] && [ "$last_gdi" = "$base_gdi" ]; then
  ok "GDI and USER objects back at $base_gdi and $base_user after every batch"
else
  bad "GDI and USER objects after the warm-up $base_gdi and $base_user, then ${off:-$last_gdi $last_user}"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
