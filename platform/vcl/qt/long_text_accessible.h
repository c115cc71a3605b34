// What assistive tools (screen readers) see of a field while its text is
// long. The toolkit's own interface for a line edit reads what the line edit
// shows, and a line edit in echo mode NoEcho (long_text.h) shows nothing: it
// would be an empty password field. This one gives the field's text, cursor
// and selection, as the toolkit's interface gives them for a short text, and
// edits through the field's own editing.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace vcl {

class TEdit;

// The interface for `object` when it is a field holding a long text, or
// null (an accessible factory: QAccessible::installFactory).
QAccessibleInterface* accessibleLongText(const QString& className, QObject* object);

// Makes assistive tools ask anew for the field's interface after its text
// became long or short again, so that they get the interface that fits.
void renewAccessibleInterface(TEdit& edit);

}  // namespace vcl
