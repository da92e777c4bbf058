// The PAD loader: an HTTP GET with WinHTTP under a time bound, parsed by the system's MSXML DOM.
#include "win32.h"
#include "../xml.h"
#include <msxml2.h>
#include <shlwapi.h>
#include <winhttp.h>
#include <type_traits>
#include <vector>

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
// WinHTTP, and the network stack behind it, is loaded by the first update check, not at the
// program's start: most runs never check, and it costs half a megabyte.
struct TWinHttp {
    decltype(&::WinHttpCloseHandle) CloseHandle = nullptr;
    decltype(&::WinHttpCrackUrl) CrackUrl = nullptr;
    decltype(&::WinHttpOpen) Open = nullptr;
    decltype(&::WinHttpSetTimeouts) SetTimeouts = nullptr;
    decltype(&::WinHttpConnect) Connect = nullptr;
    decltype(&::WinHttpOpenRequest) OpenRequest = nullptr;
    decltype(&::WinHttpSetOption) SetOption = nullptr;
    decltype(&::WinHttpSendRequest) SendRequest = nullptr;
    decltype(&::WinHttpReceiveResponse) ReceiveResponse = nullptr;
    decltype(&::WinHttpQueryHeaders) QueryHeaders = nullptr;
    decltype(&::WinHttpQueryDataAvailable) QueryDataAvailable = nullptr;
    decltype(&::WinHttpReadData) ReadData = nullptr;
    bool Ok = false;
};

const TWinHttp& WinHttp() {
    static const TWinHttp api = [] {
        TWinHttp a;
        HMODULE m = LoadSystemLibrary(L"winhttp.dll");
        if (!m) return a;
        auto load = [m](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(
                reinterpret_cast<void*>(GetProcAddress(m, name)));
        };
        load(a.CloseHandle, "WinHttpCloseHandle");
        load(a.CrackUrl, "WinHttpCrackUrl");
        load(a.Open, "WinHttpOpen");
        load(a.SetTimeouts, "WinHttpSetTimeouts");
        load(a.Connect, "WinHttpConnect");
        load(a.OpenRequest, "WinHttpOpenRequest");
        load(a.SetOption, "WinHttpSetOption");
        load(a.SendRequest, "WinHttpSendRequest");
        load(a.ReceiveResponse, "WinHttpReceiveResponse");
        load(a.QueryHeaders, "WinHttpQueryHeaders");
        load(a.QueryDataAvailable, "WinHttpQueryDataAvailable");
        load(a.ReadData, "WinHttpReadData");
        a.Ok = a.CloseHandle && a.CrackUrl && a.Open && a.SetTimeouts && a.Connect && a.OpenRequest &&
               a.SetOption && a.SendRequest && a.ReceiveResponse && a.QueryHeaders && a.QueryDataAvailable &&
               a.ReadData;
        return a;
    }();
    return api;
}

inline void CloseInternet(HINTERNET h) { WinHttp().CloseHandle(h); }
using unique_hinternet = unique_any<HINTERNET, &CloseInternet>;

// Downloads url; false on any failure, an error status, or when the time bound runs out.
bool HttpGet(const std::string& url, unsigned timeoutMs, std::string& body) {
    const TWinHttp& http = WinHttp();
    if (!http.Ok) return false;
    const std::wstring wurl = Widen(url);
    URL_COMPONENTS uc{};
    uc.dwStructSize = sizeof(uc);
    wchar_t host[256] = {}, path[2048] = {}, extra[2048] = {};
    uc.lpszHostName = host;
    uc.dwHostNameLength = 256;
    uc.lpszUrlPath = path;
    uc.dwUrlPathLength = 2048;
    uc.lpszExtraInfo = extra;
    uc.dwExtraInfoLength = 2048;
    if (!http.CrackUrl(wurl.c_str(), 0, 0, &uc)) return false;
    if (uc.nScheme != INTERNET_SCHEME_HTTP && uc.nScheme != INTERNET_SCHEME_HTTPS) return false;
    unique_hinternet session(http.Open(L"Velmora Quindle", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                       WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) return false;
    // A server that accepts the connection but never answers must not hold the program for good.
    const int t = static_cast<int>(timeoutMs);
    http.SetTimeouts(session.get(), t, t, t, t);
    unique_hinternet connect(http.Connect(session.get(), host, uc.nPort, 0));
    if (!connect) return false;
    const std::wstring object = std::wstring(path) + extra;
    unique_hinternet request(http.OpenRequest(connect.get(), L"GET", object.c_str(), nullptr,
                                              WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                              uc.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
    if (!request) return false;
    // The wait for the answer's headers has a timeout of its own.
    DWORD responseTimeout = timeoutMs;
    http.SetOption(request.get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeout,
                   sizeof(responseTimeout));
    http.SetTimeouts(request.get(), t, t, t, t);
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    if (!http.SendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0,
                          0) ||
        !http.ReceiveResponse(request.get(), nullptr))
        return false;
    DWORD status = 0, size = sizeof(status);
    if (!http.QueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX) ||
        status < 200 || status > 299)
        return false;
    constexpr std::size_t kMaxBody = 4u << 20; // a PAD file is a few kilobytes
    body.clear();
    for (;;) {
        if (GetTickCount64() > deadline) return false;
        DWORD available = 0;
        if (!http.QueryDataAvailable(request.get(), &available)) return false;
        if (available == 0) return true;
        std::vector<char> buf(available);
        DWORD read = 0;
        if (!http.ReadData(request.get(), buf.data(), available, &read)) return false;
        body.append(buf.data(), read);
        if (body.size() > kMaxBody) return false;
    }
}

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
        std::string body;
        if (!HttpGet(url, timeoutMs, body)) return false;
        // From a stream, so that the encoding the file declares is honoured.
        com_ptr<IStream> stream(
            SHCreateMemStream(reinterpret_cast<const BYTE*>(body.data()), static_cast<UINT>(body.size())));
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
