// Forms built from a stored form description.
//
// A form description is declarative: the window's own properties, its tab
// control, and for each page of the tab control the panel and the controls
// on it, each with its object name, bounds, caption, font and tab order.
// Every control is bound to the member of the form that holds it, and every
// event to the form's handler, through pointers to members: a row for an
// edit field only takes a `TEdit* Form::*` and a key-press handler, a row
// for a button only a `TButton* Form::*` and a click handler. A binding the
// form does not declare does not compile.
//
//   edit(&MainWindow::timeEdit, "Edit3", {149, 116, 121, 23}, 2, &MainWindow::onNumericKey)
//   button(&MainWindow::launchComputeButton, "Button1", {0, 174, 143, 20}, u"Berechnen", 4,
//          &MainWindow::onCompute)
//
// Loading the form creates the tab control and the page panels first, then
// the controls of each page in the order of its rows, each owned by the form
// and parented by its page. A label can speak for an edit field to assistive
// tools: name it (its FocusControl) or give its unit; each page panel is
// named like its tab.
//
// Only the first page's controls are created with the form: that page is all
// its first paint shows. The other pages get theirs right after the form has
// first been painted, or at once when the user selects one of their tabs
// before that; pages are always loaded in tab order, so that the Tab key
// visits them as described. OnCreate runs for the pages loaded by then,
// OnPageLoad for each page loaded later.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "controls.h"
#include "rtl/span.h"

namespace vcl {

using rtl::Span;

// The fonts of the program: the window's font shows in the tab captions;
// the controls on the pages have their own, regular or bold.
enum class FontKind { Window, Page, PageBold };

// A control's place and size: pixels at 96 dpi, relative to its parent.
struct Bounds {
    int left, top, width, height;
};

enum class TBorderStyle { bsSingle };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TPosition { poDesigned, poDesktopCenter };

// The window's own properties.
struct FormProperties {
    const char* name;  // the form's object name: "Form1"
    const char16_t* caption;
    int clientWidth, clientHeight;
    TBorderStyle borderStyle;
    TFormStyle formStyle;
};

template <class Form>
using NotifyMethod = void (Form::*)(TObject* sender);
template <class Form>
using PageLoadMethod = void (Form::*)(TObject* sender, std::size_t page);
// Gets the index of the page (its tab) whose controls were just created.
using TPageLoadEvent = std::function<void(TObject* Sender, std::size_t Page)>;
template <class Form>
using KeyPressMethod = void (Form::*)(TObject* sender, char16_t& key);

// The member that holds a control of a page; its class is the class of the
// control the loader creates.
template <class Form>
using ControlMember =
    std::variant<TLabel * Form::*, TEdit * Form::*, TButton * Form::*, TImage * Form::*>;

// One control of a page. Made by the builders below, which take only
// members and handlers that fit the control.
template <class Form>
struct ControlRow {
    ControlMember<Form> member;
    const char* name;  // the object name assistive tools and screenshots know: "Edit1"
    Bounds bounds;
    std::u16string_view caption = u"";  // a label's or button's caption, what a picture shows
    FontKind font = FontKind::Page;
    int tabOrder = -1;  // -1: not a tab stop
    NotifyMethod<Form> onClick = nullptr;
    KeyPressMethod<Form> onKeyPress = nullptr;
    const char* picture = nullptr;  // an image's picture, by its file in res/: "badge"
    // A label speaking for an edit field of the same page: naming it, and
    // giving its unit. Either makes the caption, without a trailing colon,
    // the field's accessible name or description.
    TEdit* Form::* names = nullptr;
    TEdit* Form::* unitOf = nullptr;
};

template <class Form>
constexpr ControlRow<Form> label(TLabel* Form::* member, const char* name, Bounds bounds,
                                 std::u16string_view caption, FontKind font) {
    ControlRow<Form> row{member, name, bounds, caption, font};
    return row;
}

// A label that names `field` and, where `unitOf` is given, gives a field's unit.
template <class Form>
constexpr ControlRow<Form> fieldLabel(TLabel* Form::* member, const char* name, Bounds bounds,
                                      std::u16string_view caption, FontKind font,
                                      TEdit* Form::* field, TEdit* Form::* unitOf = nullptr) {
    ControlRow<Form> row = label(member, name, bounds, caption, font);
    row.names = field;
    row.unitOf = unitOf;
    return row;
}

// A label that gives the unit of `field`.
template <class Form>
constexpr ControlRow<Form> unitLabel(TLabel* Form::* member, const char* name, Bounds bounds,
                                     std::u16string_view caption, FontKind font,
                                     TEdit* Form::* field) {
    ControlRow<Form> row = label(member, name, bounds, caption, font);
    row.unitOf = field;
    return row;
}

template <class Form>
constexpr ControlRow<Form> edit(TEdit* Form::* member, const char* name, Bounds bounds,
                                int tabOrder, KeyPressMethod<Form> onKeyPress) {
    ControlRow<Form> row{member, name, bounds};
    row.tabOrder = tabOrder;
    row.onKeyPress = onKeyPress;
    return row;
}

template <class Form>
constexpr ControlRow<Form> button(TButton* Form::* member, const char* name, Bounds bounds,
                                  std::u16string_view caption, int tabOrder,
                                  NotifyMethod<Form> onClick) {
    ControlRow<Form> row{member, name, bounds, caption};
    row.tabOrder = tabOrder;
    row.onClick = onClick;
    return row;
}

// A picture, and what it shows for those who cannot see it: the caption
// is its name for assistive tools.
template <class Form>
constexpr ControlRow<Form> image(TImage* Form::* member, const char* name, Bounds bounds,
                                 const char* picture, std::u16string_view shows) {
    ControlRow<Form> row{member, name, bounds, shows};
    row.picture = picture;
    return row;
}

// One page of the tab control: its panel, shown for the tab of its index,
// and the controls on it in the order in which they are created and drawn.
template <class Form>
struct TabPage {
    TPanel* Form::* panel;
    const char* name;  // "PanelGMETER"
    Bounds bounds;     // as stored; the form's OnCreate places the pages
    std::u16string_view tabCaption;
    Span<const ControlRow<Form>> controls;
};

template <class Form>
struct FormDescription {
    FormProperties form;
    NotifyMethod<Form> onCreate;
    // After the controls of a page were created later than OnCreate ran.
    PageLoadMethod<Form> onPageLoad;
    // After the user's locale changed (the decimal separator among it).
    NotifyMethod<Form> onLocaleChange;

    TTabControl* Form::* tabControl;
    const char* tabControlName;
    Bounds tabControlBounds;
    int tabControlTabOrder;
    NotifyMethod<Form> onTabChange;
    Span<const TabPage<Form>> pages;  // one for each tab, in tab order
};

// The form's handler as an event of the form or of one of its controls.
template <class Form>
TNotifyEvent notifyEvent(Form& form, NotifyMethod<Form> handler) {
    return [&form, handler](TObject* sender) { (form.*handler)(sender); };
}

// Looking up a control by a name that no control of the form has, or that
// names a control of another class, and a form description that binds a
// label to a field its page does not create: faults of the caller, never a
// null.
class EComponentError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// What the loader hands the backend for one control of a page: the row
// without its bindings.
struct ControlProperties {
    const char* name;
    Bounds bounds;
    std::u16string_view caption;
    FontKind font;
    int tabOrder;  // -1: not a tab stop
};

// The outer size of a form, frame and title bar included.
struct Size {
    int width = 0, height = 0;
};

// The backend's window behind a form (vcl/qt/, vcl/win32/, vcl/web/).
class FormPeer;

class TForm : public TObject {
public:
    explicit TForm(const FormProperties& properties);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Runs OnCreate (once, after the form and its first page's controls exist).
    void DoCreate();
    // Runs OnLocaleChange; the application calls it when the user's locale changed.
    void DoLocaleChange();
    // Shows the form; the first time it is placed as its Position says.
    void Show();

    // The outer size, frame and title bar included: the client area is this
    // less the frame the desktop draws around it (under a frame of 1, 1, 20,
    // 1 pixels an outer 430 x 300 leaves a client area of 428 x 279). Once
    // the form is shown, the client area is never smaller than what shows
    // every page's controls whole: under a frame that would leave less (a
    // taller title bar) the window is as much larger as they need.
    void SetOuterSize(int width, int height);
    Size OuterSize() const { return outerSize_; }
    // What each page's controls take up from the page's top-left corner, as
    // the form description places and sizes them (in tab order).
    const std::vector<Size>& PageContents() const { return pageContents_; }
    void SetPosition(TPosition position) { position_ = position; }
    TPosition Position() const { return position_; }

    // How many pages have their controls: always the first ones in tab order.
    std::size_t LoadedPages() const { return loadedPages_; }
    bool AllPagesLoaded() const { return loadedPages_ == pageCount_; }
    // Creates the controls of the pages that do not have them yet (each
    // followed by OnPageLoad once OnCreate has run); they would otherwise get
    // them right after the first paint.
    void LoadAllPages() { loadPagesThrough(pageCount_); }

    // Runs `work` right after the form's first paint has reached the screen
    // (through dispatch, in the order given), or at once if it has already:
    // for what that paint does not show.
    void AfterFirstPaint(std::function<void()> work);

    TNotifyEvent OnCreate;
    TPageLoadEvent OnPageLoad;
    TNotifyEvent OnLocaleChange;

    // The control of that object name and class; throws EComponentError
    // when the form has no control of that name (an empty name is none), or
    // one of another class. The controls of a page not loaded yet are none.
    //   Component<TEdit>("Edit1") -> the edit field    Component<TLabel>("Edit1") -> throws
    // (T must be complete where this is used: a backend's own code and tests.)
    template <typename T>
    T* Component(const char* name) const {
        T* typed = dynamic_cast<T*>(FindComponent(name));
        if (!typed) throw EComponentError(std::string(name) + " is of another class");
        return typed;
    }
    // The control of that object name; throws EComponentError when there is none.
    TObject* FindComponent(const char* name) const;

    // The backend's window.
    FormPeer& Peer() const { return *peer_; }
    // The backend tells the form that its first paint has reached the screen.
    void FirstPaintDone();

protected:
    // Creates the tab control, its pages and the first page's controls, has
    // the other pages' controls created later (see above), and binds the
    // form's events; called by the derived form's constructor.
    template <class Form>
    void Load(Form& form, const FormDescription<Form>& description);

private:
    template <class Form>
    void loadFrame(Form& form, const FormDescription<Form>& description);
    template <class Form>
    void loadPage(Form& form, const FormDescription<Form>& description, std::size_t index);
    template <class Form>
    void createControl(Form& form, const ControlRow<Form>& row);

    // Loads the pages up to and including `last` that are not loaded yet.
    void loadPagesThrough(std::size_t last);

    // What the backend does for the loader: each control's creation in the
    // control's file (vcl/<backend>/edit.cpp, ...), the pages' in panel.cpp,
    // beginPage and endPage in form.cpp.
    //
    // The tab control with one tab for each caption, its first tab selected
    // without an OnChange; the first tab stop of the form.
    TTabControl* newTabControl(Span<const std::u16string_view> tabs,
                               const ControlProperties& properties, TNotifyEvent onChange);
    // The panel of the tab `index`, a child of the tab control, named like
    // its tab for assistive tools.
    TPanel* newPage(TTabControl& tabs, std::size_t index, const char* name, const Bounds& bounds);
    // The controls of one page, created between beginPage and endPage in the
    // order of the page's rows; endPage puts the page's tab stops after the
    // form's last tab stop so far, in their tab order.
    void beginPage(TPanel& page);
    TLabel* newLabel(const ControlProperties& properties);
    TEdit* newEdit(const ControlProperties& properties, TKeyPressEvent onKeyPress);
    TButton* newButton(const ControlProperties& properties, TNotifyEvent onClick);
    // A picture of the program's resources, named by its file in res/
    // without the extension ("badge": res/badge.png).
    TImage* newImage(const ControlProperties& properties, const char* picture);
    void endPage();
    // A label that names a field (its FocusControl) or gives its unit: its
    // caption without a trailing colon becomes the field's accessible name
    // or description, and follows every change of the caption.
    enum class Speech { Names, UnitOf };
    void speakFor(TLabel& label, TEdit& field, Speech speech);

    std::unique_ptr<FormPeer> peer_;
    Size outerSize_;
    std::vector<Size> pageContents_;
    TPosition position_ = TPosition::poDesigned;
    bool shown_ = false;
    bool created_ = false;  // OnCreate has run
    bool painted_ = false;
    std::vector<std::function<void()>> afterFirstPaint_;
    std::function<void(std::size_t)> loadPage_;  // loadPage for the form's own class
    std::size_t loadedPages_ = 0;
    std::size_t pageCount_ = 0;
};

// ---------------------------------------------------------------------------
// Loading, for the derived form's own class

template <class Form>
void TForm::Load(Form& form, const FormDescription<Form>& description) {
    for (const TabPage<Form>& page : description.pages) {
        Size content;
        for (const ControlRow<Form>& row : page.controls) {
            content.width = std::max(content.width, row.bounds.left + row.bounds.width);
            content.height = std::max(content.height, row.bounds.top + row.bounds.height);
        }
        pageContents_.push_back(content);
    }
    loadFrame(form, description);
    pageCount_ = description.pages.size();
    loadPage_ = [this, &form, description](std::size_t index) {
        loadPage(form, description, index);
    };
    loadPagesThrough(0);
    AfterFirstPaint([this] { LoadAllPages(); });
    if (description.onCreate) OnCreate = notifyEvent(form, description.onCreate);
    if (description.onPageLoad)
        OnPageLoad = [&form, handler = description.onPageLoad](TObject* sender, std::size_t page) {
            (form.*handler)(sender, page);
        };
    if (description.onLocaleChange) OnLocaleChange = notifyEvent(form, description.onLocaleChange);
}

template <class Form>
void TForm::loadFrame(Form& form, const FormDescription<Form>& description) {
    std::vector<std::u16string_view> tabs;
    for (const TabPage<Form>& page : description.pages) tabs.push_back(page.tabCaption);
    TTabControl** tabControl = &(form.*description.tabControl);
    // A page selected before its controls were created gets them first.
    TNotifyEvent onChange = [this, &form, handler = description.onTabChange,
                             tabControl](TObject* sender) {
        if (*tabControl && TabIndex(**tabControl) >= 0)
            loadPagesThrough(static_cast<std::size_t>(TabIndex(**tabControl)));
        if (handler) (form.*handler)(sender);
    };
    const ControlProperties properties{description.tabControlName, description.tabControlBounds,
                                       u"", FontKind::Window, description.tabControlTabOrder};
    *tabControl = newTabControl({tabs.data(), tabs.size()}, properties, std::move(onChange));
    for (std::size_t index = 0; index < description.pages.size(); ++index) {
        const TabPage<Form>& page = description.pages[index];
        form.*page.panel = newPage(**tabControl, index, page.name, page.bounds);
    }
}

template <class Form>
void TForm::loadPage(Form& form, const FormDescription<Form>& description, std::size_t index) {
    const TabPage<Form>& page = description.pages[index];
    beginPage(*(form.*page.panel));
    for (const ControlRow<Form>& row : page.controls) createControl(form, row);
    endPage();
    // The fields a label speaks for exist once the whole page does.
    for (const ControlRow<Form>& row : page.controls) {
        if (!row.names && !row.unitOf) continue;
        const auto* member = std::get_if<TLabel * Form::*>(&row.member);
        if (!member)
            throw EComponentError(std::string("form description: ") + row.name +
                                  " is no label and cannot speak for a field");
        for (const auto& [field, speech] :
             {std::pair(row.names, Speech::Names), std::pair(row.unitOf, Speech::UnitOf)}) {
            if (!field) continue;
            if (!(form.*field))
                throw EComponentError(std::string("form description: ") + row.name +
                                      " speaks for a field that its page does not create");
            speakFor(*(form.*(*member)), *(form.*field), speech);
        }
    }
}

template <class Form>
void TForm::createControl(Form& form, const ControlRow<Form>& row) {
    const ControlProperties properties{row.name, row.bounds, row.caption, row.font, row.tabOrder};
    if (auto* member = std::get_if<TEdit * Form::*>(&row.member)) {
        TKeyPressEvent onKeyPress;
        if (row.onKeyPress)
            onKeyPress = [&form, handler = row.onKeyPress](TObject* sender, char16_t& key) {
                (form.*handler)(sender, key);
            };
        form.*(*member) = newEdit(properties, std::move(onKeyPress));
    } else if (auto* member = std::get_if<TButton * Form::*>(&row.member)) {
        form.*(*member) =
            newButton(properties, row.onClick ? notifyEvent(form, row.onClick) : nullptr);
    } else if (auto* member = std::get_if<TImage * Form::*>(&row.member)) {
        form.*(*member) = newImage(properties, row.picture);
    } else {
        form.*std::get<TLabel * Form::*>(row.member) = newLabel(properties);
    }
}

}  // namespace vcl
