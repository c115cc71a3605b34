/*
 * Lets assistive tools read and edit a TEdit while its LongEditing() is non-null. The factory
 * function makes an adapter for such a field and answers null for other objects, so that the
 * toolkit goes on to its own interface. The adapter keeps no copy of the text: each question goes
 * to the field, or to its LongText for pixel positions, and each edit sets the selection or cursor
 * first and then runs the field's editing. When a field turns long or short, the renewal function
 * drops a cached interface of the wrong kind.
 */
#include "long_text_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

#include "edit.h"
#include "edit_menu.h"

namespace vcl {

namespace {

// Offsets are QString positions, that is UTF-16 units: a character outside the basic plane counts
// as two.
class AccessibleLongText : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLongText(TEdit& edit)
        : QAccessibleWidget(&edit, QAccessible::EditableText), edit_(edit) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The caller casts the void* straight to the interface asked for, so it must point at that
        // base's own part of the object; plain `this` would be wrong with several bases.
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
        edit_.SetText(text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit_.isReadOnly();
        state.editable = !edit_.isReadOnly();
        state.selectableText = true;
        return state;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // Without a selection the field's selectionStart() is -1, so both offsets stay 0 instead.
        if (selectionIndex != 0 || !edit_.hasSelectedText()) return;
        *startOffset = edit_.selectionStart();
        *endOffset = edit_.selectionStart() + edit_.selectionLength();
    }
    int selectionCount() const override { return edit_.hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) edit_.deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        // The field takes a start and a length: offsets 3 and 8 become setSelection(3, 5).
        if (selectionIndex == 0) edit_.setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit_.cursorPosition(); }
    void setCursorPosition(int position) override { edit_.setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        // A negative length would make mid() return everything up to the end of the text.
        if (startOffset > endOffset) return QString();
        return edit_.text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit_.text().size()); }
    QRect characterRect(int offset) const override {
        LongText* view = edit_.LongEditing();
        // Only the cursor's place is known here; any other offset gets an empty rectangle.
        if (!view || offset != edit_.cursorPosition()) return QRect();
        const QRect cursor = view->cursorRectangle();
        return QRect(edit_.mapToGlobal(cursor.topLeft()), cursor.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        LongText* view = edit_.LongEditing();
        // Only x matters on a single line; -1 means no position.
        return view ? int(view->positionAt(edit_.mapFromGlobal(point).x())) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        // Moves the real cursor and drops the selection; startIndex comes last, so the cursor ends
        // there.
        edit_.setCursorPosition(endIndex);
        edit_.setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return QString();
    }

    // QAccessibleEditableTextInterface: through the field's editing, with a
    // text taken up to its first line break as every text that comes in.
    void deleteText(int startOffset, int endOffset) override {
        edit_.setSelection(startOffset, endOffset - startOffset);
        edit_.DeleteSelection();
    }
    void insertText(int offset, const QString& text) override {
        // Also clears any selection, which InsertWhole would otherwise replace.
        edit_.setCursorPosition(offset);
        edit_.InsertWhole(firstLineOf(text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        edit_.setSelection(startOffset, endOffset - startOffset);
        edit_.InsertWhole(firstLineOf(text));
    }

private:
    TEdit& edit_;
};

}  // namespace

QAccessibleInterface* accessibleLongText(const QString&, QObject* object) {
    auto* edit = dynamic_cast<TEdit*>(object);
    if (!edit || !edit->LongEditing()) return nullptr;
    return new AccessibleLongText(*edit);
}

// The toolkit keeps the interface it made for an object until the object
// goes; one of the wrong kind is dropped, and the next question makes the
// right one.
void renewAccessibleInterface(TEdit& edit) {
    // Makes an interface through the factories if none is cached, so LongEditing() must already
    // give the new state when this runs.
    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(&edit);
    if (!current) return;
    const bool long_ = dynamic_cast<AccessibleLongText*>(current) != nullptr;
    if (long_ == (edit.LongEditing() != nullptr)) return;
    // `current` is dangling from here on.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
    // The toolkit's interface says "password" of a long text (nothing shown).
    QAccessible::State changed;
    // Marks which state changed, not its new value; listeners then query the interface again.
    changed.passwordEdit = true;
    QAccessibleStateChangeEvent event(&edit, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace vcl
