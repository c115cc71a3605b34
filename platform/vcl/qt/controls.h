// The controls of the window layer over Qt Widgets: each is the toolkit's
// widget with the behaviour the program's forms expect (vcl/controls.h says
// what the program sees of them). Labels that size themselves to their
// caption, edit fields with a key-press event that sees every typed
// character, buttons with a click event, borderless panels, a picture, and a
// tab control whose pages are panels that the program shows and hides itself.
//
// The backend's own code and its tests see the controls as widgets through
// this header; the program does not include it. Each control has a
// meta-object of its own (Q_OBJECT), so that qobject_cast and findChildren
// tell a TLabel from a QLabel (such as a box's).
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStyleOptionFrame>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "long_text.h"
#include "vcl/controls.h"

class QKeyEvent;
class QTabBar;

namespace vcl {

// The characters a key press types, as a classic desktop delivers them to an
// edit field: printable text as it stands, Backspace as 8, Enter as 13,
// Escape as 27 and Ctrl+A .. Ctrl+Z as 1 .. 26 (Ctrl+C 3, Ctrl+V 22, ...).
// Decided from the key and its modifiers, since X11 and synthesised events
// carry different texts for the same key. Keys that type nothing (Delete,
// arrows, Home/End, Shift+Insert, Tab, Alt combinations) give no value.
std::optional<std::u16string> typedCharacters(const QKeyEvent& event);

// A label can speak for another control to assistive tools (screen
// readers): as the control's FocusControl label it names the control, and as
// its unit label it describes it. Either follows every change of the caption.
class TLabel : public QLabel, public TObject {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent);
    // Sets the caption as plain text and sizes the label to it.
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }

    // The control this label names, like the FocusControl of a classic
    // label: the label becomes the control's buddy, and the caption without
    // a trailing colon its accessible name ("Zeit:" names the field "Zeit").
    void SetFocusControl(QWidget* control);
    // The control whose unit this label shows: the caption, again without a
    // trailing colon, becomes the control's accessible description.
    void SetUnitOf(QWidget* control);

    // The width the caption needs: the width of the label's size hint.
    int CaptionWidth() const;

private:
    void speakForControls();
    QPointer<QWidget> unitOf_;
};

// Lets assistive tools see the program's forms as frames, its page panels
// as panes and a field's long text as it stands (long_text_accessible.h)
// (once per process; forms, panels and fields call it themselves).
void useAccessibleRoles();

// Between the program's UTF-16 texts and the toolkit's.
inline QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}
inline std::u16string toU16String(const QString& text) { return text.toStdU16String(); }

// A single-line edit field. Every text that comes into it as a whole
// (Shift+Insert, the context menu's paste, the selection pasted by the middle
// button, a drop, setText) is taken up to its first line break, CR or LF, as
// rtl::firstLine says; the field never holds a line break. A paste is cut
// before it reaches the field and can be undone like any other edit. The
// context menu is German (edit_menu.h).
//   paste "30\r\n" into an empty field -> "30"
//   paste "5\nx" between "1" and "2"    -> "152", the cursor after the 5
//
// From kLongFieldText characters on, a LongText (long_text.h) shows and
// edits the text instead of the toolkit's field, which lays out the whole
// text for every change and repaint. text(), the cursor, the selection and
// the signals stay the field's own; the editing below works either way, and
// the field goes back to the toolkit's own showing once its text is short
// and nothing of the long one is left to undo.
class TEdit : public QLineEdit, public TObject {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent);
    ~TEdit() override;
    QString Text() const { return text(); }
    // A new text, which empties the undo history.
    void SetText(const QString& text);

    // Inserts a text that came in as a whole (a paste, a drop, cut to its
    // first line already) in place of the selection, as one undo step of
    // its own.
    void InsertWhole(const QString& text);
    bool CanUndo() const;
    void Undo();
    void Cut();
    void Copy();
    // Removes the selection, if there is one.
    void DeleteSelection();
    void SelectAll();
    // Makes the next change a step of its own in the toolkit's undo history,
    // which merges inserted characters that follow each other (a long text's
    // history needs no help).
    void StartUndoStep();

    // The long text's view, or null while the text is short.
    LongText* LongEditing() const { return long_.get(); }
    // The field's frame as the toolkit's style draws it.
    QStyleOptionFrame FrameOption() const;
    // A long text's cursor is where LongText draws it.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    TKeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Runs OnKeyPress over each character; returns what is left of them.
    std::u16string filter(const std::u16string& typed);
    void typeFiltered(const std::u16string& characters);
    void textWasChanged();
    // Hands the text to a LongText, or back to the toolkit's field, as its
    // length and the long text's undo history say.
    void fitToLength();
    void showLong();

    std::unique_ptr<LongText> long_;
    // The text before the latest change, for the undo step of a change that
    // makes the text long or that a long text did not make itself.
    QString lastText_;
    bool settingText_ = false;
};

// A push button. Space presses it, as the toolkit's button does, and so do
// Return and the keypad's Enter while it has the focus, as on a classic
// desktop: one click per key press (a key held down does not repeat it).
class TButton : public QPushButton, public TObject {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent);
    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TPanel : public QWidget, public TObject {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent);
    // Makes the panel the page of a tab: assistive tools see a pane named
    // like the tab.
    void SetPageOf(const QString& tabCaption);
    bool IsPage() const { return isPage_; }

private:
    bool isPage_ = false;
};

// A picture drawn at its natural size at the top-left corner; the file is
// decoded when the picture is first painted.
class TImage : public QWidget, public TObject {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);
    // A file of the program's resources, ":/zelvano/badge.png".
    void SetPictureSource(const QString& source);
    const QPixmap& Picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString source_;
    std::optional<QPixmap> picture_;
};

// A tab control whose pages are panels the program shows and hides in
// OnChange. The user changes the tab by a click on it, by the arrow keys while
// the tab strip has the focus, and by Ctrl+Tab (next) and Ctrl+Shift+Tab
// (previous) from any control inside it, wrapping from the last tab to the
// first and back; each runs OnChange. The mouse wheel over the tab strip does
// not change the tab.
class TTabControl : public QWidget, public TObject {
    Q_OBJECT

public:
    explicit TTabControl(QWidget* parent);
    // One tab per line of `tabs`; selects the first without an OnChange.
    void SetTabs(const QStringList& tabs);
    int TabIndex() const;
    QTabBar* TabStrip() const { return tabBar_; }

    // Selects the next tab (or the previous one), wrapping around, and runs
    // OnChange, as Ctrl+Tab (Ctrl+Shift+Tab) does. The focus stays where it
    // is, unless it was on a control that OnChange hid with its page: then, as
    // on a classic page control, it goes to the first control of the page now
    // shown in the tab order, or to the tab strip when that page has none.
    void SelectNextPage(bool forward);

    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutTabStrip();
    void focusFirstShownControl();
    QTabBar* tabBar_;
};

}  // namespace vcl
