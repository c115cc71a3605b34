// The About page on the offscreen platform: its texts, places and fonts, the
// licence badge at its natural size, lines that overlap without hiding each
// other, and a page that takes no focus and ignores clicks. Also the pictures
// the program carries: the badge and the application icon.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTabBar>
#include <QTest>

#include "vcl/application.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

constexpr int kAboutTab = 3;
// The window is 430 pixels wide; to the right of about x = 405 the frame and
// the edge of the tab control's page begin.
constexpr int kVisibleRight = 405;

TLabel* aboutLabel(const QString& name) { return Form1->PanelUBER->findChild<TLabel*>(name); }

// Every About label's text, one string.
QStringList aboutTexts() {
    QStringList texts;
    for (const TLabel* label : Form1->PanelUBER->findChildren<TLabel*>()) texts << label->text();
    return texts;
}

// The four lines of terms read as one passage: a line that ends in a hyphen
// and goes on in lower case was a word split across the lines.
QString joinedTerms() {
    QString passage;
    for (const char* name : {"Label33", "Label34", "Label35", "Label36"}) {
        const QString line = aboutLabel(QString::fromLatin1(name))->text();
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
    void initTestCase() { vcl::Application->SetIconFromPng(QStringLiteral(":/zelvano/zelvano.png")); }
    void init() {
        openWindow();
        clickTab(kAboutTab);
    }
    void cleanup() { closeWindow(); }

    void showsEveryLineInPlace_data();
    void showsEveryLineInPlace();
    void creditLineNamesProgramAndAuthors();
    void termsStateTheLicence();
    void badgeIsDrawnAtNaturalSizeAtTopLeft();
    void overlappingLinesDoNotHideEachOther();
    void takesNoFocusAndIgnoresClicks();
    void showsTheSameTextsEachTimeItIsSelected();
    void applicationIconIs128PixelsIn256Colours();
};

void AboutPageTest::showsEveryLineInPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");  // empty: our own wording, tested elsewhere
    const auto row = [](const char* name, int left, int top, bool bold, const char* text) {
        QTest::newRow(name) << QString::fromLatin1(name) << QPoint(left, top) << bold
                            << QString::fromUtf8(text);
    };
    row("Label28", 0, 8, true, "");
    row("Label29", 0, 29, false, "Zelvano ist ein multifunktionales Tool zur Berechnung diverser");
    row("Label30", 0, 41, false, "für den Bau eines Coasters nützlicher Werte.");
    row("Label31", 1, 88, true, "Version:");
    row("Label32", 1, 109, true, "Build-Nr.:");
    row("Label37", 94, 88, false, ZELVANO_VERSION_SHORT);
    row("Label38", 94, 109, false, ZELVANO_BUILD_NUMBER);
    row("Label33", 94, 189, false, "");
    row("Label34", 94, 202, false, "");
    row("Label35", 0, 215, false, "");
    row("Label36", 1, 227, false, "");
}

void AboutPageTest::showsEveryLineInPlace() {
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(bool, bold);
    QFETCH(QString, text);

    TLabel* label = aboutLabel(name);
    QVERIFY(label);
    QVERIFY(label->isVisible());
    if (!text.isEmpty()) QCOMPARE(label->text(), text);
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
    const int right = label->mapTo(Form1, QPoint(label->width(), 0)).x();
    QVERIFY2(right <= kVisibleRight, qPrintable(QStringLiteral("%1 ends at x = %2").arg(name).arg(right)));
}

void AboutPageTest::creditLineNamesProgramAndAuthors() {
    const QString credit = aboutLabel("Label28")->text();
    QVERIFY2(credit.contains(QStringLiteral("Zelvano")), qPrintable(credit));
    QVERIFY2(credit.contains(QStringLiteral("Zelvano-Entwickler")), qPrintable(credit));
    QVERIFY(!credit.contains(u'\n'));
}

void AboutPageTest::termsStateTheLicence() {
    const QString terms = joinedTerms();
    QVERIFY2(terms.contains(QStringLiteral(
                 "Creative Commons Namensnennung – Nicht kommerziell – Keine Bearbeitungen (BY-NC-ND)")),
             qPrintable(terms));
    // Hyphenated across the lines: at least one word is split.
    QVERIFY(aboutLabel("Label34")->text().endsWith(u'-') || aboutLabel("Label35")->text().endsWith(u'-'));
    // The first two lines stand right of the badge, the last two below it.
    const QRect badge = Form1->Image1->geometry();
    for (const char* name : {"Label33", "Label34"}) QVERIFY(aboutLabel(name)->x() > badge.right());
    for (const char* name : {"Label35", "Label36"}) QVERIFY(aboutLabel(name)->y() >= badge.bottom());
}

void AboutPageTest::badgeIsDrawnAtNaturalSizeAtTopLeft() {
    TImage* image = Form1->Image1;
    QCOMPARE(image->geometry(), QRect(0, 184, 88, 31));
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
    const QImage page = Form1->PanelUBER->grab().toImage();
    const QRect line34 = aboutLabel("Label34")->geometry();
    const QRect line35 = aboutLabel("Label35")->geometry();
    QVERIFY(line34.intersects(line35));
    for (TLabel* label : Form1->PanelUBER->findChildren<TLabel*>()) {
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
    QTabBar* strip = Form1->TabControl1->TabStrip();
    strip->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(strip));
    QCOMPARE(Form1->PanelUBER->focusPolicy(), Qt::NoFocus);
    for (QWidget* control : Form1->PanelUBER->findChildren<QWidget*>())
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);

    const QStringList before = aboutTexts();
    QList<QWidget*> targets = Form1->PanelUBER->findChildren<QWidget*>();
    targets << Form1->PanelUBER;
    for (QWidget* target : targets) {
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(strip));
    QCOMPARE(Form1->TabControl1->TabIndex(), kAboutTab);
    QVERIFY(Form1->PanelUBER->isVisible());
    QCOMPARE(aboutTexts(), before);

    // The Tab key passes the page by: it only leaves the tab strip for the
    // window's other tab stops, none of which is on the About page.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(!focus || !Form1->PanelUBER->isAncestorOf(focus));
    }
}

void AboutPageTest::showsTheSameTextsEachTimeItIsSelected() {
    const QStringList first = aboutTexts();
    QCOMPARE(first.size(), 11);
    for (int tab : {0, kAboutTab, 2, kAboutTab}) clickTab(tab);
    QVERIFY(Form1->PanelUBER->isVisible());
    QCOMPARE(Form1->PanelUBER->pos(), QPoint(11, 27));
    QCOMPARE(aboutTexts(), first);
}

void AboutPageTest::applicationIconIs128PixelsIn256Colours() {
    const QImage icon(QStringLiteral(":/zelvano/zelvano.png"));
    QCOMPARE(icon.size(), QSize(128, 128));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY(icon.colorCount() <= 256);
    // The window and its taskbar button carry it.
    QVERIFY(Form1->windowIcon().availableSizes().contains(QSize(128, 128)));
}

int main(int argc, char** argv) { return window_test::runWindowTest<AboutPageTest>(argc, argv); }

#include "about_page_test.moc"
