/*
 * Works out how much of a window's frame the user sees by taking weston's shadow off the margins
 * the toolkit reports. visibleFrameOf reads the margins and asks the X server for the manager's
 * name only when they are wide enough to hold a shadow; visibleFrame then does the arithmetic
 * without touching the server. When the name can't be had, or in a build without xcb, it is empty
 * and the margins come back as reported.
 */
#include "window_frame.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace vcl {

QMargins visibleFrame(QMargins reported, QStringView windowManager) {
    const bool shadowed = reported.left() >= kWestonShadow && reported.top() >= kWestonShadow &&
                          reported.right() >= kWestonShadow && reported.bottom() >= kWestonShadow;
    if (windowManager != u"Weston WM" || !shadowed) return reported;
    return reported - QMargins(kWestonShadow, kWestonShadow, kWestonShadow, kWestonShadow);
}

#if QT_CONFIG(xcb)
namespace {

// xcb hands over its replies as malloc'ed blocks that the caller must release with free, not
// delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeReply>;

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    // The 1 asks for an existing atom only, so a name unknown to the server gives XCB_ATOM_NONE,
    // as a failed request does.
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

PropertyReply property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                       xcb_atom_t type) {
    // The 0 leaves the property in place; the length counts 32-bit units, so at most 1024 bytes
    // are fetched.
    return PropertyReply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 256), nullptr));
}

}  // namespace

QString x11WindowManagerName() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    static const xcb_atom_t check = atomNamed(connection, "_NET_SUPPORTING_WM_CHECK");
    static const xcb_atom_t name = atomNamed(connection, "_NET_WM_NAME");
    static const xcb_atom_t utf8 = atomNamed(connection, "UTF8_STRING");
    if (!screen || check == XCB_ATOM_NONE || name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return {};
    const PropertyReply manager = property(connection, screen->root, check, XCB_ATOM_WINDOW);
    // A property that isn't set still brings a reply, with format 0; one window id needs 4 bytes.
    if (!manager || manager->format != 32 || xcb_get_property_value_length(manager.get()) < 4)
        return {};
    const xcb_window_t managerWindow =
        *static_cast<const xcb_window_t*>(xcb_get_property_value(manager.get()));
    const PropertyReply title = property(connection, managerWindow, name, utf8);
    if (!title || title->format != 8) return {};
    // The value has no terminating zero, so its length goes along.
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(title.get())),
                             xcb_get_property_value_length(title.get()));
}
#else
QString x11WindowManagerName() { return {}; }
#endif

QMargins visibleFrameOf(const QWindow& window) {
    const QMargins reported = window.frameMargins();
    // Only margins that could hold a shadow are worth asking the X server.
    if (visibleFrame(reported, u"Weston WM") == reported) return reported;
    return visibleFrame(reported, x11WindowManagerName());
}

}  // namespace vcl
