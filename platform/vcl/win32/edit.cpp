// An edit field over the Windows API: the system's EDIT with the key filter,
// the first-line paste, and what assistive tools hear of it.
#include "edit.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "accessible.h"
#include "form.h"
#include "long_text.h"
#include "rtl/single_line.h"
#include "vcl/application.h"

namespace vcl {

namespace {

// ---------------------------------------------------------------------------
// What assistive tools hear of an edit field: the system's object with the
// name and description the field's labels give it (their captions without
// a trailing colon), as on every other platform.

LRESULT accessibleObjectOf(const TEdit& edit, WPARAM wParam, LPARAM lParam) {
    if (edit.accessibleName.empty() && edit.accessibleDescription.empty()) return 0;
    return accessibleObjectWith(edit.Handle(), wParam, lParam,
                                {edit.accessibleName, edit.accessibleDescription, 0});
}

}  // namespace

// ---------------------------------------------------------------------------
// Long texts

TEdit::TEdit() = default;
TEdit::~TEdit() = default;

void TEdit::BecomeLong() {
    if (!longText) longText = std::make_unique<LongText>(handle_);
}

namespace {

// The length of the field's text once `inserted` characters replace its
// selection, while the EDIT holds it.
std::size_t lengthAfter(HWND window, std::size_t inserted) {
    DWORD from = 0, to = 0;
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const auto length = static_cast<std::size_t>(std::max(GetWindowTextLengthW(window), 0));
    return length - std::min<std::size_t>(to - std::min(from, to), length) + inserted;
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
    if (!openClipboard(handle_)) return;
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
    case WM_IME_CHAR:  // the EDIT's own while its text is short
        if (!edit->longText) break;
        [[fallthrough]];
    case WM_CHAR: {
        char16_t key = static_cast<char16_t>(wParam);
        if (edit->OnKeyPress) dispatch([edit, &key] { edit->OnKeyPress(edit, key); });
        if (key == 0 || key == u'\r') return 0;
        if (!edit->longText && key >= 0x20 && lengthAfter(window, 1) >= kLongFieldText)
            dispatch([edit] { edit->BecomeLong(); });
        if (!edit->longText) return DefSubclassProc(window, message, key, lParam);
        dispatch([edit, key] { edit->longText->Character(key); });
        return 0;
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
    case WM_SETTEXT: {
        const std::u16string_view text =
            lParam ? std::u16string_view(reinterpret_cast<const char16_t*>(lParam)) : u"";
        const std::u16string_view line = rtl::firstLine(text);
        if (line.size() >= kLongFieldText) {
            dispatch([edit, line] {
                edit->BecomeLong();
                edit->longText->SetText(std::u16string(line));
            });
            return TRUE;
        }
        edit->longText.reset();
        if (line.size() != text.size()) {
            const std::u16string cut(line);
            return DefSubclassProc(window, message, wParam, reinterpret_cast<LPARAM>(wide(cut)));
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }
    case EM_REPLACESEL:
        if (!edit->longText && lParam) {
            const std::size_t inserted =
                std::char_traits<char16_t>::length(reinterpret_cast<const char16_t*>(lParam));
            if (lengthAfter(window, inserted) >= kLongFieldText)
                dispatch([edit] { edit->BecomeLong(); });
        }
        break;
    case WM_NCDESTROY:
        edit->longText.reset();
        RemoveWindowSubclass(window, editSubclass, 1);
        break;
    default: break;
    }
    if (edit->longText) {
        std::optional<LRESULT> answer;
        dispatch([&] { answer = edit->longText->Handle(message, wParam, lParam); });
        if (answer) return *answer;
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
