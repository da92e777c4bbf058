// The update check's download: WinHTTP on a worker thread under one deadline while the UI thread
// keeps handling its messages, through the proxy the user set.
#include "win32.h"
#include <winhttp.h>
#include <algorithm>
#include <climits>
#include <type_traits>
#include <vector>

namespace kit::win32 {

namespace {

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
    decltype(&::WinHttpGetIEProxyConfigForCurrentUser) GetIEProxyConfigForCurrentUser = nullptr;
    decltype(&::WinHttpGetProxyForUrl) GetProxyForUrl = nullptr;
    bool Ok = false;
};

const TWinHttp& WinHttp() {
    static const TWinHttp api = [] {
        TWinHttp a;
        HMODULE m = LoadSystemLibrary(L"winhttp.dll");
        if (!m) return a;
        auto load = [m](auto& fn, const char* name) {
            fn = LibraryFunction<std::remove_reference_t<decltype(fn)>>(m, name);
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
        load(a.GetIEProxyConfigForCurrentUser, "WinHttpGetIEProxyConfigForCurrentUser");
        load(a.GetProxyForUrl, "WinHttpGetProxyForUrl");
        a.Ok = a.CloseHandle && a.CrackUrl && a.Open && a.SetTimeouts && a.Connect && a.OpenRequest &&
               a.SetOption && a.SendRequest && a.ReceiveResponse && a.QueryHeaders && a.QueryDataAvailable &&
               a.ReadData && a.GetIEProxyConfigForCurrentUser && a.GetProxyForUrl;
        return a;
    }();
    return api;
}

inline void CloseInternet(HINTERNET h) { WinHttp().CloseHandle(h); }
using unique_hinternet = unique_any<HINTERNET, &CloseInternet>;

// A string WinHTTP hands over for the caller to free.
std::wstring TakeString(LPWSTR s) {
    std::wstring w = s ? s : L"";
    if (s) GlobalFree(s);
    return w;
}

// How a session reaches the server: an access type of WinHttpOpen with its proxy and bypass list.
struct TAccess {
    DWORD Type = WINHTTP_ACCESS_TYPE_DEFAULT_PROXY;
    std::wstring Proxy, Bypass;
};

// The user's settings, where the system does not apply them (before 8.1): the script's answer for
// this address when there is a script and it answers, else the fixed proxy, else WinHTTP's own
// setting. (Set on the request rather than the session, the proxy would do on Windows, but not on
// Wine, whose tests then could not show it.)
TAccess UserAccess(const TWinHttp& http, const std::wstring& url, bool secure) {
    TAccess access;
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG ie{};
    if (!http.GetIEProxyConfigForCurrentUser(&ie)) return access;
    TUserProxy user;
    user.AutoDetect = ie.fAutoDetect != FALSE;
    user.ScriptUrl = TakeString(ie.lpszAutoConfigUrl);
    user.Proxy = TakeString(ie.lpszProxy);
    user.Bypass = TakeString(ie.lpszProxyBypass);
    const TProxyPlan plan = PlanUserProxy(user, secure);
    if (plan.ScriptFlags) {
        unique_hinternet asking(http.Open(L"Velmora Quindle", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                          WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
        WINHTTP_AUTOPROXY_OPTIONS options{};
        options.dwFlags = plan.ScriptFlags;
        options.dwAutoDetectFlags = plan.DetectFlags;
        options.lpszAutoConfigUrl = plan.ScriptUrl.empty() ? nullptr : plan.ScriptUrl.c_str();
        options.fAutoLogonIfChallenged = TRUE;
        WINHTTP_PROXY_INFO info{};
        if (asking && http.GetProxyForUrl(asking.get(), url.c_str(), &options, &info)) {
            access.Type = info.dwAccessType;
            access.Proxy = TakeString(info.lpszProxy);
            access.Bypass = TakeString(info.lpszProxyBypass);
            return access;
        }
    }
    if (!plan.Proxy.empty()) access = {WINHTTP_ACCESS_TYPE_NAMED_PROXY, plan.Proxy, plan.Bypass};
    return access;
}

// One download, shared by the thread that waits for it and the worker: whichever ends last frees it.
struct TDownload {
    std::wstring Url;
    ULONGLONG Deadline = 0;
    TProxyMode Mode = TProxyMode::Automatic;
    bool Ok = false;
    std::string Body;
};

// Milliseconds until the deadline, at least 1: WinHTTP takes 0 as no limit at all.
int Remaining(ULONGLONG deadline) {
    const ULONGLONG now = GetTickCount64();
    return now >= deadline ? 1 : static_cast<int>(std::min<ULONGLONG>(deadline - now, INT_MAX));
}

// The worker's part. It touches nothing but its download and WinHTTP.
bool Fetch(TDownload& d) {
    const TWinHttp& http = WinHttp();
    URL_COMPONENTS uc{};
    uc.dwStructSize = sizeof(uc);
    wchar_t host[256] = {}, path[2048] = {}, extra[2048] = {};
    uc.lpszHostName = host;
    uc.dwHostNameLength = 256;
    uc.lpszUrlPath = path;
    uc.dwUrlPathLength = 2048;
    uc.lpszExtraInfo = extra;
    uc.dwExtraInfoLength = 2048;
    if (!http.CrackUrl(d.Url.c_str(), 0, 0, &uc)) return false;
    if (uc.nScheme != INTERNET_SCHEME_HTTP && uc.nScheme != INTERNET_SCHEME_HTTPS) return false;
    unique_hinternet session;
    if (d.Mode == TProxyMode::Automatic) {
        // The user's proxy, its script and detection included, applied by the system (8.1 and later).
        session.reset(http.Open(L"Velmora Quindle", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
        // Older systems refuse the access type as an invalid parameter.
        if (!session && GetLastError() != ERROR_INVALID_PARAMETER) return false;
    }
    if (!session) {
        const TAccess access = UserAccess(http, d.Url, uc.nScheme == INTERNET_SCHEME_HTTPS);
        session.reset(http.Open(L"Velmora Quindle", access.Type,
                                access.Proxy.empty() ? WINHTTP_NO_PROXY_NAME : access.Proxy.c_str(),
                                access.Bypass.empty() ? WINHTTP_NO_PROXY_BYPASS : access.Bypass.c_str(), 0));
    }
    if (!session) return false;
    // Each of WinHTTP's limits is for one step (resolve, connect, send, receive); the deadline is
    // for them all, and the waiting thread keeps it whatever they do.
    int t = Remaining(d.Deadline);
    http.SetTimeouts(session.get(), t, t, t, t);
    unique_hinternet connect(http.Connect(session.get(), host, uc.nPort, 0));
    if (!connect) return false;
    const std::wstring object = std::wstring(path) + extra;
    unique_hinternet request(http.OpenRequest(connect.get(), L"GET", object.c_str(), nullptr,
                                              WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                              uc.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
    if (!request) return false;
    t = Remaining(d.Deadline);
    // The wait for the answer's headers has a limit of its own.
    DWORD responseTimeout = static_cast<DWORD>(t);
    http.SetOption(request.get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeout,
                   sizeof(responseTimeout));
    http.SetTimeouts(request.get(), t, t, t, t);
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
    for (;;) {
        if (GetTickCount64() > d.Deadline) return false;
        DWORD available = 0;
        if (!http.QueryDataAvailable(request.get(), &available)) return false;
        if (available == 0) return true;
        std::vector<char> buf(available);
        DWORD read = 0;
        if (!http.ReadData(request.get(), buf.data(), available, &read)) return false;
        d.Body.append(buf.data(), read);
        if (d.Body.size() > kMaxBody) return false;
    }
}

DWORD WINAPI DownloadThread(void* param) {
    // The worker's share of the download: it may outlive the waiting side, which gives up at the
    // deadline, and frees the download when it ends.
    const std::unique_ptr<std::shared_ptr<TDownload>> share(static_cast<std::shared_ptr<TDownload>*>(param));
    TDownload& d = **share;
    d.Ok = Fetch(d);
    return 0;
}

} // namespace

namespace {

// The proxy for a scheme out of the browser's list ("http=a:80;https=b:443", or one for all):
// its entry for the scheme, else the one without a scheme, else none.
std::wstring ProxyForScheme(const std::wstring& list, const std::wstring& scheme) {
    std::wstring any;
    for (std::size_t i = 0; i < list.size();) {
        const std::size_t end = std::min(list.find_first_of(L"; ", i), list.size());
        const std::wstring entry = list.substr(i, end - i);
        i = end + 1;
        const std::size_t eq = entry.find(L'=');
        if (eq == std::wstring::npos) {
            if (any.empty()) any = entry;
        } else if (CompareStringOrdinal(entry.c_str(), static_cast<int>(eq), scheme.c_str(),
                                        static_cast<int>(scheme.size()), TRUE) == CSTR_EQUAL) {
            return entry.substr(eq + 1);
        }
    }
    return any;
}

} // namespace

TProxyPlan PlanUserProxy(const TUserProxy& user, bool secure) {
    TProxyPlan plan;
    if (user.AutoDetect) {
        plan.ScriptFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
        plan.DetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    if (!user.ScriptUrl.empty()) {
        plan.ScriptFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
        plan.ScriptUrl = user.ScriptUrl;
    }
    // As the browser does: the fixed proxy where no script answers.
    plan.Proxy = ProxyForScheme(user.Proxy, secure ? L"https" : L"http");
    plan.Bypass = plan.Proxy.empty() ? std::wstring() : user.Bypass;
    return plan;
}

std::optional<std::string> Download(const std::string& url, unsigned timeoutMs, TProxyMode mode) {
    if (!WinHttp().Ok) return std::nullopt; // loaded here, on the calling thread
    auto download = std::make_shared<TDownload>();
    download->Url = Widen(url);
    download->Deadline = GetTickCount64() + timeoutMs;
    download->Mode = mode;
    auto* share = new std::shared_ptr<TDownload>(download);
    unique_handle worker(CreateThread(nullptr, 0, &DownloadThread, share, 0, nullptr));
    if (!worker) {
        delete share;
        return std::nullopt;
    }
    // At the deadline the worker is left to end by itself; its share keeps the download alive.
    if (!WaitPumping(worker.get(), download->Deadline) || !download->Ok) return std::nullopt;
    return std::move(download->Body);
}

} // namespace kit::win32
