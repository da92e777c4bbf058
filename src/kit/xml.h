// XML documents loaded from a URL, with elements selected by absolute path.
#pragma once
#include "core.h"
#include <memory>
#include <optional>

namespace kit {

class TXmlDocumentPeer {
public:
    virtual ~TXmlDocumentPeer() = default;
    // Downloads and parses synchronously; false on a network failure, an HTTP error status,
    // XML that is not well-formed, or when nothing arrives within timeoutMs.
    virtual bool Load(const std::string& url, unsigned timeoutMs) = 0;
    // Text content of the first element on an absolute path such as "/a/b/c"; nothing if none.
    virtual std::optional<std::string> SelectSingleNodeText(const std::string& path) = 0;
};
// Raises kit::Exception when the system's XML library is not available.
std::unique_ptr<TXmlDocumentPeer> NewXmlDocument(); // backend

// Opens a document or URL with the shell's default action, in a normal window.
void ShellOpen(const std::string& target); // backend

// A confirmation or information dialog with a heading (a task dialog where the system offers one,
// else a classic message box without the heading). Returns the button chosen.
int TaskMessageDlg(const std::string& heading, const std::string& text, int type, unsigned buttons,
                   int defaultButton); // backend; type is a TMsgDlgType

} // namespace kit
