// An edit field over the Windows API: the system's EDIT with the key filter,
// the first-line paste, and what assistive tools hear of it.
#include "edit.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <utility>

#include "form.h"
#include "rtl/single_line.h"
#include "vcl/application.h"

namespace vcl {

namespace {

// ---------------------------------------------------------------------------
// What assistive tools hear of an edit field: the standard object of the
// system's EDIT, with the name and description the field's labels give it
// (their captions without a trailing colon), as on every other platform.

// The system's object for the field, with its own name and description.
// Everything else (role, value, state, place, navigation) is the system's.
class AccessibleField final : public IAccessible {
public:
    AccessibleField(IAccessible* standard, std::u16string name, std::u16string description)
        : standard_(standard), name_(std::move(name)), description_(std::move(description)) {}
    AccessibleField(const AccessibleField&) = delete;
    AccessibleField& operator=(const AccessibleField&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // IOleWindow, IEnumVARIANT and the like: the system object's.
        return standard_->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = --references_;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (isSelf(child) && !name_.empty()) return answer(name_, name);
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (isSelf(child) && !description_.empty()) return answer(description_, description);
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    ~AccessibleField() { standard_->Release(); }

    static bool isSelf(const VARIANT& child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    static HRESULT answer(const std::u16string& text, BSTR* out) {
        if (!out) return E_POINTER;
        *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                                 static_cast<UINT>(text.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    LONG references_ = 1;
    IAccessible* standard_;
    std::u16string name_, description_;
};

// The answer to WM_GETOBJECT for an edit field: the system's object with the
// field's name and description; 0 (the system's own) where it has none.
LRESULT accessibleObjectOf(const TEdit& edit, WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return 0;
    if (edit.accessibleName.empty() && edit.accessibleDescription.empty()) return 0;
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(edit.Handle(), OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard))) ||
        !standard)
        return 0;
    auto* field = new AccessibleField(standard, edit.accessibleName, edit.accessibleDescription);
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, field);
    field->Release();
    return result;
}

}  // namespace

// ---------------------------------------------------------------------------
// Paste

void TEdit::PasteText(std::u16string_view text) {
    const std::u16string line(rtl::firstLine(text));
    SendMessageW(handle_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide(line)));
}

void TEdit::Paste() {
    std::u16string text;
    bool open = false;
    for (int attempt = 0; attempt < 10 && !(open = OpenClipboard(handle_)); ++attempt) Sleep(5);
    if (!open) return;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data))) {
            const std::size_t most = GlobalSize(data) / sizeof(char16_t);
            std::size_t length = 0;
            while (length < most && chars[length] != 0) ++length;
            text.assign(chars, length);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    PasteText(text);
}

// ---------------------------------------------------------------------------
// The key filter

namespace {

// Every typed character goes through OnKeyPress, which may change it or drop
// it (0); Return (13) reaches it too, and then does nothing in the field. Editing that does not
// come as a character (Delete, the arrows) is the field's own. Whatever comes in as a whole (a
// paste from the keyboard or the context menu, a new text) is taken up to its first line break.
LRESULT CALLBACK editSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data) {
    auto* edit = reinterpret_cast<TEdit*>(data);
    switch (message) {
    case WM_CHAR: {
        char16_t key = static_cast<char16_t>(wParam);
        if (edit->OnKeyPress) dispatch([edit, &key] { edit->OnKeyPress(edit, key); });
        if (key == 0 || key == u'\r') return 0;
        return DefSubclassProc(window, message, key, lParam);
    }
    case WM_KEYDOWN: {
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        const bool control = GetKeyState(VK_CONTROL) < 0;
        const bool alt = GetKeyState(VK_MENU) < 0;
        // Return comes as the character 13 (the message loop translated the
        // key already); the field does not act on the key itself.
        if (wParam == VK_RETURN) return 0;
        if (wParam == VK_INSERT && shift && !control && !alt) {
            edit->Paste();
            return 0;
        }
        // Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+Z ... are characters (1 .. 26) for
        // the key filter to decide on; the field does not act on the key.
        if (control && !alt && wParam >= 'A' && wParam <= 'Z') return 0;
        break;
    }
    case WM_PASTE: edit->Paste(); return 0;
    case WM_GETOBJECT:
        if (const LRESULT object = accessibleObjectOf(*edit, wParam, lParam)) return object;
        break;
    case WM_SETTEXT:
        if (lParam) {
            const std::u16string_view text(reinterpret_cast<const char16_t*>(lParam));
            const std::u16string_view line = rtl::firstLine(text);
            if (line.size() != text.size()) {
                const std::u16string cut(line);
                return DefSubclassProc(window, message, wParam,
                                       reinterpret_cast<LPARAM>(wide(cut)));
            }
        }
        break;
    case WM_NCDESTROY: RemoveWindowSubclass(window, editSubclass, 1); break;
    default: break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

// ---------------------------------------------------------------------------
// The loader's fields

TEdit* TForm::newEdit(const ControlProperties& properties, TKeyPressEvent onKeyPress) {
    FormPeer& peer = *peer_;
    auto* edit = peer.Adopt(std::make_unique<TEdit>());
    DWORD style = WS_CHILD | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL;
    if (properties.tabOrder >= 0) style |= WS_TABSTOP;
    HWND window = peer.CreateChild(L"EDIT", u"", style, WS_EX_CLIENTEDGE, peer.Page(),
                                   properties.bounds, properties.font);
    edit->Attach(window, properties.name, properties.bounds, properties.font);
    edit->OnKeyPress = std::move(onKeyPress);
    SendMessageW(window, EM_SETLIMITTEXT, 0, 0);  // no limit of its own
    SetWindowSubclass(window, editSubclass, 1, reinterpret_cast<DWORD_PTR>(edit));
    if (properties.tabOrder >= 0) peer.AddPageStop(properties.tabOrder, window);
    return edit;
}

// ---------------------------------------------------------------------------
// What the program sees of a field (vcl/controls.h)

std::u16string Text(const TEdit& edit) { return windowText(edit.Handle()); }
void SetText(TEdit& edit, std::u16string_view text) {
    SetWindowTextW(edit.Handle(), wide(std::u16string(text)));
}
std::size_t TextLength(const TEdit& edit) {
    return static_cast<std::size_t>(std::max(GetWindowTextLengthW(edit.Handle()), 0));
}

}  // namespace vcl
