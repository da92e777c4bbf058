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

} // namespace kit
