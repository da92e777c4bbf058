#!/usr/bin/env bash
# Quindle.exe under Wine, in one run, each comparison alternating its sides; prints medians and
# ratios, each with its goal:
#  1. start to icon and idle private memory against a bare Win32 tray program (goal: <= 1.3x on both);
#  2. from the double click on the tray icon to the calendar's first complete paint, with 10 000 and
#     100 000 event lines in the three event files against none (goals: <= 1.1x and <= 1.5x), seen
#     from outside in the screen's pixels (the selected day's teal);
#  3. full repaints of the calendar's 10 x 5 months, every day marked, against the system's month
#     calendar on the same client area (paint_bench.exe, in a 1920 x 1080 Wine desktop of its own;
#     goal: <= 1.0x);
#  4. the Info/Settings window's first opening: from the menu command to the page painted;
#  5. natively, reading 100 000 event lines against 10 000 (bench_events, medians of 5 runs in one
#     process; goal: <= 11x, where linear would be 10x).
# RUNS (default 5) runs of 1, CAL_RUNS (default 2 x RUNS) openings of each kind for 2, REPAINTS
# (default 30) repaints of each window for 3.
# The script has a Wine prefix (build/wine/bench) and an X display of its own, so that it can run
# beside the tests, and it ends only the processes it started, by their process ids.
set -u -o pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
cd "$root"
runs=${RUNS:-5}
cal_runs=${CAL_RUNS:-$((2 * runs))}
repaints=${REPAINTS:-30}
need_packages
build_targets() { # preset targets...
  local log
  log=$(cmake --preset "$1" 2>&1 && cmake --build --preset "$1" --target "${@:2}" 2>&1) || {
    echo "$log" | tail -30
    echo "build of ${*:2} failed" >&2
    exit 1
  }
}
build_targets native trayprobe bench_events
build_targets windows Quindle e2e_probe tray_baseline paint_bench
wine_prefix "$build/wine/bench"
# Wide enough for the paint benchmark's 1920 x 1080 desktop; the default desktop (1024 x 768, with
# the tray) sits in its top-left corner, where the pixel probes look.
start_xvfb 93 1920x1200x24

pix="$build/native/trayprobe"
probe="$build/windows/e2e_probe.exe"
w() { env LC_ALL=de_DE.UTF-8 wine "$@"; }

# --- processes: each one this script starts is remembered by its process id -------------------
started=()
# The process and all its descendants, from the parent ids of the running processes.
descendants() {
  local -A kids=()
  local pid ppid
  while read -r pid ppid; do kids[$ppid]+="$pid "; done < <(ps -e -o pid=,ppid=)
  local queue=("$1") i=0
  while [ $i -lt ${#queue[@]} ]; do
    for pid in ${kids[${queue[$i]}]:-}; do queue+=("$pid"); done
    i=$((i + 1))
  done
  echo "${queue[@]}"
}
# Alive and not a zombie: an orphaned program is reaped by whoever adopts it, maybe late.
alive() { [ -r "/proc/$1/stat" ] && [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" != Z ]; }
# The Windows program among a started process and its descendants: the one whose command line
# names the exe (wine's launcher execs into it, so usually it is the started process itself).
wine_pid() { # root-pid exe-name
  local p
  for _ in $(seq 50); do
    for p in $(descendants "$1"); do
      alive "$p" && tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null | grep -qiF -- "$2" && { echo "$p"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
end_started() { # ends every process started here that still runs, with its descendants
  local root p
  for root in "${started[@]}"; do
    alive "$root" || continue # gone already: its number may be another process's by now
    for p in $(descendants "$root"); do kill -9 "$p" 2>/dev/null; done
  done
  started=()
}
cleanup() {
  end_started
  wineserver -k >/dev/null 2>&1 # the server of our own prefix: explorer and the services
  stop_xvfb
}
trap cleanup EXIT

wineserver -p >/dev/null 2>&1
w cmd /c exit </dev/null >/dev/null 2>&1
# Not a first start: no window, the tray alone, as at every ordinary start.
w reg add 'HKCU\Software\Velmora\Quindle' /f >/dev/null 2>&1

# Wine's desktop ends with its last window, and its restart would be timed with the next start:
# a notepad window keeps it up for the whole run.
w notepad </dev/null >/dev/null 2>&1 &
started+=($!)
disown
sleep 2

icon_gone() { [ "$("$pix" pixels 1006 750 16 16)" = "dark=0 red=0 blue=0" ]; }

# --- 1. start to icon, idle memory -----------------------------------------------------------
one_run() { # kind exe: appends "kind ms bytes" to $results
  local kind=$1 exe=$2 name out ms root pid mem p
  name=$(basename "$exe")
  out=$("$pix" start 1006 750 16 16 20000 env LC_ALL=de_DE.UTF-8 wine "$exe")
  read -r ms root <<<"$out"
  started+=("$root")
  sleep 3 # idle
  # Wine reports no private bytes of its own; the Linux process of the program tells them.
  pid=$(wine_pid "$root" "$name") || pid=$root
  mem=$(awk '/^Private_(Clean|Dirty):/{s+=$2} END{print s*1024}' "/proc/$pid/smaps_rollup" 2>/dev/null)
  # Ended the hard way: a session end would take the desktop along. The desktop drops the icon of
  # a program that is gone; the next run starts on an empty slot.
  for p in $(descendants "$root"); do kill -9 "$p" 2>/dev/null; done
  for _ in $(seq 50); do
    alive "$pid" || ! icon_gone || break
    sleep 0.1
  done
  unset 'started[-1]'
  sleep 0.5
  echo "$kind $ms ${mem:-}" >>"$results"
}

echo "== start to icon and idle memory: $runs runs each"
results=$(mktemp)
one_run warm-up "$build/windows/tray_baseline.exe"
for i in $(seq "$runs"); do
  one_run quindle "$build/windows/Quindle.exe"
  one_run baseline "$build/windows/tray_baseline.exe"
done

# --- 2. double click to the calendar's first paint ---------------------------------------------
echo "== double click to the calendar's first paint: $cal_runs openings each"
data="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Velmora/Quindle"
mkdir -p "$data"
# 10 000 and 100 000 lines as bench_events makes them: holidays and appointments one a day from
# 1950 and from 2000, every tenth line a birthday somewhere in seventy years; ANSI text with CR LF,
# as Notepad saves it.
events_of() { echo "$build/bench-events$([ "$1" = 100000 ] && echo -100k)"; }
for lines in 10000 100000; do
  mkdir -p "$(events_of $lines)"
  python3 "$root/scripts/make-events.py" "$(events_of $lines)" $lines 1950-01-01 2000-01-01 1
done
events=$(events_of 10000)
use_events() { # 0|10000|100000 lines
  rm -f "$data"/Feiertage.ini "$data"/Geburtstage.ini "$data"/Termine.ini
  [ "$1" != 0 ] && cp "$(events_of "$1")"/*.ini "$data"/
  # Written out before the click, so that the kernel's writeback of megabytes of new files does not
  # run while the opening is timed.
  sync "$data"
  return 0
}
# The largest calendar the 1024 x 768 desktop holds: 5 x 3 months (outer size; the registry's
# values are what the window had when it was last closed).
w reg add 'HKCU\Software\Velmora\Quindle' /v CalWidth /t REG_DWORD /d 920 /f >/dev/null 2>&1
w reg add 'HKCU\Software\Velmora\Quindle' /v CalHeight /t REG_DWORD /d 600 /f >/dev/null 2>&1
# On a fixed day (a Wednesday), so that the layout and the marks on display are the same every run.
faketime '2016-06-15 10:00:00' env LC_ALL=de_DE.UTF-8 wine "$build/windows/Quindle.exe" </dev/null >/dev/null 2>&1 &
started+=($!)
disown
for _ in $(seq 100); do icon_gone || break; sleep 0.1; done
away() { xdotool mousemove 40 700; } # off the icon and off the calendar: no hint shows over it
# Closed as by its close box: a second double click on the icon ends the calendar's modal state,
# but the window lingers, hidden, until the program's thread gets a posted message.
close_calendar() {
  w "$probe" close Kalender >/dev/null 2>&1
  w "$probe" wait-gone Kalender 5000 >/dev/null 2>&1
  sleep 0.5
}
wrect() { w "$probe" windows | tr -d '\r' | awk -F'\t' -v t="$1" '$2==t{print $3; exit}'; }

# A first opening, not timed: it shows where the selected day is, and the window is looked at.
use_events 10000
xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
w "$probe" wait-window Kalender 15000 >/dev/null 2>&1
away
sleep 1.5
mkdir -p "$build/screenshots"
import -window root -crop 1024x768+0+0 "$build/screenshots/bench-calendar.png"
crect=$(wrect Kalender)
IFS=, read -r cx cy cw ch <<<"${crect:-0,0,0,0}"
read -r teal tx ty tw th <<<"$("$pix" teal "$cx" "$cy" "$cw" "$ch")"
close_calendar
cal_results=$(mktemp)
if [ "${teal:-0}" -lt 50 ] || [ "$tw" -gt 40 ] || [ "$th" -gt 40 ]; then
  echo "   the calendar's selected day was not found (window ${crect:-none}, teal ${teal:-0} in ${tw:-0}x${th:-0})"
else
  echo "   window $crect, selected day at $tx,$ty ${tw}x$th ($teal teal pixels); screenshot build/screenshots/bench-calendar.png"
  for i in $(seq "$cal_runs"); do
    # Alternating, and each kind first in turn.
    case $((i % 3)) in
    1) order="0 10000 100000" ;;
    2) order="10000 100000 0" ;;
    0) order="100000 0 10000" ;;
    esac
    for kind in $order; do
      use_events "$kind"
      # Nothing teal there before the click.
      for _ in $(seq 20); do [ "$("$pix" teal "$tx" "$ty" "$tw" "$th" | cut -d' ' -f1)" = 0 ] && break; sleep 0.1; done
      ms=$("$pix" dblclick 1014 758 "$tx" "$ty" "$tw" "$th" "$teal" 15000)
      echo "$kind $ms" >>"$cal_results"
      away
      w "$probe" wait-window Kalender 5000 >/dev/null 2>&1
      sleep 0.3
      close_calendar
      # The next opening must find the calendar gone, not end it.
      w "$probe" wait-gone Kalender 5000 >/dev/null 2>&1 || echo "   the calendar did not close"
    done
  done
fi
use_events 0

# --- 3. full repaints against SysMonthCal32 ------------------------------------------------------
echo "== full repaints of 10 x 5 months against SysMonthCal32: $repaints each"
paint_out="$build/bench-paint.txt"
rm -f "$paint_out"
rm -f "$build"/screenshots/paint-bench-*.ppm
# Wine's explorer hands the program to a desktop process of its own and returns; the program
# writes its figures to the file when it is done.
env LC_ALL=de_DE.UTF-8 QUINDLE_SHOTS="$(winepath -w "$build/screenshots")" \
  QUINDLE_EVENTS="$(winepath -w "$events")" wine explorer /desktop=PaintBench,1920x1080 \
  "$(winepath -w "$build/windows/paint_bench.exe")" "$repaints" "$(winepath -w "$paint_out")" </dev/null >/dev/null 2>&1 &
started+=($!)
disown
for _ in $(seq 1500); do [ -s "$paint_out" ] && break; sleep 0.2; done
sleep 0.5
for f in "$build"/screenshots/paint-bench-*.ppm; do
  [ -f "$f" ] && convert "$f" "${f%.ppm}.png" && rm -f "$f"
done

end_started

# --- 4. the Info/Settings window's first opening ---------------------------------------------------
# Its controls' windows are made when it is first shown: from the click on the menu item to the
# Info page's product name painted, at a fresh start each time.
echo "== the Info/Settings window's first opening: $runs starts"
info_results=$(mktemp)
for i in $(seq "$runs"); do
  out=$("$pix" start 1006 750 16 16 20000 env LC_ALL=de_DE.UTF-8 wine "$build/windows/Quindle.exe")
  read -r _ root <<<"$out"
  started+=("$root")
  sleep 1
  xdotool mousemove 1014 758 click 3
  sleep 0.7
  # The menu's first item, "&Info/Einstellungen".
  IFS=, read -r mx my _ _ <<<"$(w "$probe" windows | tr -d '\r' | awk -F'\t' '$1=="#32768"{print $3; exit}')"
  "$pix" click $((${mx:-0} + 40)) $((${my:-0} + 10)) 420 230 200 50 40 10000 >>"$info_results"
  sleep 0.5
  [ "$i" = 1 ] && import -window root -crop 1024x768+0+0 "$build/screenshots/bench-info.png"
  end_started
  for _ in $(seq 50); do icon_gone && break; sleep 0.1; done
done

# --- 5. reading 100 000 event lines against 10 000, natively ---------------------------------------
echo "== bench_events (native): 5 runs of each size in one process"
native_out=$(mktemp)
"$build/native/bench_events" --benchmark_filter='BM_OpenCalendar/' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null >"$native_out"

echo
python3 - "$results" "$(stat -c %s "$build/windows/Quindle.exe")" "$cal_results" "$info_results" "$paint_out" \
  "$native_out" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1]) if l.strip()]
def vals(kind, col):
    return [float(r[col]) for r in rows if r[0] == kind and len(r) > col and r[col] not in ("timeout", "")]
def med(kind, col):
    v = vals(kind, col)
    return statistics.median(v) if v else float("nan")
q_ms, b_ms = med("quindle", 1), med("baseline", 1)
q_mem, b_mem = med("quindle", 2), med("baseline", 2)
q_min, b_min = min(vals("quindle", 1), default=float("nan")), min(vals("baseline", 1), default=float("nan"))
def goal(ratio, most):
    return f"goal <= {most:g}x: " + ("met" if ratio <= most else "NOT MET")
print(f"runs: {sum(1 for r in rows if r[0]=='quindle')} each, alternating")
print(f"start to icon   Quindle {q_ms:7.0f} ms   baseline {b_ms:7.0f} ms   ratio {q_ms/b_ms:5.2f}   (medians; {goal(q_ms/b_ms, 1.3)})")
print(f"fastest start   Quindle {q_min:7.0f} ms   baseline {b_min:7.0f} ms   ratio {q_min/b_min:5.2f}")
print(f"idle private    Quindle {q_mem/1024:7.0f} KB   baseline {b_mem/1024:7.0f} KB   ratio {q_mem/b_mem:5.2f}   ({goal(q_mem/b_mem, 1.3)})")
size = int(sys.argv[2])
print(f"Quindle.exe size {size} bytes ({size/1024:.0f} KB; goal <= 524 288 bytes: {'met' if size <= 524288 else 'NOT MET'})")
cal = [l.split() for l in open(sys.argv[3]) if l.strip()]
def calv(kind):
    return [float(r[1]) for r in cal if r[0] == kind and r[1] != "timeout"]
n, y, h = calv("0"), calv("10000"), calv("100000")
timeouts = sum(1 for r in cal if r[1] == "timeout")
if n and y and h:
    mn, my, mh = statistics.median(n), statistics.median(y), statistics.median(h)
    print(f"double click to the calendar's first paint, 5 x 3 months ({len(n)}, {len(y)} and {len(h)} openings, "
          "alternating" + (f", {timeouts} timed out" if timeouts else "") + "; medians)")
    print(f"   no event files  {mn:7.1f} ms   (min {min(n):5.1f}, max {max(n):6.1f})")
    print(f"   10 000 lines    {my:7.1f} ms   (min {min(y):5.1f}, max {max(y):6.1f})   ratio {my/mn:5.2f}   ({goal(my/mn, 1.1)})")
    print(f"   100 000 lines   {mh:7.1f} ms   (min {min(h):5.1f}, max {max(h):6.1f})   ratio {mh/mn:5.2f}   ({goal(mh/mn, 1.5)})")
else:
    print(f"double click to the calendar's first paint: no result ({timeouts} timed out)")
info = [float(l) for l in open(sys.argv[4]) if l.strip() and l.strip() != "timeout"]
if info:
    print(f"Info/Settings window, first opening: {statistics.median(info):.0f} ms from the menu click to the "
          f"page painted (median of {len(info)}; min {min(info):.0f}, max {max(info):.0f}; no goal)")
else:
    print("Info/Settings window, first opening: no result")
import re
try:
    paint = open(sys.argv[5], encoding="utf-8", errors="replace").read()
except OSError:
    paint = ""
m = re.search(r"ours, every day marked\s+median\s+([\d.]+) ms.*?ratio to SysMonthCal32\s+([\d.]+)", paint)
s = re.search(r"SysMonthCal32\s+median\s+([\d.]+) ms", paint)
if m and s:
    ratio = float(m.group(2))
    print(f"repaint of 10 x 5 months, every day marked: {float(m.group(1)):.2f} ms against SysMonthCal32's "
          f"{float(s.group(1)):.2f} ms   ratio {ratio:5.2f}   ({goal(ratio, 1.0)}; details below)")
else:
    print("repaint of 10 x 5 months: no result")
native = {}
for line in open(sys.argv[6]):
    f = line.strip().split(",")
    if len(f) > 3 and f[0].startswith('"BM_OpenCalendar/') and f[0].endswith('_median"'):
        native[int(f[0].split("/")[1].split("_")[0])] = float(f[2])  # real time, in the unit ms
if 10000 in native and 100000 in native:
    r = native[100000] / native[10000]
    print(f"natively, reading and opening (medians of 5): 1 000 lines {native.get(1000, float('nan')):.3f} ms, "
          f"10 000 {native[10000]:.3f} ms, 100 000 {native[100000]:.2f} ms   100 000 / 10 000 = {r:5.1f}x   ({goal(r, 11)})")
else:
    print("natively, reading and opening: no result")
PY
echo "full repaints, 10 x 5 months against SysMonthCal32 (paint_bench.exe):"
if [ -s "$paint_out" ]; then sed 's/^/   /' "$paint_out" | tr -d '\r'; else echo "   no result"; fi
