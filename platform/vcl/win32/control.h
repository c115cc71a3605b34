// The window layer over the Windows API: what every control is, and what
// several of them share, for this backend's own code.
//
// Every control is a window of its own, of the system's classes where one
// fits (STATIC, EDIT, BUTTON, the common controls' tab control) and of the
// backend's own classes for the page panels and the picture (form.h). A
// control finds its object through a property of its window (SetPropW); the
// system's controls are subclassed (SetWindowSubclass) where the program
// needs more than they do, and their subclass procedure gets the control as
// its reference data. A form's window finds its FormPeer through its
// GWLP_USERDATA (form.cpp).
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#include "vcl/controls.h"
#include "vcl/forms.h"

namespace vcl {

// The Windows API's UTF-16 strings as the program's and back.
inline const wchar_t* wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
std::u16string windowText(HWND window);

// What every control is: its window, object name and place in the stored
// layout (pixels at 96 dpi, relative to its parent).
class Control : public TObject {
public:
    HWND Handle() const { return handle_; }
    const std::string& Name() const { return name_; }

    // The control of a window of this backend, or null.
    static Control* Of(HWND window);
    // Makes `window` this control's: a property of the window holds the control.
    void Attach(HWND window, const char* name, const Bounds& bounds, FontKind font);

    // Its place (pixels at 96 dpi, relative to its parent) and font, for
    // laying it out again at another resolution.
    Bounds bounds = {0, 0, 0, 0};
    FontKind font = FontKind::Page;

protected:
    HWND handle_ = nullptr;
    std::string name_;
};

// Paints what lies under a control that draws no background of its own.
void paintParentBackground(HWND window, HDC dc);

// Opens the clipboard for `owner`, trying again for a moment while another
// program holds it open; true when it is open.
bool openClipboard(HWND owner);

// A window's rectangle in its parent's client coordinates.
RECT rectInParent(HWND window);

// A device context of a window with the window's font (WM_GETFONT) selected,
// to measure text as the window draws it; given back when it goes.
class WindowFontDc {
public:
    explicit WindowFontDc(HWND window);
    ~WindowFontDc();
    WindowFontDc(const WindowFontDc&) = delete;
    WindowFontDc& operator=(const WindowFontDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace vcl
