/*
 * Answers assistive tools' questions about a TEdit from the text, cursor and selection the field
 * itself holds, so that short and long texts read alike. The questions about the text before, at
 * and after an offset meet in textOf, which is handed the span function to use. Edits go through
 * the field's selection and its own editing. The rest decides which interface the toolkit keeps
 * for a field and which change reports get out: a QuietTextChange swaps in a handler that drops
 * the toolkit's reports, and once it is gone reportTextChange sends the exact ones. The handler
 * and the quiet field are shared by the whole file.
 */
#include "edit_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QString>
#include <algorithm>

#include "edit.h"
#include "edit_menu.h"
#include "text_spans.h"

namespace vcl {

namespace {

// An offset an assistive tool gives: -1 stands for the end of the text, -2
// for the cursor (as the toolkit's own interfaces read them).
constexpr int kEndOffset = -1;
constexpr int kCursorOffset = -2;

// Offsets here count UTF-16 units, as QString does, so a character outside the basic plane takes
// two. The toolkit's cache owns the object and drops it when the field is destroyed, which keeps
// the reference to the field valid.
class AccessibleField : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit AccessibleField(TEdit& edit)
        : QAccessibleWidget(&edit, QAccessible::EditableText), edit_(edit) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    // Each base class sits at its own address within the object, and the caller turns the void
    // pointer straight back into the interface it asked for. The casts give that address; a plain
    // `this` would point at the wrong base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return edit_.text();
        return QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        // Replacing the value empties the undo history, unlike insertText and replaceText below,
        // which can be undone.
        edit_.SetText(text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit_.isReadOnly();
        state.editable = !edit_.isReadOnly();
        state.selectableText = true;
        state.passwordEdit = false;  // however little the line edit shows of a long text
        return state;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // A field has one selection at most, so any other index gets the empty range 0 to 0. The
        // end is exclusive: three characters selected from offset 2 give 2 and 5.
        if (selectionIndex != 0 || !edit_.hasSelectedText()) return;
        *startOffset = edit_.selectionStart();
        *endOffset = edit_.selectionStart() + edit_.selectionLength();
    }
    int selectionCount() const override { return edit_.hasSelectedText() ? 1 : 0; }
    // Takes the place of a selection already there, since the field cannot hold a second one.
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) edit_.deselect();
    }
    // The line edit wants a start and a length: 2 to 5 becomes start 2, length 3. An end before
    // the start gives a negative length, which selects backwards and leaves the cursor at the
    // lower end.
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) edit_.setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit_.cursorPosition(); }
    void setCursorPosition(int position) override { edit_.setCursorPosition(position); }
    // Offsets outside the text are clamped and a negative end means the end of the text: from
    // "1,02", 1 to -1 gives ",02". A range that is empty or runs backwards gives an empty text.
    QString text(int startOffset, int endOffset) const override {
        const QString all = edit_.text();
        const qsizetype start = std::clamp<qsizetype>(startOffset, 0, all.size());
        const qsizetype end =
            endOffset < 0 ? all.size() : std::clamp<qsizetype>(endOffset, 0, all.size());
        return start < end ? all.mid(start, end - start) : QString();
    }
    int characterCount() const override { return int(edit_.text().size()); }

    // Where the character at `offset` is drawn, in screen coordinates: from
    // the cursor's place, by the widths of the characters in between (as
    // they are drawn left to right).
    QRect characterRect(int offset) const override {
        // The cursor's rectangle is the one place known for short and long texts alike, as
        // inputMethodQuery answers for both. With the cursor at 2, offset 4 lies to its right by
        // the width of characters 2 and 3, offset 0 to its left by the width of 0 and 1. The
        // offset just past the last character is valid too.
        const QString all = edit_.text();
        if (offset < 0 || offset > all.size()) return QRect();
        const QRect cursor = edit_.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const qsizetype at = edit_.cursorPosition();
        const QFontMetrics metrics = edit_.fontMetrics();
        const auto widthOf = [&](qsizetype from, qsizetype to) {
            return metrics.horizontalAdvance(all.mid(from, to - from));
        };
        const int x =
            offset >= at ? cursor.x() + widthOf(at, offset) : cursor.x() - widthOf(offset, at);
        const TextSpan character = spanAt(all, offset, TextUnit::Character);
        const QRect local(x, cursor.y(), widthOf(character.start, character.end), cursor.height());
        // Only the corner needs mapping to the screen; the size stays as it is.
        return QRect(edit_.mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = edit_.mapFromGlobal(point);
        if (!edit_.rect().contains(local)) return -1;
        // While a long text is shown, the line edit's own layout is not what the user sees, so the
        // view has to answer. One line needs only the horizontal place.
        if (LongText* view = edit_.LongEditing()) return int(view->positionAt(local.x()));
        return edit_.cursorPositionAt(local);
    }
    // Each cursor move scrolls the field to that place. The start comes last, so that it is the
    // end left in view when the run is wider than the field. The cursor stays at the start and a
    // selection is lost.
    void scrollToSubstring(int startIndex, int endIndex) override {
        edit_.setCursorPosition(endIndex);
        edit_.setCursorPosition(startIndex);
    }
    // The text has one look throughout: one run, without attributes of its
    // own, over the whole text.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // The offset equal to the length belongs to the run as well, so a reader standing at the
        // end of the text still gets the whole of it.
        const int length = characterCount();
        if (offset == kEndOffset) offset = length;
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        *startOffset = 0;
        *endOffset = length;
        return QString();
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return textOf(offset, boundary, startOffset, endOffset, spanBefore);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return textOf(offset, boundary, startOffset, endOffset, spanAt);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return textOf(offset, boundary, startOffset, endOffset, spanAfter);
    }

    // QAccessibleEditableTextInterface: through the field's editing, with a
    // text taken up to its first line break as every text that comes in.
    void deleteText(int startOffset, int endOffset) override {
        // The range becomes the field's selection first, as the field's editing works on that; an
        // empty range leaves nothing selected and so deletes nothing.
        edit_.setSelection(startOffset, endOffset - startOffset);
        edit_.DeleteSelection();
    }
    void insertText(int offset, const QString& text) override {
        // Setting the cursor also drops any selection, which InsertWhole would otherwise replace
        // with the new text.
        edit_.setCursorPosition(offset);
        edit_.InsertWhole(firstLineOf(text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        // Selecting the range lets InsertWhole remove the old text and insert the new one as a
        // single undo step.
        edit_.setSelection(startOffset, endOffset - startOffset);
        edit_.InsertWhole(firstLineOf(text));
    }

private:
    using Span = TextSpan (*)(QStringView, qsizetype, TextUnit);

    // The text of the span `which` finds for the boundary at `offset`. A
    // field holds one line, which is its one paragraph: before it and after
    // it there is nothing.
    QString textOf(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                   int* endOffset, Span which) const {
        const QString all = edit_.text();
        const qsizetype length = all.size();
        // The special offsets are resolved before the range check, which would turn them away as
        // negative. In a text of 4 characters -1 becomes 4, and -2 becomes wherever the cursor is.
        if (offset == kEndOffset) offset = int(length);
        if (offset == kCursorOffset) offset = edit_.cursorPosition();
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        TextSpan span;
        switch (boundary) {
        case QAccessible::CharBoundary: span = which(all, offset, TextUnit::Character); break;
        case QAccessible::WordBoundary: span = which(all, offset, TextUnit::Word); break;
        case QAccessible::SentenceBoundary: span = which(all, offset, TextUnit::Sentence); break;
        case QAccessible::ParagraphBoundary:
        case QAccessible::LineBoundary:
        case QAccessible::NoBoundary:
            // The function passed in tells which question was asked. For a text of length 4, "at"
            // gives 0 to 4, "before" the empty span at 0 and "after" the empty span at 4.
            span = which == spanAt       ? TextSpan{0, length}
                   : which == spanBefore ? TextSpan{0, 0}
                                         : TextSpan{length, length};
            break;
        }
        *startOffset = int(span.start);
        *endOffset = int(span.end);
        return all.mid(span.start, span.end - span.start);
    }

    TEdit& edit_;
};

// The one text change the toolkit's reports are held back for, and the
// handler that was there before.
const QObject* quietObject = nullptr;
// Null when no handler was installed; installing null again gives the toolkit back its default
// reporting.
QAccessible::UpdateHandler previousHandler = nullptr;

// Cursor moves count as text changes here, as setting a new text moves the cursor too; a change of
// the selection is not among them and passes.
bool isTextChange(QAccessible::Event type) {
    return type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
           type == QAccessible::TextUpdated || type == QAccessible::TextCaretMoved;
}

// Passes every report on as if this handler were not there, but the text
// changes of the quiet field.
void holdBackTextChanges(QAccessibleEvent* event) {
    if (event->object() == quietObject && isTextChange(event->type())) return;
    // updateAccessibility calls whichever handler is installed, so this one steps aside for the
    // call; left in place it would call itself without end.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(previousHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

}  // namespace

// Null for any other object lets the toolkit try its other factories. A field still under
// construction is not yet a TEdit to dynamic_cast either, which is how the toolkit comes to make
// an interface of its own that dropToolkitInterface has to remove.
QAccessibleInterface* accessibleField(const QString&, QObject* object) {
    auto* edit = dynamic_cast<TEdit*>(object);
    return edit ? new AccessibleField(*edit) : nullptr;
}

void dropToolkitInterface(TEdit& edit) {
    // The query makes an interface if none is cached, so the type is checked before anything is
    // deleted: one of the right kind stays.
    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(&edit);
    if (current && !dynamic_cast<AccessibleField*>(current))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

// Guards may nest, and only the outermost installs the handler. An inner one doing so would save
// holdBackTextChanges as its own predecessor, and passing a report on would then never end.
QuietTextChange::QuietTextChange(const TEdit& edit) : outer_(quietObject) {
    if (!outer_) previousHandler = QAccessible::installUpdateHandler(holdBackTextChanges);
    quietObject = &edit;
}

// Guards have to end in the reverse order of their making, as each puts back the quiet field it
// found.
QuietTextChange::~QuietTextChange() {
    quietObject = outer_;
    if (!outer_) QAccessible::installUpdateHandler(previousHandler);
}

// Call it once the field holds the new text and cursor, as the cursor is read here, and after the
// QuietTextChange for the field has ended, which would hold these reports back too. With nothing
// removed or inserted only the cursor's place is reported.
void reportTextChange(TEdit& edit, qsizetype at, const QString& removed, const QString& inserted) {
    if (!removed.isEmpty() || !inserted.isEmpty()) {
        QAccessibleTextUpdateEvent change(&edit, int(at), removed, inserted);
        QAccessible::updateAccessibility(&change);
    }
    QAccessibleTextCursorEvent moved(&edit, edit.cursorPosition());
    QAccessible::updateAccessibility(&moved);
}

}  // namespace vcl
