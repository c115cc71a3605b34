// An edit field over Qt Widgets: a key-press event that sees every typed
// character, text that comes in as a whole taken up to its first line
// break, and a view of its own for a long text.
//
// The backend's own code and its tests see a field as the toolkit's widget
// through this header; the program does not include it.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QStyleOptionFrame>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "long_text.h"
#include "vcl/controls.h"

class QKeyEvent;

namespace vcl {

// The characters a key press types, as a classic desktop delivers them to an
// edit field: printable text as it stands, Backspace as 8, Enter as 13,
// Escape as 27 and Ctrl+A .. Ctrl+Z as 1 .. 26 (Ctrl+C 3, Ctrl+V 22, ...).
// Decided from the key and its modifiers, since X11 and synthesised events
// carry different texts for the same key. Keys that type nothing (Delete,
// arrows, Home/End, Shift+Insert, Tab, Alt combinations) give no value.
std::optional<std::u16string> typedCharacters(const QKeyEvent& event);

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
    std::vector<QString> undoneTexts();

    std::unique_ptr<LongText> long_;
    // The text before the latest change, for the undo step of a change that
    // makes the text long or that a long text did not make itself.
    QString lastText_;
    bool settingText_ = false;
};

}  // namespace vcl
