// The window of a form over the Windows API (the form peer), and the
// window classes of this backend.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "control.h"

namespace vcl {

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
    // Whether a stay-on-top form is on top now (not while a box is open).
    void SetTopmost(bool topmost);

    TTabControl* tabControl = nullptr;

    // The procedure of the forms' window class; a form's window finds its peer
    // through its GWLP_USERDATA, set at WM_NCCREATE.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateFonts();
    // Makes the window larger where its client area would not show every
    // page's controls whole (a frame with a taller title bar).
    void FitPagesContent();
    // Takes the form's place on top once more (see form.cpp).
    void Restack();
    static void CALLBACK OtherWindowShown(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                                          LONG child, DWORD thread, DWORD time);

    TForm& form_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    bool topmost_ = false;  // a stay-on-top form
    bool onTop_ = false;    // on top now
    HWINEVENTHOOK shownHook_ = nullptr;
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

}  // namespace vcl
