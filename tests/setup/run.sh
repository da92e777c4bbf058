#!/usr/bin/env bash
# The setup under Wine, in a prefix and on a display of its own: a silent install into a folder
# given with /D=, the program started from there, an upgrade by a newer setup while it runs, a
# silent uninstall while it runs; a copy that does not end when asked; then the pages driven by
# the keyboard (screenshots build/screenshots/setup-*.png) and both answers of the uninstaller's
# question. Ends with "N passed, M failed".
set -u -o pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib.sh"
cd "$root"
probe="$build/windows/e2e_probe.exe"
pix="$build/native/trayprobe"
shots="$build/screenshots"
work="$build/setup-test"
mkdir -p "$shots" "$build/logs"
rm -rf "$work"
mkdir -p "$work"
passed=0 failed=0
started=$(date +%s)

ok() { echo "  ok   $1"; passed=$((passed + 1)); }
bad() { echo "  FAIL $1"; failed=$((failed + 1)); }
check() { if eval "$2"; then ok "$1"; else bad "$1"; fi; }
w() { env LC_ALL=de_DE.UTF-8 wine "$@" | tr -d '\r'; }

echo "== building the release (the zip and the setup)"
if ! bash scripts/release.sh >"$build/logs/setup-release.log" 2>&1; then
  tail -20 "$build/logs/setup-release.log"
  echo "0 passed, 1 failed"
  exit 1
fi
setup=$(sed -n 's/^== \(.*-Setup\.exe\) (.*/\1/p' "$build/logs/setup-release.log")
version=$(basename "$setup" | sed 's/^Quindle-\(.*\)-Setup\.exe$/\1/')
# A newer version of the same files, for the upgrade.
newer="${version%%.*}.$((${version#*.} + 1))"
setup_newer="$work/Quindle-$newer-Setup.exe"
makensis -V2 -DVERSION="$newer" -DSTAGE="$build/dist/stage" -DOUTFILE="$setup_newer" installer/Quindle.nsi \
  >"$build/logs/setup-newer.log" 2>&1 || { tail -20 "$build/logs/setup-newer.log"; exit 1; }
[ -x "$pix" ] || cmake --build --preset native --target trayprobe >"$build/logs/setup-trayprobe.log" 2>&1
echo "   $setup ($version) and $setup_newer ($newer)"

wine_prefix "$build/wine/setup"
start_xvfb 96
trap 'wineserver -k >/dev/null 2>&1; stop_xvfb' EXIT
wineserver -p >/dev/null 2>&1   # keeps one server alive: later starts take 0.15 s, not 1 s
w cmd /c exit >/dev/null 2>&1

user=$(id -un)
profile="$WINEPREFIX/drive_c/users/$user"
data="$profile/AppData/Roaming/Velmora/Quindle"
lnk="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velmora Quindle.lnk"
default_win="C:\\users\\$user\\AppData\\Local\\Programs\\Velmora Quindle"
custom_win='C:\Werkzeuge\Velmora Quindle'
unix_of() { echo "$WINEPREFIX/drive_c/$(sed 's/^C:\\//; s/\\/\//g' <<<"$1")"; }
ukey='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora Quindle'
skey='HKCU\Software\Velmora\Quindle'
run='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

# The values of a registry key as "name=value" lines, read from `reg export` (exact text):
# strings unescaped, DWORDs in decimal; nothing when the key does not exist.
reg_values() {
  local file="$work/export.reg"
  rm -f "$file"
  w reg export "$1" "Z:${file//\//\\}" /y >/dev/null 2>&1 || return 0
  python3 - "$file" <<'PY'
import re, sys
for line in open(sys.argv[1], "rb").read().decode("utf-16").splitlines():
    m = re.match(r'^"((?:[^"\\]|\\.)*)"=(.*)$', line)
    if not m:
        continue
    name, value = re.sub(r"\\(.)", r"\1", m.group(1)), m.group(2)
    if value.startswith('"'):
        value = re.sub(r"\\(.)", r"\1", value[1:-1])
    elif value.startswith("dword:"):
        value = str(int(value[6:], 16))
    print(f"{name}={value}")
PY
}
reg_value() { reg_values "$1" | sed -n "s/^$2=//p"; }

# The uninstall entry against what it should hold for a folder and a version; prints the
# differences.
entry_problems() {
  local dir=$1 ver=$2 vals name want got size
  vals=$(reg_values "$ukey")
  # The folder's size in KB, as the setup computes it (one KB either way for rounding).
  size=$(( $(cat "$(unix_of "$dir")"/* | wc -c) / 1024 ))
  got=$(sed -n 's/^EstimatedSize=//p' <<<"$vals")
  [ -n "$got" ] && [ $((got - size)) -ge -1 ] && [ $((got - size)) -le 1 ] || echo "EstimatedSize=[$got], not $size"
  while IFS='|' read -r name want; do
    got=$(sed -n "s/^$name=//p" <<<"$vals")
    [ "$got" = "$want" ] || echo "$name=[$got], not [$want]"
  done <<EOF
DisplayName|Velmora Quindle
DisplayVersion|$ver
Publisher|Velmora
DisplayIcon|$dir\\Quindle.exe
InstallLocation|$dir
UninstallString|"$dir\\Uninstall.exe"
QuietUninstallString|"$dir\\Uninstall.exe" /S
NoModify|1
NoRepair|1
EOF
}

# The installed files against the staged ones, the shortcut's target, no Pfad.ini.
install_problems() {
  local dir=$1 unix f
  unix=$(unix_of "$dir")
  for f in Quindle.exe Quindle.chm; do
    cmp -s "$unix/$f" "$build/dist/stage/$f" || echo "$f missing or not the built one"
  done
  [ -f "$unix/Uninstall.exe" ] || echo "no Uninstall.exe"
  [ ! -e "$unix/Pfad.ini" ] || echo "a Pfad.ini"
  [ -f "$lnk" ] || echo "no shortcut"
  python3 - "$lnk" "$dir\\Quindle.exe" <<'PY' || echo "the shortcut does not start $dir\\Quindle.exe"
import sys
data, target = open(sys.argv[1], "rb").read().lower(), sys.argv[2].lower()
sys.exit(0 if target.encode("latin-1") in data or target.encode("utf-16-le") in data else 1)
PY
}

# Nothing of the program's installation left (the folder, its shortcut, its uninstall entry).
gone_problems() {
  [ ! -e "$(unix_of "$1")" ] || echo "the folder is still there: $(ls "$(unix_of "$1")" | tr '\n' ' ')"
  [ ! -e "$lnk" ] || echo "the shortcut is still there"
  [ -z "$(reg_values "$ukey")" ] || echo "the uninstall entry is still there"
}

app_window() { w "$probe" find VelmoraQuindleApp 'Velmora Quindle' >/dev/null 2>&1; }
wait_gone() { for _ in $(seq $(($2 * 10))); do [ ! -e "$1" ] && return 0; sleep 0.1; done; return 1; }
wait_file() { for _ in $(seq $(($2 * 10))); do [ -e "$1" ] && return 0; sleep 0.1; done; return 1; }
start_installed() { # Windows folder, tag: the program's exit code lands in $work/TAG.rc
  ( env LC_ALL=de_DE.UTF-8 wine "$1\\Quindle.exe" >/dev/null 2>&1; echo $? >"$work/$2.rc" ) &
}
# The rect "x,y,w,h" of a visible window of that class whose title starts with the text given.
rect_of() { w "$probe" windows | awk -F'\t' -v c="$1" -v t="$2" '$1==c && index($2, t)==1 {print $3; exit}'; }
shot() { # rect, file: the screen's part under the rect
  local x y wd ht
  IFS=, read -r x y wd ht <<<"$1"
  import -window root -crop "${wd}x${ht}+${x}+${y}" "$2"
}
# A message box: a dialog of that title smaller than the wizard's 503 x 386 window.
box_rect() {
  w "$probe" windows |
    awk -F'\t' -v t="$1" '$1=="#32770" && index($2, t)==1 {split($3, r, ","); if (r[3] < 450) {print $3; exit}}'
}
wait_window() { for _ in $(seq $(($2 * 4))); do [ -n "$(rect_of '#32770' "$1")" ] && return 0; sleep 0.1; done; return 1; }
wait_box() { for _ in $(seq $(($2 * 4))); do [ -n "$(box_rect "$1")" ] && return 0; sleep 0.1; done; return 1; }
run_silently() { env LC_ALL=de_DE.UTF-8 wine "$@" >/dev/null 2>&1; }

echo "== silent install into a folder of one's choice (/S /D=)"
cp "$setup" "$WINEPREFIX/drive_c/setup.exe"
cp "$setup_newer" "$WINEPREFIX/drive_c/setup-newer.exe"
# Through cmd: /D= takes the rest of the line, spaces and all, without quotes.
run_silently cmd /c "C:\\setup.exe /S /D=$custom_win"
rc=$?
check "the silent setup ends with exit code 0 ($rc)" "[ $rc = 0 ]"
problems=$(install_problems "$custom_win")
check "Quindle.exe and Quindle.chm (the built ones), Uninstall.exe and the Start menu shortcut are there${problems:+: $problems}" \
  "[ -z \"\$problems\" ]"
check "nothing went to the default folder" "[ ! -e \"$(unix_of "$default_win")\" ]"
check "the holidays of ten years are in the data folder" "cmp -s '$data/Feiertage.ini' '$build/dist/stage/Daten/Feiertage.ini'"
problems=$(entry_problems "$custom_win" "$version")
check "the uninstall entry holds every value${problems:+: $problems}" "[ -z \"\$problems\" ]"

echo "== the installed program, then an upgrade while it runs"
w reg add "$skey" /v EdtCheckDate /t REG_DWORD /d 7 /f >/dev/null
mkdir -p "$data"
printf '[Termine]\r\n24.12.2026=Bescherung\r\n' >"$data/Termine.ini"
cp "$data/Termine.ini" "$work/Termine.ini"
# The user's own holidays: a state's line switched on.
sed -i 's/^;\(06\.01\.[0-9]*=Heilige Drei Könige\)/\1/' "$data/Feiertage.ini"
cp "$data/Feiertage.ini" "$work/Feiertage.ini"
start_installed "$custom_win" before-upgrade
check "started from its folder, it shows its icon" "wait_icon"
check "and has its window (VelmoraQuindleApp, \"Velmora Quindle\")" "app_window"
w reg delete "$skey" /v CalWindowState /f >/dev/null 2>&1
run_silently 'C:\setup-newer.exe' /S
rc=$?
check "the newer setup ends with exit code 0 ($rc)" "[ $rc = 0 ]"
check "the running copy was asked to end and ended with exit code 0" \
  "wait_file '$work/before-upgrade.rc' 10 && [ \"\$(cat '$work/before-upgrade.rc')\" = 0 ]"
check "on its way out it saved its settings (CalWindowState written again)" \
  "[ -n \"\$(reg_value '$skey' CalWindowState)\" ]"
problems=$( (install_problems "$custom_win"; entry_problems "$custom_win" "$newer") )
check "the upgrade stays in the folder of the install and says $newer${problems:+: $problems}" "[ -z \"\$problems\" ]"
check "the settings are kept (EdtCheckDate still 7)" "[ \"\$(reg_value '$skey' EdtCheckDate)\" = 7 ]"
check "the event files are kept, the edited holidays too" \
  "cmp -s '$data/Termine.ini' '$work/Termine.ini' && cmp -s '$data/Feiertage.ini' '$work/Feiertage.ini' && ! cmp -s '$data/Feiertage.ini' '$build/dist/stage/Daten/Feiertage.ini'"
check "the program runs again: window and icon" "sleep 1; app_window && wait_icon"

echo "== silent uninstall while it runs (autostart value quoted)"
w reg delete "$skey" /v CalWindowState /f >/dev/null 2>&1
w reg add "$run" /v 'Velmora Quindle' /d "\"$custom_win\\Quindle.exe\"" /f >/dev/null
w reg add "$run" /v 'Other Tool' /d 'C:\other.exe' /f >/dev/null
autostart=$(reg_value "$run" 'Velmora Quindle')
quiet=$(reg_value "$ukey" QuietUninstallString)
uninstaller=$(sed -n 's/^"\([^"]*\)" .*/\1/p' <<<"$quiet")
args=$(sed -n 's/^"[^"]*" \(.*\)/\1/p' <<<"$quiet")
# The uninstaller runs a copy of itself from the temp folder and returns at once: wait for the folder.
run_silently "$uninstaller" $args
check "QuietUninstallString ($quiet) removes the folder" "wait_gone '$(unix_of "$custom_win")' 15"
check "the program ended through its own close path (settings saved, window and icon gone)" \
  "[ -n \"\$(reg_value '$skey' CalWindowState)\" ] && ! app_window && ! tray_icon_shown"
problems=$(gone_problems "$custom_win")
check "shortcut and uninstall entry are gone${problems:+: $problems}" "[ -z \"\$problems\" ]"
check "the autostart value that starts this copy ($autostart) is gone, the other one stays" \
  "[ -z \"\$(reg_value '$run' 'Velmora Quindle')\" ] && [ \"\$(reg_value '$run' 'Other Tool')\" = 'C:\\other.exe' ]"
check "settings and event file are kept" \
  "[ \"\$(reg_value '$skey' EdtCheckDate)\" = 7 ] && cmp -s '$data/Termine.ini' '$work/Termine.ini'"

echo "== a copy that does not end when asked"
( w "$probe" hold VelmoraQuindleApp 'Velmora Quindle' 60000 >/dev/null 2>&1; echo $? >"$work/hold.rc" ) &
sleep 1
t0=$(date +%s)
run_silently 'C:\setup.exe' /S
rc=$?
check "the silent setup gives up with exit code 2 after about 5 s ($rc, $(($(date +%s) - t0)) s)" "[ $rc = 2 ]"
check "and installs nothing" "[ ! -e \"$(unix_of "$default_win")\" ] && [ -z \"\$(reg_values '$ukey')\" ]"
check "the copy is left running" "app_window && [ ! -f '$work/hold.rc' ]"
# The same without /S: the German box with Wiederholen/Abbrechen; Escape gives up.
( env LC_ALL=de_DE.UTF-8 wine 'C:\setup.exe' >/dev/null 2>&1; echo $? >"$work/stuck.rc" ) &
wait_window 'Installation von Velmora Quindle' 15
sleep 0.5
xdotool key Return
sleep 0.7
xdotool key Return
check "the setup without /S asks to end it through its menu, with Wiederholen/Abbrechen" \
  "wait_box 'Installation von Velmora Quindle' 15"
sleep 0.5
shot "$(rect_of '#32770' 'Installation von Velmora Quindle')" "$shots/setup-still-running.png"
xdotool key Escape
sleep 1
shot "$(rect_of '#32770' 'Installation von Velmora Quindle')" "$shots/setup-stopped.png"
w "$probe" close "$(w "$probe" windows | awk -F'\t' '$1=="#32770"{print $2; exit}')" >/dev/null 2>&1
check "\"Abbrechen\" stops it (exit code 2) without installing" \
  "wait_file '$work/stuck.rc' 10 && [ \"\$(cat '$work/stuck.rc')\" = 2 ] && [ ! -e \"$(unix_of "$default_win")\" ]"
check "the copy is still left running" "app_window"
w "$probe" close-class VelmoraQuindleApp 'Velmora Quindle' >/dev/null
check "and ends when closed by the test" "wait_file '$work/hold.rc' 10"

echo "== the pages, into the default folder"
( env LC_ALL=de_DE.UTF-8 wine 'C:\setup.exe' >/dev/null 2>&1; echo $? >"$work/pages.rc" ) &
check "the setup's window opens" "wait_window 'Installation von Velmora Quindle' 15"
sleep 0.7
wizard=$(rect_of '#32770' 'Installation von Velmora Quindle')
shot "$wizard" "$shots/setup-welcome.png"
xdotool key Return
sleep 0.7
shot "$wizard" "$shots/setup-folder.png"
xdotool key Return
wait_file "$(unix_of "$default_win")/Uninstall.exe" 15
sleep 1.5
shot "$wizard" "$shots/setup-finish.png"
problems=$( (install_problems "$default_win"; entry_problems "$default_win" "$version") )
check "it installs into %LOCALAPPDATA%\\Programs\\Velmora Quindle${problems:+: $problems}" "[ -z \"\$problems\" ]"
# "Velmora Quindle jetzt starten" is ticked: Fertigstellen starts the program.
xdotool key Return
check "Fertigstellen (with the start box ticked) starts the program" "wait_icon && app_window"
check "and the setup ends with exit code 0" "wait_file '$work/pages.rc' 5 && [ \"\$(cat '$work/pages.rc')\" = 0 ]"

echo "== uninstall with its pages; the question's default keeps the data"
w reg delete "$skey" /v CalWindowState /f >/dev/null 2>&1
# As older versions wrote it: without quotes; and in other letters' case.
w reg add "$run" /v 'Velmora Quindle' /d "$(tr 'a-z' 'A-Z' <<<"$default_win")\\quindle.EXE" /f >/dev/null
autostart=$(reg_value "$run" 'Velmora Quindle')
( run_silently "$default_win\\Uninstall.exe" ) &
wait_window 'Deinstallation von Velmora Quindle' 15
sleep 0.7
xdotool key Return
check "the uninstaller asks whether to delete settings and event files" \
  "wait_box 'Deinstallation von Velmora Quindle' 15"
sleep 0.5
shot "$(w "$probe" windows | awk -F'\t' '$1=="#32770" {split($3, r, ","); if (r[3] > 450) {print $3; exit}}')" \
  "$shots/setup-uninstall-question.png"
xdotool key Return
sleep 1
xdotool key Return
check "Return (the default, Nein) keeps settings and event file" \
  "wait_gone '$(unix_of "$default_win")' 10 && [ \"\$(reg_value '$skey' EdtCheckDate)\" = 7 ] && cmp -s '$data/Termine.ini' '$work/Termine.ini'"
check "the program ended through its own close path first" \
  "[ -n \"\$(reg_value '$skey' CalWindowState)\" ] && ! app_window"
problems=$(gone_problems "$default_win")
check "files, shortcut and uninstall entry are gone${problems:+: $problems}" "[ -z \"\$problems\" ]"
check "the unquoted autostart value that starts this copy ($autostart) is gone" "[ -z \"\$(reg_value '$run' 'Velmora Quindle')\" ]"

echo "== uninstall answered with Ja"
run_silently 'C:\setup.exe' /S
for f in Feiertage Geburtstage; do printf '[%s]\r\n' "$f" >"$data/$f.ini"; done
other="$(dirname "$data")/Andere"
mkdir -p "$other"
echo x >"$other/Notiz.txt"
w reg add "$run" /v 'Velmora Quindle' /d '"D:\Quindle\Quindle.exe"' /f >/dev/null
( run_silently "$default_win\\Uninstall.exe" ) &
wait_window 'Deinstallation von Velmora Quindle' 15
sleep 0.7
xdotool key Return
wait_box 'Deinstallation von Velmora Quindle' 15
# "j" is the Ja button's letter and presses it: the box goes. A key sent before the box has the
# keyboard is lost (the box then stays up): it is sent again.
sleep 0.7
for _ in 1 2 3; do
  xdotool key j
  for _ in $(seq 20); do [ -z "$(box_rect 'Deinstallation von Velmora Quindle')" ] && break 2; sleep 0.1; done
  echo "       (the box is still up after \"j\": sent again)"
done
sleep 1
xdotool key Return
wait_gone "$(unix_of "$default_win")" 10
check "Ja deletes the settings and the three event files with their folder" \
  "[ -z \"\$(reg_values '$skey')\" ] && [ ! -e '$data' ]"
check "and keeps %APPDATA%\\Velmora while another folder is in it" "[ -f '$other/Notiz.txt' ]"
check "an autostart value that starts another copy stays" \
  "[ \"\$(reg_value '$run' 'Velmora Quindle')\" = '\"D:\\Quindle\\Quindle.exe\"' ]"

echo "   ($(($(date +%s) - started)) s)"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
