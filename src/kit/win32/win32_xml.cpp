// The PAD loader: downloaded by win32_http.cpp, parsed by the system's MSXML DOM.
#include "win32.h"
#include "../xml.h"
#include <msxml2.h>
#include <shlwapi.h>

namespace kit::win32 {

namespace {

// Declared by hand: msxml6.h is missing and IID_IXMLDOMDocument2 is in no import library.
const CLSID kClsidDomDocument60 = {
    0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};
const IID kIidXmlDomDocument2 = {
    0x2933bf95, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

inline void ReleaseUnknown(IUnknown* p) { p->Release(); }
template <class T> using com_ptr = unique_any<T*, &ReleaseUnknown>;
inline void FreeBstr(BSTR b) { SysFreeString(b); }
using unique_bstr = unique_any<BSTR, &FreeBstr>;
class MsxmlDocument : public TXmlDocumentPeer {
public:
    explicit MsxmlDocument(IXMLDOMDocument2* doc) : FDoc(doc) {
        FDoc.get()->put_async(VARIANT_FALSE);
        FDoc.get()->put_validateOnParse(VARIANT_FALSE);
        FDoc.get()->put_resolveExternals(VARIANT_FALSE);
        SetProperty(L"ProhibitDTD", true);
        SetProperty(L"SelectionLanguage", L"XPath");
    }
    bool Load(const std::string& url, unsigned timeoutMs) override {
        // Only the download leaves this thread; the parse is here, where the document lives.
        const std::optional<std::string> body = Download(url, timeoutMs);
        if (!body) return false;
        // From a stream, so that the encoding the file declares is honoured.
        com_ptr<IStream> stream(
            SHCreateMemStream(reinterpret_cast<const BYTE*>(body->data()), static_cast<UINT>(body->size())));
        if (!stream) return false;
        VARIANT source;
        VariantInit(&source);
        source.vt = VT_UNKNOWN;
        source.punkVal = stream.get();
        VARIANT_BOOL ok = VARIANT_FALSE;
        HRESULT hr = FDoc.get()->load(source, &ok);
        return hr == S_OK && ok == VARIANT_TRUE;
    }
    std::optional<std::string> SelectSingleNodeText(const std::string& path) override {
        unique_bstr query(SysAllocString(Widen(path).c_str()));
        IXMLDOMNode* raw = nullptr;
        if (FDoc.get()->selectSingleNode(query.get(), &raw) != S_OK || !raw) return std::nullopt;
        com_ptr<IXMLDOMNode> node(raw);
        BSTR text = nullptr;
        if (FAILED(node.get()->get_text(&text))) return std::nullopt;
        unique_bstr owned(text);
        return Narrow(text ? std::wstring(text, SysStringLen(text)) : std::wstring());
    }

private:
    void SetProperty(const wchar_t* name, bool value) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BOOL;
        v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
        unique_bstr n(SysAllocString(name));
        FDoc.get()->setProperty(n.get(), v); // where the library does not know a property, it stays as it is
    }
    void SetProperty(const wchar_t* name, const wchar_t* value) {
        unique_bstr n(SysAllocString(name));
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(value);
        FDoc.get()->setProperty(n.get(), v);
        VariantClear(&v);
    }
    com_ptr<IXMLDOMDocument2> FDoc;
};

} // namespace

} // namespace kit::win32

namespace kit {

using namespace kit::win32;

std::unique_ptr<TXmlDocumentPeer> NewXmlDocument() {
    IXMLDOMDocument2* doc = nullptr;
    HRESULT hr = CoCreateInstance(kClsidDomDocument60, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDomDocument2,
                                  reinterpret_cast<void**>(&doc));
    if (FAILED(hr)) {
        CLSID clsid;
        if (SUCCEEDED(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &clsid)))
            hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDomDocument2,
                                  reinterpret_cast<void**>(&doc));
    }
    if (FAILED(hr) || !doc) throw Exception("Das XML-Dokument konnte nicht erzeugt werden (MSXML fehlt)");
    return std::make_unique<MsxmlDocument>(doc);
}

} // namespace kit
