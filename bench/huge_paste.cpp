// What a huge pasted text costs the window: the real main window on the
// offscreen platform, a text of N characters (digits and a final x, so no
// number) pasted into the launch page's time field with Shift+Insert. It
// prints the time the paste takes, the CPU the idle window uses while the
// field has the focus (over 3 s, from the process's CPU time), the time a
// keystroke takes until the field has been repainted (median of 5; wall
// time, and the process's CPU time, which other programs on a busy machine
// disturb less), the time until the error box shows after "Berechnen"
// (median of 3) and the resident memory (now and peak, from
// /proc/self/status).
//   build/bench/zelvano_huge_paste [characters ...]    (default: 1048576 4194304)
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "ui/main_window.h"
#include "vcl/application.h"
#include "vcl/qt/button.h"
#include "vcl/qt/edit.h"
#include "vcl/qt/form.h"

namespace {

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

long statusKiB(const char* key) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ')[0].toLong();
    }
    return -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds from the click until the error box is shown; closes it.
double errorBoxMs(ui::MainWindow& window) {
    QElapsedTimer clock;
    double shownAfter = -1;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (shownAfter < 0) shownAfter = double(clock.nsecsElapsed()) / 1e6;
        box->done(0);
    });
    watcher.start();
    clock.start();
    window.launchComputeButton->click();
    watcher.stop();
    return shownAfter;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::TApplication application(argc, argv);
    vcl::Application->Initialize();
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
    if (sizes.empty()) sizes = {1L << 20, 4L << 20};
    std::printf(
        "characters  paste_ms  idle_cpu_%%  key_ms  key_cpu_ms  box_ms  rss_MiB  peak_MiB"
        "  (peak after paste, keys)\n");
    for (const long size : sizes) {
        auto* window = new ui::MainWindow();
        ui::mainWindow = window;
        window->DoCreate();
        window->Show();
        QWidget* shown = vcl::widgetOf(*window);
        shown->activateWindow();
        if (!QTest::qWaitForWindowActive(shown)) std::fprintf(stderr, "window not active\n");
        if (!QTest::qWaitFor([window] { return window->AllPagesLoaded(); }))
            std::fprintf(stderr, "pages not loaded\n");
        window->initialSpeedEdit->setText("10");
        window->targetSpeedEdit->setText("20");
        vcl::TEdit* field = window->timeEdit;
        field->setFocus();
        QApplication::clipboard()->setText(
            QString("1234567890").repeated(size / 10 + 1).left(size - 1) + "x");
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        field->repaint();
        const double pasteMs = double(clock.nsecsElapsed()) / 1e6;
        const double pastedPeakMiB = double(statusKiB("VmHWM:")) / 1024;
        QTest::qWait(500);
        const double cpuBefore = cpuSeconds();
        QElapsedTimer idle;
        idle.start();
        QTest::qWait(3000);
        const double idlePercent =
            100.0 * (cpuSeconds() - cpuBefore) / (double(idle.nsecsElapsed()) / 1e9);
        std::vector<double> keys;
        std::vector<double> keysCpu;
        for (int i = 0; i < 5; ++i) {
            const double cpuStart = cpuSeconds();
            clock.restart();
            QTest::keyClick(field, Qt::Key_Home);
            QTest::keyClick(field, '1');
            field->repaint();
            keys.push_back(double(clock.nsecsElapsed()) / 1e6 / 2);
            keysCpu.push_back((cpuSeconds() - cpuStart) * 1e3 / 2);
        }
        const double typedPeakMiB = double(statusKiB("VmHWM:")) / 1024;
        std::vector<double> boxes;
        for (int i = 0; i < 3; ++i) boxes.push_back(errorBoxMs(*window));
        std::printf("%10ld  %8.1f  %10.1f  %6.1f  %10.1f  %6.1f  %7.1f  %8.1f  (%.1f, %.1f)\n",
                    size, pasteMs, idlePercent, median(keys), median(keysCpu), median(boxes),
                    double(statusKiB("VmRSS:")) / 1024, double(statusKiB("VmHWM:")) / 1024,
                    pastedPeakMiB, typedPeakMiB);
        std::fflush(stdout);
        ui::mainWindow = nullptr;
        delete window;
    }
    return 0;
}
