// Which display platform Zelvano asks Qt for: X11 before Wayland on a
// Wayland session, nothing on an X11 session, and always the user's choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/qt/display_platform.h"

namespace {

// One row of the platform table. The initialisers are positional, so the fields must keep this
// order. An empty asked means that platformToAsk should leave the choice to Qt, while
// "xcb;wayland" names two platforms to try in that order.
struct Case {
    const char* what;
    // Filled by position with four strings, so two swapped values would still compile and only
    // make the row test something else.
    vcl::DisplayEnvironment
        environment;  // QT_QPA_PLATFORM, XDG_SESSION_TYPE, WAYLAND_DISPLAY, DISPLAY
    // Holds pointers to string literals, which live as long as the program, so the test can copy
    // the pointers into argv without copying text.
    std::vector<const char*> arguments;  // after the program's name
    std::string asked;
};

// Each row stands alone, so their order does not matter. Two rows show how words pair up: with
// "-platform=wayland -platform xcb" the later choice wins, and as Qt reads that form itself the
// answer is empty; with "-platform -platform=x" the second word is consumed as the name, so x is
// not taken as a choice.
const Case kCases[] = {
    // Wayland sessions: X11 (XWayland) first where an X server is named.
    {"GNOME or KDE on Wayland", {"", "wayland", "wayland-0", ":0"}, {}, "xcb;wayland"},
    {"session type alone", {"", "wayland", "", ":0"}, {}, "xcb;wayland"},
    {"Wayland display alone", {"", "", "wayland-1", ":1"}, {}, "xcb;wayland"},
    {"Wayland display in an X11 session", {"", "x11", "wayland-1", ":0"}, {}, "xcb;wayland"},
    {"no X server: Qt's own choice, Wayland", {"", "wayland", "wayland-0", ""}, {}, ""},
    // X11 and other sessions: nothing to change.
    {"X11 session", {"", "x11", "", ":0"}, {}, ""},
    {"no session type", {"", "", "", ":0"}, {}, ""},
    {"tty, nothing at all", {"", "tty", "", ""}, {}, ""},
    // The user's choice wins.
    {"QT_QPA_PLATFORM wayland", {"wayland", "wayland", "wayland-0", ":0"}, {}, ""},
    {"QT_QPA_PLATFORM xcb", {"xcb", "wayland", "wayland-0", ":0"}, {}, ""},
    {"QT_QPA_PLATFORM offscreen", {"offscreen", "x11", "", ":0"}, {}, ""},
    {"-platform NAME", {"", "wayland", "wayland-0", ":0"}, {"-platform", "wayland"}, ""},
    {"--platform NAME", {"", "wayland", "wayland-0", ":0"}, {"--platform", "wayland"}, ""},
    {"-platform NAME among other arguments",
     {"", "wayland", "wayland-0", ":0"},
     {"-style", "fusion", "-platform", "wayland-egl", "-reverse"},
     ""},
    {"-platform=NAME, which Qt does not read",
     {"", "wayland", "wayland-0", ":0"},
     {"-platform=wayland"},
     "wayland"},
    {"--platform=NAME", {"", "x11", "", ":0"}, {"--platform=offscreen"}, "offscreen"},
    {"-platform=NAME over QT_QPA_PLATFORM",
     {"xcb", "wayland", "wayland-0", ":0"},
     {"-platform=wayland"},
     "wayland"},
    {"the last of two choices",
     {"", "wayland", "wayland-0", ":0"},
     {"-platform=wayland", "-platform", "xcb"},
     ""},
    // What is no choice.
    {"-platform without a name", {"", "wayland", "wayland-0", ":0"}, {"-platform"}, "xcb;wayland"},
    {"-platform= without a name",
     {"", "wayland", "wayland-0", ":0"},
     {"-platform="},
     "xcb;wayland"},
    {"a name that looks like an option",
     {"", "wayland", "wayland-0", ":0"},
     {"-platformtheme", "gtk3"},
     "xcb;wayland"},
    {"a file named -platform=x after -platform's name",
     {"", "wayland", "wayland-0", ":0"},
     {"-platform", "-platform=x"},
     ""},
};

TEST(DisplayPlatform, PlatformToAsk) {
    for (const Case& c : kCases) {
        // The program's name takes index 0, as in a real main, so the row's first argument lands
        // at index 1.
        std::vector<const char*> argv{"zelvano"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // The count includes the program's name: a row without arguments passes 1, the "-style
        // fusion" row passes 6. No null pointer closes the array, so the count is the only bound.
        // A failed row prints its description and the loop goes on.
        EXPECT_EQ(vcl::platformToAsk(c.environment, static_cast<int>(argv.size()), argv.data()),
                  c.asked)
            << c.what;
    }
}

// Changes the environment of the whole test process and does not restore it, so a later test that
// reads these variables must set them itself.
TEST(DisplayPlatform, ReadsThisProcessEnvironment) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_SESSION_TYPE", "wayland", 1);
    // Covers the unset variable, where getenv gives a null pointer: the field must come out as an
    // empty string.
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", ":7", 1);
    const vcl::DisplayEnvironment environment = vcl::DisplayEnvironment::current();
    EXPECT_EQ(environment.qpaPlatform, "offscreen");
    EXPECT_EQ(environment.sessionType, "wayland");
    EXPECT_EQ(environment.waylandDisplay, "");
    EXPECT_EQ(environment.x11Display, ":7");
}

}  // namespace
