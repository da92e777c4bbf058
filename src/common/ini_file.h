// INI files under the Windows rules, with values stored as UTF-8.
#pragma once
#include "../kit/firstindex.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quindle {

// The file as the system's INI reader sees it: sections with their key lines in file order. Keys
// and values are views into the file's text, which the data shares (copies stay valid).
struct TIniData {
    struct Line {
        std::string_view Key;   // trimmed
        std::string_view Value; // raw bytes, trimmed, surrounding quotes removed, cut
    };
    struct Section {
        std::string Name;
        std::vector<Line> Lines;
    };
    std::vector<Section> Sections;
    // Read from a UTF-16 file: names and values are UTF-8 text already.
    bool Unicode = false;
    std::shared_ptr<const std::string> Text;
    static TIniData Parse(const std::string& bytes);
    const Section* Find(const std::string& name) const;
    // The value of the first occurrence of a key, cut at 2047 bytes (UTF-16 units in a Unicode
    // file); nullptr when missing.
    const Line* FindKey(const std::string& section, const std::string& key) const;
};

constexpr std::size_t kMaxIniValue = 2047;

// The text of an INI file as the system's reader takes it: a UTF-16 file (with its byte-order
// mark) turned into UTF-8, a UTF-8 byte-order mark dropped, any other file's bytes as they are.
struct TIniText {
    std::shared_ptr<const std::string> Text;
    bool Unicode = false; // read from a UTF-16 file: names and values are UTF-8 text already
    static TIniText Decode(std::string bytes);
};

// Each key line of the first section of that name, in file order: its key and its raw value, as
// TIniData::Line has them (views into the text). A later section of the same name is not seen.
void ForEachKeyLine(const TIniText& text, std::string_view section,
                    const std::function<void(std::string_view key, std::string_view value)>& f);

// The key of a key line that ForEachKeyLine gave, from where it starts in the text.
std::string_view IniKeyAt(const TIniText& text, std::size_t at);

// The raw value of each key's first occurrence in a section (a repeated key reads as its first
// value, as the system reads it), looked up in constant time; keys compare without case. The
// text must outlive it.
class TIniFirstValues {
public:
    TIniFirstValues(const TIniText& text, std::string_view section);
    // nullptr when the section has no such key.
    const std::string_view* Find(std::string_view key) const;

private:
    struct Pair {
        std::string_view Key, Value;
    };
    std::vector<Pair> FFirst; // each key's first line, in file order
    kit::TFirstIndex FIndex;
};

// Lenient UTF-8 decoding: each bad sequence becomes U+FFFD. The result is valid UTF-8.
std::string Utf8Sanitize(std::string_view bytes);
// The same, appended to out (which keeps its memory between calls).
void Utf8SanitizeInto(std::string& out, std::string_view bytes);

// An INI file read as the system's reader reads it, its values decoded from UTF-8.
class TvelIniFile {
public:
    explicit TvelIniFile(std::string FileName) : FFileName(std::move(FileName)) {}
    const std::string& FileName() const { return FFileName; }

    // Each key line of a section in file order, with the decoded value of the key's first
    // occurrence (a repeated key reads as its first value, as the system reads it); the views
    // last for the call only. A missing or unreadable file has no lines.
    void ForEachValue(const std::string& Section,
                      const std::function<void(std::string_view key, std::string_view value)>& f) const;

private:
    std::string FFileName;
};

} // namespace quindle
