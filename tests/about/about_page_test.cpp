// The About page on the offscreen platform: its texts, places and fonts, the
// licence badge at its natural size, lines that overlap without hiding each
// other, and a page that takes no focus and ignores clicks. Also the pictures
// the program carries: the badge and the application icon.
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTabBar>
#include <QTest>

#include "vcl/application.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

// The About page's tab, after the calculator pages: its place in the form
// description.
int aboutTab() {
    int tab = 0;
    for (const auto& page : ui::mainWindowDescription().pages) {
        if (page.panel == &MainWindow::aboutPage) return tab;
        ++tab;
    }
    qFatal("the form description has no About page");
}
// The window is 430 pixels wide; to the right of about x = 405 the frame and
// the edge of the tab control's page begin.
constexpr int kVisibleRight = 405;

// The About page's rows of the form description.
rtl::Span<const vcl::ControlRow<MainWindow>> aboutRows() {
    for (const auto& page : ui::mainWindowDescription().pages) {
        if (page.panel == &MainWindow::aboutPage) return page.controls;
    }
    return {};
}

// Every About label's text, one string.
QStringList aboutTexts() {
    QStringList texts;
    for (const TLabel* label : mainWindow->aboutPage->findChildren<TLabel*>())
        texts << label->text();
    return texts;
}

// The four lines of terms read as one passage: a line that ends in a hyphen
// and goes on in lower case was a word split across the lines.
QString joinedTerms() {
    QString passage;
    for (const TLabel* label : {mainWindow->termsLine1Label, mainWindow->termsLine2Label,
                                mainWindow->termsLine3Label, mainWindow->termsLine4Label}) {
        const QString line = label->text();
        if (passage.endsWith(u'-') && !line.isEmpty() && line.front().isLower())
            passage.chop(1);
        else if (!passage.isEmpty())
            passage += u' ';
        passage += line;
    }
    return passage;
}

bool isInk(QRgb pixel) { return qGray(pixel) < 128; }

}  // namespace

class AboutPageTest : public QObject {
    Q_OBJECT

private slots:
    // The icon as the program sets it.
    void initTestCase() { vcl::Application->SetIcon("zelvano"); }
    void init() {
        openWindow();
        clickTab(aboutTab());
    }
    void cleanup() { closeWindow(); }

    void showsEveryLineInPlace_data();
    void showsEveryLineInPlace();
    void showsTheDescriptionAndTheVersionOfTheBuild();
    void creditLineNamesProgramAndAuthors();
    void termsStateTheLicence();
    void badgeIsDrawnAtNaturalSizeAtTopLeft();
    void overlappingLinesDoNotHideEachOther();
    void takesNoFocusAndIgnoresClicks();
    void showsTheSameTextsEachTimeItIsSelected();
    void applicationIconIs128PixelsIn256Colours();
    void picturesCarryTheTimeOfTheCommit();
};

// Each label of the page as the form description places it: at its place,
// in its font, with its caption, on one line the window can show.
void AboutPageTest::showsEveryLineInPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    int labels = 0;
    for (const auto& row : aboutRows()) {
        if (!std::holds_alternative<TLabel * MainWindow::*>(row.member)) continue;
        QTest::newRow(row.name) << QString::fromLatin1(row.name)
                                << QPoint(row.bounds.left, row.bounds.top)
                                << (row.font == vcl::FontKind::PageBold)
                                << QString::fromStdU16String(std::u16string(row.caption));
        ++labels;
    }
    QCOMPARE(labels, 11);
}

void AboutPageTest::showsEveryLineInPlace() {
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(bool, bold);
    QFETCH(QString, text);

    TLabel* label = mainWindow->Component<TLabel>(qPrintable(name));
    QVERIFY(label->parentWidget() == mainWindow->aboutPage);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), text);
    QVERIFY(!label->text().isEmpty());
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->pos(), place);
    QCOMPARE(label->font().pixelSize(), 12);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->height(), 15);
    // The label fits its text in one line, and the line ends where the
    // window can still show it.
    QVERIFY(!label->wordWrap());
    QCOMPARE(label->width(), label->sizeHint().width());
    const int right = label->mapTo(windowWidget(), QPoint(label->width(), 0)).x();
    QVERIFY2(right <= kVisibleRight,
             qPrintable(QStringLiteral("%1 ends at x = %2").arg(name).arg(right)));
}

// The fixed texts of the page: the description in two lines, the captions,
// and the version and build number of this build, from project().
void AboutPageTest::showsTheDescriptionAndTheVersionOfTheBuild() {
    QCOMPARE(mainWindow->descriptionLine1Label->text(),
             QStringLiteral("Zelvano ist ein multifunktionales Tool zur Berechnung diverser"));
    QCOMPARE(mainWindow->descriptionLine2Label->text(),
             QStringLiteral("für den Bau eines Coasters nützlicher Werte."));
    QCOMPARE(mainWindow->versionCaptionLabel->text(), QStringLiteral("Version:"));
    QCOMPARE(mainWindow->buildCaptionLabel->text(), QStringLiteral("Build-Nr.:"));
    QCOMPARE(mainWindow->versionLabel->text(), QStringLiteral(ZELVANO_VERSION_SHORT));
    QCOMPARE(mainWindow->buildNumberLabel->text(), QStringLiteral(ZELVANO_BUILD_NUMBER));
    // They stand in one row each, the value at left 94 beside its caption.
    QCOMPARE(mainWindow->versionLabel->y(), mainWindow->versionCaptionLabel->y());
    QCOMPARE(mainWindow->buildNumberLabel->y(), mainWindow->buildCaptionLabel->y());
    QCOMPARE(QString(ZELVANO_VERSION), QString(ZELVANO_VERSION_SHORT "." ZELVANO_BUILD_NUMBER));
}

void AboutPageTest::creditLineNamesProgramAndAuthors() {
    const QString credit = mainWindow->creditLabel->text();
    QVERIFY2(credit.contains(QStringLiteral("Zelvano")), qPrintable(credit));
    QVERIFY2(credit.contains(QStringLiteral("Zelvano-Entwickler")), qPrintable(credit));
    QVERIFY(!credit.contains(u'\n'));
}

void AboutPageTest::termsStateTheLicence() {
    const QString terms = joinedTerms();
    QVERIFY2(
        terms.contains(QStringLiteral(
            "Creative Commons Namensnennung – Nicht kommerziell – Keine Bearbeitungen (BY-NC-ND)")),
        qPrintable(terms));
    // Hyphenated across the lines: at least one word is split.
    QVERIFY(mainWindow->termsLine2Label->text().endsWith(u'-') ||
            mainWindow->termsLine3Label->text().endsWith(u'-'));
    // The first two lines stand right of the badge, the last two below it.
    const QRect badge = mainWindow->licenceBadgeImage->geometry();
    for (const TLabel* line : {mainWindow->termsLine1Label, mainWindow->termsLine2Label})
        QVERIFY(line->x() > badge.right());
    for (const TLabel* line : {mainWindow->termsLine3Label, mainWindow->termsLine4Label})
        QVERIFY(line->y() >= badge.bottom());
}

void AboutPageTest::badgeIsDrawnAtNaturalSizeAtTopLeft() {
    TImage* image = mainWindow->licenceBadgeImage;
    bool described = false;
    for (const auto& row : aboutRows()) {
        if (controlOf(*mainWindow, row) != image) continue;
        const vcl::Bounds& bounds = row.bounds;
        QCOMPARE(image->geometry(), QRect(bounds.left, bounds.top, bounds.width, bounds.height));
        described = true;
    }
    QVERIFY(described);
    QCOMPARE(image->size(), QSize(88, 31));
    QVERIFY(image->isVisible());

    const QImage badge = image->Picture().toImage();
    QCOMPARE(badge.size(), QSize(88, 31));
    QVERIFY(badge.hasAlphaChannel());
    QCOMPARE(badge.depth(), 32);
    QVERIFY(qAlpha(badge.pixel(0, 0)) < 255);  // a rounded corner lets the page through
    QCOMPARE(qAlpha(badge.pixel(44, 15)), 255);

    // What the page shows is the badge itself over the page, pixel for pixel.
    const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage expected(image->size(), QImage::Format_RGB32);
    expected.fill(image->palette().color(QPalette::Window));
    QPainter(&expected).drawImage(0, 0, badge);
    QCOMPARE(shown, expected);
}

void AboutPageTest::overlappingLinesDoNotHideEachOther() {
    // Each line's ink, drawn alone, is still ink on the page, where the
    // rectangles of neighbouring lines overlap.
    const QImage page = mainWindow->aboutPage->grab().toImage();
    const QRect line34 = mainWindow->termsLine2Label->geometry();
    const QRect line35 = mainWindow->termsLine3Label->geometry();
    QVERIFY(line34.intersects(line35));
    for (TLabel* label : mainWindow->aboutPage->findChildren<TLabel*>()) {
        QVERIFY(!label->autoFillBackground());
        const QImage alone = label->grab().toImage();
        for (int y = 0; y < alone.height(); ++y) {
            for (int x = 0; x < alone.width(); ++x) {
                if (!isInk(alone.pixel(x, y))) continue;
                const QPoint onPage = label->pos() + QPoint(x, y);
                if (!isInk(page.pixel(onPage)))
                    QFAIL(qPrintable(QStringLiteral("%1 is hidden at %2, %3")
                                         .arg(label->objectName())
                                         .arg(onPage.x())
                                         .arg(onPage.y())));
            }
        }
    }
}

void AboutPageTest::takesNoFocusAndIgnoresClicks() {
    QTabBar* strip = mainWindow->tabControl->TabStrip();
    strip->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(strip));
    QCOMPARE(mainWindow->aboutPage->focusPolicy(), Qt::NoFocus);
    for (QWidget* control : mainWindow->aboutPage->findChildren<QWidget*>())
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);

    const QStringList before = aboutTexts();
    QList<QWidget*> targets = mainWindow->aboutPage->findChildren<QWidget*>();
    targets << mainWindow->aboutPage;
    for (QWidget* target : targets) {
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(strip));
    QCOMPARE(mainWindow->tabControl->TabIndex(), aboutTab());
    QVERIFY(mainWindow->aboutPage->isVisible());
    QCOMPARE(aboutTexts(), before);

    // The Tab key passes the page by: it only leaves the tab strip for the
    // window's other tab stops, none of which is on the About page.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(!focus || !mainWindow->aboutPage->isAncestorOf(focus));
    }
}

void AboutPageTest::showsTheSameTextsEachTimeItIsSelected() {
    const QStringList first = aboutTexts();
    QCOMPARE(first.size(), 11);
    for (int tab : {0, aboutTab(), aboutTab() - 1, aboutTab()}) clickTab(tab);
    QVERIFY(mainWindow->aboutPage->isVisible());
    QCOMPARE(mainWindow->aboutPage->pos(), QPoint(11, 27));
    QCOMPARE(aboutTexts(), first);
}

void AboutPageTest::applicationIconIs128PixelsIn256Colours() {
    const QImage icon(QStringLiteral(":/zelvano/zelvano.png"));
    QCOMPARE(icon.size(), QSize(128, 128));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY(icon.colorCount() <= 256);
    // The window and its taskbar button carry it.
    QVERIFY(windowWidget()->windowIcon().availableSizes().contains(QSize(128, 128)));
}

// The resource compiler writes each picture's time into the program: the time
// the build was configured with (CTest passes it), never the time the
// checkout wrote the file, so that two builds of one commit are the same.
void AboutPageTest::picturesCarryTheTimeOfTheCommit() {
    bool isNumber = false;
    const qint64 commitTime =
        qEnvironmentVariable("ZELVANO_SOURCE_DATE_EPOCH").toLongLong(&isNumber);
    QVERIFY2(isNumber, "ZELVANO_SOURCE_DATE_EPOCH is not set");
    for (const char* picture : {":/zelvano/badge.png", ":/zelvano/zelvano.png"}) {
        const QFileInfo resource(QString::fromLatin1(picture));
        QVERIFY2(resource.exists(), picture);
        QCOMPARE(resource.lastModified().toSecsSinceEpoch(), commitTime);
    }
}

int main(int argc, char** argv) { return window_test::runWindowTest<AboutPageTest>(argc, argv); }

#include "about_page_test.moc"
