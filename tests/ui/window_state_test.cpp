// The main window's outer size through window states, on the offscreen
// platform, which frames a window with 2 pixels on each side and takes the
// frame away while the window is fullscreen.
#include <QApplication>
#include <QTest>

#include "window_fixture.h"

using namespace window_test;

class WindowStateTest : public QObject {
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void outerSizeAndPlaceSurviveFullscreenAndMinimise() {
        QWidget& window = *windowWidget();
        const QRect frame = window.frameGeometry();
        QCOMPARE(frame.size(), QSize(430, 300));
        QVERIFY(window.frameGeometry() != window.geometry());  // a frame to lose
        for (int round = 0; round < 2; ++round) {
            window.showFullScreen();
            QTRY_VERIFY(window.windowHandle()->windowStates() & Qt::WindowFullScreen);
            window.showNormal();
            QTRY_COMPARE(window.windowHandle()->windowStates(), Qt::WindowNoState);
            QTRY_COMPARE(window.frameGeometry(), frame);
            window.showMinimized();
            QTRY_VERIFY(window.windowHandle()->windowStates() & Qt::WindowMinimized);
            window.showNormal();
            QTRY_COMPARE(window.frameGeometry(), frame);
        }
    }
};

int main(int argc, char** argv) { return runWindowTest<WindowStateTest>(argc, argv); }

#include "window_state_test.moc"
