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

#include <QFont>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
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
    std::u16string_view caption = u"";  // a label's or button's caption
    FontKind font = FontKind::Page;
    int tabOrder = -1;  // -1: not a tab stop
    NotifyMethod<Form> onClick = nullptr;
    KeyPressMethod<Form> onKeyPress = nullptr;
    const char* picture = nullptr;  // an image's picture
    // A label speaking for an edit field of the same page: naming it, and
    // giving its unit. Either makes the caption, without a trailing colon,
    // the field's accessible name or description.
    TEdit* Form::*names = nullptr;
    TEdit* Form::*unitOf = nullptr;
};

template <class Form>
constexpr ControlRow<Form> label(TLabel* Form::*member, const char* name, Bounds bounds,
                                 std::u16string_view caption, FontKind font) {
    ControlRow<Form> row{member, name, bounds, caption, font};
    return row;
}

// A label that names `field` and, where `unitOf` is given, gives a field's unit.
template <class Form>
constexpr ControlRow<Form> fieldLabel(TLabel* Form::*member, const char* name, Bounds bounds,
                                      std::u16string_view caption, FontKind font,
                                      TEdit* Form::*field, TEdit* Form::*unitOf = nullptr) {
    ControlRow<Form> row = label(member, name, bounds, caption, font);
    row.names = field;
    row.unitOf = unitOf;
    return row;
}

// A label that gives the unit of `field`.
template <class Form>
constexpr ControlRow<Form> unitLabel(TLabel* Form::*member, const char* name, Bounds bounds,
                                     std::u16string_view caption, FontKind font,
                                     TEdit* Form::*field) {
    ControlRow<Form> row = label(member, name, bounds, caption, font);
    row.unitOf = field;
    return row;
}

template <class Form>
constexpr ControlRow<Form> edit(TEdit* Form::*member, const char* name, Bounds bounds, int tabOrder,
                                KeyPressMethod<Form> onKeyPress) {
    ControlRow<Form> row{member, name, bounds};
    row.tabOrder = tabOrder;
    row.onKeyPress = onKeyPress;
    return row;
}

template <class Form>
constexpr ControlRow<Form> button(TButton* Form::*member, const char* name, Bounds bounds,
                                  std::u16string_view caption, int tabOrder,
                                  NotifyMethod<Form> onClick) {
    ControlRow<Form> row{member, name, bounds, caption};
    row.tabOrder = tabOrder;
    row.onClick = onClick;
    return row;
}

template <class Form>
constexpr ControlRow<Form> image(TImage* Form::*member, const char* name, Bounds bounds,
                                 const char* picture) {
    ControlRow<Form> row{member, name, bounds};
    row.picture = picture;
    return row;
}

// One page of the tab control: its panel, shown for the tab of its index,
// and the controls on it in the order in which they are created and drawn.
template <class Form>
struct TabPage {
    TPanel* Form::*panel;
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

    TTabControl* Form::*tabControl;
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

// The control a row created on `form`, or null before the row's page is loaded.
template <class Form>
QWidget* controlOf(const Form& form, const ControlRow<Form>& row) {
    return std::visit([&form](auto member) -> QWidget* { return form.*member; }, row.member);
}

// Looking up a control by a name that no control of the form has, or that
// names a control of another class: a fault of the caller, never a null.
class EComponentError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The font of one kind: the window's font is Tahoma 8 pt (11 pixels), the
// pages' Arial 9 pt (12 pixels); the metric-compatible Liberation Sans
// stands in where those are not installed.
QFont fontOf(FontKind kind);

// The families a font asks for, given the installed ones (as the font
// database lists them): the wanted family with its stand-in; or the stand-in
// alone when only it is installed, which picks the same font.
QStringList familiesToAsk(const QString& wanted, const QString& standIn,
                          const QStringList& installed);

class TForm : public QWidget, public TObject {
public:
    explicit TForm(const FormProperties& properties);

    // Runs OnCreate (once, after the form and its first page's controls exist).
    void DoCreate();
    // Runs OnLocaleChange; the application calls it when the user's locale changed.
    void DoLocaleChange();
    // Shows the form; the first time it is placed as its Position says.
    void Show();

    // The outer size, frame and title bar included: the client area is this
    // less the frame of the window manager, fitted again whenever that frame
    // changes while the form is in its normal state (under a frame of 1, 1,
    // 20, 1 pixels an outer 430 x 300 leaves a client area of 428 x 279).
    void SetOuterSize(int width, int height);
    QSize OuterSize() const { return outerSize_; }
    void SetPosition(TPosition position) { position_ = position; }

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
    template <typename T>
    T* Component(const char* name) const {
        QWidget* control = *name ? findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
        if (!control) throw EComponentError(std::string("no control ") + name);
        T* typed = dynamic_cast<T*>(control);
        if (!typed) throw EComponentError(std::string(name) + " is of another class");
        return typed;
    }

protected:
    // Creates the tab control, its pages and the first page's controls, has
    // the other pages' controls created later (see above), and binds the
    // form's events; called by the derived form's constructor.
    template <class Form>
    void Load(Form& form, const FormDescription<Form>& description);
    // The two steps of Load: the tab control with its (still empty) pages,
    // then the controls of one page. Pages are loaded in tab order.
    template <class Form>
    void LoadFrame(Form& form, const FormDescription<Form>& description);
    template <class Form>
    void LoadPage(Form& form, const FormDescription<Form>& description, std::size_t index);

    bool event(QEvent* event) override;

private:
    // One tab stop of the controls being loaded: its tab order among its siblings.
    using TabStop = std::pair<int, QWidget*>;

    // Loads the pages up to and including `last` that are not loaded yet.
    void loadPagesThrough(std::size_t last);

    TTabControl* createTabControl(const QStringList& tabs, const char* name, const Bounds& bounds,
                                  int tabOrder);
    // A new edit field in the font of that kind (see forms.cpp for why this
    // is more than `new TEdit(parent)`).
    static TEdit* createEdit(QWidget* parent, FontKind font);
    TPanel* createPage(TTabControl* tabs, int index, const char* name, const Bounds& bounds);
    // Names, places and fonts a control just created, as every control is.
    void place(QWidget* control, const char* name, const Bounds& bounds, FontKind font,
               int tabOrder);
    // Puts the tab stops of one parent after the last tab stop so far, in their tab order.
    void chainTabStops(std::vector<TabStop> stops);
    enum class Speech { Names, UnitOf };
    // Lets the label `control` name a field or give its unit; a field that is
    // not there, or a control that is no label, is a fault of the description.
    static void speakFor(QWidget* control, const char* name, TEdit* field, Speech speech);
    void applyOuterSize();
    void placeOnDesktop();

    template <class Form>
    QWidget* createControl(Form& form, const ControlRow<Form>& row, QWidget* parent);

    QSize outerSize_;
    std::optional<QMargins> sizedForFrame_;  // the frame the client size was last fitted to
    bool frameKnown_ = false;                // a window manager has framed the form
    TPosition position_ = TPosition::poDesigned;
    bool shown_ = false;
    bool created_ = false;  // OnCreate has run
    bool painted_ = false;
    std::vector<std::function<void()>> afterFirstPaint_;
    QWidget* lastTabStop_ = nullptr;
    std::function<void(std::size_t)> loadPage_;  // LoadPage for the form's own class
    std::size_t loadedPages_ = 0;
    std::size_t pageCount_ = 0;
};

// ---------------------------------------------------------------------------
// Loading, for the derived form's own class

template <class Form>
void TForm::Load(Form& form, const FormDescription<Form>& description) {
    LoadFrame(form, description);
    pageCount_ = description.pages.size();
    loadPage_ = [this, &form, description](std::size_t index) {
        LoadPage(form, description, index);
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
void TForm::LoadFrame(Form& form, const FormDescription<Form>& description) {
    QStringList tabs;
    for (const TabPage<Form>& page : description.pages)
        tabs << QString::fromUtf16(page.tabCaption.data(), qsizetype(page.tabCaption.size()));
    TTabControl* tabControl =
        createTabControl(tabs, description.tabControlName, description.tabControlBounds,
                         description.tabControlTabOrder);
    form.*description.tabControl = tabControl;
    // A page selected before its controls were created gets them first.
    tabControl->OnChange = [this, &form, handler = description.onTabChange,
                            tabControl](TObject* sender) {
        if (tabControl->TabIndex() >= 0)
            loadPagesThrough(static_cast<std::size_t>(tabControl->TabIndex()));
        if (handler) (form.*handler)(sender);
    };
    for (std::size_t index = 0; index < description.pages.size(); ++index) {
        const TabPage<Form>& page = description.pages[index];
        form.*page.panel = createPage(tabControl, static_cast<int>(index), page.name, page.bounds);
    }
    chainTabStops({{description.tabControlTabOrder, tabControl}});
}

template <class Form>
void TForm::LoadPage(Form& form, const FormDescription<Form>& description, std::size_t index) {
    const TabPage<Form>& page = description.pages[index];
    TPanel* panel = form.*page.panel;
    std::vector<TabStop> stops;
    for (const ControlRow<Form>& row : page.controls) {
        QWidget* control = createControl(form, row, panel);
        if (row.tabOrder >= 0) stops.emplace_back(row.tabOrder, control);
    }
    chainTabStops(std::move(stops));
    // The fields a label speaks for exist once the whole page does.
    for (const ControlRow<Form>& row : page.controls) {
        if (row.names) speakFor(controlOf(form, row), row.name, form.*row.names, Speech::Names);
        if (row.unitOf) speakFor(controlOf(form, row), row.name, form.*row.unitOf, Speech::UnitOf);
    }
}

template <class Form>
QWidget* TForm::createControl(Form& form, const ControlRow<Form>& row, QWidget* parent) {
    const QString caption = QString::fromUtf16(row.caption.data(), qsizetype(row.caption.size()));
    QWidget* control = nullptr;
    if (auto* member = std::get_if<TEdit * Form::*>(&row.member)) {
        TEdit* edit = createEdit(parent, row.font);
        edit->setText(caption);
        if (row.onKeyPress)
            edit->OnKeyPress = [&form, handler = row.onKeyPress](TObject* sender, char16_t& key) {
                (form.*handler)(sender, key);
            };
        control = form.*(*member) = edit;
    } else if (auto* member = std::get_if<TButton * Form::*>(&row.member)) {
        auto* button = new TButton(parent);
        button->setText(caption);
        if (row.onClick) button->OnClick = notifyEvent(form, row.onClick);
        control = form.*(*member) = button;
    } else if (auto* member = std::get_if<TImage * Form::*>(&row.member)) {
        auto* image = new TImage(parent);
        if (row.picture) image->SetPictureSource(QString::fromLatin1(row.picture));
        control = form.*(*member) = image;
    } else {
        control = form.*std::get<TLabel * Form::*>(row.member) = new TLabel(parent);
    }
    place(control, row.name, row.bounds, row.font, row.tabOrder);
    if (auto* label = dynamic_cast<TLabel*>(control)) label->SetCaption(caption);
    return control;
}

}  // namespace vcl
