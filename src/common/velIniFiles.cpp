#include "velIniFiles.h"
#include "../kit/core.h"
#include "../kit/system.h"
#include <cstdint>
#include <string_view>

namespace quindle {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a'; }

std::string_view TrimView(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

bool SameText(const std::string& a, const std::string& b) {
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
std::size_t FoldedHash(const std::string& s) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}

} // namespace

TIniData TIniData::Parse(const std::string& bytes) {
    TIniData data;
    const std::string_view all(bytes);
    std::size_t pos = 0;
    // A UTF-8 byte-order mark is no part of the first line.
    if (all.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    Section* current = nullptr;
    while (pos < all.size()) {
        // CR, LF and CR LF all end a line.
        std::size_t end = all.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = TrimView(all.substr(pos, end - pos));
        pos = end;
        while (pos < all.size() && (all[pos] == '\r' || all[pos] == '\n')) ++pos;
        if (line.empty()) continue;
        if (line[0] == '[') {
            std::size_t close = line.rfind(']');
            if (close != std::string_view::npos) {
                data.Sections.push_back({Trim(line.substr(1, close - 1)), {}});
                current = &data.Sections.back();
                continue;
            }
        }
        if (!current) continue; // lines before the first section belong to none
        // A line without "=" is no key for the system's reader: neither listed nor read.
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view value = TrimView(line.substr(eq + 1));
        // A value in matching quotes is read without them.
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        current->Lines.push_back({Trim(line.substr(0, eq)), std::string(value.substr(0, kMaxIniValue))});
    }
    return data;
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
    const std::string k = Trim(key);
    for (const auto& l : s->Lines)
        if (SameText(l.Key, k)) return &l;
    return nullptr;
}

std::string Utf8Sanitize(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    const std::size_t n = s.size();
    std::size_t i = 0;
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
            out.append(s, i, len);
            i += len;
        } else {
            // One replacement character for the longest valid start of a sequence.
            out += "\xEF\xBF\xBD";
            i += len ? k : 1;
        }
    }
    return out;
}

TIniData TvelIniFile::Load() const {
    auto bytes = kit::ReadFileBytes(FFileName);
    return bytes ? TIniData::Parse(*bytes) : TIniData{};
}

std::string TvelIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default) const {
    const TIniData data = Load();
    const TIniData::Line* line = data.FindKey(Section, Ident);
    if (!line) return Default;
    return Utf8Sanitize(line->Value);
}

std::vector<std::string> TvelIniFile::ReadSections() const {
    std::vector<std::string> out;
    for (const auto& s : Load().Sections) {
        bool seen = false;
        for (const auto& o : out) seen = seen || SameText(o, s.Name);
        if (!seen) out.push_back(s.Name);
    }
    return out;
}

std::vector<std::string> TvelIniFile::ReadSection(const std::string& Section) const {
    std::vector<std::string> out;
    const TIniData data = Load();
    if (const TIniData::Section* s = data.Find(Section))
        for (const auto& l : s->Lines) out.push_back(l.Key);
    return out;
}

std::vector<std::string> TvelIniFile::ReadSectionValues(const std::string& Section) const {
    // Read once, then look every key up as ReadString would: a repeated key gets its first value.
    const TIniData data = Load();
    std::vector<std::string> out;
    const TIniData::Section* s = data.Find(Section);
    if (!s) return out;
    const std::vector<TIniData::Line>& lines = s->Lines;
    // The first line of each key, found through an open-addressing table of line numbers keyed by
    // the case-folded name: one pass, no copies of the keys, and it stays linear for huge files.
    std::size_t capacity = 16;
    while (capacity < lines.size() * 2) capacity *= 2;
    std::vector<std::uint32_t> slots(capacity, 0); // line number + 1; 0 is empty
    out.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& key = lines[i].Key;
        std::size_t at = FoldedHash(key) & (capacity - 1);
        while (slots[at] != 0 && !SameText(lines[slots[at] - 1].Key, key)) at = (at + 1) & (capacity - 1);
        if (slots[at] == 0) slots[at] = static_cast<std::uint32_t>(i + 1);
        const std::string& value = lines[slots[at] - 1].Value;
        std::string pair;
        pair.reserve(key.size() + 1 + value.size());
        pair += key;
        pair += '=';
        pair += Utf8Sanitize(value);
        out.push_back(std::move(pair));
    }
    return out;
}

bool TvelIniFile::SectionExists(const std::string& Section) const { return Load().Find(Section) != nullptr; }

void TvelIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
    std::string bytes = kit::ReadFileBytes(FFileName).value_or(std::string());
    const std::string newLine = Ident + "=" + Value;
    // Find the section and, inside it, the key's first line; replace it or append.
    std::size_t pos = 0, sectionEnd = std::string::npos, keyStart = std::string::npos, keyEnd = 0;
    bool inSection = false;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = Trim(bytes.substr(pos, end - pos));
        if (!line.empty() && line[0] == '[' && line.rfind(']') != std::string::npos) {
            if (inSection && sectionEnd == std::string::npos) sectionEnd = pos;
            inSection = SameText(Trim(line.substr(1, line.rfind(']') - 1)), Section);
        } else if (inSection && keyStart == std::string::npos && SameText(Trim(line.substr(0, line.find('='))), Ident)) {
            keyStart = pos;
            keyEnd = end;
        }
        pos = end;
        while (pos < bytes.size() && (bytes[pos] == '\r' || bytes[pos] == '\n')) ++pos;
    }
    if (keyStart != std::string::npos) {
        bytes.replace(keyStart, keyEnd - keyStart, newLine);
    } else if (inSection || sectionEnd != std::string::npos) {
        std::size_t at = sectionEnd == std::string::npos ? bytes.size() : sectionEnd;
        std::string insert = newLine + "\r\n";
        if (at > 0 && bytes[at - 1] != '\n' && bytes[at - 1] != '\r') insert = "\r\n" + insert;
        bytes.insert(at, insert);
    } else {
        if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
        bytes += "[" + Section + "]\r\n" + newLine + "\r\n";
    }
    if (!kit::WriteFileBytes(FFileName, bytes))
        throw kit::Exception("In " + FFileName + " kann nicht geschrieben werden");
}

} // namespace quindle
