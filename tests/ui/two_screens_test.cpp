// The boxes on a desktop of two screens (the offscreen platform with two
// screens side by side, the primary one at the left): centred on the screen
// of the active window, the primary one or the other; the notice box on the
// primary screen when no window of the program is active.
#include <QApplication>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>

#include "vcl/qt/dialogs.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

QScreen* screenNamed(const char* name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String(name)) return screen;
    }
    qFatal("no screen %s", name);
}

// How far the box's middle is from the middle of the screen's free area.
int offCentre(const SeenBox& box, const QScreen* screen) {
    return (box.geometry.center() - screen->availableGeometry().center()).manhattanLength();
}

}  // namespace

class TwoScreensTest : public QObject {
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void boxesGoToTheScreenOfTheActiveWindow_data();
    void boxesGoToTheScreenOfTheActiveWindow();
    void noticeWithoutAnActiveWindowIsOnThePrimaryScreen();
};

void TwoScreensTest::boxesGoToTheScreenOfTheActiveWindow_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("error");
    QTest::newRow("primary screen, notice box") << "left" << false;
    QTest::newRow("primary screen, error box") << "left" << true;
    QTest::newRow("other screen, notice box") << "right" << false;
    QTest::newRow("other screen, error box") << "right" << true;
}

void TwoScreensTest::boxesGoToTheScreenOfTheActiveWindow() {
    QFETCH(QString, screen);
    QFETCH(bool, error);
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QScreen* target = screenNamed(qPrintable(screen));
    windowWidget()->move(target->geometry().topLeft() + QPoint(30, 40));
    QTRY_COMPARE(windowWidget()->screen(), target);
    windowWidget()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(windowWidget()));
    clickTab(2);
    mainWindow->kmhEdit->setText(error ? "1,2,3" : "1");
    mainWindow->msEdit->setText(error ? "" : "1");
    const auto boxes = closingBoxes([] { mainWindow->speedComputeButton->click(); });
    QCOMPARE(boxes.size(), std::size_t(1));
    QVERIFY2(
        offCentre(boxes[0], target) <= 2,
        qPrintable(QString("box at %1, %2").arg(boxes[0].geometry.x()).arg(boxes[0].geometry.y())));
}

void TwoScreensTest::noticeWithoutAnActiveWindowIsOnThePrimaryScreen() {
    QScreen* other = screenNamed("right");
    windowWidget()->move(other->geometry().topLeft() + QPoint(30, 40));
    QTRY_COMPARE(windowWidget()->screen(), other);
    // No public call of Qt's leaves no window active (activateWindow() makes
    // one active); this one has been deprecated since Qt 6.5 without a
    // replacement.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(nullptr);
    QT_WARNING_POP
    QVERIFY(!QApplication::activeWindow());
    const auto boxes = closingBoxes([] { vcl::ShowMessage(u"Hinweis"); });
    QCOMPARE(boxes.size(), std::size_t(1));
    QVERIFY(offCentre(boxes[0], QGuiApplication::primaryScreen()) <= 2);
}

int main(int argc, char** argv) {
    // Two screens side by side: the primary 800 x 600, the other 1024 x 768.
    QTemporaryFile config;
    if (!config.open()) qFatal("no temporary file for the screens");
    config.write(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 800, "height": 600,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "right", "x": 800, "y": 0, "width": 1024, "height": 768,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    return window_test::runWindowTest<TwoScreensTest>(argc, argv);
}

#include "two_screens_test.moc"
