#include "visible_state.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>
#include <QVariant>

namespace vcl {

namespace {

// The toolkit's bridge talks to the accessibility bus through a connection
// of this name, and names each object by this path and its unique id; its
// reports are AT-SPI events of this form. The report of "visible" goes the
// same way, so that it comes from the program as the bridge's reports do.
// (Without that connection, as while no assistive tool listens, nothing is
// sent.)
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString kApplicationPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kObjectEvents = QStringLiteral("org.a11y.atspi.Event.Object");

QAccessible::UpdateHandler bridgeHandler = nullptr;  // the handler before ours

// object:state-changed:visible for the object, with its state now.
void sendVisible(QAccessibleInterface& object) {
    QDBusConnection bus(kBridgeConnection);
    if (!bus.isConnected() || object.role() == QAccessible::Application) return;
    const QAccessible::State state = object.state();
    const int visible = !state.invisible && !state.offscreen;
    QDBusMessage signal = QDBusMessage::createSignal(
        kObjectPathPrefix + QString::number(QAccessible::uniqueId(&object)), kObjectEvents,
        QStringLiteral("StateChanged"));
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(kApplicationPath);
    application.endStructure();
    signal << QStringLiteral("visible") << visible << 0
           << QVariant::fromValue(QDBusVariant(QVariant(0))) << QVariant::fromValue(application);
    bus.send(signal);
}

void reportVisible(QAccessibleEvent* event) {
    // The report goes on as if this handler were not there...
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(bridgeHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
    // ... and a change of "showing" brings the same change of "visible".
    if (event->type() != QAccessible::ObjectShow && event->type() != QAccessible::ObjectHide)
        return;
    QAccessibleInterface* object = event->accessibleInterface();
    if (object && object->isValid()) sendVisible(*object);
}

}  // namespace

void reportVisibleWithShowing() {
    static const bool installed = [] {
        bridgeHandler = QAccessible::installUpdateHandler(reportVisible);
        return true;
    }();
    (void)installed;
}

}  // namespace vcl
