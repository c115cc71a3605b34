/*
 * Answers a window's WM_GETOBJECT with a COM object that wraps the system's standard accessible
 * object and puts a few answers of the program's own in front of it. accessibleObjectWith makes
 * the standard object, hands it to the wrapper together with the names, and turns the wrapper into
 * the message's result. From then on the wrapper lives by its reference count. A question about
 * name, description or role is answered here if it concerns the object itself and a replacement
 * was given; the other IAccessible and IDispatch calls go straight to the standard object.
 */
#include "accessible.h"

#include <oleacc.h>

#include <utility>

namespace vcl {

namespace {

// The system's object for a window, with names of its own. Everything else
// (value, state, place, navigation) is the system's.
class NamedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to the standard object without adding one; the destructor
    // gives it back.
    NamedAccessible(IAccessible* standard, AccessibleNames names)
        : standard_(standard), names_(std::move(names)) {}
    // A copy would release the same standard object a second time.
    NamedAccessible(const NamedAccessible&) = delete;
    NamedAccessible& operator=(const NamedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        // IAccessible derives from IDispatch, and that from IUnknown, so one pointer serves all
        // three. They must be answered here: passed on, they would give the caller the standard
        // object, without the replaced names.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // By COM's rule a pointer handed out carries a reference, which the caller releases.
            AddRef();
            return S_OK;
        }
        // IOleWindow, IEnumVARIANT and the like: the system object's.
        return standard_->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // Kept in a local, since the member is gone once the object has deleted itself.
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
        // A child element, or an empty replacement, falls through to the system's answer.
        if (isSelf(child) && !names_.name.empty()) return answer(names_.name, name);
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (isSelf(child) && !names_.description.empty())
            return answer(names_.description, description);
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // A role of 0 means that none was given, so the system's stands.
        if (isSelf(child) && names_.role != 0) {
            if (!role) return E_POINTER;
            // The caller's VARIANT may come in uninitialised, so it is set up without being read
            // or cleared first.
            VariantInit(role);
            role->vt = VT_I4;
            role->lVal = names_.role;
            return S_OK;
        }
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
    // Private, so that the object can only live on the heap and end through Release.
    ~NamedAccessible() { standard_->Release(); }

    // An object is asked about itself with the integer CHILDID_SELF; a VARIANT of another type or
    // number means something else and is left to the system.
    static bool isSelf(const VARIANT& child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    // Gives the caller a new BSTR, which the caller frees. The cast holds because wchar_t has 16
    // bits on Windows, as char16_t does.
    static HRESULT answer(const std::u16string& text, BSTR* out) {
        if (!out) return E_POINTER;
        *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                                 static_cast<UINT>(text.size()));
        // SysAllocStringLen returns null only when memory runs out; an empty text would still give
        // a valid string.
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    // Starts at 1 for the creator, which accessibleObjectWith drops once the result is made.
    LONG references_ = 1;
    IAccessible* standard_;
    AccessibleNames names_;
};

}  // namespace

LRESULT accessibleObjectWith(HWND window, WPARAM wParam, LPARAM lParam,
                             const AccessibleNames& names) {
    // Both sides are cut to 32 bits because OBJID_CLIENT is negative (-4): in a 64-bit program
    // lParam may carry it as 0xFFFFFFFC with or without the sign extended, and either way the cast
    // gives -4.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return 0;
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard))) ||
        !standard)
        return 0;
    // From here the wrapper owns the standard object, so it is not released separately below.
    auto* object = new NamedAccessible(standard, names);
    // The result holds a reference of its own to the wrapper for as long as the asking program
    // needs it. A failure comes back as an error code in the same value and is passed on as it is.
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object);
    // Drops the creator's reference. If no result was made, this was the last one, and the wrapper
    // and the standard object go with it.
    object->Release();
    return result;
}

}  // namespace vcl
