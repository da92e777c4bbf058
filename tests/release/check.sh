#!/usr/bin/env bash
# Builds the release archive and the setup twice and checks that each is the same bytes both
# times; lists the archive's entries. Before the second run it deletes Quindle.exe, Quindle.chm
# and the holiday tool, so that they are built again: the check covers the linker and the help
# compiler, not only the zip writer and makensis.
# Ends with "N passed, M failed" like the other test scripts.
set -u -o pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
pass=0 fail=0
check() { # name, condition (a command)
  local name=$1
  shift
  if "$@"; then
    echo "ok    $name"
    pass=$((pass + 1))
  else
    echo "FAIL  $name"
    fail=$((fail + 1))
  fi
}

out="$root/build/release-check"
rm -rf "$out"
mkdir -p "$out"
zips=() setups=()
for run in 1 2; do
  [ "$run" = 2 ] && rm -f build/windows/Quindle.exe build/windows/Quindle.chm build/native/feiertage
  if ! bash scripts/release.sh >"$out/run$run.log" 2>&1; then
    tail -20 "$out/run$run.log"
    echo "release.sh failed (run $run)"
    echo "$pass passed, $((fail + 1)) failed"
    exit 1
  fi
  zip=$(sed -n 's/^== \(.*\.zip\) (.*/\1/p' "$out/run$run.log" | tail -1)
  cp "$zip" "$out/run$run.zip"
  zips+=("$zip")
  setup=$(sed -n 's/^== \(.*-Setup\.exe\) (.*/\1/p' "$out/run$run.log" | tail -1)
  [ -n "$setup" ] && cp "$setup" "$out/run$run-setup.exe"
  setups+=("$setup")
  # The second run a few seconds later, so that a clock time in either would show.
  [ "$run" = 1 ] && sleep 2
done

check "both runs name the same archive" [ "${zips[0]}" = "${zips[1]}" ]
check "both runs give the same bytes" cmp "$out/run1.zip" "$out/run2.zip"
check "both runs name the same setup (${setups[0]##*/})" [ "${setups[0]:-none}" = "${setups[1]:-other}" ]
check "both setups are the same bytes" cmp "$out/run1-setup.exe" "$out/run2-setup.exe"

# The listing, and the archive's rules, read back with Python's zipfile (what unzip would show,
# plus each entry's compressed size, time, mode and extra field).
python3 - "$out/run1.zip" <<'PY'
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
print(f"{'size':>9} {'packed':>9}  {'time (UTC)':19}  {'mode':>6}  name")
total = 0
for i in z.infolist():
    total += i.file_size
    t = "%04d-%02d-%02d %02d:%02d:%02d" % i.date_time
    print(f"{i.file_size:9d} {i.compress_size:9d}  {t}  {i.external_attr >> 16:06o}  {i.filename}")
print(f"{total:9d} {'':9}  {'':19}  {'':6}  {len(z.infolist())} entries")
PY

# The rules the archive has to keep, as "name: problem" lines; none is a pass.
problems=$(python3 - "$out/run1.zip" <<'PY'
import re, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
infos = z.infolist()
names = [i.filename for i in infos]
expected = ["Quindle.exe", "Pfad.ini", "LIESMICH.txt", "Daten/", "Daten/Feiertage.ini",
            "Daten/Geburtstage.ini", "Daten/Termine.ini"]
if "Quindle.chm" in names:
    expected.insert(1, "Quindle.chm")
if names != expected:
    print(f"entries: {names}")
if len({i.date_time for i in infos}) != 1:
    print("times: not all the same")
for i in infos:
    if i.extra:
        print(f"{i.filename}: extra field")
    if i.filename.endswith("/"):
        continue
    data = z.read(i)
    if i.compress_type != zipfile.ZIP_DEFLATED:
        print(f"{i.filename}: not deflated")
    if i.external_attr >> 16 != 0o100644:
        print(f"{i.filename}: mode {i.external_attr >> 16:o}")
    if i.filename.endswith((".ini", ".txt")):
        if data.replace(b"\r\n", b"").count(b"\n") or data.replace(b"\r\n", b"").count(b"\r"):
            print(f"{i.filename}: a line end other than CR LF")
        if i.filename.endswith(".ini") and data.startswith(b"\xef\xbb\xbf"):
            print(f"{i.filename}: byte-order mark")
        try:
            data.decode("utf-8")
        except UnicodeDecodeError:
            print(f"{i.filename}: not UTF-8")
if "Pfad.ini" in names and z.read("Pfad.ini") != b"[Pfad]\r\nIni=*\\Daten\r\n":
    print("Pfad.ini: not the portable redirection")
if "Quindle.exe" in names and z.read("Quindle.exe")[:2] != b"MZ":
    print("Quindle.exe: no executable")
if "Daten/Feiertage.ini" in names:
    text = z.read("Daten/Feiertage.ini").decode("utf-8")
    entries = re.findall(r"^(\d\d\.\d\d\.(\d{4})[^=]*)=", text, re.M)
    years = sorted({int(y) for _, y in entries})
    year = infos[0].date_time[0]
    if years != list(range(year, year + 10)):
        print(f"Daten/Feiertage.ini: years {years}, not {year} to {year + 9}")
    if len(entries) != 90:
        print(f"Daten/Feiertage.ini: {len(entries)} entries, not 90")
PY
)
[ -n "$problems" ] && sed 's/^/      /' <<<"$problems"
check "the archive keeps its rules" [ -z "$problems" ]

# The archive's Quindle.exe as Windows loads it: KnownDLLs only, ASLR with high entropy, DEP.
python3 -c 'import sys, zipfile; open(sys.argv[2], "wb").write(zipfile.ZipFile(sys.argv[1]).read("Quindle.exe"))' \
  "$out/run1.zip" "$out/Quindle.exe"
if python3 tests/pe/check_exe.py "$out/Quindle.exe" --hardening >"$out/pe.log" 2>&1; then pe=ok; else pe=""; fi
[ -z "$pe" ] && grep FAIL "$out/pe.log" | sed 's/^/      /'
check "the archive's Quindle.exe imports KnownDLLs only and has ASLR and DEP" [ -n "$pe" ]

# The setup: an x86-64 Windows program like Quindle.exe, with a German version resource that names
# the maker, the product and the archive's version.
problems=$(python3 - "$out/run1-setup.exe" "${zips[0]}" <<'PY'
import re, struct, sys
data = open(sys.argv[1], "rb").read()
version = re.search(r"Quindle-(.*)\.zip$", sys.argv[2]).group(1)
if data[:2] != b"MZ":
    sys.exit(print("no executable"))
pe = struct.unpack_from("<I", data, 0x3C)[0]
if data[pe:pe + 4] != b"PE\0\0" or struct.unpack_from("<H", data, pe + 4)[0] != 0x8664:
    print("not an x86-64 program")
at = data.find("VS_VERSION_INFO".encode("utf-16-le"))
if at < 0:
    sys.exit(print("no version resource"))
block = data[at:at + 2048].decode("utf-16-le", "replace")
for key, want in [("CompanyName", "Velmora"), ("ProductName", "Velmora Quindle"),
                  ("ProductVersion", version), ("FileVersion", version)]:
    m = re.search(key + r"\0+([^\0]*)", block)
    if not m or m.group(1) != want:
        print(f"{key}: {m.group(1) if m else None!r}, not {want!r}")
if "StringFileInfo" not in block or not re.search(r"0407[0-9a-fA-F]{4}", block):
    print("no German (0407) string table")
PY
)
[ -n "$problems" ] && sed 's/^/      /' <<<"$problems"
check "the setup is an x86-64 program with its German version resource" [ -z "$problems" ]

echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
