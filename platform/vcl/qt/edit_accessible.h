// What assistive tools (screen readers) see of a field: one accessible
// object for the field's whole life, short text or long, with a text
// interface of its own.
//
// The toolkit's own interface for a line edit has three faults a screen
// reader meets at once: asked for the word or sentence at the end of the
// text it never returns (the program hangs); its text attributes are an
// empty run at every offset, so that a screen reader reading a line stops
// one character early ("1,0" for "1,02"); and it reads what the line edit
// shows, which for a long text (long_text.h) is nothing, a password field.
// This one answers every question at every offset from 0 to the length
// (text_spans.h), gives one run of attributes over the whole text, and reads
// the text, cursor and selection the field holds.
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace vcl {

class TEdit;

// The interface for `object` when it is a field, or null (an accessible
// factory: QAccessible::installFactory).
QAccessibleInterface* accessibleField(const QString& className, QObject* object);

// Drops an interface that the toolkit made for the field while it was being
// constructed (and so was no field yet); the next question makes the
// field's own. For the field's constructor.
void dropToolkitInterface(TEdit& edit);

// A change that a long text's view makes to the field's text goes to the
// line edit as a new text, which the toolkit reports to assistive tools as
// the whole text deleted and the whole new text inserted: with a long text,
// a screen reader would read out all of it for one Backspace. While a
// QuietTextChange lives, the toolkit's reports of the field's text changes
// and of the cursor's moves are held back (its other reports go on), and
// reportTextChange reports what did change and where the cursor is now.
class QuietTextChange {
public:
    explicit QuietTextChange(const TEdit& edit);
    ~QuietTextChange();
    QuietTextChange(const QuietTextChange&) = delete;
    QuietTextChange& operator=(const QuietTextChange&) = delete;

private:
    const QObject* outer_;
};

// `removed` and then `inserted` at `at`, as one change of the field's text.
void reportTextChange(TEdit& edit, qsizetype at, const QString& removed, const QString& inserted);

}  // namespace vcl
