// Which display platform the toolkit is asked for before it starts.
//
// On a Wayland session Qt runs a program as a native Wayland client whenever
// its Wayland plugin is installed, and there a window can neither stay on top
// nor be placed by the program. So unless the user chose a platform, Zelvano
// asks for X11 first (XWayland, on such a session) and Wayland only where no
// X server can be reached; Qt takes the first platform of the list that
// starts. On an X11 session nothing is asked: Qt's own choice is X11 there,
// and the start costs nothing extra.
#pragma once

#include <string>

namespace vcl {

// The environment variables that decide the platform.
struct DisplayEnvironment {
    std::string qpaPlatform;     // QT_QPA_PLATFORM: the user's choice, if not empty
    std::string sessionType;     // XDG_SESSION_TYPE: "wayland", "x11", ...
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string x11Display;      // DISPLAY

    // The values of this process (an unset variable reads as empty).
    static DisplayEnvironment current();
};

// What to put into QT_QPA_PLATFORM before the application object is made, or
// "" to leave Qt's own choice alone. The user's choice wins: QT_QPA_PLATFORM,
// and a command-line "-platform NAME" or "--platform NAME", which Qt reads
// itself. "-platform=NAME" and "--platform=NAME", which Qt 6.4 does not read,
// are passed on as NAME.
//
//   session "wayland", DISPLAY ":0"                 -> "xcb;wayland"
//   WAYLAND_DISPLAY "wayland-0", DISPLAY ":1"        -> "xcb;wayland"
//   session "wayland", no DISPLAY                   -> ""  (Qt's choice: Wayland)
//   session "x11", DISPLAY ":0"                     -> ""  (Qt's choice: X11)
//   QT_QPA_PLATFORM "wayland", session "wayland"    -> ""  (the user's choice)
//   arguments "-platform wayland" on a Wayland session -> ""
//   arguments "-platform=wayland"                   -> "wayland"
std::string platformToAsk(const DisplayEnvironment& environment, int argc, const char* const* argv);

}  // namespace vcl
