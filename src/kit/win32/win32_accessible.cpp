// The system's accessibility interface (IAccessible) over a painted control's portable model:
// screen readers (and UI Automation, through its MSAA proxy) ask the control's window for it with
// WM_GETOBJECT.
#include "win32.h"
#include "../accessible.h"
#include "../control.h"
#include <oleacc.h>
#include <algorithm>
#include <atomic>

namespace kit::win32 {

namespace {

// mingw's import library gives IID_IAccessible as an import thunk, not the GUID: spelt out here.
constexpr GUID kIID_IAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr GUID kIID_IEnumVARIANT = {
    0x00020404, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// oleacc is no KnownDLL: loaded from the system folder when a screen reader first asks.
struct TOleAcc {
    using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using CreateStdFn = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    LresultFromObjectFn LresultFromObject = nullptr;
    CreateStdFn CreateStdAccessibleObject = nullptr;
};
const TOleAcc& OleAcc() {
    static const TOleAcc api = [] {
        TOleAcc a;
        if (HMODULE m = LoadSystemLibrary(L"oleacc.dll")) {
            a.LresultFromObject = reinterpret_cast<TOleAcc::LresultFromObjectFn>(
                reinterpret_cast<void*>(GetProcAddress(m, "LresultFromObject")));
            a.CreateStdAccessibleObject = reinterpret_cast<TOleAcc::CreateStdFn>(
                reinterpret_cast<void*>(GetProcAddress(m, "CreateStdAccessibleObject")));
        }
        return a;
    }();
    return api;
}

BSTR Bstr(const std::string& s) {
    const std::wstring w = Widen(s);
    return SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
}

// Reference counting and QueryInterface of a COM object of ours: it is an I (and whatever
// Offers names besides IUnknown); other interfaces are asked of Others. Deleted with its last reference.
template <class I> class TComObject : public I {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualGUID(riid, IID_IUnknown) || Offers(riid)) {
            *out = static_cast<I*>(this);
            AddRef();
            return S_OK;
        }
        return Others(riid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FRefs; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG n = --FRefs;
        if (n == 0) delete this;
        return n;
    }

protected:
    virtual ~TComObject() = default;
    virtual bool Offers(REFIID riid) const = 0;
    virtual HRESULT Others(REFIID, void** out) {
        *out = nullptr;
        return E_NOINTERFACE;
    }

private:
    std::atomic<ULONG> FRefs{1};
};

bool IsAccessible(REFIID riid) {
    return IsEqualGUID(riid, IID_IDispatch) || IsEqualGUID(riid, kIID_IAccessible);
}

// A list of child ids for get_accSelection when more than one part is selected.
class TEnumChildren final : public TComObject<IEnumVARIANT> {
public:
    explicit TEnumChildren(std::vector<int> ids, std::size_t at = 0) : FIds(std::move(ids)), FAt(at) {}
    bool Offers(REFIID riid) const override { return IsEqualGUID(riid, kIID_IEnumVARIANT); }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override {
        if (!out) return E_POINTER;
        ULONG n = 0;
        for (; n < count && FAt < FIds.size(); ++n, ++FAt) {
            VariantInit(&out[n]);
            out[n].vt = VT_I4;
            out[n].lVal = FIds[FAt];
        }
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        FAt = std::min(FIds.size(), FAt + count);
        return FAt < FIds.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        FAt = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
        if (!out) return E_POINTER;
        *out = new TEnumChildren(FIds, FAt);
        return S_OK;
    }

private:
    std::vector<int> FIds;
    std::size_t FAt;
};

} // namespace

// The IAccessible of one painted control. The control's peer keeps it while the window lives
// and cuts it off when the window goes; a screen reader that still holds it then gets
// CO_E_OBJNOTCONNECTED.
class TAccessibleObject final : public TComObject<IAccessible> {
public:
    TAccessibleObject(HWND hwnd, TControl& control) : FHwnd(hwnd), FControl(&control) {}

    void Disconnect() { FControl = nullptr; }

    bool Offers(REFIID riid) const override { return IsAccessible(riid); }

    // IDispatch: screen readers use the v-table; late binding is not offered.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        if (!Alive()) return CO_E_OBJNOTCONNECTED;
        if (!OleAcc().CreateStdAccessibleObject) return S_FALSE;
        return OleAcc().CreateStdAccessibleObject(FHwnd, OBJID_WINDOW, IID_IDispatch,
                                                  reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        if (!Alive()) return CO_E_OBJNOTCONNECTED;
        *count = Parts() ? Parts()->AccChildCount() : 0;
        return S_OK;
    }
    // The parts are simple elements: the control answers for them by child id.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!Alive()) return CO_E_OBJNOTCONNECTED;
        return Child(child) >= 0 ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        return Text(child, out, [](const TAccItem& i) { return i.Name; });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        return Text(child, out, [](const TAccItem& i) { return i.Value; });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        return Text(child, out, [](const TAccItem& i) { return i.Description; });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return Text(child, out, [](const TAccItem& i) { return i.DefaultAction; });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override {
        if (out) *out = nullptr;
        return Alive() ? S_FALSE : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return Alive() ? S_FALSE : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* out) override {
        if (out) *out = nullptr;
        return Alive() ? S_FALSE : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
        return Number(child, out, [](const TAccItem& i) { return static_cast<LONG>(i.Role); });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        return Number(child, out, [](const TAccItem& i) { return static_cast<LONG>(i.State); });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        if (!out) return E_POINTER;
        VariantInit(out);
        if (!Alive()) return CO_E_OBJNOTCONNECTED;
        if (GetFocus() != FHwnd) return S_FALSE;
        const int focus = Parts() ? Parts()->AccFocus() : 0;
        if (focus < 0) return S_FALSE;
        out->vt = VT_I4;
        out->lVal = focus;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        if (!out) return E_POINTER;
        VariantInit(out);
        if (!Alive()) return CO_E_OBJNOTCONNECTED;
        const std::vector<int> ids = Parts() ? Parts()->AccSelection() : std::vector<int>{};
        if (ids.empty()) return S_FALSE;
        if (ids.size() == 1) {
            out->vt = VT_I4;
            out->lVal = ids[0];
            return S_OK;
        }
        out->vt = VT_UNKNOWN;
        out->punkVal = new TEnumChildren(ids);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        if (!Alive()) return CO_E_OBJNOTCONNECTED;
        const int id = Child(child);
        if (id < 0 || !Parts()) return E_INVALIDARG;
        if (flags & accselect::TakeFocus) ::SetFocus(FHwnd);
        bool done = false;
        Dispatch([&] { done = Parts()->AccSelect(id, static_cast<unsigned>(flags)); });
        return done ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT child) override {
        if (!x || !y || !w || !h) return E_POINTER;
        TAccItem item;
        if (HRESULT hr = Item(child, item); hr != S_OK) return hr;
        const UINT dpi = static_cast<UINT>(FControl->Dpi());
        POINT p{Scale(item.Rect.Left, dpi), Scale(item.Rect.Top, dpi)};
        ClientToScreen(FHwnd, &p);
        *x = p.x;
        *y = p.y;
        *w = Scale(item.Rect.Right(), dpi) - Scale(item.Rect.Left, dpi);
        *h = Scale(item.Rect.Bottom(), dpi) - Scale(item.Rect.Top, dpi);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* out) override {
        if (!out) return E_POINTER;
        VariantInit(out);
        if (!Alive()) return CO_E_OBJNOTCONNECTED;
        const int from = Child(start);
        if (from < 0 || direction < 1 || direction > 8) return E_INVALIDARG;
        const int to = Parts() ? Parts()->AccNavigate(from, static_cast<TAccNav>(direction)) : -1;
        if (to <= 0) return S_FALSE;
        out->vt = VT_I4;
        out->lVal = to;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
        if (!out) return E_POINTER;
        VariantInit(out);
        if (!Alive()) return CO_E_OBJNOTCONNECTED;
        POINT p{x, y};
        ScreenToClient(FHwnd, &p);
        RECT client{};
        GetClientRect(FHwnd, &client);
        if (!PtInRect(&client, p)) return S_FALSE;
        const UINT dpi = static_cast<UINT>(FControl->Dpi());
        const int id = Parts() ? Parts()->AccHitTest(Unscale(p.x, dpi), Unscale(p.y, dpi)) : 0;
        out->vt = VT_I4;
        out->lVal = std::max(id, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!Alive()) return CO_E_OBJNOTCONNECTED;
        const int id = Child(child);
        if (id < 0) return E_INVALIDARG;
        bool done = false;
        Dispatch([&] { done = Parts() ? Parts()->AccDoDefaultAction(id) : false; });
        return done ? S_OK : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    bool Alive() const { return FControl && IsWindow(FHwnd); }
    TAccessibleParts* Parts() const { return FControl ? FControl->Accessible() : nullptr; }
    // The child id a VARIANT names, or -1 when it names none of ours.
    int Child(const VARIANT& v) const {
        if (v.vt != VT_I4) return -1;
        const int count = Parts() ? Parts()->AccChildCount() : 0;
        return v.lVal >= 0 && v.lVal <= count ? static_cast<int>(v.lVal) : -1;
    }
    HRESULT Item(const VARIANT& child, TAccItem& item) const {
        if (!Alive()) return CO_E_OBJNOTCONNECTED;
        const int id = Child(child);
        if (id < 0 || !Parts()) return E_INVALIDARG;
        Dispatch([&] { item = Parts()->AccItem(id); });
        return S_OK;
    }
    template <class F> HRESULT Number(const VARIANT& child, VARIANT* out, F field) const {
        if (!out) return E_POINTER;
        VariantInit(out);
        TAccItem item;
        if (HRESULT hr = Item(child, item); hr != S_OK) return hr;
        out->vt = VT_I4;
        out->lVal = field(item);
        return S_OK;
    }
    template <class F> HRESULT Text(const VARIANT& child, BSTR* out, F field) const {
        if (!out) return E_POINTER;
        *out = nullptr;
        TAccItem item;
        if (HRESULT hr = Item(child, item); hr != S_OK) return hr;
        const std::string text = field(item);
        if (text.empty()) return S_FALSE;
        *out = Bstr(text);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    HWND FHwnd;
    TControl* FControl;
};

namespace {

// The system's own object for a standard control, with the name the program gives it: an edit
// between two labels ("Datum alle" [5] "Minuten überprüfen") would be named by the first label
// alone, or by a label of another line. Everything else is the system's.
class TNamedStandardObject final : public TComObject<IAccessible> {
public:
    TNamedStandardObject(IAccessible* standard, std::wstring name) : FStd(standard), FName(std::move(name)) {}
    ~TNamedStandardObject() { FStd->Release(); }

    bool Offers(REFIID riid) const override { return IsAccessible(riid); }
    // The window it stands for (IOleWindow) and the list of its children come from the system.
    HRESULT Others(REFIID riid, void** out) override { return FStd->QueryInterface(riid, out); }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return FStd->GetTypeInfoCount(n); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override {
        return FStd->GetTypeInfo(i, l, t);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID r, LPOLESTR* n, UINT c, LCID l, DISPID* d) override {
        return FStd->GetIDsOfNames(r, n, c, l, d);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID d, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* v,
                                     EXCEPINFO* e, UINT* a) override {
        return FStd->Invoke(d, r, l, f, p, v, e, a);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return FStd->get_accName(child, out);
        if (!out) return E_POINTER;
        *out = SysAllocStringLen(FName.data(), static_cast<UINT>(FName.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { return FStd->get_accParent(p); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* n) override { return FStd->get_accChildCount(n); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** d) override {
        return FStd->get_accChild(c, d);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT c, BSTR* b) override { return FStd->get_accValue(c, b); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT c, BSTR* b) override {
        return FStd->get_accDescription(c, b);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT c, VARIANT* v) override { return FStd->get_accRole(c, v); }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT c, VARIANT* v) override {
        return FStd->get_accState(c, v);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* b) override { return FStd->get_accHelp(c, b); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* b, VARIANT c, LONG* t) override {
        return FStd->get_accHelpTopic(b, c, t);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT c, BSTR* b) override {
        return FStd->get_accKeyboardShortcut(c, b);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* v) override { return FStd->get_accFocus(v); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* v) override { return FStd->get_accSelection(v); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT c, BSTR* b) override {
        return FStd->get_accDefaultAction(c, b);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG f, VARIANT c) override { return FStd->accSelect(f, c); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT c) override {
        return FStd->accLocation(x, y, w, h, c);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG d, VARIANT s, VARIANT* v) override {
        return FStd->accNavigate(d, s, v);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* v) override {
        return FStd->accHitTest(x, y, v);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT c) override { return FStd->accDoDefaultAction(c); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT c, BSTR b) override { return FStd->put_accName(c, b); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR b) override { return FStd->put_accValue(c, b); }

private:
    IAccessible* FStd;
    std::wstring FName;
};

} // namespace

LRESULT NamedStandardObjectResult(HWND hwnd, const std::string& name, WPARAM wp, LPARAM lp) {
    const TOleAcc& api = OleAcc();
    if (static_cast<LONG>(lp) != OBJID_CLIENT || name.empty() || !api.CreateStdAccessibleObject ||
        !api.LresultFromObject)
        return 0;
    IAccessible* standard = nullptr;
    if (FAILED(api.CreateStdAccessibleObject(hwnd, OBJID_CLIENT, kIID_IAccessible,
                                             reinterpret_cast<void**>(&standard))) ||
        !standard)
        return 0;
    auto* named = new TNamedStandardObject(standard, Widen(name));
    const LRESULT result = api.LresultFromObject(kIID_IAccessible, wp, named);
    named->Release();
    return result > 0 ? result : 0;
}

IAccessible* NewAccessibleObject(HWND hwnd, kit::TControl& control) {
    return new TAccessibleObject(hwnd, control);
}

void DisconnectAccessibleObject(IAccessible* object) {
    if (!object) return;
    static_cast<TAccessibleObject*>(object)->Disconnect();
    object->Release();
}

LRESULT AccessibleResult(IAccessible* object, WPARAM wp) {
    return object && OleAcc().LresultFromObject ? OleAcc().LresultFromObject(kIID_IAccessible, wp, object)
                                                : 0;
}

} // namespace kit::win32
