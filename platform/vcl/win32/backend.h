// The window layer over the Windows API: the classes behind the program's
// controls, forms and application object, for this backend's own code.
//
// Every control is a window of its own, of the system's classes where one
// fits (STATIC, EDIT, BUTTON, the common controls' tab control) and of the
// backend's own classes for the page panels and the picture. A control finds
// its object through the window's GWLP_USERDATA; the system's controls are
// subclassed (SetWindowSubclass) where the program needs more than they do.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // Makes `window` this control's.
    void Attach(HWND window, const char* name, const Bounds& bounds, FontKind font);

    // Its place (pixels at 96 dpi, relative to its parent) and font, for
    // laying it out again at another resolution.
    Bounds bounds = {0, 0, 0, 0};
    FontKind font = FontKind::Page;

protected:
    HWND handle_ = nullptr;
    std::string name_;
};

// A STATIC that sizes itself to its caption and draws no background of its
// own: what lies under it (the page, another label) shows through. The
// caption is laid out by the font's own advances (in its design units,
// with its kerning) scaled to the font's size, as the Linux window lays it
// out, and drawn at exactly those places (labelSubclass): so the label is
// as wide as there, and its text never wider than the label, whatever
// widths the renderer's hinting gives the glyphs.
class TEdit;
class TLabel : public Control {
public:
    void SetCaption(std::u16string_view caption);
    const std::u16string& Caption() const { return caption_; }
    // Draws the caption at its laid-out places (the label's WM_PAINT).
    void Paint(HDC dc);
    // The field this label names, and the field whose unit it gives: its
    // caption (without a trailing colon) is their accessible name and
    // description, and follows every change of the caption.
    void SetNames(TEdit* field);
    void SetUnitOf(TEdit* field);

private:
    void speakForFields();
    std::u16string caption_;
    std::vector<INT> advances_;  // each character's advance in pixels, as laid out
    TEdit* names_ = nullptr;
    TEdit* unitOf_ = nullptr;
};

// A single-line EDIT: every typed character runs OnKeyPress, every text that
// comes in as a whole is taken up to its first line break.
class TEdit : public Control {
public:
    TKeyPressEvent OnKeyPress;
    // Inserts a text as a paste does: at the selection, up to its first line
    // break, as one step the field can undo.
    void PasteText(std::u16string_view text);
    // The clipboard's text, pasted.
    void Paste();

    // What assistive tools hear: the caption of the label that names the
    // field, and of the label that gives its unit.
    std::u16string accessibleName, accessibleDescription;
};

// The answer to WM_GETOBJECT for an edit field: the system's object with the
// field's name and description; 0 (the system's own) where it has none.
LRESULT accessibleObjectOf(const TEdit& edit, WPARAM wParam, LPARAM lParam);

class TButton : public Control {
public:
    TNotifyEvent OnClick;
};

// A page of the tab control: a borderless child window of it, with the tab
// control's body as its background.
class TPanel : public Control {};

// A picture of the program's resources, drawn with its alpha at its natural
// size (times the screen's scale) at the control's top-left.
class TImage : public Control {
public:
    ~TImage() override;
    void SetPicture(const char* picture);
    void Paint(HDC dc);

private:
    std::string picture_;
    HBITMAP bitmap_ = nullptr;  // 32 bits, premultiplied alpha; made when first painted
    SIZE size_ = {0, 0};
};

class TTabControl : public Control {
public:
    // Selects the next (or previous) tab, wrapping around, and runs OnChange;
    // the focus goes to the first control of the new page if the control
    // that had it went with the old page.
    void SelectNextPage(bool forward);
    TNotifyEvent OnChange;
    FormPeer* form = nullptr;
};

// The window of a form: a top-level window with a fixed frame, the tab
// control in it, and the keyboard handling of its controls (Tab through the
// tab stops, Ctrl+Tab through the pages, Return on buttons).
class FormPeer {
public:
    FormPeer(TForm& form, const FormProperties& properties);
    ~FormPeer();

    HWND Handle() const { return window_; }
    TForm& Form() const { return form_; }
    // The screen's pixels per inch, against the stored layout's 96.
    int Dpi() const { return dpi_; }
    int Scale(int pixels) const { return MulDiv(pixels, dpi_, 96); }
    HFONT Font(FontKind kind) const;
    // Lays the window out again for another resolution (WM_DPICHANGED), at
    // the outer rectangle Windows suggests.
    void Rescale(int dpi, const RECT& outer);

    // The controls, owned by the form.
    template <typename T>
    T* Adopt(std::unique_ptr<T> control) {
        T* raw = control.get();
        controls_.push_back(std::move(control));
        return raw;
    }
    Control* Find(const char* name) const;
    HWND CreateChild(const wchar_t* windowClass, const std::u16string& text, DWORD style,
                     DWORD exStyle, HWND parent, const Bounds& bounds, FontKind font);

    // The tab stops in tab order: the tab control's, then each page's.
    void AddTabStop(HWND control) { tabStops_.push_back(control); }
    void BeginPage(HWND page) {
        page_ = page;
        pageStops_.clear();
    }
    void AddPageStop(int tabOrder, HWND control) { pageStops_.emplace_back(tabOrder, control); }
    void EndPage();
    HWND Page() const { return page_; }

    // The first tab stop that is shown after `from` (or before it), wrapping.
    HWND NextTabStop(HWND from, bool forward) const;
    // Gives the focus to a control, now or when the window is next activated.
    void Focus(HWND control);

    // Handles the keys that the form's controls leave to it; true when the
    // message was handled.
    bool PreTranslate(MSG& message);

    // Places the window at its outer size, in pixels at 96 dpi.
    void SetOuterSize(int width, int height);
    void Show(bool centre);
    // The pages' windows, in tab order.
    std::vector<HWND> pages;
    void SetIcon(HICON big, HICON small);
    void SetTopmost(bool topmost);

    TTabControl* tabControl = nullptr;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateFonts();
    // Makes the window larger where its client area would not show every
    // page's controls whole (a frame with a taller title bar).
    void FitPagesContent();

    TForm& form_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    bool topmost_ = false;
    bool painted_ = false;
    bool shown_ = false;
    HFONT fonts_[3] = {nullptr, nullptr, nullptr};
    HWND focus_ = nullptr;  // the control to focus when the window is activated
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<HWND> tabStops_;
    HWND page_ = nullptr;
    std::vector<std::pair<int, HWND>> pageStops_;
};

// The window classes of this backend, registered once.
void registerWindowClasses();
extern const wchar_t* const kFormClass;
extern const wchar_t* const kPageClass;
extern const wchar_t* const kImageClass;
LRESULT CALLBACK pageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK imageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The subclass procedures of the system's controls.
LRESULT CALLBACK editSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                              DWORD_PTR data);
LRESULT CALLBACK labelSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                               DWORD_PTR data);

// Paints what lies under a control that draws no background of its own.
void paintParentBackground(HWND window, HDC dc);

// A resource of the program file: the bytes of an RCDATA resource by name.
std::pair<const void*, DWORD> rcdata(const wchar_t* name);

// The application object's part: nothing but the COM apartment WIC needs.
class ApplicationPeer {
public:
    ApplicationPeer();
    ~ApplicationPeer();

private:
    bool com_ = false;
};

}  // namespace vcl
