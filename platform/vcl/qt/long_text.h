// A field holding a text far longer than it shows.
//
// The toolkit's line edit lays out its whole text after every change and
// for every repaint, and its undo history keeps a record of some 20 bytes
// for every character that came in: with a text of megabytes each keystroke
// takes the better part of a second and memory grows to some 90 times the
// text. So from kLongFieldText characters on, LongText shows and edits the
// field's text instead:
//
// - the field (a QLineEdit) still holds the text, the cursor and the
//   selection, so that text(), cursorPosition(), selectedText() and the
//   field's signals say what they always say; but it lays out and draws
//   nothing of it (its echo mode is NoEcho while a LongText is attached);
// - LongText lays out only the characters in view, from the character at
//   the line's left edge to a little past its right edge, and draws them as
//   the line edit draws its text: the same frame, font, line, selection
//   colours and cursor;
// - its undo history keeps steps of ranges: where, what was removed, what
//   was inserted; typed characters that follow each other make one step, so
//   do Backspaces and Deletes, as in the line edit.
//
// Keys, the mouse, the clipboard and undo do what they do in the line edit
// (vcl::TEdit hands them over while the text is long). A long text is laid
// out left to right, a window of it at a time, unless it holds characters
// that set a direction of their own (right-to-left letters, direction
// marks, embeddings, overrides, isolates): such a text is laid out whole, as
// the line edit lays it out, its direction its first strong letter's, so
// that every character stands where the line edit would draw it (laying out
// a window of it would reorder the runs at the window's edges). Drags start
// no drag of the selected text out of the field; an input method's
// composition is not shown until it is committed.
//   field holding 4,194,304 digits, End pressed -> lays out the last ~256
//   characters; a typed 5 -> one copy of the text, one layout of ~256
//   characters; Undo -> the 5 is gone, the step of the paste before it stays
#pragma once

#include <QClipboard>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QStyleOptionFrame;
class QTextLayout;

namespace vcl {

class TEdit;

// From this many characters on, a field's text is long.
constexpr int kLongFieldText = 10000;

class LongText {
public:
    // Takes over showing and editing the field's text, with an empty undo
    // history; the field's own history is not used while the text is long.
    explicit LongText(TEdit& edit);
    // Gives the field its own showing back (echo mode Normal).
    ~LongText();
    LongText(const LongText&) = delete;
    LongText& operator=(const LongText&) = delete;

    // Typed characters in place of the selection; typing that goes on where
    // the last typed character went is one undo step with it.
    void type(const QString& characters);
    // A text that came in whole (a paste, a drop) in place of the
    // selection: an undo step of its own, the cursor after it.
    void insert(const QString& text);
    // Removes the selection, or the character before (after) the cursor.
    void backspace();
    void del();
    void cut();
    void copy(QClipboard::Mode mode = QClipboard::Clipboard) const;
    void selectAll();

    bool isUndoAvailable() const { return !history_.empty(); }
    // Takes the last step back; what it removed comes back selected.
    void undo();
    // Empties the undo history, as a new text does (setText).
    void forgetHistory();
    // A change that did not come through LongText (an input method, an
    // assistive tool): one undo step from the text `before` to the field's.
    void recordChange(const QString& before);
    // The toolkit's undo steps from before the text became long, as the
    // texts that each goes back to, the latest first: they become the first
    // steps of the history, so that undo goes on past the handover. A last
    // step that inserted at the cursor is typing, which typing goes on.
    void takeEarlierSteps(const std::vector<QString>& earlier);
    // True while LongText changes the field's text itself.
    bool isEditing() const { return editing_; }

    // The keys that type no character: moving and selecting by character,
    // word and line, Delete, Ctrl+Delete, Ctrl+Insert (copy), Shift+Delete
    // (cut). Returns false for a key it leaves alone.
    bool keyPress(QKeyEvent& event);
    void mousePress(const QMouseEvent& event);
    void mouseMove(const QMouseEvent& event);
    void mouseRelease(const QMouseEvent& event);
    void mouseDoubleClick(const QMouseEvent& event);
    // The cursor position nearest to x (in the field's coordinates).
    qsizetype positionAt(int x);
    // Where the cursor is drawn (for an input method's window).
    QRect cursorRectangle();

    // Draws the frame and the text in view, as the line edit does.
    void paint(QPainter& painter, const QStyleOptionFrame& frame);
    // After a change of font, size or style: the text in view is laid out
    // again, with the cursor kept in view.
    void relayout();
    // The cursor is shown (and blinks) while the field has the focus.
    void focusChanged();
    // Moves the cursor, extending the selection when `mark` is true, and
    // scrolls it into view.
    void moveCursor(qsizetype position, bool mark);

    // The first character in view and how many pixels of it lie left of the
    // line (for the tests).
    qsizetype firstShown() const { return first_; }
    int shiftShown() const { return shift_; }

private:
    struct Step {
        qsizetype at = 0;
        QString removed;
        QString inserted;
    };
    enum class Kind { Typing, Backspace, Delete, Other };

    static Step changeBetween(const QString& before, const QString& after);
    qsizetype anchor() const;
    std::pair<qsizetype, qsizetype> selected() const;
    void replace(qsizetype from, qsizetype to, const QString& inserted, Kind kind);
    void record(Step step, Kind kind);
    void setTextAndCursor(const QString& text, qsizetype cursor, const Step& change);
    void selectWordAt(qsizetype position);

    QRect textRect() const;
    int lineWidth() const;
    // Whether the text is laid out whole (short, or holding characters that
    // set a direction), and the direction of its line.
    bool laidOutWhole() const;
    Qt::LayoutDirection direction() const;
    qreal xAt(qsizetype position) const;
    qreal laidOutWidth() const;
    void layOut(qsizetype start, qsizetype through, int width);
    void keepCursorInView();
    void scrollToRightEdge(qsizetype position, int edge);
    void restartBlinking();
    void showMoved();

    TEdit& edit_;
    std::vector<Step> history_;
    Kind lastKind_ = Kind::Other;
    bool editing_ = false;

    // The view: the line shows the text laid out from first_ on, shifted
    // left by shift_ pixels. layout_ holds the characters from layoutStart_
    // to layoutEnd_, first_ among them.
    qsizetype first_ = 0;
    int shift_ = 0;
    std::unique_ptr<QTextLayout> layout_;
    qsizetype layoutStart_ = 0;
    qsizetype layoutEnd_ = 0;
    int layoutHeight_ = 0;

    // Whether the text holds characters that set a direction: found when
    // first asked after a change of the text, or kept "none" across a change
    // of LongText's own that brought none in.
    mutable std::optional<bool> setsDirection_;
    QMetaObject::Connection textChanges_;

    QTimer blinking_;
    bool cursorShown_ = true;
    bool selecting_ = false;
    QElapsedTimer tripleClick_;
    QPoint tripleClickAt_;
};

}  // namespace vcl
