// The update check: the PAD file from the maker's server against the program's own version.
#pragma once
#include "../kit/xml.h"
#include <memory>
#include <string>

namespace quindle {

// Reads a version as a decimal number: spaces, sign, digits with at most one ".", an exponent.
bool ReadDecimalNumber(const std::string& text, double& value);
// Reads a whole number: spaces, sign, decimal digits or hex digits behind $, x or 0x.
bool ReadWholeNumber(const std::string& text, int& value);
// An absolute http or https URL, the only kind handed to the shell.
bool IsWebUrl(const std::string& url);

class TvelUpdateCheck : public kit::TObject {
public:
    // Fetches the PAD file and offers the download of a newer version, or says that this one is
    // current. A failure is raised as a plain report (kit::EReport) with AShowMessages, for the
    // exception boundary to show; without, it passes silently, and so does being current.
    static void Check(const std::string& APadUrl, bool AShowMessages);
    TvelUpdateCheck();
    // How long a download may take in all before it counts as failed; the program keeps answering
    // meanwhile (the session's end among others), but nothing new starts.
    static unsigned LoadTimeoutMs;

private:
    bool LoadPad(const std::string& Url);
    void ParsePad();
    bool IsNewer();
    void AskDownload();
    void ShowUpToDate();
    std::string Element(const std::string& path);

    std::string FDownloadUrl, FProgramName, FReleaseDate, FVersion;
    std::unique_ptr<kit::TXmlDocumentPeer> FXmlDocument;
};

} // namespace quindle
