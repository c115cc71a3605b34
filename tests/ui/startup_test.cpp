// What the quick start-up of the main window must leave as it was: every
// control of the form description exists once the window is created, the
// fonts are the ones the description asks for, and each label is as wide as
// its caption needs.
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QTest>

#include "ui/main_window.h"
#include "vcl/application.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

// Whether an image format plugin (GIF, JPEG, ...) is mapped into this process.
bool imageFormatPluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("/imageformats/");
}

QFont withFamilies(const QFont& font, const QStringList& families) {
    QFont copy = font;
    copy.setFamilies(families);
    return copy;
}

// Every control of the form description, with the page panel it belongs on.
struct DescribedControl {
    QWidget* control;
    const char* name;
    QWidget* parent;
};

std::vector<DescribedControl> describedControls() {
    const auto& description = ui::mainWindowDescription();
    std::vector<DescribedControl> controls{
        {mainWindow->*description.tabControl, description.tabControlName, mainWindow}};
    for (const auto& page : description.pages) {
        TPanel* panel = mainWindow->*page.panel;
        controls.push_back({panel, page.name, mainWindow->*description.tabControl});
        for (const auto& row : page.controls)
            controls.push_back({vcl::controlOf(*mainWindow, row), row.name, panel});
    }
    return controls;
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void iconIsReadWithoutImagePlugins();

    void familiesToAsk_data();
    void familiesToAsk();
    void fontsAreTheDescribedOnes_data();
    void fontsAreTheDescribedOnes();

    void everyControlExistsAfterCreation();
    void everyLabelIsAsWideAsItsCaption();
    void captionWidthFollowsTheCaption_data();
    void captionWidthFollowsTheCaption();
};

// Runs first: no other test has decoded a picture yet.
void StartupTest::iconIsReadWithoutImagePlugins() {
    if (imageFormatPluginLoaded()) QSKIP("an image format plugin was loaded before the test");
    const QString path = QStringLiteral(":/zelvano/zelvano.png");
    vcl::Application->SetIconFromPng(path);
    QVERIFY(!imageFormatPluginLoaded());
    const QIcon icon = QApplication::windowIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(128, 128)});
    // The same picture as an icon made from the file name gives.
    const QIcon byName(path);
    QCOMPARE(icon.availableSizes(), byName.availableSizes());
    const QImage expected = byName.pixmap(QSize(128, 128)).toImage();
    QVERIFY(!expected.isNull());
    QCOMPARE(icon.pixmap(QSize(128, 128)).toImage(), expected);
}

void StartupTest::familiesToAsk_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("expected");
    const QString standIn = QStringLiteral("Liberation Sans");
    QTest::newRow("both installed") << QStringList{"Arial", "DejaVu Sans", "Liberation Sans"}
                                    << QStringList{"Arial", standIn};
    QTest::newRow("only the stand-in") << QStringList{"DejaVu Sans", "Liberation Sans"}
                                       << QStringList{standIn};
    QTest::newRow("stand-in of one foundry among several")
        << QStringList{"Liberation Sans [Ascender]", "Liberation Sans [1ASC]"} << QStringList{standIn};
    QTest::newRow("wanted from one foundry among several")
        << QStringList{"Arial [Monotype]", "Arial [Other]", "Liberation Sans"}
        << QStringList{"Arial", standIn};
    QTest::newRow("names in other case") << QStringList{"arial", "LIBERATION SANS"}
                                         << QStringList{"Arial", standIn};
    QTest::newRow("a family that only begins like the wanted one")
        << QStringList{"Arial Narrow", "Liberation Sans"} << QStringList{standIn};
    QTest::newRow("neither installed") << QStringList{"DejaVu Sans"}
                                       << QStringList{"Arial", standIn};
    QTest::newRow("nothing installed") << QStringList{} << QStringList{"Arial", standIn};
}

void StartupTest::familiesToAsk() {
    QFETCH(QStringList, installed);
    QFETCH(QStringList, expected);
    QCOMPARE(vcl::familiesToAsk(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), installed),
             expected);
}

void StartupTest::fontsAreTheDescribedOnes_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("described");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("window") << int(vcl::FontKind::Window)
                            << QStringList{"Tahoma", "Liberation Sans"} << 11 << false;
    QTest::newRow("page") << int(vcl::FontKind::Page) << QStringList{"Arial", "Liberation Sans"}
                          << 12 << false;
    QTest::newRow("page, bold") << int(vcl::FontKind::PageBold)
                                << QStringList{"Arial", "Liberation Sans"} << 12 << true;
}

// The font a control gets is the one the toolkit picks for the families of
// the description, whichever of them are installed.
void StartupTest::fontsAreTheDescribedOnes() {
    QFETCH(int, kind);
    QFETCH(QStringList, described);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    const QFont font = vcl::fontOf(vcl::FontKind(kind));
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QVERIFY(!font.families().isEmpty());
    QCOMPARE(font.families().constLast(), QStringLiteral("Liberation Sans"));
    const QFontInfo got(font);
    const QFontInfo asDescribed(withFamilies(font, described));
    QCOMPARE(got.family(), asDescribed.family());
    QCOMPARE(got.styleName(), asDescribed.styleName());
    QCOMPARE(got.pixelSize(), asDescribed.pixelSize());
    QCOMPARE(got.bold(), asDescribed.bold());
}

void StartupTest::everyControlExistsAfterCreation() {
    openWindow();
    QCOMPARE(mainWindow->objectName(), QString::fromLatin1(ui::mainWindowDescription().form.name));
    // Each control is bound to its member, carries its described name, and
    // is found by that name as what it is.
    for (const DescribedControl& described : describedControls()) {
        QVERIFY2(described.control, described.name);
        QCOMPARE(described.control->objectName(), QString::fromLatin1(described.name));
        QCOMPARE(mainWindow->Component<QWidget>(described.name), described.control);
        QCOMPARE(described.control->parentWidget(), described.parent);
    }
    closeWindow();
}

void StartupTest::everyLabelIsAsWideAsItsCaption() {
    openWindow();
    const QList<vcl::TLabel*> labels = mainWindow->findChildren<vcl::TLabel*>();
    int described = 0;
    for (const auto& page : ui::mainWindowDescription().pages) {
        for (const auto& row : page.controls)
            described += std::holds_alternative<TLabel * MainWindow::*>(row.member);
    }
    QCOMPARE(labels.size(), described);
    for (vcl::TLabel* label : labels) {
        QVERIFY2(!label->text().isEmpty(), qPrintable(label->objectName()));
        QCOMPARE(label->width(), label->sizeHint().width());
        QCOMPARE(label->CaptionWidth(), label->sizeHint().width());
    }
    QCOMPARE(mainWindow->launchHintLabel->height(), 15);  // the described height stays
    closeWindow();
}

void StartupTest::captionWidthFollowsTheCaption_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("withBuddy");
    const QStringList captions{QString(), QStringLiteral(" "), QStringLiteral("m/s"),
                               QStringLiteral("Zug & Station"), QStringLiteral("&Zeit:"),
                               QStringLiteral("Über Zelvano – ein Werkzeug"),
                               QStringLiteral("  Leerzeichen am Rand  "),
                               QStringLiteral("Interval... Die durchschnittliche Zeit, nach der ein Zug die "
                                              "Station verlässt")};
    for (int kind : {int(vcl::FontKind::Window), int(vcl::FontKind::Page), int(vcl::FontKind::PageBold)})
        for (const QString& caption : captions)
            for (bool withBuddy : {false, true})
                QTest::addRow("font %d, \"%s\"%s", kind, qPrintable(caption),
                              withBuddy ? ", naming a field" : "")
                    << kind << caption << withBuddy;
}

void StartupTest::captionWidthFollowsTheCaption() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(bool, withBuddy);
    QWidget parent;
    vcl::TLabel label(&parent);
    vcl::TEdit field(&parent);
    label.setFont(vcl::fontOf(vcl::FontKind(kind)));
    label.setGeometry(0, 0, 5, 15);
    if (withBuddy) label.SetFocusControl(&field);
    label.SetCaption(caption);
    QCOMPARE(label.text(), caption);
    QCOMPARE(label.width(), label.sizeHint().width());
    QCOMPARE(label.height(), 15);
}

int main(int argc, char** argv) { return window_test::runWindowTest<StartupTest>(argc, argv); }

#include "startup_test.moc"
