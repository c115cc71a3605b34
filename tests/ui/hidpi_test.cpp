// The main window on high-resolution screens: at the scale factors 1.25, 1.5
// and 2 (QT_SCALE_FACTOR) nothing on any page is clipped, and nothing
// overlaps more than at 1.
//
// A scale factor holds for a whole process, so the test runs itself once per
// factor with --describe-layout, which prints each page's boxes: for a label
// the ink of its caption, drawn as the label draws it at that factor's device
// pixel ratio but with room to spare, placed where the label is; for every
// other control its rectangle. Each box also says by how many device pixels
// its ink reaches beyond the label or the window (0: it fits). The test
// compares each factor's boxes with those at 1.
//
// Each run also saves the window with an example on each page as
// screenshots/<page>@<factor>x.png (in the folder the test runs in, or in
// ZELVANO_SCREENSHOTS). The runs have the offscreen platform draw the window
// without a frame, as an X server without a window manager shows it: at 1
// the pictures are those of the end-to-end test.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>

#include "window_fixture.h"
#include "zelvano_version.h"

using namespace window_test;

namespace {

const char* const kPageFiles[] = {"launch", "capacity", "speed", "about"};

// The widgets under `parent` of the program's class T (its controls carry no
// meta-object of their own, so Qt's lookup by class cannot tell them apart).
template <typename T>
std::vector<T*> controls(const QWidget& parent) {
    std::vector<T*> found;
    for (QWidget* widget : parent.findChildren<QWidget*>()) {
        if (auto* control = dynamic_cast<T*>(widget)) found.push_back(control);
    }
    return found;
}

// One control's box on its page, in the window's logical pixels.
struct Box {
    QString control;
    QRectF rect;
    double beyondLabel = 0;   // device pixels of ink right of or below the label
    double beyondWindow = 0;  // device pixels of ink right of or below the window
};

using PageBoxes = std::map<QString, Box>;  // by control name
using Layout = std::vector<PageBoxes>;     // by tab index

// The rectangle of the pixels that are not fully transparent, or an empty one.
QRect inkOf(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The caption's ink in device pixels, drawn as a plain-text label draws it,
// in a rectangle as high as the label and far wider.
QRect captionInk(const vcl::TLabel& label, qreal ratio) {
    const QSize room(label.width() + 200, label.height() + 40);
    QImage image(room * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(label.font());
    label.style()->drawItemText(&painter, QRect(QPoint(), QSize(room.width(), label.height())),
                                int(label.alignment()), label.palette(), true, label.text(),
                                label.foregroundRole());
    painter.end();
    return inkOf(image);
}

PageBoxes describePage(QWidget& window, QWidget& page) {
    PageBoxes boxes;
    const qreal ratio = window.devicePixelRatioF();
    for (QWidget* control : page.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        Box box{control->objectName(), QRectF(control->mapTo(&window, QPoint()), control->size())};
        if (auto* label = dynamic_cast<vcl::TLabel*>(control)) {
            const QRect ink = captionInk(*label, ratio);
            if (ink.isEmpty()) continue;  // an empty caption draws nothing
            box.rect = QRectF(box.rect.topLeft() + QPointF(ink.topLeft()) / ratio,
                              QSizeF(ink.size()) / ratio);
            box.beyondLabel = std::max({0.0, ink.right() + 1 - label->width() * ratio,
                                        ink.bottom() + 1 - label->height() * ratio});
        }
        box.beyondWindow = std::max({0.0, (box.rect.right() - window.width()) * ratio,
                                     (box.rect.bottom() - window.height()) * ratio});
        boxes.emplace(box.control, box);
    }
    // The tab strip: as large as its tabs in full need, inside the window.
    QTabBar* tabs = mainWindow->tabControl->TabStrip();
    const QRectF strip(tabs->mapTo(&window, QPoint()), tabs->size());
    Box tabBox{QStringLiteral("tabs"), strip};
    tabBox.beyondWindow = std::max(0.0, (strip.right() - window.width()) * ratio);
    const QSize need = tabs->sizeHint();
    tabBox.beyondLabel =
        std::max({0, need.width() - tabs->width(), need.height() - tabs->height()}) * ratio;
    boxes.emplace(tabBox.control, tabBox);
    return boxes;
}

// The example each page shows in the screenshots, by the fields' accessible names.
void fillExample(QWidget& page, int tabIndex) {
    const std::vector<std::pair<QString, QString>> examples[] = {
        {{"Anfangsgeschwindigkeit", "0"}, {"Zielgeschwindigkeit", "30"}, {"Zeit", "3"}},
        {{QString::fromUtf8("Zug-Kapazität"), "30"}, {"Interval", "60"}},
        {{"km/h", "100"}},
        {},
    };
    for (const auto& [name, text] : examples[tabIndex]) {
        for (auto* field : controls<vcl::TEdit>(page)) {
            if (field->accessibleName() == name) field->setText(text);
        }
    }
    for (auto* button : controls<vcl::TButton>(page)) {
        if (button->text() == QStringLiteral("Berechnen")) button->click();
    }
}

// --describe-layout: one line per box,
// "tab<TAB>control<TAB>x y w h<TAB>beyond label<TAB>beyond window".
int describeLayout() {
    openWindow();
    QWidget& window = *windowWidget();
    const QString shots = qEnvironmentVariable("ZELVANO_SCREENSHOTS");
    const qreal ratio = window.devicePixelRatioF();
    const std::vector<vcl::TPanel*> pages = pagePanels();
    for (int index = 0; index < int(pages.size()); ++index) {
        clickTab(index);
        const PageBoxes boxes = describePage(window, *pages[index]);
        for (const auto& [name, box] : boxes) {
            std::printf("%d\t%s\t%.4f %.4f %.4f %.4f\t%.2f\t%.2f\n", index, qPrintable(name),
                        box.rect.x(), box.rect.y(), box.rect.width(), box.rect.height(),
                        box.beyondLabel, box.beyondWindow);
        }
        if (!shots.isEmpty()) {
            fillExample(*pages[index], index);
            window.grab().save(QDir(shots).filePath(QStringLiteral("%1@%2x.png")
                                                        .arg(QString::fromLatin1(kPageFiles[index]))
                                                        .arg(ratio)));
        }
    }
    closeWindow();
    return 0;
}

Layout parseLayout(const QByteArray& text) {
    Layout layout;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 5) continue;
        const int tab = fields[0].toInt();
        if (int(layout.size()) <= tab) layout.resize(tab + 1);
        const QList<QByteArray> r = fields[2].split(' ');
        Box box{QString::fromUtf8(fields[1]),
                QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble()),
                fields[3].toDouble(), fields[4].toDouble()};
        layout[tab].emplace(box.control, box);
    }
    return layout;
}

// The offscreen platform with one screen, large enough at every factor, and
// windows without a frame.
const char kScreenConfiguration[] = R"({
    "windowFrameMargins": false,
    "screens": [{"name": "screen", "x": 0, "y": 0, "width": 2048, "height": 1536,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]
})";

// The layout as a run of this test at the given scale factor describes it.
Layout layoutAt(const QString& factor, const QString& screenConfiguration, const QString& shots) {
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), factor);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + screenConfiguration);
    environment.insert(QStringLiteral("ZELVANO_SCREENSHOTS"), shots);
    environment.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    run.setProcessEnvironment(environment);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--describe-layout")});
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
        qWarning("the run at %s failed: %s", qPrintable(factor),
                 run.readAllStandardError().constData());
        return {};
    }
    return parseLayout(run.readAllStandardOutput());
}

// How far two boxes reach into each other: the smaller side of the
// rectangle they share (two lines of text one above the other share a strip
// as wide as the shorter line but only as high as they reach into each
// other), 0 when they share none.
double overlap(const QRectF& a, const QRectF& b) {
    const QRectF both = a & b;
    return both.isEmpty() ? 0 : std::min(both.width(), both.height());
}

}  // namespace

class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(configurationFolder_.isValid());
        screenConfiguration_ = configurationFolder_.filePath(QStringLiteral("screen.json"));
        QFile configuration(screenConfiguration_);
        QVERIFY(configuration.open(QIODevice::WriteOnly));
        configuration.write(kScreenConfiguration);
        configuration.close();
        shots_ = qEnvironmentVariable("ZELVANO_SCREENSHOTS",
                                      QDir::current().filePath(QStringLiteral("screenshots")));
        QVERIFY(QDir().mkpath(shots_));
        base_ = layoutAt(QStringLiteral("1"), screenConfiguration_, shots_);
        QCOMPARE(int(base_.size()), 4);
    }

    void nothingClippedOrOverlappingMoreThanAtOne_data() {
        QTest::addColumn<QString>("factor");
        for (const char* factor : {"1.25", "1.5", "2"}) QTest::newRow(factor) << factor;
    }

    void nothingClippedOrOverlappingMoreThanAtOne() {
        QFETCH(QString, factor);
        const Layout scaled = layoutAt(factor, screenConfiguration_, shots_);
        QCOMPARE(int(scaled.size()), int(base_.size()));
        const double pixel = 1 / factor.toDouble();  // one device pixel, in logical pixels
        for (int tab = 0; tab < int(base_.size()); ++tab) {
            QCOMPARE(scaled[tab].size(), base_[tab].size());
            for (const auto& [name, box] : scaled[tab]) {
                const QString where = QStringLiteral("tab %1, %2 at %3").arg(tab).arg(name, factor);
                QVERIFY2(
                    box.beyondLabel == 0,
                    qPrintable(where + QStringLiteral(": clipped by %1 px").arg(box.beyondLabel)));
                QVERIFY2(box.beyondWindow <= base_[tab].at(name).beyondWindow,
                         qPrintable(where + QStringLiteral(": clipped by the window")));
            }
            // An edge may land on the next device pixel: more than that is
            // an overlap that was not there at 1.
            for (auto a = scaled[tab].begin(); a != scaled[tab].end(); ++a) {
                for (auto b = std::next(a); b != scaled[tab].end(); ++b) {
                    const double now = overlap(a->second.rect, b->second.rect);
                    const double before =
                        overlap(base_[tab].at(a->first).rect, base_[tab].at(b->first).rect);
                    const QString pair =
                        QStringLiteral(
                            "tab %1: %2 and %3 at %4 reach %5 px into each other, at 1 %6 px")
                            .arg(tab)
                            .arg(a->first, b->first, factor)
                            .arg(now)
                            .arg(before);
                    QVERIFY2(now <= before + pixel, qPrintable(pair));
                }
            }
        }
    }

    // The check itself: a label made two pixels narrower than its caption
    // needs is seen clipped.
    void aNarrowedLabelIsSeenClipped() {
        openWindow();
        QWidget& window = *windowWidget();
        vcl::TLabel* label = nullptr;  // the widest caption on the first page
        for (auto* candidate : controls<vcl::TLabel>(*pagePanels().front())) {
            if (!label || candidate->width() > label->width()) label = candidate;
        }
        QVERIFY(label && !label->text().isEmpty());
        const qreal ratio = window.devicePixelRatioF();
        QCOMPARE(describePage(window, *label->parentWidget()).at(label->objectName()).beyondLabel,
                 0.0);
        label->resize(label->width() - 2, label->height());
        QVERIFY(describePage(window, *label->parentWidget()).at(label->objectName()).beyondLabel >=
                ratio);
        closeWindow();
    }

private:
    QTemporaryDir configurationFolder_;
    QString screenConfiguration_;
    QString shots_;
    Layout base_;
};

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--describe-layout") {
        int runArgc = 1;
        vcl::TApplication application(runArgc, argv);
        vcl::Application->Initialize();
        vcl::Application->SetTitle(u"" ZELVANO_TITLE);
        return describeLayout();
    }
    return runWindowTest<HiDpiTest>(argc, argv);
}

#include "hidpi_test.moc"
