#!/usr/bin/env python3
"""Checks an unpacked Quindle.chm (see check.sh, which unpacks it and runs this).

  check.py <unpacked folder> <project .hhp> <help_topics.h> <name of the .chm>

- Every help topic the program opens (the table HelpPages() in help_topics.h) names a page that
  is in the help file, and that page has the title this script expects for the topic.
- Every href and src of every page, every url() of the stylesheets and every entry of the
  contents (.hhc) and index (.hhk) points at a file in the help file, and an anchor at an id or
  name of its page. Links to http:, https: and mailto: are listed, not followed.
- Every file the project (.hhp) names, and every file the compiled project data (#SYSTEM,
  #WINDOWS) names, is in the help file.

Prints "  ok   ..." and "  FAIL ..." lines and "N passed, M failed"; exits with 0 only when
everything passed.
"""
import html.parser
import os
import posixpath
import re
import struct
import sys
import urllib.parse

# The title of the page each topic must open, and headings that page must have besides: topic N's
# page is about N's subject. A new topic in help_topics.h needs an entry here.
EXPECTED_TOPICS = {
    # F1 in the calendar window.
    1: ("Der Kalender", []),
    # "Hilfe" in the tray menu, and F1 on the Info page of the Info/Einstellungen window.
    3: ("Das TrayIcon und sein Menü", ["Die Seite „Info“"]),
    # F1 on the settings page.
    5: ("Einstellungen", []),
}

EXTERNAL = ("http:", "https:", "mailto:")
# HTML Help reads the contents and the index in the code page of the help file's language
# (German: Windows-1252); the build writes them so.
SITEMAP_CHARSET = "cp1252"

passed = 0
failed = 0


def ok(text):
    global passed
    passed += 1
    print(f"  ok   {text}")


def fail(text):
    global failed
    failed += 1
    print(f"  FAIL {text}")


def collapse(text):
    return " ".join(text.split())


class Page(html.parser.HTMLParser):
    """What a page holds for this check: title, headings, anchors and links with their lines."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.title = None
        self.headings = []
        self.anchors = []
        self.links = []  # (target, line)
        self._capture = None
        self._text = []

    def handle_starttag(self, tag, attrs):
        line = self.getpos()[0]
        for name, value in attrs:
            if value is None:
                continue
            if name in ("href", "src"):
                self.links.append((value.strip(), line))
            elif name == "id" or (name == "name" and tag in ("a", "map")):
                self.anchors.append(value)
            elif name == "style":
                self.links.extend((url, line) for url in css_urls(value))
        if tag in ("title", "h1", "h2", "h3", "h4", "h5", "h6", "style"):
            self._capture = tag
            self._text = []

    def handle_data(self, data):
        if self._capture:
            self._text.append(data)

    def handle_endtag(self, tag):
        if tag != self._capture:
            return
        text = "".join(self._text)
        if tag == "title":
            self.title = collapse(text)
        elif tag == "style":
            self.links.extend((url, self.getpos()[0]) for url in css_urls(text))
        else:
            self.headings.append(collapse(text))
        self._capture = None


class Sitemap(html.parser.HTMLParser):
    """The entries of a contents (.hhc) or index (.hhk) file: their Name and Local values."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.entries = []  # (name, [local, ...], line)
        self._entry = None

    def handle_starttag(self, tag, attrs):
        attrs = {k: (v or "") for k, v in attrs}
        if tag == "object" and attrs.get("type", "").lower() == "text/sitemap":
            self._entry = ["", [], self.getpos()[0]]
        elif tag == "param" and self._entry is not None:
            name = attrs.get("name", "").lower()
            if name == "name" and not self._entry[0]:
                self._entry[0] = attrs.get("value", "")
            elif name == "local":
                self._entry[1].append(attrs.get("value", "").strip())

    def handle_endtag(self, tag):
        if tag == "object" and self._entry is not None:
            self.entries.append(tuple(self._entry))
            self._entry = None


def css_urls(text):
    """The targets of url(...) and @import "..." in style sheet text."""
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    urls = [m.group(2) for m in re.finditer(r"url\(\s*(['\"]?)(.*?)\1\s*\)", text)]
    urls += re.findall(r"@import\s+['\"]([^'\"]+)['\"]", text)
    return [u.strip() for u in urls]


def declared_charset(raw):
    head = raw[:2048].decode("latin-1")
    m = re.search(r"<meta[^>]+charset\s*=\s*['\"]?([\w-]+)", head, re.I)
    return m.group(1) if m else None


class Help:
    """The unpacked help file."""

    def __init__(self, folder):
        self.folder = folder
        self.files = set()
        for base, _, names in os.walk(folder):
            for name in names:
                path = os.path.relpath(os.path.join(base, name), folder).replace(os.sep, "/")
                # The compiler's own data (#SYSTEM, $FIftiMain, ...) is no target of a link.
                if "/" in path or not name.startswith(("#", "$")):
                    self.files.add(path)
        self.lower = {f.lower(): f for f in self.files}
        self.pages = {}

    def read(self, path):
        with open(os.path.join(self.folder, path), "rb") as f:
            return f.read()

    def internal(self, name):
        path = os.path.join(self.folder, name)
        if not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def target_problem(self, source, ref):
        """None when ref, a link of the file source ("" for the root), points at something in the
        help file; else what is wrong with it."""
        if not ref:
            return "empty link"
        if "\\" in ref:
            return "backslash in the link (a URL separates folders by /)"
        parts = urllib.parse.urlsplit(ref)
        if parts.scheme or parts.netloc:
            return f"{parts.scheme or parts.netloc}: is no link into the help file"
        path = urllib.parse.unquote(parts.path)
        if not path:
            target = source
        elif path.startswith("/"):
            target = posixpath.normpath(path.lstrip("/"))
        else:
            target = posixpath.normpath(posixpath.join(posixpath.dirname(source), path))
        if target == ".." or target.startswith("../"):
            return "leads out of the help file"
        if target not in self.files:
            # Windows would find it, but the sources should name files as they are.
            if target.lower() in self.lower:
                return f"no {target} (there is {self.lower[target.lower()]}: names differ in case)"
            return f"no file {target} in the help file"
        if "#" in ref:
            anchor = urllib.parse.unquote(parts.fragment)
            if not anchor:
                return "empty anchor"
            if target not in self.pages:
                return f"anchor #{anchor} into {target}, which is no page"
            if anchor not in self.pages[target].anchors:
                return f"no id or name \"{anchor}\" in {target}"
        return None


def check_pages(chm):
    """Reads every page; checks its charset, title and anchors. Returns False if there are none."""
    names = sorted(f for f in chm.files if f.lower().endswith((".htm", ".html")))
    if not names:
        fail("the help file holds no pages")
        return False
    for name in names:
        raw = chm.read(name)
        charset = declared_charset(raw)
        page = Page()
        problems = []
        if not charset:
            problems.append("declares no charset")
            charset = SITEMAP_CHARSET
        try:
            text = raw.decode(charset)
        except (LookupError, UnicodeDecodeError) as e:
            problems.append(f"cannot be read as {charset}: {e}")
            text = raw.decode(SITEMAP_CHARSET, errors="replace")
        page.feed(text)
        page.close()
        if not page.title:
            problems.append("has no <title>")
        twice = sorted({a for a in page.anchors if page.anchors.count(a) > 1})
        if twice:
            problems.append(f"has the anchors {', '.join(twice)} more than once")
        chm.pages[name] = page
        if problems:
            fail(f"{name}: " + "; ".join(problems))
    return True


def check_links(chm):
    external = []
    for name, page in sorted(chm.pages.items()):
        bad = 0
        count = 0
        for ref, line in page.links:
            if ref.lower().startswith(EXTERNAL):
                external.append(f"{name}:{line}: {ref}")
                continue
            count += 1
            problem = chm.target_problem(name, ref)
            if problem:
                fail(f"{name}:{line}: {ref}: {problem}")
                bad += 1
        if not bad:
            ok(f"{name}: {count} links resolve")
    for name in sorted(f for f in chm.files if f.lower().endswith(".css")):
        text = chm.read(name).decode(SITEMAP_CHARSET, errors="replace")
        refs = [u for u in css_urls(text) if not u.lower().startswith(("data:",) + EXTERNAL)]
        problems = [(u, chm.target_problem(name, u)) for u in refs]
        problems = [(u, p) for u, p in problems if p]
        for u, p in problems:
            fail(f"{name}: url({u}): {p}")
        if not refs:
            print(f"   {name}: no url() targets")
        elif not problems:
            ok(f"{name}: {len(refs)} url() targets resolve")
    if external:
        print("   external links (not followed):")
        for e in external:
            print(f"     {e}")
    else:
        print("   external links (not followed): none")


def check_sitemaps(chm):
    for name in sorted(f for f in chm.files if f.lower().endswith((".hhc", ".hhk"))):
        sitemap = Sitemap()
        sitemap.feed(chm.read(name).decode(SITEMAP_CHARSET, errors="replace"))
        sitemap.close()
        index = name.lower().endswith(".hhk")
        bad = 0
        for title, locals_, line in sitemap.entries:
            if not locals_ and index:
                fail(f"{name}:{line}: the keyword \"{title}\" leads nowhere (no Local)")
                bad += 1
            for local in locals_:
                problem = chm.target_problem("", local)
                if problem:
                    fail(f"{name}:{line}: \"{title}\" -> {local}: {problem}")
                    bad += 1
        if not sitemap.entries:
            fail(f"{name}: no entries")
        elif not bad:
            ok(f"{name}: {len(sitemap.entries)} entries point at existing pages and anchors")


def read_topics(header):
    """{number: (constant, page)} of HelpPages() in help_topics.h; None if its shape is unknown."""
    with open(header, encoding="utf-8") as f:
        text = f.read()
    constants = {n: int(v) for n, v in re.findall(r"constexpr\s+int\s+(kHelp\w+)\s*=\s*(\d+)\s*;", text)}
    pairs = re.findall(r'\{\s*(kHelp\w+)\s*,\s*"([^"]+)"\s*\}', text)
    entries = len(re.findall(r"\{\s*kHelp", text))
    where = os.path.basename(header)
    if not constants or not pairs:
        fail(f"{where}: found no kHelp... constants or no {{kHelp..., \"page\"}} table: "
             "has the header changed its shape? Update this check")
        return None
    if entries != len(pairs):
        fail(f"{where}: {entries} entries in the topic table, but only {len(pairs)} of the form "
             "{kHelp..., \"page\"}: update this check")
        return None
    topics = {}
    good = True
    for constant, page in pairs:
        if constant not in constants:
            fail(f"{where}: {constant} is in the table, but no constexpr int of that name")
            good = False
        elif constants[constant] in topics:
            fail(f"{where}: topic {constants[constant]} is in the table twice")
            good = False
        else:
            topics[constants[constant]] = (constant, page)
    for constant, number in sorted(constants.items(), key=lambda c: c[1]):
        if all(c != constant for c, _ in topics.values()):
            fail(f"{where}: {constant} = {number} opens no page: it is missing from the table")
            good = False
    return topics if good else None


def check_topics(chm, header, chm_name):
    topics = read_topics(header)
    if topics is None:
        return
    for number in sorted(set(topics) | set(EXPECTED_TOPICS)):
        if number not in topics:
            fail(f"topic {number} (\"{EXPECTED_TOPICS[number][0]}\") is expected here, but the "
                 "program has no such topic")
            continue
        constant, page = topics[number]
        if number not in EXPECTED_TOPICS:
            fail(f"topic {number} ({constant}, {page}): this check does not know its title; "
                 "add it to EXPECTED_TOPICS")
            continue
        title, headings = EXPECTED_TOPICS[number]
        what = f"topic {number} ({constant}) opens {chm_name}::/{page}"
        problem = chm.target_problem("", "/" + page)
        if problem:
            fail(f"{what}: {problem}")
            continue
        path = urllib.parse.unquote(page.split("#")[0]).lstrip("/")
        shown = chm.pages.get(posixpath.normpath(path))
        if shown is None:
            fail(f"{what}: that is no page")
        elif shown.title != title:
            fail(f"{what}: its title is \"{shown.title}\", expected \"{title}\"")
        elif any(h not in shown.headings for h in headings):
            missing = [h for h in headings if h not in shown.headings]
            fail(f"{what}: \"{title}\", but without the heading(s) " + ", ".join(f'"{h}"' for h in missing))
        else:
            also = "".join(f", with \"{h}\"" for h in headings)
            ok(f"{what}: \"{title}\"{also}")


def project_files(hhp):
    """The files the project names: contents, index, default topic, those of the window
    definitions, [FILES] and the targets of [ALIAS]."""
    named = []
    section = None
    with open(hhp, encoding="utf-8-sig") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith(";"):
                continue
            m = re.fullmatch(r"\[(\w+)\]", line)
            if m:
                section = m.group(1).upper()
                continue
            if section == "OPTIONS":
                key, _, value = line.partition("=")
                if key.strip().lower() in ("contents file", "index file", "default topic") and value.strip():
                    named.append((number, value.strip()))
            elif section == "WINDOWS":
                _, _, value = line.partition("=")
                fields = [f.strip().strip('"') for f in value.split(",")]
                # caption, contents, index, default topic, home, jump 1 URL, text, jump 2 URL, text
                for i in (1, 2, 3, 4, 5, 7):
                    if i < len(fields) and fields[i] and not fields[i].lower().startswith(EXTERNAL):
                        named.append((number, fields[i]))
            elif section == "FILES":
                named.append((number, line))
            elif section == "ALIAS":
                _, _, value = line.partition("=")
                named.append((number, value.strip()))
    return named


def check_project(chm, hhp):
    name = os.path.basename(hhp)
    named = project_files(hhp)
    bad = 0
    for line, path in named:
        problem = chm.target_problem("", path)
        if problem:
            fail(f"{name}:{line}: {path}: {problem}")
            bad += 1
    if not named:
        fail(f"{name}: names no files")
    elif not bad:
        ok(f"{name}: the {len({p for _, p in named})} files it names are in the help file")


def check_compiled_project(chm):
    """#SYSTEM and #WINDOWS, which the viewer reads: its contents, index and first page."""
    named = []
    system = chm.internal("#SYSTEM")
    if system is None or len(system) < 4:
        fail("the help file has no #SYSTEM")
        return
    at = 4
    records = {}
    while at + 4 <= len(system):
        code, length = struct.unpack_from("<HH", system, at)
        records[code] = system[at + 4 : at + 4 + length]
        at += 4 + length
    for code, what in ((0, "contents file"), (1, "index file"), (2, "default topic")):
        if code not in records:
            fail(f"#SYSTEM names no {what}")
            continue
        named.append((f"#SYSTEM {what}", records[code].split(b"\0")[0].decode(SITEMAP_CHARSET)))
    windows = chm.internal("#WINDOWS")
    strings = chm.internal("#STRINGS") or b""
    if windows is None or len(windows) < 8:
        fail("the help file has no #WINDOWS (the project defines a window)")
    else:
        count, size = struct.unpack_from("<II", windows, 0)
        for n in range(count):
            entry = windows[8 + n * size : 8 + (n + 1) * size]
            if len(entry) < 0x70:
                fail("#WINDOWS is cut short")
                break
            wname = strings[struct.unpack_from("<I", entry, 8)[0] :].split(b"\0")[0].decode(SITEMAP_CHARSET)
            for offset, what in ((0x60, "contents"), (0x64, "index"), (0x68, "default topic"), (0x6C, "home")):
                value = struct.unpack_from("<I", entry, offset)[0]
                text = strings[value:].split(b"\0")[0].decode(SITEMAP_CHARSET) if value else ""
                if text:
                    named.append((f"#WINDOWS {wname} {what}", text))
    bad = 0
    for what, path in named:
        problem = chm.target_problem("", path)
        if problem:
            fail(f"{what}: {path}: {problem}")
            bad += 1
    if not bad:
        ok("#SYSTEM and #WINDOWS name existing files: "
           + ", ".join(sorted({p for _, p in named})))


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    folder, hhp, header, chm_name = sys.argv[1:]
    chm = Help(folder)
    if check_pages(chm):
        check_topics(chm, header, chm_name)
        check_links(chm)
        check_sitemaps(chm)
    check_project(chm, hhp)
    check_compiled_project(chm)
    print(f"{passed} passed, {failed} failed")
    sys.exit(0 if failed == 0 and passed > 0 else 1)


if __name__ == "__main__":
    main()
