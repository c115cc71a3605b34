/*
 * Cuts every text that arrives by paste key, middle button, menu or drop to its first line before
 * the field takes it in. useFirstLineEditing puts an event filter on the field, which handles
 * these events ahead of the field's own handlers. Pastes from the clipboard or the selection all
 * end in pasteFirstLine, while a drop is sent to the field a second time with its text cut. The
 * menu's entries call the field's own editing.
 */
#include "edit_menu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <string_view>

#include "edit.h"
#include "rtl/single_line.h"

namespace vcl {

// The view borrows the text's characters without a copy, and only the length of the result is
// used: "5\nx" has a first line of 1, so the leftmost character is kept.
QString firstLineOf(const QString& text) {
    const std::u16string_view all(QStringView(text).utf16(), std::size_t(text.size()));
    return text.left(qsizetype(rtl::firstLine(all).size()));
}

namespace {

QAction* addEntry(QMenu& menu, const QString& text, bool enabled) {
    QAction* entry = menu.addAction(text);
    entry->setEnabled(enabled);
    return entry;
}

// The field's context menu, the middle button's paste, the paste key and
// drops, handled before the field sees them.
class FirstLineEditing : public QObject {
public:
    // The field is the filter's parent and deletes it, so the reference cannot outlive the field.
    explicit FirstLineEditing(TEdit& edit) : QObject(&edit), edit_(edit) {}

protected:
    // True ends the event here, false lets the field handle it as usual. A read-only field gets
    // all its events unchanged, the toolkit's own context menu included.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &edit_ || edit_.isReadOnly()) return false;
        switch (event->type()) {
        case QEvent::ContextMenu: {
            QMenu* menu = createEditMenu(edit_);
            // popup returns while the menu is still open, so the menu has to delete itself when it
            // closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        case QEvent::KeyPress: return pasteKey(static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonRelease: return middleButton(static_cast<QMouseEvent*>(event));
        case QEvent::Drop: return drop(static_cast<QDropEvent*>(event));
        default: return false;
        }
    }

private:
    // Shift+Insert and the other keys of the platform's paste; Ctrl+V is a
    // typed character (U+0016), which the field's key filter sees first.
    bool pasteKey(QKeyEvent* event) {
        if (event->modifiers() & Qt::ControlModifier && event->key() >= Qt::Key_A &&
            event->key() <= Qt::Key_Z)
            return false;
        if (!event->matches(QKeySequence::Paste)) return false;
        // As the toolkit: Ctrl+Shift+Insert pastes the selection on X11.
        const bool selection = event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        pasteFirstLine(edit_, selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return true;
    }

    // The toolkit pastes the selection where the middle button was pressed,
    // when it is released.
    bool middleButton(QMouseEvent* event) {
        if (event->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            return false;
        // Without this the paste would replace the selected text instead of going in at the
        // cursor. It also means that an empty first line changes nothing in the text.
        edit_.deselect();
        pasteFirstLine(edit_, QClipboard::Selection);
        event->accept();
        return true;
    }

    // A dropped text goes to the field's own drop cut to its first line (a
    // drop this filter lets pass), as a step of the undo history of its own.
    bool drop(QDropEvent* event) {
        const QMimeData* data = event->mimeData();
        // The cut drop sent below passes through this same filter; forwarding_ lets it through to
        // the field, where it would otherwise be cut and sent again without end.
        if (forwarding_ || !data || !data->hasText()) return false;
        QMimeData cut;
        cut.setText(firstLineOf(data->text()));
        QDropEvent cutDrop(event->position(), event->possibleActions(), &cut, event->buttons(),
                           event->modifiers());
        // One call before and one after the drop keep it from merging with what was typed before
        // it and what is typed next.
        edit_.StartUndoStep();
        forwarding_ = true;
        QCoreApplication::sendEvent(&edit_, &cutDrop);
        forwarding_ = false;
        edit_.StartUndoStep();
        // The drag's source sees only the original event, so the field's answer to the cut drop is
        // copied back to it.
        event->setDropAction(cutDrop.dropAction());
        event->setAccepted(cutDrop.isAccepted());
        return true;
    }

    TEdit& edit_;
    bool forwarding_ = false;
};

}  // namespace

void pasteFirstLine(TEdit& edit, QClipboard::Mode mode) {
    // Tested here as well as in the filter, since the menu's entry and other callers come here
    // directly.
    if (edit.isReadOnly()) return;
    const QString first = firstLineOf(QGuiApplication::clipboard()->text(mode));
    // With a selection an empty first line goes on, and InsertWhole puts nothing in the
    // selection's place, which removes it.
    if (first.isEmpty() && !edit.hasSelectedText()) return;
    edit.InsertWhole(first);
}

// What is enabled is settled once, from the field and the clipboard as they are now, so a menu is
// made afresh for each opening. The field is the context of each connection, which ends with it.
QMenu* createEditMenu(TEdit& edit) {
    auto* menu = new QMenu(&edit);
    menu->setObjectName(QStringLiteral("zelvano_edit_menu"));
    TEdit* field = &edit;
    const bool selected = edit.hasSelectedText();
    QObject::connect(addEntry(*menu, QStringLiteral("&Rückgängig"), edit.CanUndo()),
                     &QAction::triggered, field, [field] { field->Undo(); });
    menu->addSeparator();
    QObject::connect(addEntry(*menu, QStringLiteral("&Ausschneiden"), selected),
                     &QAction::triggered, field, [field] { field->Cut(); });
    QObject::connect(addEntry(*menu, QStringLiteral("&Kopieren"), selected), &QAction::triggered,
                     field, [field] { field->Copy(); });
    QObject::connect(addEntry(*menu, QStringLiteral("&Einfügen"),
                              !QGuiApplication::clipboard()->text().isEmpty()),
                     &QAction::triggered, field, [field] { pasteFirstLine(*field); });
    QObject::connect(addEntry(*menu, QStringLiteral("&Löschen"), selected), &QAction::triggered,
                     field, [field] { field->DeleteSelection(); });
    menu->addSeparator();
    // Compares lengths: 4 of 4 characters selected turns the entry off, 3 of 4 leaves it on.
    const bool allSelected = edit.selectionLength() == edit.text().size();
    QObject::connect(
        addEntry(*menu, QStringLiteral("Alles &markieren"), !edit.text().isEmpty() && !allSelected),
        &QAction::triggered, field, [field] { field->SelectAll(); });
    return menu;
}

void useFirstLineEditing(TEdit& edit) { edit.installEventFilter(new FirstLineEditing(edit)); }

}  // namespace vcl
