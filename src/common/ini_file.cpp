#include "ini_file.h"
#include "../kit/system.h"
#include "../kit/utf.h"
#include <bit>
#include <cstdint>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif
#include <string_view>

namespace quindle {

namespace {

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a'; }

// [b, e) without spaces at both ends. Pointers rather than substr: the reader walks every line of
// large event files, and in the size-optimised build each substr is a call with a range check.
inline std::string_view Trimmed(const char* b, const char* e) {
    while (b < e && IsSpace(*b)) ++b;
    while (e > b && IsSpace(e[-1])) --e;
    return {b, static_cast<std::size_t>(e - b)};
}

std::string_view TrimView(std::string_view s) { return Trimmed(s.data(), s.data() + s.size()); }

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// FNV-1a over the name in lower case, so that names differing only in case meet.
std::uint32_t FoldedHash(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return h;
}

// How the system reads a file: one that starts with a UTF-16 byte-order mark (little or big
// endian) as Unicode text, any other as single bytes, a UTF-8 byte-order mark skipped.
enum class TIniEncoding { Bytes, Utf8Bom, Utf16LE, Utf16BE };

TIniEncoding DetectEncoding(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xFE") return TIniEncoding::Utf16LE;
    if (bytes.substr(0, 2) == "\xFE\xFF") return TIniEncoding::Utf16BE;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return TIniEncoding::Utf8Bom;
    return TIniEncoding::Bytes;
}

bool IsUnicode(TIniEncoding enc) { return enc == TIniEncoding::Utf16LE || enc == TIniEncoding::Utf16BE; }

// The end of the line that starts at p (its first CR or LF, or the end of the text), and in eq
// its first "=" (nullptr: none). Sixteen characters at a time where the processor compares as
// many at once: the calendar reads every line of event files that may be megabytes long.
inline const char* LineEnd(const char* p, const char* const end, const char*& eq) {
    eq = nullptr;
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), equals = _mm_set1_epi8('=');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto ends = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        if (!eq) {
            const auto eqs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, equals)));
            // An "=" counts only before the line's end.
            if (eqs && (!ends || std::countr_zero(eqs) < std::countr_zero(ends)))
                eq = p + std::countr_zero(eqs);
        }
        if (ends) return p + std::countr_zero(ends);
    }
#endif
    for (; p < end && *p != '\r' && *p != '\n'; ++p)
        if (*p == '=' && !eq) eq = p;
    return p;
}

// The line scanner of the INI rules: CR, LF and CR LF end a line. Calls onLine with each line's
// content without surrounding spaces and the position of its first "=" in it (npos: none), until
// it returns false.
template <class F> void ForEachLine(std::string_view text, F onLine) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* eq = nullptr;
        const char* const e = LineEnd(p, end, eq);
        const std::string_view line = Trimmed(p, e);
        // Trimming takes spaces only: the "=" stays inside the line.
        if (!onLine(line, eq ? static_cast<std::size_t>(eq - line.data()) : std::string_view::npos)) return;
        p = e;
        while (p < end && (*p == '\r' || *p == '\n')) ++p;
    }
}

// A section line: "[name]", the name without surrounding spaces.
bool SectionName(std::string_view line, std::string_view& name) {
    if (line.empty() || line[0] != '[') return false;
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos) return false;
    name = TrimView(line.substr(1, close - 1));
    return true;
}

// A key line of a section (a line that is neither empty nor a section line, its first "=" at eq):
// its key and its raw value; false for a line without "=", which is no key for the system's
// reader, neither listed nor read.
bool KeyLine(std::string_view line, std::size_t eq, bool unicode, std::string_view& key,
             std::string_view& value) {
    if (eq == std::string_view::npos) return false;
    const char* const text = line.data();
    value = Trimmed(text + eq + 1, text + line.size());
    // A value in matching quotes is read without them.
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = {value.data() + 1, value.size() - 2};
    // The system reads 2047 characters of a value: bytes, or UTF-16 units in a Unicode file.
    const std::size_t most = unicode ? kit::Utf16UnitsPrefix(value, kMaxIniValue) : kMaxIniValue;
    if (value.size() > most) value = {value.data(), most};
    key = Trimmed(text, text + eq);
    return true;
}

} // namespace

TIniText TIniText::Decode(std::string bytes) {
    TIniText out;
    const TIniEncoding enc = DetectEncoding(bytes);
    out.Unicode = IsUnicode(enc);
    switch (enc) {
    case TIniEncoding::Utf16LE:
        out.Text =
            std::make_shared<const std::string>(kit::Utf16ToUtf8(std::string_view(bytes).substr(2), false));
        break;
    case TIniEncoding::Utf16BE:
        out.Text =
            std::make_shared<const std::string>(kit::Utf16ToUtf8(std::string_view(bytes).substr(2), true));
        break;
    case TIniEncoding::Utf8Bom:
        bytes.erase(0, 3);
        out.Text = std::make_shared<const std::string>(std::move(bytes));
        break;
    case TIniEncoding::Bytes: out.Text = std::make_shared<const std::string>(std::move(bytes)); break;
    }
    return out;
}

TIniData TIniData::Parse(const std::string& bytes) {
    TIniData data;
    TIniText text = TIniText::Decode(bytes);
    data.Unicode = text.Unicode;
    data.Text = std::move(text.Text);
    Section* current = nullptr;
    ForEachLine(*data.Text, [&](std::string_view line, std::size_t eq) {
        if (line.empty()) return true;
        std::string_view name, key, value;
        if (SectionName(line, name)) {
            data.Sections.push_back({std::string(name), {}});
            current = &data.Sections.back();
            return true;
        }
        // Lines before the first section belong to none.
        if (current && KeyLine(line, eq, data.Unicode, key, value)) current->Lines.push_back({key, value});
        return true;
    });
    return data;
}

void ForEachKeyLine(const TIniText& text, std::string_view section,
                    const std::function<void(std::string_view key, std::string_view value)>& f) {
    bool inside = false;
    ForEachLine(*text.Text, [&](std::string_view line, std::size_t eq) {
        if (line.empty()) return true;
        std::string_view name, key, value;
        if (SectionName(line, name)) {
            // The section ends at the next section line; a repeated one is not seen.
            if (inside) return false;
            inside = SameText(name, section);
            return true;
        }
        if (inside && KeyLine(line, eq, text.Unicode, key, value)) f(key, value);
        return true;
    });
}

std::string_view IniKeyAt(const TIniText& text, std::size_t at) {
    const std::string_view t = *text.Text;
    const std::size_t eq = t.find('=', at);
    return Trimmed(t.data() + at, t.data() + (eq == std::string_view::npos ? t.size() : eq));
}

TIniFirstValues::TIniFirstValues(const TIniText& text, std::string_view section) {
    ForEachKeyLine(text, section, [&](std::string_view key, std::string_view value) {
        const std::size_t next = FFirst.size();
        if (FIndex.Add(FoldedHash(key), next, [&](std::size_t j) { return SameText(FFirst[j].Key, key); }) ==
            next)
            FFirst.push_back({key, value});
    });
}

const std::string_view* TIniFirstValues::Find(std::string_view key) const {
    const std::ptrdiff_t at =
        FIndex.Find(FoldedHash(key), [&](std::size_t j) { return SameText(FFirst[j].Key, key); });
    return at < 0 ? nullptr : &FFirst[static_cast<std::size_t>(at)].Value;
}

const TIniData::Section* TIniData::Find(const std::string& name) const {
    for (const auto& s : Sections)
        if (SameText(s.Name, name)) return &s;
    return nullptr;
}

const TIniData::Line* TIniData::FindKey(const std::string& section, const std::string& key) const {
    // A repeated section is not seen: the system reads the first one of a name only.
    const Section* s = Find(section);
    if (!s) return nullptr;
    const std::string_view k = TrimView(key);
    for (const auto& l : s->Lines)
        if (SameText(l.Key, k)) return &l;
    return nullptr;
}

std::string Utf8Sanitize(std::string_view s) {
    std::string out;
    Utf8SanitizeInto(out, s);
    return out;
}

void Utf8SanitizeInto(std::string& out, std::string_view s) {
    const std::size_t n = s.size();
    // Plain ASCII, most values, goes as it is.
    std::size_t i = 0;
    while (i < n && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    out.append(s.data(), i);
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < n) {
        const unsigned char c = byte(i);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        std::size_t len = 0;
        unsigned lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        }
        std::size_t k = 1;
        if (len) {
            for (; k < len && i + k < n; ++k) {
                const unsigned char b = byte(i + k);
                if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) break;
            }
        }
        if (len && k == len) {
            out.append(s.data() + i, len);
            i += len;
        } else {
            // One replacement character for the longest valid start of a sequence.
            out += "\xEF\xBF\xBD";
            i += len ? k : 1;
        }
    }
}

void TvelIniFile::ForEachValue(const std::string& Section,
                               const std::function<void(std::string_view, std::string_view)>& f) const {
    // Read once, then look every key up as the system would: a repeated key gets its first value.
    auto bytes = kit::ReadFileBytes(FFileName);
    if (!bytes) return;
    const TIniText text = TIniText::Decode(std::move(*bytes));
    const TIniFirstValues first(text, Section);
    std::string value; // decoded, its memory kept from line to line
    ForEachKeyLine(text, Section, [&](std::string_view key, std::string_view) {
        value.clear();
        Utf8SanitizeInto(value, *first.Find(key));
        f(key, value);
    });
}

} // namespace quindle
