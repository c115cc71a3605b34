// What every control over the Windows API is: its window and the property
// of the window that finds the control; and what several controls share.
#include "control.h"

#include <uxtheme.h>

#include <algorithm>

namespace vcl {

namespace {

// The window property that holds a window's control.
constexpr wchar_t kControlProperty[] = L"Zelvano.Control";

}  // namespace

std::u16string windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One character more than the length, for the terminating null GetWindowTextW writes: a
    // caption of three needs a buffer of four.
    std::u16string text(static_cast<std::size_t>(std::max(length, 0)) + 1, u'\0');
    const int copied = GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()),
                                      static_cast<int>(text.size()));
    // The copied count leaves out the null; a failed or empty read gives 0 and so an empty string.
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

void Control::Attach(HWND window, const char* name, const Bounds& place, FontKind kind) {
    handle_ = window;
    name_ = name ? name : "";
    bounds = place;
    font = kind;
    // The window holds a plain pointer and owns nothing, so the control must stay at this address
    // while Of may be asked for it.
    SetPropW(window, kControlProperty, static_cast<HANDLE>(this));
}

// A window that was never attached has no such property and gives null, so callers have to check.
Control* Control::Of(HWND window) {
    return window ? static_cast<Control*>(GetPropW(window, kControlProperty)) : nullptr;
}

void paintParentBackground(HWND window, HDC dc) {
    if (SUCCEEDED(DrawThemeParentBackground(window, dc, nullptr))) return;
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

// Ten tries with 5 ms between them block the calling thread for roughly 50 ms at worst. After true
// the caller must call CloseClipboard, as TEdit::Paste does.
bool openClipboard(HWND owner) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(5);
    }
    return false;
}

RECT rectInParent(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    // A RECT is passed as its two corner points, hence the count of 2.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

WindowFontDc::WindowFontDc(HWND window) : window_(window), dc_(GetDC(window)) {
    old_ = SelectObject(dc_, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
}

WindowFontDc::~WindowFontDc() {
    // The earlier font goes back in before the context is released; the window's own font is only
    // borrowed and is not deleted.
    SelectObject(dc_, old_);
    ReleaseDC(window_, dc_);
}

}  // namespace vcl
