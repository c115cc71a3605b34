// An edit field's context menu in German, and texts that come into a field
// as a whole (a paste, the middle button's selection, a drop) taken up to
// their first line break before they reach the field, so that the field's
// own undo history records them.
#pragma once

#include <QClipboard>
#include <QString>

class QMenu;

namespace vcl {

class TEdit;

// A text that came in as a whole up to its first line break, CR or LF, as
// rtl::firstLine says: "30\r\n" -> "30".
QString firstLineOf(const QString& text);

// The field's context menu, as the platform's own edit menu reads in
// German: "Rückgängig", "Ausschneiden", "Kopieren", "Einfügen", "Löschen",
// "Alles markieren". It shows no shortcuts (Ctrl+Z, Ctrl+X, ... are
// typed characters that a field's key filter may drop). Each entry is
// enabled as the toolkit's own menu enables it: undo when there is
// something to undo; cut, copy and delete with a selection; paste with a
// text in the clipboard; select all when the text is not empty and not
// all selected. "Einfügen" pastes as pasteFirstLine() does. The caller
// owns the menu (its parent is the field).
QMenu* createEditMenu(TEdit& edit);

// Pastes the clipboard's text (or the selection's) up to its first line
// break, CR or LF, as rtl::firstLine says, as one step of the field's undo
// history: Undo afterwards takes back this paste and nothing else, and
// what is typed afterwards is a step of its own. A text that is empty up
// to its first line break pastes nothing (it still replaces a selection).
void pasteFirstLine(TEdit& edit, QClipboard::Mode mode = QClipboard::Clipboard);

// Gives the field the context menu above and has the paste key (Shift+Insert),
// the middle button's paste of the selection and a drop take their text up
// to its first line break, through pasteFirstLine() (a drop through the
// field's own drop, with the text cut).
void useFirstLineEditing(TEdit& edit);

}  // namespace vcl
