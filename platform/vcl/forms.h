// Forms built from a stored form description.
//
// A form description is one declarative table: the window's own properties
// and, for every control, its class, name, parent, bounds, caption, font,
// tab order and the name of its event handler. Loading the form creates the
// controls in the order of the table, each owned by the form and parented as
// described, and binds each event to the form's handler of that name. A
// second table relates controls for assistive tools: which label names which
// field, which label gives its unit, which panel is which tab's page.
#pragma once

#include <QFont>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>
#include <optional>
#include <string_view>

#include "controls.h"

namespace vcl {

enum class ControlClass { TabControl, Panel, Label, Edit, Button, Image };

// The fonts of the program: the window's font shows in the tab captions;
// the controls on the pages have their own, regular or bold.
enum class FontKind { Window, Page, PageBold };

struct ControlDescription {
    ControlClass controlClass;
    const char* name;
    const char* parent;  // the form's name or another control's
    int left, top, width, height;
    const char16_t* caption = u"";  // label or button caption; tabs, one a line
    FontKind font = FontKind::Page;
    int tabOrder = -1;              // -1: not a tab stop
    const char* handler = nullptr;  // OnClick, OnKeyPress or OnChange by name
    const char* picture = nullptr;  // the picture of an image
};

// How one control of a form speaks for another to assistive tools.
enum class Relation {
    FocusControl,  // a label names a control: the control's accessible name is
                   // the caption without its trailing colon
    UnitOf,        // a label shows a control's unit: its accessible description
    PageOf,        // a panel is the page of one tab of a tab control, named like the tab
};

// One relation: `from` is the label or panel, `to` the control it speaks for
// or, for PageOf, the tab control with the tab's index.
struct RelationDescription {
    const char* from;
    Relation relation;
    const char* to;
    int tabIndex = -1;
};

enum class TBorderStyle { bsSingle };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TPosition { poDesigned, poDesktopCenter };

struct FormDescription {
    const char* name;
    const char16_t* caption;
    int clientWidth, clientHeight;
    TBorderStyle borderStyle;
    TFormStyle formStyle;
    const char* onCreate;
    const ControlDescription* controls;
    std::size_t controlCount;
    const RelationDescription* relations = nullptr;
    std::size_t relationCount = 0;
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
    explicit TForm(const FormDescription& description);

    // Runs OnCreate (once, after the form and its controls exist).
    void DoCreate();
    // Shows the form; the first time it is placed as its Position says.
    void Show();

    // The outer size, frame and title bar included: the client area is this
    // less the frame of the window manager, fitted again whenever that frame
    // changes while the form is in its normal state (under a frame of 1, 1,
    // 20, 1 pixels an outer 430 x 300 leaves a client area of 428 x 279).
    void SetOuterSize(int width, int height);
    QSize OuterSize() const { return outerSize_; }
    void SetPosition(TPosition position) { position_ = position; }

    TNotifyEvent OnCreate;

    template <typename T>
    T* Component(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }

protected:
    // Creates the controls of the description; called by the derived form's
    // constructor, once its handlers can be looked up by name.
    void Load();

    // The form's handlers by name; an unknown name is a fault of the
    // description and stops the program.
    virtual TNotifyEvent NotifyHandler(std::string_view name);
    virtual TKeyPressEvent KeyPressHandler(std::string_view name);

    bool event(QEvent* event) override;

private:
    QWidget* createControl(const ControlDescription& control);
    // The form itself or a control created so far, by its name in the
    // description; an unknown name is a fault of the description.
    QWidget* describedControl(std::string_view name) const;
    void relate(const RelationDescription& relation);
    void applyOuterSize();
    void placeOnDesktop();

    const FormDescription& description_;
    QSize outerSize_;
    std::optional<QMargins> sizedForFrame_;  // the frame the client size was last fitted to
    bool frameKnown_ = false;                // a window manager has framed the form
    TPosition position_ = TPosition::poDesigned;
    bool shown_ = false;
    std::map<std::string_view, QWidget*> loaded_;  // the controls by their names
};

}  // namespace vcl
