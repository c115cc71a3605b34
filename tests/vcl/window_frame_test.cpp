// The frame the user sees of what a window manager reports: weston's X
// window manager counts its 32-pixel shadow in, the others do not.
#include <gtest/gtest.h>

#include <QMargins>

#include "vcl/qt/window_frame.h"

namespace {

struct Case {
    const char* windowManager;
    QMargins reported;  // left, top, right, bottom
    QMargins visible;
};

const Case kCases[] = {
    // weston 14: 32 of shadow around a border of 6 and a title bar of 27.
    {"Weston WM", {38, 59, 38, 38}, {6, 27, 6, 6}},
    // Maximised or full screen, weston draws no shadow.
    {"Weston WM", {6, 27, 6, 6}, {6, 27, 6, 6}},
    {"Weston WM", {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Weston WM", {0, 59, 0, 0}, {0, 59, 0, 0}},
    // Frames of other managers are seen whole, however wide.
    {"GNOME Shell", {0, 37, 0, 0}, {0, 37, 0, 0}},
    {"KWin", {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Openbox", {1, 20, 1, 1}, {1, 20, 1, 1}},
    {"Openbox", {40, 60, 40, 40}, {40, 60, 40, 40}},
    {"", {38, 59, 38, 38}, {38, 59, 38, 38}},
};

TEST(WindowFrame, TheShadowIsNoPartOfTheVisibleFrame) {
    for (const Case& c : kCases) {
        EXPECT_EQ(vcl::visibleFrame(c.reported, QString::fromLatin1(c.windowManager)), c.visible)
            << c.windowManager << " " << c.reported.left() << ", " << c.reported.top() << ", "
            << c.reported.right() << ", " << c.reported.bottom();
    }
}

}  // namespace
