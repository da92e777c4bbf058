#!/usr/bin/env python3
"""Checks a built Quindle.exe as Windows will load it:
    python3 check_exe.py EXE [--hardening] [--compile-commands compile_commands.json]
- every library in its import table is a KnownDLL (or the common controls, which the manifest binds
  through the side-by-side store): any other library Windows would look for first in the program's
  own folder, where a planted one may lie;
- with --hardening: ASLR with high entropy and DEP in the optional header, relocations kept for
  ASLR, and no CryptoAPI import (libssp's runtime would bring one, called before wWinMain);
- with --compile-commands: every source of the program compiled with the stack protector.
Prints one "ok"/"FAIL" line per check and ends with "N passed, M failed"."""
import json, os, re, struct, subprocess, sys

# HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs of Windows 10 (22H2, x64); the
# wow64/xtajit entries concern 32-bit and ARM programs only. Windows 11 adds wow64base and wow64con.
KNOWN_DLLS = {
    "advapi32", "clbcatq", "combase", "comdlg32", "coml2", "difxapi", "gdi32", "gdiplus", "imagehlp",
    "imm32", "kernel32", "msctf", "msvcrt", "normaliz", "nsi", "ole32", "oleaut32", "psapi", "rpcrt4",
    "sechost", "setupapi", "shcore", "shell32", "shlwapi", "user32", "wldap32", "ws2_32",
}
# Loaded with those before the program's imports are looked up (ntdll and kernelbase in every
# process; the others as dependents of KnownDLLs, kept in the \KnownDlls section directory too).
DEPENDENTS = {"ntdll", "kernelbase", "gdi32full", "win32u", "msvcp_win", "ucrtbase", "bcryptprimitives",
              "cfgmgr32"}
# The manifest binds version 6 from the side-by-side store, which is searched before any folder.
SIDE_BY_SIDE = {"comctl32"}
OBJDUMP = "x86_64-w64-mingw32-objdump"

passed = failed = 0


def check(name, good, detail=""):
    global passed, failed
    print(f"  {'ok  ' if good else 'FAIL'} {name}" + (f" ({detail})" if detail else ""))
    if good:
        passed += 1
    else:
        failed += 1


def dump(exe):
    return subprocess.run([OBJDUMP, "-p", exe], capture_output=True, text=True, check=True).stdout


def imports(text):
    return [m.lower() for m in re.findall(r"DLL Name: (\S+)", text)]


def optional_header(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("no PE signature")
    characteristics = struct.unpack_from("<H", data, pe + 22)[0]
    opt = pe + 24
    magic = struct.unpack_from("<H", data, opt)[0]
    if magic != 0x20B:
        raise ValueError(f"optional header magic {magic:#x}, not PE32+")
    image_base = struct.unpack_from("<Q", data, opt + 24)[0]
    dll_characteristics = struct.unpack_from("<H", data, opt + 70)[0]
    # The data directories follow the 112 bytes of the PE32+ fields; the fifth is the relocations.
    reloc_rva, reloc_size = struct.unpack_from("<II", data, opt + 112 + 5 * 8)
    return characteristics, image_base, dll_characteristics, reloc_size


def main():
    exe = sys.argv[1]
    text = dump(exe)
    names = imports(text)
    check(f"the import table names libraries ({', '.join(names)})", bool(names))
    allowed = KNOWN_DLLS | DEPENDENTS | SIDE_BY_SIDE
    others = [n for n in names if n.removesuffix(".dll") not in allowed and not n.startswith(("api-ms-win-", "ext-ms-"))]
    check("every imported library is a KnownDLL", not others, ", ".join(others) + " would be looked for beside the program first" if others else "")
    if "--hardening" in sys.argv[2:]:
        data = open(exe, "rb").read()
        characteristics, image_base, dll, reloc_size = optional_header(data)
        wanted = {0x20: "HIGH_ENTROPY_VA", 0x40: "DYNAMIC_BASE", 0x100: "NX_COMPAT"}
        missing = [n for bit, n in wanted.items() if not dll & bit]
        check(f"DllCharacteristics {dll:#06x} has ASLR (high entropy) and DEP", not missing, "missing " + ", ".join(missing) if missing else "")
        check("relocations are kept, so that ASLR can move the image", reloc_size > 0 and not characteristics & 0x0001,
              f"{reloc_size} bytes")
        check(f"the image base {image_base:#x} lies above 4 GB", image_base > 0xFFFFFFFF)
        crypto = sorted(set(re.findall(r"\bCrypt\w+", text)))
        check("no CryptoAPI in the import table (libssp's runtime would call it at every start)", not crypto,
              ", ".join(crypto))
    if "--compile-commands" in sys.argv:
        commands = json.load(open(sys.argv[sys.argv.index("--compile-commands") + 1]))
        sources = [c for c in commands if "/src/" in c["file"]]
        unprotected = [os.path.relpath(c["file"]) for c in sources
                       if "-fstack-protector-strong" not in c.get("command", " ".join(c.get("arguments", [])))]
        check(f"all {len(sources)} program sources are compiled with the stack protector", sources and not unprotected,
              ", ".join(unprotected[:5]))
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
