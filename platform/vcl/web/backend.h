// The window layer in the browser: the classes behind the program's
// controls, forms and application object, for this backend's own code.
//
// Every control is an element of the page, made and changed by the
// JavaScript half of the backend (window.js, the object zelvanoWindow),
// which the C++ half calls through the functions of dom.h. An element is
// known on both sides by its number; the page calls back into the program
// through the exported functions of events.cpp, each of which runs its
// handler through dispatch and then tells the page that the program is idle
// again: while a handler runs, a box it opened included, the page starts no
// other one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/controls.h"
#include "vcl/forms.h"

namespace vcl {

class FormPeer;

// What every control is: its element and object name.
class Control : public TObject {
public:
    int Element() const { return element_; }
    const std::string& Name() const { return name_; }
    void Attach(int element, const char* name);

protected:
    int element_ = 0;
    std::string name_;
};

class TEdit;

// A label: a line of plain text that is as wide as its caption and draws no
// background of its own, so that the About page's overlapping lines both
// show. A label that names a field, or gives its unit, makes its caption
// (without a trailing colon) the field's accessible name or description.
class TLabel : public Control {
public:
    void SetCaption(std::u16string_view caption);
    const std::u16string& Caption() const { return caption_; }
    void SetNames(TEdit* field);
    void SetUnitOf(TEdit* field);

private:
    void speakForFields();
    std::u16string caption_;
    TEdit* names_ = nullptr;
    TEdit* unitOf_ = nullptr;
};

// A single-line text field that asks for a numeric keyboard: every typed
// character runs OnKeyPress (window.js hands them over one by one), and a
// text that comes in as a whole (a paste, a drop) is taken up to its first
// line break as one step the field can undo.
class TEdit : public Control {
public:
    TKeyPressEvent OnKeyPress;
};

class TButton : public Control {
public:
    TNotifyEvent OnClick;
};

// A page of the tab control: its tab panel.
class TPanel : public Control {};

// A picture of the site (res/<picture>.png beside the page) at its natural
// size at the control's top-left.
class TImage : public Control {};

// The tab list above the pages, one tab for each page; the arrow keys move
// through it and select as they go, Ctrl+Tab and Ctrl+Shift+Tab select from
// anywhere in the window.
class TTabControl : public Control {
public:
    // Selects the next (or previous) tab, wrapping around, and runs
    // OnChange; the focus goes to the new page's first tab stop if the
    // control that had it went with the old page.
    void SelectNextPage(bool forward);
    TNotifyEvent OnChange;
    FormPeer* form = nullptr;
};

// The element of a form: the window's client area, with the tab control in
// it, and the form's tab stops in tab order, which window.js follows for
// Tab and Shift+Tab.
class FormPeer {
public:
    FormPeer(TForm& form, const FormProperties& properties);
    ~FormPeer();
    FormPeer(const FormPeer&) = delete;
    FormPeer& operator=(const FormPeer&) = delete;

    int Element() const { return element_; }
    TForm& Form() const { return form_; }

    // The controls, owned by the form.
    template <typename T>
    T* Adopt(std::unique_ptr<T> control) {
        T* raw = control.get();
        controls_.push_back(std::move(control));
        return raw;
    }
    Control* Find(const char* name) const;

    // The element new controls go into while a page is loaded.
    void BeginPage(TPanel& page);
    int Page() const { return page_; }
    void AddPageStop(int tabOrder, int element) { pageStops_.emplace_back(tabOrder, element); }
    // The page's tab stops follow the form's so far, in their tab order.
    void EndPage();
    void AddTabStop(int element);

    void SetOuterSize(int width, int height);
    void Show();
    // Gives the focus to a control, now or as soon as the window is shown.
    void Focus(int element);
    // Gives it to the first tab stop after the tab control's: the shown page's first.
    void FocusFirstStopAfterTabs();
    void FirstPaintDone() { form_.FirstPaintDone(); }

    TTabControl* tabControl = nullptr;

private:
    TForm& form_;
    int element_ = 0;
    int page_ = 0;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::pair<int, int>> pageStops_;
    std::vector<int> tabStops_;
};

// The application object's part: nothing of its own.
class ApplicationPeer {};

}  // namespace vcl
