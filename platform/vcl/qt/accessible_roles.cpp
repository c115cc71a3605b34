#include "accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "edit_accessible.h"
#include "form.h"
#include "panel.h"

namespace vcl {

namespace {

// Assistive tools see a page panel as a pane and a window of the program as
// a frame; other panels stay the toolkit's plain container. The role is asked
// each time, since the toolkit may make a panel's interface before the panel
// becomes a page.
class AccessibleContainer : public QAccessibleWidget {
public:
    explicit AccessibleContainer(QWidget* widget) : QAccessibleWidget(widget) {}
    QAccessible::Role role() const override {
        if (widget()->isWindow()) return QAccessible::Window;
        const auto* panel = dynamic_cast<const TPanel*>(widget());
        return panel && panel->IsPage() ? QAccessible::Pane : QAccessible::Client;
    }
};

QAccessibleInterface* accessibleContainer(const QString& className, QObject* object) {
    // Only the program's own plain containers (forms and panels) are meant;
    // every toolkit class keeps its own interface.
    auto* widget = qobject_cast<QWidget*>(object);
    if (className != QLatin1String("QWidget") || !widget ||
        !(dynamic_cast<TObject*>(widget) || dynamic_cast<FormPeer*>(widget)))
        return nullptr;
    return new AccessibleContainer(widget);
}

}  // namespace

void useAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleContainer);
        QAccessible::installFactory(accessibleField);
        return true;
    }();
    (void)installed;
}

}  // namespace vcl
