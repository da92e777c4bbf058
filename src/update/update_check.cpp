#include "update_check.h"
#include "../common/date_text.h"
#include "../common/text.h"
#include "../common/version.h"
#include "../kit/application.h"
#include "../kit/dialogs.h"
#include "../kit/shell.h"
#include "../kit/system.h"
#include <algorithm>
#include <cstdlib>
#include <chrono>

namespace quindle {

unsigned TvelUpdateCheck::LoadTimeoutMs = 20000;

namespace {
// How much of the server's texts a dialog shows.
constexpr std::size_t kMaxShownName = 100, kMaxShownVersion = 32;
// The longest address the shell and browsers take (INTERNET_MAX_URL_LENGTH).
constexpr std::size_t kMaxUrl = 2083;

} // namespace

bool ReadDecimalNumber(const std::string& text, double& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t mantissa = i;
    int digits = 0, points = 0;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) {
        if (text[i] == '.') ++points;
        else ++digits;
        ++i;
    }
    if (digits == 0 || points > 1) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        int expDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != text.size()) return false;
    // The grammar is checked; the C library converts. The program never sets a locale, so its
    // point is always ".". A number too small for a double reads as 0, one too large as infinity.
    std::string plain = text.substr(mantissa);
    if (!plain.empty() && plain[0] == '.') plain.insert(plain.begin(), '0');
    value = std::atof(plain.c_str());
    if (negative) value = -value;
    return true;
}

bool ReadWholeNumber(const std::string& text, int& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int d = c >= '0' && c <= '9'                 ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
        if (d < 0) return false;
        v = v * base + d;
        if (v > 0x80000000LL) return false;
    }
    v = negative ? -v : v;
    if (v > 0x7FFFFFFFLL || v < -0x80000000LL) return false;
    value = static_cast<int>(v);
    return true;
}

bool IsWebUrl(const std::string& url) {
    if (url.size() > kMaxUrl) return false;
    std::string lower;
    for (char c : url) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::size_t hostStart = 0;
    if (lower.rfind("http://", 0) == 0) hostStart = 7;
    else if (lower.rfind("https://", 0) == 0) hostStart = 8;
    else return false;
    // A host must follow; no spaces, quotes or control characters anywhere.
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == ':' || url[hostStart] == '@')
        return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c == 0x7F) return false;
    return true;
}

TvelUpdateCheck::TvelUpdateCheck() : FXmlDocument(kit::NewXmlDocument()) {}

void TvelUpdateCheck::Check(const std::string& APadUrl, bool AShowMessages) {
    // Creating the checker lies outside the failure handling: that error goes to the caller.
    auto checker = std::make_unique<TvelUpdateCheck>();
    try {
        if (!checker->LoadPad(APadUrl)) {
            // Asked to end while it waited (the setup's request, say): nothing more to say.
            if (kit::Application.Terminated) return;
            throw kit::Exception("Die Versionsinformationen konnten nicht geladen werden.");
        }
        checker->ParsePad();
        if (checker->IsNewer()) checker->AskDownload();
        else if (AShowMessages) checker->ShowUpToDate();
    } catch (const std::exception& e) {
        // A failed check is told in a plain box under the title, its text as it stands; with the
        // messages off, not at all.
        if (AShowMessages) throw kit::EReport(e.what(), kit::TMsgDlgType::Custom);
    }
}

bool TvelUpdateCheck::LoadPad(const std::string& Url) {
    const kit::TBusyCursor busy;
    return FXmlDocument->Load(Url, LoadTimeoutMs);
}

std::string TvelUpdateCheck::Element(const std::string& path) {
    auto text = FXmlDocument->SelectSingleNodeText(path);
    if (!text) {
        const std::string name = path.substr(path.rfind('/') + 1);
        throw kit::Exception("Die Versionsinformationen sind unvollständig: das Element \"" + name +
                             "\" fehlt.");
    }
    return *text;
}

void TvelUpdateCheck::ParsePad() {
    FProgramName = Element("/XML_DIZ_INFO/Program_Info/Program_Name");
    FVersion = Element("/XML_DIZ_INFO/Program_Info/Program_Version");
    int year = 1980, month = 1, day = 1;
    if (!ReadWholeNumber(Element("/XML_DIZ_INFO/Program_Info/Program_Release_Year"), year)) year = 1980;
    if (!ReadWholeNumber(Element("/XML_DIZ_INFO/Program_Info/Program_Release_Month"), month)) month = 1;
    if (!ReadWholeNumber(Element("/XML_DIZ_INFO/Program_Info/Program_Release_Day"), day)) day = 1;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || !date.ok())
        throw kit::Exception("Ungültiges Argument zum Codieren des Datums");
    FReleaseDate = FormatDateTime("ddddd", date);
    FDownloadUrl = Element("/XML_DIZ_INFO/Web_Info/Download_URLs/Primary_Download_URL");
}

bool TvelUpdateCheck::IsNewer() {
    double local = 0, remote = 0;
    if (!ReadDecimalNumber(GetVersionString("ProductVersion"), local))
        throw kit::Exception("Lokale Version konnte nicht ermittelt werden.");
    if (!ReadDecimalNumber(FVersion, remote))
        throw kit::Exception("Die aktuelle Version konnte nicht ermittelt werden.");
    return remote > local;
}

void TvelUpdateCheck::AskDownload() {
    // The server's texts are shown only as far as a dialog can hold them; the comparison used the
    // version as it stands.
    const std::string text = "Sie verwenden derzeit " + ShortText(FProgramName, kMaxShownName) + " " +
                             GetVersionString("ProductVersion") + ".\rEs ist eine neue Version " +
                             ShortText(FVersion, kMaxShownVersion) + " vom " + FReleaseDate +
                             " erhältlich.\r\rMöchten Sie die neue Version herunterladen?";
    const int answer =
        kit::TaskMessageDlg("Neue Programmversion verfügbar", text, kit::TMsgDlgType::Confirmation,
                            kit::mbYes | kit::mbNo, kit::mrYes);
    if (answer != kit::mrYes) return;
    // The address comes over plain http: only a web address goes to the shell, never a file or program.
    if (!IsWebUrl(FDownloadUrl)) {
        // Shown whole, so that nothing misleads; an address longer than any browser takes is not shown.
        if (FDownloadUrl.size() > kMaxUrl)
            throw kit::Exception("Die Download-Adresse ist zu lang und wird nicht geöffnet.");
        std::string shown = FDownloadUrl;
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        throw kit::Exception("Die Download-Adresse \"" + shown +
                             "\" ist keine http- oder https-Adresse und wird nicht geöffnet.");
    }
    kit::ShellOpen(FDownloadUrl);
}

void TvelUpdateCheck::ShowUpToDate() {
    kit::TaskMessageDlg("Keine neue Programmversion verfügbar",
                        "Sie verwenden bereits die aktuelle Programmversion.", kit::TMsgDlgType::Information,
                        kit::mbOK, kit::mrOk);
}

} // namespace quindle
