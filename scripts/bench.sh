#!/usr/bin/env bash
# Start-to-icon time and idle private memory of Quindle.exe against a bare Win32 tray program,
# both under Wine in one run, alternating. Prints medians and ratios (goal: <= 1.3x on both).
set -u -o pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
cd "$root"
runs=${RUNS:-5}
need_packages
cmake --preset native >/dev/null && cmake --build --preset native >/dev/null
cmake --preset windows >/dev/null && cmake --build --preset windows >/dev/null
wine_prefix
start_xvfb 93
trap 'wineserver -k >/dev/null 2>&1; stop_xvfb' EXIT
w() { env LC_ALL=de_DE.UTF-8 wine "$@"; }
wineserver -p >/dev/null 2>&1
w cmd /c exit </dev/null >/dev/null 2>&1
# Not a first start: no window, the tray alone, as at every ordinary start.
w reg add 'HKCU\Software\Velmora\Quindle' /f >/dev/null 2>&1
pix="$build/native/trayprobe"

# Wine's desktop ends with its last window, and its restart would be timed with the next start:
# a notepad window keeps it up for the whole run.
w notepad </dev/null >/dev/null 2>&1 &
sleep 2

one_run() { # exe name -> "ms bytes"
  local exe=$1 name ms mem pid
  name=$(basename "$exe")
  ms=$("$pix" start 1006 750 16 16 20000 env LC_ALL=de_DE.UTF-8 wine "$exe")
  sleep 3 # idle
  # Wine reports no private bytes of its own; the Linux process of the program tells them.
  pid=$(pgrep -f "$name" | head -1)
  mem=$(awk '/^Private_(Clean|Dirty):/{s+=$2} END{print s*1024}' "/proc/$pid/smaps_rollup")
  # Ended the hard way: a session end would take the desktop along. The desktop drops the icon of
  # a program that is gone; the next run starts on an empty slot.
  pkill -9 -f "$name"
  for _ in $(seq 50); do
    pgrep -f "$name" >/dev/null ||
      [ "$("$pix" pixels 1006 750 16 16)" != "dark=0 red=0 blue=0" ] || break
    sleep 0.1
  done
  sleep 0.5
  echo "$ms $mem"
}

one_run "$build/windows/tray_baseline.exe" >/dev/null # warm-up
results=$(mktemp)
for i in $(seq "$runs"); do
  echo "quindle $(one_run "$build/windows/Quindle.exe")" >>"$results"
  echo "baseline $(one_run "$build/windows/tray_baseline.exe")" >>"$results"
done
python3 - "$results" "$(stat -c %s "$build/windows/Quindle.exe")" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1]) if l.strip()]
def vals(kind, col):
    return [float(r[col]) for r in rows if r[0] == kind and r[col] not in ("timeout", "")]
def med(kind, col):
    v = vals(kind, col)
    return statistics.median(v) if v else float("nan")
q_ms, b_ms = med("quindle", 1), med("baseline", 1)
q_mem, b_mem = med("quindle", 2), med("baseline", 2)
q_min, b_min = min(vals("quindle", 1), default=float("nan")), min(vals("baseline", 1), default=float("nan"))
print(f"runs: {sum(1 for r in rows if r[0]=='quindle')} each, alternating")
print(f"start to icon   Quindle {q_ms:7.0f} ms   baseline {b_ms:7.0f} ms   ratio {q_ms/b_ms:5.2f}   (medians)")
print(f"fastest start   Quindle {q_min:7.0f} ms   baseline {b_min:7.0f} ms   ratio {q_min/b_min:5.2f}")
print(f"idle private    Quindle {q_mem/1024:7.0f} KB   baseline {b_mem/1024:7.0f} KB   ratio {q_mem/b_mem:5.2f}")
print(f"Quindle.exe size {int(sys.argv[2])/1024:.0f} KB")
PY
