#!/usr/bin/env bash
# End-to-end tests: Quindle.exe in a Wine virtual desktop under Xvfb, driven as a user would.
# Screenshots go to build/screenshots/. Ends with "N passed, M failed".
set -u -o pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib.sh"
exe="$build/windows/Quindle.exe"
probe="$build/windows/e2e_probe.exe"
pix="$build/native/trayprobe"
shots="$build/screenshots"
mkdir -p "$shots"
passed=0 failed=0

ok() { echo "  ok   $1"; passed=$((passed + 1)); }
bad() { echo "  FAIL $1"; failed=$((failed + 1)); }
check() { if eval "$2"; then ok "$1"; else bad "$1"; fi; }
w() { env LC_ALL=de_DE.UTF-8 wine "$@" | tr -d '\r'; }

# The first tray icon of the 1024x768 desktop, and the slot a second icon would take.
slot1=(1006 750 16 16)
slot2=(970 750 36 16)
pixels() { "$pix" pixels "$@"; }
count() { pixels "${@:2}" | tr ' ' '\n' | sed -n "s/^$1=//p"; }

# Starts Quindle.exe on a date (faketime) in the background; its exit code lands in $1.rc. The icon
# of a copy that ended a moment ago may still stand in the first slot for a while: a new copy
# (but the second one, started beside the first on purpose) starts once it is gone, so that "icon
# appears" and the clicks mean the new copy's icon.
start_quindle() {
  local tag=$1 date=$2
  if [ "$tag" != second ]; then
    for _ in $(seq 50); do tray_slot_free && break; sleep 0.1; done
  fi
  ( faketime "$date 10:00:00" env LC_ALL=de_DE.UTF-8 wine "$exe" >/dev/null 2>&1; echo $? >"$build/e2e-$tag.rc" ) &
}
wait_file() { for _ in $(seq $(($2 * 10))); do [ -f "$1" ] && return 0; sleep 0.1; done; return 1; }
end_session() { w wineboot -e -s >/dev/null 2>&1; }
# Waits up to 3 s for a menu to be open (the first one of a run takes a moment longer).
wait_menu() { for _ in $(seq 15); do w "$probe" windows | grep -q '^#32768' && { sleep 0.2; return 0; }; sleep 0.2; done; return 1; }
# A right click on the icon; when no menu opens, what the program's thread was doing, for the
# failure that follows.
open_tray_menu() {
  xdotool mousemove 1014 758 click 3
  wait_menu || echo "       (no menu opened: $(w "$probe" foreground); slot $(count dark "${slot1[@]}") dark)"
}

wine_prefix
start_xvfb 91
trap 'wineserver -k >/dev/null 2>&1; stop_xvfb' EXIT
wineserver -p >/dev/null 2>&1   # keeps one server alive: later starts take 0.15 s, not 1 s
w cmd /c exit >/dev/null 2>&1

echo "== first start (26 May 2016, a Thursday)"
rm -f "$build"/e2e-*.rc
start_quindle first 2016-05-26
check "main window opens on the first start" \
  "w '$probe' wait-window 'Velmora Quindle - Info/Einstellungen' 15000"
check "icon is in the tray" "wait_icon"
sleep 1
import -window root "$shots/first-start.png"
rect=$(w "$probe" windows | awk -F'\t' '$2=="Velmora Quindle - Info/Einstellungen"{print $3}')
check "window is centred on the 1024x768 desktop, 400 px high ($rect)" \
  "[ '$rect' = '361,184,302,400' ]"
check "icon digits are black on a weekday" \
  "[ \$(count dark ${slot1[*]}) -gt 30 ] && [ \$(count red ${slot1[*]}) -eq 0 ]"
xdotool mousemove 1014 758
sleep 3.5
tip=$(w "$probe" tooltip | head -1)
import -window root "$shots/tooltip.png"
check "tooltip reads '26. Mai 2016|21. Kalenderwoche' ($tip)" "[ '$tip' = '26. Mai 2016|21. Kalenderwoche' ]"
xdotool mousemove 500 300

echo "== Info/Einstellungen and the tray menu"
# The window's two pages, kept for the README.
crop() { import -window root -crop "$1" "$2"; }
# The window opens with the focus on the page's first control, the mail link; Tab twice takes it
# on over the logo to the tab strip, so that the link's underline shows without its focus frame.
xdotool key Tab Tab
sleep 0.5
crop 302x400+361+184 "$shots/info-page.png"
check "the mail link is underlined exactly as far as its text ($(python3 "$here/underline.py" "$shots/info-page.png"))" \
  "python3 '$here/underline.py' '$shots/info-page.png' >/dev/null"
xdotool key alt+e
sleep 0.7
crop 302x400+361+184 "$shots/settings-page.png"
check "Alt+E shows the settings page" \
  "[ \$(compare -metric AE '$shots/info-page.png' '$shots/settings-page.png' null: 2>&1 | cut -d' ' -f1) -gt 1000 ]"
# To the tray radio buttons by the keyboard; the arrow key chooses "Wochennummer".
xdotool key Tab Tab Tab Down
sleep 0.7
check "choosing \"Wochennummer\" turns the icon blue at once" "[ \$(count blue ${slot1[*]}) -gt 15 ]"
xdotool key Up
sleep 0.5
check "and \"Tag des Monats\" back to black" "[ \$(count blue ${slot1[*]}) -eq 0 ]"
xdotool key F1
check "F1 opens the help window" "w '$probe' windows | grep -q '^HH Parent'"
import -window root "$shots/help.png"
hh=$(w "$probe" windows | awk -F'\t' '$1=="HH Parent"{print $2; exit}')
[ -n "$hh" ] && w "$probe" close "$hh" >/dev/null 2>&1
sleep 0.5
# The copy items: each puts exactly its caption on the clipboard.
copies=("26. Mai 2016" "26.05.2016" "Donnerstag, 26. Mai 2016" "2016-05-26")
for i in 0 1 2 3; do
  xdotool mousemove 1014 758 click 3
  sleep 0.7
  [ "$i" = 0 ] && import -window root "$shots/tray-menu.png"
  downs=""
  for _ in $(seq "$i"); do downs="$downs Down"; done
  xdotool key Down Down Down Right $downs Return
  sleep 0.5
  clip=$(w "$probe" clipboard)
  check "copy item $((i + 1)) puts \"${copies[$i]}\" on the clipboard ($clip)" "[ \"\$clip\" = '${copies[$i]}' ]"
done
r=$(w "$probe" windows | awk -F'\t' '$1=="#32768"{print $3; exit}')
xdotool mousemove 1014 758 click 3
sleep 0.7
r=$(w "$probe" windows | awk -F'\t' '$1=="#32768"{print $3; exit}')
IFS=, read -r mx my mw mh <<<"$r"
# The last item's picture: the white cross on the red square, drawn with its alpha (not black).
check "the menu's pictures are drawn in colour ($r)" \
  "[ \$(count red \$((mx + 2)) \$((my + mh - 22)) 48 20) -gt 20 ]"
xdotool key Escape
sleep 0.3

echo "== Info/Einstellungen by the keyboard alone"
focus() { w "$probe" focus | tr '\t' ':'; }
tabs() { local seq=""; for _ in $(seq "$1"); do xdotool key "${2:-Tab}"; sleep 0.25; seq="$seq|$(focus)"; done; echo "$seq"; }
xdotool mousemove 450 194 click 1 # the title bar
sleep 0.5
xdotool key ctrl+Tab # to the Info page, the focus on the tab strip
sleep 0.5
seq=$(tabs 3)
check "Tab runs from the tab strip to the mail link, the homepage logo and back ($seq)" \
  "[ '$seq' = '|VelmoraQuindlePainted:quindle@velmora.de:mailto:quindle@velmora.de?subject=Velmora%20Quindle%201.0|VelmoraQuindlePainted:Velmora-Homepage:https://www.velmora.de/quindle/|SysTabControl32::' ]"
seq=$(tabs 1 shift+Tab)
import -window root -crop 302x400+361+184 "$shots/info-keyboard.png"
check "and Shift+Tab back from the strip to the logo ($seq)" "[ '$seq' = '|VelmoraQuindlePainted:Velmora-Homepage:https://www.velmora.de/quindle/' ]"
xdotool key ctrl+Tab
sleep 0.5
seq=$(tabs 9)
check "on the settings page Tab reaches every control, the boxes named as their sentences, then the strip ($seq)" \
  "[ '$seq' = '|Button:Mit Windows starten:|Button:Nach Updates suchen:|Button:Tag des Monats:|Button:Wochennummern im Kalender anzeigen:|Button:26. Mai 2016:|Edit:Datum alle … Minuten überprüfen:1|Button:TrayIcon-Position alle:|Edit:TrayIcon-Position alle … Minuten aktualisieren:5|SysTabControl32::' ]"
tabs 6 >/dev/null # to "Datum alle"
# A date pasted into the box is refused as a whole (it became 60 by its digits), digits are taken;
# so is a text set by another program.
w "$probe" set-clipboard "Donnerstag, 26. Mai 2016"
xdotool key Home shift+End ctrl+v
sleep 0.3
tabs 1 >/dev/null
seq=$(tabs 1 shift+Tab)
check "a date pasted into \"Datum alle\" is refused and the box keeps its number ($seq)" \
  "[ '$seq' = '|Edit:Datum alle … Minuten überprüfen:1' ]"
w "$probe" set-clipboard "17"
xdotool key Home shift+End ctrl+v
sleep 0.3
check "a pasted number is taken ($(focus))" "[ '$(focus)' = 'Edit:Datum alle … Minuten überprüfen:17' ]"
answer=$(w "$probe" settext-focus "26.05.2016")
check "another program's WM_SETTEXT with a date is refused ($answer, $(focus))" \
  "[ '$answer' = 0 ] && [ '$(focus)' = 'Edit:Datum alle … Minuten überprüfen:17' ]"
answer=$(w "$probe" settext-focus "1")
check "and with a number taken ($answer, $(focus))" "[ '$answer' = 1 ] && [ '$(focus)' = 'Edit:Datum alle … Minuten überprüfen:1' ]"
w "$probe" close 'Velmora Quindle - Info/Einstellungen' >/dev/null 2>&1
sleep 0.3

echo "== second start"
t0=$(date +%s%N)
start_quindle second 2016-05-26
check "second copy ends within 5 s" "wait_file '$build/e2e-second.rc' 5"
t1=$(date +%s%N)
echo "     (took $(( (t1 - t0) / 1000000 )) ms)"
check "second copy's exit code is 0" "[ \"\$(cat '$build/e2e-second.rc' 2>/dev/null)\" = 0 ]"
sleep 0.5
check "one icon is left" "[ \$(count dark ${slot1[*]}) -gt 30 ] && [ \$(count dark ${slot2[*]}) -eq 0 ]"
check "the first copy still runs" "[ ! -f '$build/e2e-first.rc' ]"

echo "== session end"
end_session
check "wineboot -e -s ends the program" "wait_file '$build/e2e-first.rc' 15"
check "with exit code 0" "[ \"\$(cat '$build/e2e-first.rc' 2>/dev/null)\" = 0 ]"
sleep 0.5
check "its icon is gone" "[ \$(count dark ${slot1[*]}) -eq 0 ]"

key='HKCU\Software\Velmora\Quindle'
run='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
values=$(w reg query "$key" | grep -c REG_DWORD)
check "the session end saved all fourteen values ($values)" "[ '$values' = 14 ]"
check "check boxes saved as 0" "w reg query '$key' /v ChkAutoStart | grep -q '0x0'"

echo "== a later start, week number and autostart stored"
w reg add "$key" /v ChkShowWeekNumberInTray /t REG_DWORD /d 1 /f >/dev/null
w reg add "$key" /v ChkShowDayInTray /t REG_DWORD /d 0 /f >/dev/null
w reg add "$key" /v ChkAutoStart /t REG_DWORD /d 1 /f >/dev/null
w reg add "$run" /v "Other Tool" /d 'C:\other.exe' /f >/dev/null
start_quindle week 2016-05-26
check "icon appears" "wait_icon"
check "no window opens by itself" "! w '$probe' wait-window 'Velmora Quindle - Info/Einstellungen' 2000"
import -window root -crop 60x24+964+746 "$shots/tray-week.png"
check "the icon shows the week number in blue" "[ \$(count blue ${slot1[*]}) -gt 15 ]"
end_session
wait_file "$build/e2e-week.rc" 15 || true
entry=$(w reg query "$run" /v "Velmora Quindle" | sed -n 's/.*REG_SZ *//p')
check "autostart entry holds the exe path in quotes ($entry)" \
  "[[ '$entry' == '\"'*'\\Quindle.exe\"' ]]"
w reg add "$key" /v ChkAutoStart /t REG_DWORD /d 0 /f >/dev/null
start_quindle autostart-off 2016-05-26
wait_icon || true
end_session
wait_file "$build/e2e-autostart-off.rc" 15 || true
check "autostart off removes our entry" "! w reg query '$run' /v 'Velmora Quindle' >/dev/null 2>&1"
check "and leaves the others alone" "w reg query '$run' /v 'Other Tool' | grep -q other.exe"

echo "== calendar (26 May 2016, with event files)"
data="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Velmora/Quindle"
mkdir -p "$data"
printf '[Feiertage]\r\n16.05.2016=Pfingstmontag\r\n' >"$data/Feiertage.ini"
printf '[Geburtstage]\r\n29.05.1970=Erika Mustermann\r\n' >"$data/Geburtstage.ini"
# With a word of 300 letters and a description of 3 000 characters: their hints must show whole
# within their width, and inside the work area.
long=$(python3 -c "print(' '.join('Beschreibung%d' % i for i in range(260))[:3000])")
printf '[Termine]\r\n10.05.2016=Zahnarzt\r\n04.05.2016=%s\r\n03.05.2016=%s\r\n' \
  "$(printf 'X%.0s' $(seq 300))" "$long" >"$data/Termine.ini"
wrect() { w "$probe" windows | awk -F'\t' -v t="$1" '$2==t{print $3; exit}'; }
start_quindle calendar 2016-05-26
check "icon appears" "wait_icon"
xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
check "a double click on the icon opens \"Kalender\"" "w '$probe' wait-window Kalender 10000"
sleep 1
import -window root "$shots/calendar.png"
IFS=, read -r cx cy cw ch <<<"$(wrect Kalender)"
area=$(w "$probe" workarea)
IFS=, read -r ax ay aw ah <<<"$area"
check "at the bottom right of the work area ($cx,$cy,$cw,$ch in $area)" \
  "[ \$((cx + cw)) -eq \$((ax + aw)) ] && [ \$((cy + ch)) -eq \$((ay + ah)) ]"
# The 29th, a Sunday with a birthday: the last column, fifth row of the first month.
xdotool mousemove $((cx + 167)) $((cy + 169))
sleep 3.5
tip=$(w "$probe" tooltip | grep Geburtstag | head -1)
import -window root "$shots/calendar-hint.png"
check "resting on a birthday shows its hint with the age ($tip)" \
  "[ '$tip' = 'Geburtstag: Erika Mustermann (46 Jahre, 29.05.1970)' ]"
# Resting on a day with a long hint: lines of at most 320 pixels (and the tooltip's margins), the
# 300 letters all shown; the 3 000 characters cut at a line end with "…", all inside the work area.
area=$(w "$probe" workarea)
IFS=, read -r ax ay aw ah <<<"$area"
hint_on() {
  local r x y dw dh
  r=$(w "$probe" acc Kalender | awk -F'\t' -v d=", $1. Mai 2016" 'index($5, d) { print $8; exit }')
  IFS=, read -r x y dw dh <<<"$r"
  xdotool mousemove 500 100
  sleep 0.3
  xdotool mousemove $((x + dw / 2)) $((y + dh / 2))
  sleep 3.5
  w "$probe" tooltip-rect | grep 'Termin:' | head -1
}
inside() { local tx ty tw th; IFS=, read -r tx ty tw th <<<"${1%%$'\t'*}"; [ "$tx" -ge "$ax" ] && [ "$ty" -ge "$ay" ] && [ $((tx + tw)) -le $((ax + aw)) ] && [ $((ty + th)) -le $((ay + ah)) ] && [ "$tw" -le 340 ]; }
tip=$(hint_on 4)
import -window root "$shots/calendar-long-word.png"
letters=$(cut -f2 <<<"$tip" | tr -cd X | wc -c)
check "a word of 300 letters shows whole, broken into lines (${tip%%$'\t'*}, $letters letters)" \
  "inside \"\$tip\" && [ $letters = 300 ] && [ \$(cut -f2 <<<\"\$tip\" | tr -cd '|' | wc -c) -ge 4 ]"
tip=$(hint_on 3)
import -window root "$shots/calendar-long-text.png"
check "a description of 3 000 characters ends at a line end with \"…\" inside the work area (${tip%%$'\t'*})" \
  "inside \"\$tip\" && grep -q '…\$' <<<\"\$tip\" && grep -q 'Termin: Beschreibung0 Beschreibung1' <<<\"\$tip\""
# The context menu's first copy item: the custom format with the locale's separator.
xdotool mousemove $((cx + 100)) $((cy + 150)) click 3
sleep 0.7
xdotool key Down Right Return
sleep 0.5
clip=$(w "$probe" clipboard)
check "\"Datum kopieren\" puts the caption on the clipboard ($clip)" "[ '$clip' = '26. Mai 2016' ]"
# What a screen reader reads, asked from another process as it asks: the group as a table named
# "Kalender" with the current day as its value, the focused day by its long date, a day with events
# with them as its description, the arrows as buttons.
acc=$(w "$probe" acc Kalender)
has() { grep -qP "$1" <<<"$acc"; }
check "a screen reader reads a table \"Kalender\", value \"Donnerstag, 26. Mai 2016\"" \
  "has '^0\t0\t24\t\d+\tKalender\tDonnerstag, 26\. Mai 2016\t'"
check "... the focused day by its long date" "has '^focus\t0\t\d+\tDonnerstag, 26\. Mai 2016\t\$'"
check "... a holiday with its name" "has '\t29\t\d+\tMontag, 16\. Mai 2016\t\tFeiertag: Pfingstmontag\t'"
check "... the next-month arrow as a button" "has '^0\t3\t43\t\d+\tNächster Monat\t'"
xdotool key Right Right Right
sleep 0.3
focus=$(w "$probe" acc Kalender | grep '^focus')
check "three days on the focus is the birthday, with its age ($focus)" \
  "[ \"\$focus\" = \$'focus\t0\t33\tSonntag, 29. Mai 2016\tGeburtstag: Erika Mustermann (46 Jahre, 29.05.1970)' ]"
w "$probe" resize Kalender 380 420
sleep 0.5
xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
check "a second double click closes it" "w '$probe' wait-gone Kalender 5000"
# At once and for good: the next double click opens it again rather than closing it once more.
sleep 0.7
xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
check "and a third opens it again" "w '$probe' wait-window Kalender 5000"
sleep 0.5
# A right click on the title bar opens the window's system menu, not the calendar's own.
menu_rect() { w "$probe" windows | awk -F'\t' '$1=="#32768"{print $3; exit}'; }
IFS=, read -r cx cy cw ch <<<"$(wrect Kalender)"
xdotool mousemove $((cx + 100)) $((cy + 150)) click 3
sleep 0.7
own=$(menu_rect)
xdotool key Escape
sleep 0.3
xdotool mousemove $((cx + 30)) $((cy + 10)) click 3
sleep 0.7
title=$(menu_rect)
import -window root "$shots/calendar-title-menu.png"
xdotool key Escape
sleep 0.3
check "a right click on its title bar opens the window menu ($title), not the calendar's ($own)" \
  "[ -n '$title' ] && [ -n '$own' ] && [ '${title##*,}' != '${own##*,}' ]"
xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
w "$probe" wait-gone Kalender 5000 >/dev/null
# The tray menu takes the keyboard also right after a calendar was closed by a double click, and
# with the mouse gone elsewhere: "k" is "&Kalender anzeigen".
sleep 0.5
open_tray_menu
xdotool mousemove 500 300
sleep 0.3
# What the program must do for that: the menu's owner in the foreground, with the focus.
state=$(w "$probe" foreground)
check "the open tray menu's owner has the foreground and the focus ($state)" \
  "[[ '$state' == 'foreground VelmoraQuindleApp|'*', focus VelmoraQuindleApp|'*', in menu 1' ]]"
xdotool key k
if w "$probe" wait-window Kalender 5000 >/dev/null; then
  ok "after a double click closed the calendar, the tray menu takes the keyboard (k opens it again)"
  xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
  w "$probe" wait-gone Kalender 5000 >/dev/null
else
  # Which X window had the keys instead (Wine sends them to the X input focus): the taskbar is
  # at y 748, 20 px high.
  xfocus=$(xwininfo -id "$(xdotool getwindowfocus 2>/dev/null)" 2>&1 | grep -E 'xwininfo:|upper-left Y|Height' | tr -s ' \n' ' ')
  bad "after a double click closed the calendar, the tray menu takes the keyboard (k opens it again; X focus: $xfocus)"
  # The menu is closed by a click beside it.
  xdotool mousemove 500 300 click 1
  sleep 0.5
fi
end_session
wait_file "$build/e2e-calendar.rc" 15 || true
check "the size reached the registry" \
  "w reg query '$key' /v CalWidth | grep -qi '0x17c' && w reg query '$key' /v CalHeight | grep -qi '0x1a4'"
start_quindle calendar2 2016-05-26
wait_icon || true
xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
w "$probe" wait-window Kalender 10000 >/dev/null
sleep 0.5
IFS=, read -r cx cy cw ch <<<"$(wrect Kalender)"
check "after a restart it opens at that size ($cw x $ch), two months wide" "[ '$cw' = 380 ] && [ '$ch' = 420 ]"
import -window root "$shots/calendar-two-months.png"
xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
w "$probe" wait-gone Kalender 5000 >/dev/null
end_session
wait_file "$build/e2e-calendar2.rc" 15 || true
rm -f "$data"/*.ini

echo "== a Sunday (29 May 2016)"
w reg add "$key" /v ChkShowDayInTray /t REG_DWORD /d 1 /f >/dev/null
w reg add "$key" /v ChkShowWeekNumberInTray /t REG_DWORD /d 0 /f >/dev/null
w reg delete "$key" /v CalWidth /f >/dev/null   # written again by the next orderly end
start_quindle sunday 2016-05-29
check "icon appears" "wait_icon"
sleep 0.5
import -window root -crop 60x24+964+746 "$shots/tray-sunday.png"
check "digits are red on a Sunday" "[ \$(count red ${slot1[*]}) -gt 15 ]"

echo "== tray menu"
xdotool mousemove 1014 758 click 3
sleep 1
import -window root "$shots/tray-menu.png"
menu=$(w "$probe" windows | grep -c '^#32768')
check "right button opens the tray menu" "[ '$menu' -ge 1 ]"
# "Nach Updates suchen", the eighth item: the maker's server is out of reach here.
xdotool key Down Down Down Down Down Down Down Down Return
check "a failed update check says so in a box captioned with the title" \
  "w '$probe' wait-window 'Velmora Quindle' 25000"
sleep 0.5
import -window root "$shots/update-failed.png"
w "$probe" close 'Velmora Quindle' >/dev/null 2>&1 || xdotool key Return
sleep 0.5
open_tray_menu
# "&Schließen" by its key: the menu has the keyboard also right after a message box went.
xdotool mousemove 500 300 key s
check "\"&Schließen\" ends the program" "wait_file '$build/e2e-sunday.rc' 10"
check "with exit code 0" "[ \"\$(cat '$build/e2e-sunday.rc' 2>/dev/null)\" = 0 ]"
check "and saves the settings" "w reg query '$key' /v CalWidth | grep -q REG_DWORD"

echo "== the date follows a clock that was set (WM_TIMECHANGE)"
# A faked clock that stands still at the time in a file; the server runs on real time already.
stamp="$build/e2e-clock"
echo "@2016-05-26 10:00:00" >"$stamp"
libfaketime=$(dpkg -L libfaketime 2>/dev/null | grep 'libfaketime.so.1$' | head -1)
( env LD_PRELOAD="$libfaketime" FAKETIME_TIMESTAMP_FILE="$stamp" FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
    LC_ALL=de_DE.UTF-8 wine "$exe" >/dev/null 2>&1; echo $? >"$build/e2e-clock.rc" ) &
check "icon appears" "wait_icon"
hover_tip() { xdotool mousemove 500 300; sleep 0.5; xdotool mousemove 1014 758; sleep 3.5; w "$probe" tooltip | head -1; }
tip=$(hover_tip)
check "the tooltip shows the faked day ($tip)" "[ '$tip' = '26. Mai 2016|21. Kalenderwoche' ]"
echo "@2016-05-29 10:00:00" >"$stamp"
w "$probe" timechange
sleep 0.5
check "after the clock was set, the icon shows the new day in red (a Sunday) at once" \
  "[ \$(count red ${slot1[*]}) -gt 15 ]"
tip=$(hover_tip)
check "and the tooltip the new date ($tip)" "[ '$tip' = '29. Mai 2016|21. Kalenderwoche' ]"
xdotool mousemove 500 300
end_session
wait_file "$build/e2e-clock.rc" 15 || true

echo "== the tray menu's pictures at 100, 125, 150 and 200 %"
# At each scale (the small-icon size 16, 20, 24, 32), no caption pixel inside the pictures' column.
desktop='HKCU\Control Panel\Desktop'
for dpi in 96 120 144 192; do
  size=$((dpi / 6))
  w reg add "$desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  wineserver -k >/dev/null 2>&1
  wineserver -p >/dev/null 2>&1
  w cmd /c exit >/dev/null 2>&1
  start_quindle "dpi$dpi" 2016-05-26
  for _ in $(seq 100); do w "$probe" find VelmoraQuindleApp 'Velmora Quindle' >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 1.5
  xdotool mousemove 1014 758 click 3
  sleep 1
  xdotool mousemove 500 300
  sleep 0.3
  r=$(w "$probe" windows | awk -F'\t' '$1=="#32768"{print $3; exit}')
  shot="$shots/tray-menu-$((dpi * 100 / 96)).png"
  import -window root "$shot"
  check "at $((dpi * 100 / 96)) % the menu's $size-pixel pictures keep clear of the captions ($r)" \
    "python3 '$here/menu_gap.py' '$shot' '$r' $size >'$build/logs/menu-gap-$dpi.log'"
  xdotool key Escape
  sleep 0.3
  end_session
  wait_file "$build/e2e-dpi$dpi.rc" 15 || true
done
w reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1
wineserver -k >/dev/null 2>&1
wineserver -p >/dev/null 2>&1
w cmd /c exit >/dev/null 2>&1

echo "== libraries planted beside the program"
# A folder like Downloads: the program, and libraries beside it named like the system libraries it
# loads when it needs them. Loaded, each leaves C:\planted-<name>.txt behind. (The libraries it
# imports are KnownDLLs, which Windows never looks for there: tests/pe/check_exe.py reads them.
# Wine has no KnownDLLs and looks for its own libraries' imports, such as uxtheme and version,
# beside the program too: those names cannot be tried here.)
plant="$WINEPREFIX/drive_c/Planted"
rm -rf "$plant" "$WINEPREFIX"/drive_c/planted-*.txt
mkdir -p "$plant"
cp "$exe" "$plant/"
[ -f "$build/windows/Quindle.chm" ] && cp "$build/windows/Quindle.chm" "$plant/"
for name in winhttp.dll hhctrl.ocx dwmapi.dll; do
  cp "$build/windows/planted.dll" "$plant/$name"
done
# Wine takes its own library wherever it finds a file of that name; "native first" makes it load the
# file the search finds, as Windows does.
overrides="$WINEDLLOVERRIDES;winhttp,hhctrl.ocx,dwmapi=n,b"
( WINEDLLOVERRIDES="$overrides" faketime '2016-05-26 10:00:00' env LC_ALL=de_DE.UTF-8 wine 'C:\Planted\Quindle.exe' \
    >/dev/null 2>&1; echo $? >"$build/e2e-planted.rc" ) &
check "the program starts beside them" "wait_icon"
# What loads the others: the Info page (the theme), F1 (the help viewer), the update check
# (WinHTTP), the calendar (its window's frame and DPI).
open_tray_menu
xdotool key i
check "the tray menu's \"i\" opens Info/Einstellungen" \
  "w '$probe' wait-window 'Velmora Quindle - Info/Einstellungen' 5000"
sleep 0.5
xdotool key F1
check "F1 opens the help window" "w '$probe' windows | grep -q '^HH Parent'"
hh=$(w "$probe" windows | awk -F'\t' '$1=="HH Parent"{print $2; exit}')
[ -n "$hh" ] && w "$probe" close "$hh" >/dev/null 2>&1
w "$probe" close 'Velmora Quindle - Info/Einstellungen' >/dev/null 2>&1
sleep 0.5
xdotool mousemove 1014 758 click 3
sleep 0.7
# "Nach Updates suchen", clicked: the keyboard may still be with the help window's remains.
IFS=, read -r mx my mw mh <<<"$(w "$probe" windows | awk -F'\t' '$1=="#32768"{print $3; exit}')"
xdotool mousemove $((mx + 30)) $((my + mh - 56)) click 1
check "the update check runs and fails" "w '$probe' wait-window 'Velmora Quindle' 25000"
w "$probe" close 'Velmora Quindle' >/dev/null 2>&1 || xdotool key Return
sleep 0.5
xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
check "the calendar opens" "w '$probe' wait-window Kalender 10000"
xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
w "$probe" wait-gone Kalender 5000 >/dev/null
end_session
wait_file "$build/e2e-planted.rc" 15 || true
loaded=$(cd "$WINEPREFIX/drive_c" && ls planted-*.txt 2>/dev/null | sed 's/^planted-//; s/\.txt$//' | tr '\n' ' ')
check "none of them was loaded (${loaded:-none})" "[ -z '$loaded' ]"

echo "== the portable download"
if bash scripts/release.sh >"$build/logs/e2e-release.log" 2>&1; then
  zip=$(ls "$build"/dist/Quindle-*.zip | head -1)
  portable="$WINEPREFIX/drive_c/Quindle"
  rm -rf "$portable"
  python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$portable"
  ( faketime '2026-12-24 10:00:00' env LC_ALL=de_DE.UTF-8 wine 'C:\Quindle\Quindle.exe' >/dev/null 2>&1
    echo $? >"$build/e2e-portable.rc" ) &
  check "the unzipped program starts" "wait_icon"
  sleep 1
  # "&Termine bearbeiten" / "&Feiertage" opens the file of the Daten folder beside the program.
  xdotool mousemove 1014 758 click 3
  sleep 0.7
  xdotool key Down Down Down Down
  sleep 0.3
  xdotool key Right
  sleep 0.3
  xdotool key Return
  editor=""
  for _ in $(seq 30); do
    editor=$(w "$probe" windows | awk -F'\t' 'index($2, "Feiertage"){print $2; exit}')
    [ -n "$editor" ] && break
    sleep 0.5
  done
  [ -z "$editor" ] && w "$probe" windows | sed 's/^/     /'
  import -window root "$shots/portable-editor.png"
  check "the data folder is the Daten folder: the editor opens Feiertage.ini ($editor)" "[ -n '$editor' ]"
  [ -n "$editor" ] && w "$probe" close "$editor" >/dev/null 2>&1
  sleep 0.5
  # The calendar on 24 December 2026 marks the 25th with the holiday from the file.
  xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
  w "$probe" wait-window Kalender 10000 >/dev/null
  sleep 0.5
  IFS=, read -r cx cy cw ch <<<"$(wrect Kalender)"
  xdotool mousemove $((cx + 118)) $((cy + 146))
  sleep 3.5
  tip=$(w "$probe" tooltip | grep Feiertag | head -1)
  import -window root "$shots/portable-holiday.png"
  check "a holiday from its file is marked ($tip)" "[ '$tip' = 'Feiertag: 1. Weihnachtstag' ]"
  xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
  w "$probe" wait-gone Kalender 5000 >/dev/null
  end_session
  wait_file "$build/e2e-portable.rc" 15 || true
else
  tail -20 "$build/logs/e2e-release.log"
  bad "scripts/release.sh builds the archive"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
