#!/usr/bin/env bash
# Builds the portable download build/dist/Quindle-<ProductVersion>.zip: Quindle.exe (and
# Quindle.chm once the build makes one), Pfad.ini pointing at the Daten folder beside the exe,
# the three event files there, and LIESMICH.txt; then the setup
# build/dist/Quindle-<ProductVersion>-Setup.exe (NSIS, installer/Quindle.nsi), which installs the
# program and its help for the current user.
# Same sources, same bytes: every date in the archive and the setup (the holiday years, the
# entries' and files' times, the exe's link time, the help file's build time) comes from the HEAD
# commit's time, or from SOURCE_DATE_EPOCH when set.
set -eu -o pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
cd "$root"
need_packages

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    { echo "no git history here: set SOURCE_DATE_EPOCH to the release time (seconds since 1970)" >&2; exit 1; }
  git diff --quiet HEAD -- 2>/dev/null ||
    echo "== note: the working tree differs from HEAD; the archive is built from the working tree"
fi
# The linker takes the exe's time stamp from it too.
export SOURCE_DATE_EPOCH
# Years and times in UTC, so that the archive does not depend on the time zone of the machine.
year=$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y)
mkdir -p "$build/logs" "$build/dist"

# Two ninja processes in one build tree race over its log: wait for one that is already running
# there (a test run, say) instead of starting beside it.
wait_for_build_in() {
  local dir=$1 waited=0 busy pid
  while :; do
    busy=""
    for pid in $(pgrep -x ninja || true); do
      [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$dir" ] && busy=$pid
    done
    [ -z "$busy" ] && return 0
    [ "$waited" -eq 0 ] && echo "== waiting for the build already running in $dir (pid $busy)"
    [ "$waited" -ge 1800 ] && { echo "still busy after 30 minutes; giving up" >&2; return 1; }
    sleep 5
    waited=$((waited + 5))
  done
}

# Time stamp in the PE header of an exe (COFF header, 8 bytes after the "PE\0\0" signature).
pe_time() {
  python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read(4096)
print(struct.unpack_from("<I", d, struct.unpack_from("<I", d, 0x3C)[0] + 8)[0])' "$1"
}

echo "== native build: the holiday tool"
wait_for_build_in "$build/native"
cmake --preset native >"$build/logs/release-native.log" 2>&1 &&
  cmake --build --preset native --target feiertage >>"$build/logs/release-native.log" 2>&1 ||
  { tail -30 "$build/logs/release-native.log"; exit 1; }

echo "== windows build"
wait_for_build_in "$build/windows"
cmake --preset windows >"$build/logs/release-windows.log" 2>&1 &&
  cmake --build --preset windows >>"$build/logs/release-windows.log" 2>&1 ||
  { tail -30 "$build/logs/release-windows.log"; exit 1; }
exe="$build/windows/Quindle.exe"
# An exe linked by an earlier build carries that build's clock time: link it again.
if [ "$(pe_time "$exe")" != "$SOURCE_DATE_EPOCH" ]; then
  echo "   linking Quindle.exe again with the commit time"
  rm -f "$exe"
  cmake --build --preset windows --target Quindle >>"$build/logs/release-windows.log" 2>&1 ||
    { tail -30 "$build/logs/release-windows.log"; exit 1; }
fi
# The ProductVersion of the version resource is major.minor of the project version.
cache="$build/windows/CMakeCache.txt"
major=$(sed -n 's/^CMAKE_PROJECT_VERSION_MAJOR:[A-Z]*=//p' "$cache")
minor=$(sed -n 's/^CMAKE_PROJECT_VERSION_MINOR:[A-Z]*=//p' "$cache")
version="$major.${minor:-0}"
chm="$build/windows/Quindle.chm"

stage="$build/dist/stage"
rm -rf "$stage"
mkdir -p "$stage/Daten"
# Text files are written with LF here and get CR LF below.
crlf() { sed 's/$/\r/' "$1" >"$1.crlf" && mv "$1.crlf" "$1"; }

printf '[Pfad]\r\nIni=*\\Daten\r\n' >"$stage/Pfad.ini"
"$build/native/feiertage" "$year" 10 >"$stage/Daten/Feiertage.ini"

cat >"$stage/Daten/Geburtstage.ini" <<EOF
; Geburtstage für den Kalender von Velmora Quindle.
; Eine Zeile je Person: Geburtsdatum als TT.MM.JJJJ, Gleichheitszeichen, Name. Der Kalender
; zeigt den Geburtstag in jedem Jahr mit dem Alter. Ohne Jahr (TT.MM) zählt das laufende
; Jahr als Geburtsjahr. Den Strichpunkt am Zeilenanfang löschen, dann gilt die Zeile.

[Geburtstage]
;01.05.1986=Max Mustermann
;24.12=Christkind
EOF
crlf "$stage/Daten/Geburtstage.ini"

cat >"$stage/Daten/Termine.ini" <<EOF
; Termine für den Kalender von Velmora Quindle.
; Eine Zeile je Termin: Datum als TT.MM.JJJJ, Gleichheitszeichen, Text. Für einen zweiten
; Termin am selben Tag hinter das Datum einen Unterstrich und eine Zahl setzen, etwa
; 15.03.${year}_2. Den Strichpunkt am Zeilenanfang löschen, dann gilt die Zeile.

[Termine]
;15.03.${year}=Zahnarzt, 10 Uhr
;15.03.${year}_2=Elternabend, 19 Uhr
EOF
crlf "$stage/Daten/Termine.ini"

{
  printf '\xEF\xBB\xBF' # UTF-8 with byte-order mark: older versions of Notepad need it
  cat <<EOF
Velmora Quindle $version
$(printf '%*s' $((16 + ${#version})) '' | tr ' ' '=')

Quindle zeigt im Infobereich der Taskleiste, neben der Uhr, ein kleines Kalenderblatt
mit dem heutigen Tag des Monats oder, auf Wunsch, der Kalenderwoche. Ruht die Maus auf
dem Symbol, nennt ein Hinweis Datum und Kalenderwoche. Ein Doppelklick öffnet den
Kalender mit Feiertagen, Geburtstagen und Terminen; ein Rechtsklick öffnet das Menü:
Kalender anzeigen, Datum kopieren, Termine bearbeiten, Info/Einstellungen und mehr.


Portabel oder installiert
-------------------------
Quindle gibt es in zwei Formen; das Programm ist in beiden dasselbe.

Quindle-$version.zip, dieses Archiv: ohne Installation. Es läuft aus jedem Ordner, auch
von einem USB-Stick; Feiertage, Geburtstage und Termine liegen beim Programm im Ordner
Daten (so bestimmt es Pfad.ini). Zum Entfernen genügt es, den Ordner zu löschen.

Quindle-$version-Setup.exe: installiert Quindle für Ihr Benutzerkonto, ohne
Administratorrechte. Es gibt dann einen Eintrag im Startmenü und einen in der Liste der
installierten Apps, über den es sich wieder entfernen lässt. Eine neuere Setup-Datei
aktualisiert die Installation an ihrem Ort. Feiertage, Geburtstage und Termine liegen im
Benutzerprofil (%APPDATA%\\Velmora\\Quindle\\).


Starten
-------
Den Inhalt des ZIP-Archivs in einen Ordner Ihrer Wahl entpacken und dort Quindle.exe
doppelklicken. Eine Installation ist nicht nötig. Das Programm erscheint als Symbol im
Infobereich; beim ersten Start öffnet sich außerdem das Fenster "Info/Einstellungen".
Quindle läuft nur einmal: ein zweiter Start endet sofort.

Zeigt Windows das Symbol nicht, liegt es im ausgeblendeten Teil des Infobereichs (kleiner
Pfeil neben den Symbolen); von dort lässt es sich auf die Taskleiste ziehen.

Meldet Windows beim ersten Start "Der Computer wurde durch Windows geschützt", führt
"Weitere Informationen" und dann "Trotzdem ausführen" weiter.


Mit Windows starten
-------------------
Rechtsklick auf das Symbol, "Info/Einstellungen", Seite "Einstellungen": "Mit Windows
starten" ankreuzen. Quindle trägt sich in den Autostart ein, sobald es geschlossen wird
(auch beim Abmelden von Windows), und zwar mit dem Ort, an dem Quindle.exe gerade liegt:
wird der Ordner später verschoben, Quindle einmal vom neuen Ort aus starten und wieder
schließen.


Beenden
-------
Rechtsklick auf das Symbol, "Schließen". Das Schließkreuz des Fensters
"Info/Einstellungen" blendet nur das Fenster aus; Quindle läuft im Infobereich weiter.


Feiertage, Geburtstage und Termine
----------------------------------
Sie stehen in drei Textdateien im Ordner "Daten" neben Quindle.exe:

  Daten\\Feiertage.ini     die bundesweiten Feiertage $year bis $((year + 9))
  Daten\\Geburtstage.ini   Geburtstage (jedes Jahr mit dem Alter)
  Daten\\Termine.ini       Termine

Dass Quindle diesen Ordner nimmt, bestimmt die Datei Pfad.ini neben Quindle.exe (der
Stern in "Ini=*\\Daten" steht für den Ordner des Programms). So bleibt alles beisammen,
etwa auf einem USB-Stick.

Zum Bearbeiten: Rechtsklick auf das Symbol, "Termine bearbeiten", dann "Feiertage",
"Geburtstage" oder "Termine". Jede Zeile ist ein Eintrag der Form TT.MM.JJJJ=Text; eine
Zeile mit einem Strichpunkt (;) am Anfang gilt nicht. Der Kalender zeigt Änderungen,
sobald er das nächste Mal geöffnet wird. Beim Speichern die Kodierung UTF-8 beibehalten,
sonst erscheinen Umlaute falsch.

In Feiertage.ini stehen auch die Feiertage einzelner Bundesländer, mit einem Strichpunkt
am Zeilenanfang. Wer den Strichpunkt löscht, sieht den Feiertag im Kalender, etwa:

  ;06.01.$((year + 1))=Heilige Drei Könige (BW, BY, ST)    wird zu
  06.01.$((year + 1))=Heilige Drei Könige (BW, BY, ST)


Daten im Benutzerprofil statt im Programmordner
-----------------------------------------------
Ohne Pfad.ini liest Quindle die drei Dateien aus dem Ordner %APPDATA%\\Velmora\\Quindle\\
(etwa C:\\Users\\<Name>\\AppData\\Roaming\\Velmora\\Quindle\\). So zieht man um:

  1. Quindle schließen.
  2. Den Ordner %APPDATA%\\Velmora\\Quindle\\ anlegen (%APPDATA% in die Adresszeile des
     Explorers eingeben, dort die Ordner Velmora und darin Quindle anlegen).
  3. Feiertage.ini, Geburtstage.ini und Termine.ini aus dem Ordner Daten dorthin
     verschieben.
  4. Pfad.ini löschen oder umbenennen (etwa in Pfad.ini.alt).
  5. Quindle wieder starten.


Einstellungen
-------------
Die Einstellungen speichert Quindle beim Schließen in der Registrierung unter
HKEY_CURRENT_USER\\Software\\Velmora\\Quindle, nicht im Programmordner. "Mit Windows starten"
steht unter HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run als Wert
"Velmora Quindle".


Entfernen
---------
"Mit Windows starten" ausschalten, Quindle schließen und den Ordner löschen. Wer auch die
Einstellungen entfernen will, löscht mit dem Registrierungs-Editor (regedit) den Schlüssel
HKEY_CURRENT_USER\\Software\\Velmora\\Quindle.

Ein mit der Setup-Datei installiertes Quindle entfernt man über die Liste der
installierten Apps ("Velmora Quindle", "Deinstallieren"); dabei fragt es, ob auch die
Einstellungen und die Dateien mit Feiertagen, Geburtstagen und Terminen gehen sollen.
EOF
  if [ -f "$chm" ]; then
    cat <<'EOF'


Hilfe
-----
Die Hilfe steht in Quindle.chm neben dem Programm: F1 in einem Fenster von Quindle oder
"Hilfe" im Menü des Symbols. Zeigt sie nur Seiten mit "Die Navigation zu der Webseite
wurde abgebrochen", hat Windows das heruntergeladene Archiv gesperrt: Rechtsklick auf das
ZIP-Archiv, "Eigenschaften", unten "Zulassen" ankreuzen, dann neu entpacken.
EOF
  fi
} >"$stage/LIESMICH.txt"
crlf "$stage/LIESMICH.txt"

cp "$exe" "$stage/Quindle.exe"
entries=(Quindle.exe)
if [ -f "$chm" ]; then
  cp "$chm" "$stage/Quindle.chm"
  entries+=(Quindle.chm)
  # The help compiler's clock time leaves the staged copy, which both downloads take.
  python3 - "$stage/Quindle.chm" "$SOURCE_DATE_EPOCH" <<'PY'
import struct, sys
path, epoch = sys.argv[1], int(sys.argv[2])

def encint(b, i):
    """A CHM directory number: 7 bits a byte, high bit set on all but the last."""
    value = 0
    while True:
        value = (value << 7) | (b[i] & 0x7F)
        i += 1
        if b[i - 1] < 0x80:
            return value, i

def chm_without_build_time(data, ms):
    """The help compiler writes the milliseconds of the day it ran into the ITSF header and into
    the #SYSTEM file (entry 10); both are set to the commit's time of day. Both lie outside the
    compressed part, and neither is checked by HTML Help."""
    b = bytearray(data)
    if b[:4] != b"ITSF" or struct.unpack_from("<I", b, 4)[0] != 3:
        sys.exit("Quindle.chm: not an ITSF version 3 file, cannot remove its build time")
    struct.pack_into(">I", b, 0x10, ms)
    dir_start, dir_len = struct.unpack_from("<QQ", b, 0x48)
    directory = bytes(b[dir_start:dir_start + dir_len])
    at = directory.find(b"\x08/#SYSTEM")
    if at < 0 or directory.find(b"\x08/#SYSTEM", at + 1) >= 0:
        sys.exit("Quindle.chm: no single #SYSTEM entry in the directory")
    section, i = encint(directory, at + 9)
    offset, i = encint(directory, i)
    length, i = encint(directory, i)
    if section != 0:
        sys.exit("Quindle.chm: #SYSTEM is compressed")
    start = struct.unpack_from("<Q", b, 0x58)[0] + offset
    p, end, found = start + 4, start + length, False  # after the version number
    while p + 4 <= end:
        code, size = struct.unpack_from("<HH", b, p)
        if code == 10 and size >= 4:
            struct.pack_into("<I", b, p + 4, ms)
            found = True
        p += 4 + size
    if not found:
        sys.exit("Quindle.chm: no time stamp in #SYSTEM")
    return bytes(b)

with open(path, "rb") as f:
    data = f.read()
with open(path, "wb") as f:
    f.write(chm_without_build_time(data, epoch % 86400 * 1000))
PY
else
  echo "   no $chm yet: the archive goes without help file"
fi
entries+=(Pfad.ini LIESMICH.txt Daten/ Daten/Feiertage.ini Daten/Geburtstage.ini Daten/Termine.ini)

zip="$build/dist/Quindle-$version.zip"
# Entries in the order given, each with the commit time, fixed permissions and no extra fields.
python3 - "$zip" "$stage" "$SOURCE_DATE_EPOCH" "${entries[@]}" <<'PY'
import os, sys, time, zipfile
target, stage, epoch, names = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
# Zip times are local times without a zone: write the UTC time (two-second steps).
stamp = time.gmtime(epoch)[:6]
partial = target + ".part"
with zipfile.ZipFile(partial, "w") as z:
    for name in names:
        info = zipfile.ZipInfo(name, stamp)
        info.create_system = 3  # the high half of external_attr is a Unix mode
        if name.endswith("/"):
            info.external_attr = (0o40755 << 16) | 0x10  # the low byte: the MS-DOS directory flag
            info.compress_type = zipfile.ZIP_STORED
            data = b""
        else:
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(stage, name), "rb") as f:
                data = f.read()
        z.writestr(info, data, compresslevel=9)
os.replace(partial, target)
PY
echo "== $zip ($(stat -c %s "$zip") bytes; holidays $year to $((year + 9)))"

# The setup (installer/Quindle.nsi) takes the same program and help file. makensis stores each
# file's modification time and nothing of its own clock, so with the commit time on both files the
# same sources give the same bytes.
if [ ! -f "$stage/Quindle.chm" ]; then
  echo "the setup installs the help file: $chm is missing" >&2
  exit 1
fi
touch -d "@$SOURCE_DATE_EPOCH" "$stage/Quindle.exe" "$stage/Quindle.chm" "$stage/Daten/Feiertage.ini"
setup="$build/dist/Quindle-$version-Setup.exe"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup.part" "$root/installer/Quindle.nsi" \
  >"$build/logs/release-setup.log" 2>&1 || { tail -30 "$build/logs/release-setup.log"; exit 1; }
mv "$setup.part" "$setup"
echo "== $setup ($(stat -c %s "$setup") bytes)"
