// The frame that a window manager draws around a form's window, as far as
// the user sees it.
//
// weston's X window manager (the manager of the X11 windows on a weston
// desktop, which names itself "Weston WM") counts the shadow it draws around
// a frame as part of the frame: its frame window and the _NET_FRAME_EXTENTS
// it reports (38, 38, 59, 38 for left, right, top and bottom) hold 32
// pixels of shadow on every side, invisible against the desktop, besides the
// border and title bar the user sees. GNOME's, KDE's and openbox's report
// the frame alone. A window whose outer size is kept by these margins would
// lose 64 pixels of its width and height to a shadow.
#pragma once

#include <QMargins>
#include <QString>
#include <QStringView>

class QWindow;

namespace vcl {

// The shadow weston's X window manager draws on each side of a frame.
constexpr int kWestonShadow = 32;

// The margins that a window manager of that name reports for a frame, less
// what of them is its shadow. A maximised or full-screen window gets no
// shadow (weston reports less than the shadow then), and another window
// manager's margins are the frame itself.
//   "Weston WM", 38, 59, 38, 38 -> 6, 27, 6, 6
//   "Weston WM", 0, 0, 0, 0     -> 0, 0, 0, 0
//   "Openbox",   1, 20, 1, 1    -> 1, 20, 1, 1
QMargins visibleFrame(QMargins reported, QStringView windowManager);

// The name that the running X window manager gives itself (_NET_WM_NAME of
// the window that the root's _NET_SUPPORTING_WM_CHECK names), or "" on
// another platform or with no such manager.
QString x11WindowManagerName();

// The frame of `window` as the user sees it.
QMargins visibleFrameOf(const QWindow& window);

}  // namespace vcl
