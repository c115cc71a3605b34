// What the quick start-up of the main window must leave as it was: only the
// first page is built before the window is first painted, and soon after
// every page is complete (controls, names for assistive tools, tab chain,
// empty fields, place), also when a tab is chosen before that; the fonts are
// the ones the description asks for, and each label is as wide as its
// caption needs.
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QTabBar>
#include <QTest>
#include <algorithm>

#include "calc/launch.h"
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

// The font files mapped into this process: the font engine maps each font
// it loads.
QStringList mappedFontFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {};
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString file = QString::fromUtf8(line.mid(line.indexOf('/')));
        if (line.contains('/') && (file.endsWith(".ttf", Qt::CaseInsensitive) ||
                                   file.endsWith(".otf", Qt::CaseInsensitive) ||
                                   file.endsWith(".ttc", Qt::CaseInsensitive) ||
                                   file.endsWith(".pfb", Qt::CaseInsensitive)))
            files << file;
    }
    files.removeDuplicates();
    files.sort();
    return files;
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
        {mainWindow->*description.tabControl, description.tabControlName, windowWidget()}};
    for (const auto& page : description.pages) {
        TPanel* panel = mainWindow->*page.panel;
        controls.push_back({panel, page.name, mainWindow->*description.tabControl});
        for (const auto& row : page.controls)
            controls.push_back({controlOf(*mainWindow, row), row.name, panel});
    }
    return controls;
}

// Creates the main window as the program does, without running the event loop.
void createWindow() {
    mainWindow = new MainWindow();
    mainWindow->DoCreate();
}

// Checks that page `index` is complete: every control of its rows exists
// with its name on its panel, each label that speaks for a field gives it
// its name or unit, the calculator fields are empty, and the panel is at
// its place below the tab strip.
void checkPageIsComplete(std::size_t index) {
    const auto& page = ui::mainWindowDescription().pages[index];
    TPanel* panel = mainWindow->*page.panel;
    QCOMPARE(panel->pos(), QPoint(11, 27));
    for (const auto& row : page.controls) {
        QWidget* control = controlOf(*mainWindow, row);
        QVERIFY2(control, row.name);
        QCOMPARE(control->objectName(), QString::fromLatin1(row.name));
        QCOMPARE(control->parentWidget(), panel);
        const auto* label = dynamic_cast<TLabel*>(control);
        const QString spoken =
            label ? vcl::toQString(vcl::accessibleNameOf(label->text().toStdU16String()))
                  : QString();
        if (row.names) QCOMPARE((mainWindow->*row.names)->accessibleName(), spoken);
        // A unit that is part of the field's name says it is the unit.
        if (row.unitOf)
            QVERIFY((mainWindow->*row.unitOf)->accessibleDescription() == spoken ||
                    (mainWindow->*row.unitOf)->accessibleDescription() == "Einheit: " + spoken);
    }
    if (index < ui::calculatorLayouts().size()) {
        for (TEdit* edit : fieldEdits(ui::calculatorLayouts()[index]))
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
    }
}

// The tab stops as the description orders them: the tab strip, then each
// page's in their tab order, page after page.
QList<QWidget*> describedTabChain() {
    const auto& description = ui::mainWindowDescription();
    QList<QWidget*> chain{(mainWindow->*description.tabControl)->TabStrip()};
    for (const auto& page : description.pages) {
        std::vector<const vcl::ControlRow<MainWindow>*> stops;
        for (const auto& row : page.controls) {
            if (row.tabOrder >= 0) stops.push_back(&row);
        }
        // Rows of the same tab order in the page's order (their addresses):
        // libstdc++ 12's std::stable_sort calls the deprecated
        // get_temporary_buffer, which clang 19 reports.
        std::sort(stops.begin(), stops.end(), [](const auto* a, const auto* b) {
            return a->tabOrder != b->tabOrder ? a->tabOrder < b->tabOrder : a < b;
        });
        for (const auto* row : stops) chain << controlOf(*mainWindow, *row);
    }
    return chain;
}

// The window's focus chain from the tab strip, as far as it runs through
// the described tab stops.
QList<QWidget*> focusChain(const QList<QWidget*>& stops) {
    QList<QWidget*> chain{stops.front()};
    for (QWidget* widget = stops.front()->nextInFocusChain(); widget != stops.front();
         widget = widget->nextInFocusChain()) {
        if (stops.contains(widget)) chain << widget;
    }
    return chain;
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeWindow(); }

    void iconIsReadWithoutImagePlugins();
    void theWindowLoadsOnlyTheFontsItShows();
    void boxesKeepTheDesktopsFont();
    void boxesFollowTheDesktopsFontWhenItChanges();

    void familiesToAsk_data();
    void familiesToAsk();
    void fontsAreTheDescribedOnes_data();
    void fontsAreTheDescribedOnes();

    void onlyTheFirstPageIsBuiltBeforeTheFirstPaint();
    void everyPageIsCompleteRightAfterTheFirstPaint();
    void aTabChosenEarlyShowsItsPageComplete_data();
    void aTabChosenEarlyShowsItsPageComplete();
    void workAfterTheFirstPaintRunsInOrder();
    void everyControlExistsOnceThePagesAreBuilt();
    void everyLabelIsAsWideAsItsCaption();
    void captionWidthFollowsTheCaption_data();
    void captionWidthFollowsTheCaption();
};

// Runs first: no other test has decoded a picture yet.
void StartupTest::iconIsReadWithoutImagePlugins() {
    if (imageFormatPluginLoaded()) QSKIP("an image format plugin was loaded before the test");
    const QString path = QStringLiteral(":/zelvano/zelvano.png");
    vcl::Application->SetIcon("zelvano");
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

// Runs early, before any box or other test has loaded a font. A line edit
// lays out its empty text in the application's default font while it is
// constructed; building the window must not load that font for it.
void StartupTest::theWindowLoadsOnlyTheFontsItShows() {
    for (vcl::FontKind kind : {vcl::FontKind::Window, vcl::FontKind::Page, vcl::FontKind::PageBold})
        QFontMetrics(vcl::fontOf(kind)).horizontalAdvance(QStringLiteral("Zelvano"));
    const QStringList ownFonts = mappedFontFiles();
    if (ownFonts.isEmpty()) QSKIP("the font engine maps no font files here");
    createWindow();
    mainWindow->Show();
    QVERIFY(QTest::qWaitForWindowExposed(windowWidget()));
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow->AllPagesLoaded(), 1000);
    QCOMPARE(mappedFontFiles(), ownFonts);
}

// The application's font stays the desktop's: the notice and the error box
// show in it, and the fields in the pages' font.
void StartupTest::boxesKeepTheDesktopsFont() {
    const QFont desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QCOMPARE(QGuiApplication::font(), desktopFont);
    openWindow();
    QCOMPARE(QGuiApplication::font(), desktopFont);
    for (const ui::CalculatorLayout& calculator : ui::calculatorLayouts()) {
        for (TEdit* edit : fieldEdits(calculator)) {
            const QFontInfo font(edit->font());
            QCOMPARE(font.family(), QFontInfo(vcl::fontOf(vcl::FontKind::Page)).family());
            QCOMPARE(font.pixelSize(), 12);
            QVERIFY(!font.bold());
        }
    }
    for (TEdit* edit : fieldEdits(calc::launch::kPage)) edit->setText(QStringLiteral("1"));
    auto boxes = closingBoxes([] { mainWindow->launchComputeButton->click(); });  // the notice
    mainWindow->launchClearButton->click();
    mainWindow->initialSpeedEdit->setText(QStringLiteral("x"));
    mainWindow->targetSpeedEdit->setText(QStringLiteral("1"));
    mainWindow->timeEdit->setText(QStringLiteral("1"));
    const auto errors = closingBoxes([] { mainWindow->launchComputeButton->click(); });
    boxes.insert(boxes.end(), errors.begin(), errors.end());
    QCOMPARE(boxes.size(), std::size_t(2));
    QCOMPARE(boxes[1].icon, QMessageBox::Critical);
    for (const SeenBox& box : boxes) QCOMPARE(box.font, desktopFont);
}

// Building the fields sets the application's font, after which Qt no longer
// follows the desktop's font by itself. When the desktop's font has changed
// since the start (here: the application still has another one) and the
// theme change arrives, the application takes the desktop's font again, the
// boxes opened afterwards show it, and the fields keep the pages' font.
void StartupTest::boxesFollowTheDesktopsFontWhenItChanges() {
    const QFont desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    openWindow();
    QFont fontOfTheStart = desktopFont;
    fontOfTheStart.setPointSizeF(desktopFont.pointSizeF() + 3);
    QGuiApplication::setFont(fontOfTheStart);
    QEvent themeChange(QEvent::ThemeChange);
    QCoreApplication::sendEvent(windowWidget()->windowHandle(), &themeChange);
    QCOMPARE(QGuiApplication::font(), desktopFont);
    mainWindow->initialSpeedEdit->setText(QStringLiteral("x"));
    mainWindow->targetSpeedEdit->setText(QStringLiteral("1"));
    mainWindow->timeEdit->setText(QStringLiteral("1"));
    const auto boxes = closingBoxes([] { mainWindow->launchComputeButton->click(); });
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].font, desktopFont);
    QCOMPARE(QFontInfo(mainWindow->initialSpeedEdit->font()).pixelSize(), 12);
}

void StartupTest::familiesToAsk_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("expected");
    const QString standIn = QStringLiteral("Liberation Sans");
    QTest::newRow("both installed")
        << QStringList{"Arial", "DejaVu Sans", "Liberation Sans"} << QStringList{"Arial", standIn};
    QTest::newRow("only the stand-in")
        << QStringList{"DejaVu Sans", "Liberation Sans"} << QStringList{standIn};
    QTest::newRow("stand-in of one foundry among several")
        << QStringList{"Liberation Sans [Ascender]", "Liberation Sans [1ASC]"}
        << QStringList{standIn};
    QTest::newRow("wanted from one foundry among several")
        << QStringList{"Arial [Monotype]", "Arial [Other]", "Liberation Sans"}
        << QStringList{"Arial", standIn};
    QTest::newRow("names in other case")
        << QStringList{"arial", "LIBERATION SANS"} << QStringList{"Arial", standIn};
    QTest::newRow("a family that only begins like the wanted one")
        << QStringList{"Arial Narrow", "Liberation Sans"} << QStringList{standIn};
    QTest::newRow("neither installed")
        << QStringList{"DejaVu Sans"} << QStringList{"Arial", standIn};
    QTest::newRow("nothing installed") << QStringList{} << QStringList{"Arial", standIn};
}

void StartupTest::familiesToAsk() {
    QFETCH(QStringList, installed);
    QFETCH(QStringList, expected);
    QCOMPARE(
        vcl::familiesToAsk(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), installed),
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

// What the first paint shows exists, with what onCreate does to it; the
// other pages' panels exist, empty, hidden and in place.
void StartupTest::onlyTheFirstPageIsBuiltBeforeTheFirstPaint() {
    createWindow();
    QCOMPARE(mainWindow->LoadedPages(), std::size_t(1));
    QVERIFY(!mainWindow->AllPagesLoaded());
    checkPageIsComplete(0);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(mainWindow->launchHintLabel->text(),
             QStringLiteral("Bitte nur drei Werte angeben. Der Vierte wird berechnet."));
    const std::vector<TPanel*> pages = pagePanels();
    for (std::size_t index = 1; index < pages.size(); ++index) {
        QVERIFY(pages[index]->isHidden());
        QCOMPARE(pages[index]->pos(), QPoint(11, 27));
        QVERIFY(pages[index]->children().isEmpty());
    }
    QVERIFY(!mainWindow->capacityComputeButton);
    QVERIFY(!mainWindow->kmhEdit);
    QVERIFY(!mainWindow->licenceBadgeImage);
    closeWindow();
}

// Shown, painted and the event loop run briefly: every page is there.
void StartupTest::everyPageIsCompleteRightAfterTheFirstPaint() {
    createWindow();
    mainWindow->Show();
    QVERIFY(QTest::qWaitForWindowExposed(windowWidget()));
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow->AllPagesLoaded(), 1000);
    for (std::size_t index = 0; index < pagePanels().size(); ++index) {
        checkPageIsComplete(index);
        if (QTest::currentTestFailed()) return;
    }
    const QList<QWidget*> stops = describedTabChain();
    QCOMPARE(focusChain(stops), stops);
    QCOMPARE(QApplication::focusWidget(), mainWindow->tabControl->TabStrip());
    for (std::size_t index = 0; index < pagePanels().size(); ++index)
        QCOMPARE(pagePanels()[index]->isVisible(), index == 0);
    closeWindow();
}

void StartupTest::aTabChosenEarlyShowsItsPageComplete_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("second tab, clicked") << 1 << false;
    QTest::newRow("third tab, clicked") << 2 << false;
    QTest::newRow("last tab, clicked") << 3 << false;
    QTest::newRow("second tab, arrow key") << 1 << true;
}

// A tab chosen after the window is shown but before its page was built:
// the page and those before it are built at once, and it shows complete.
void StartupTest::aTabChosenEarlyShowsItsPageComplete() {
    QFETCH(int, tab);
    QFETCH(bool, byKeyboard);
    createWindow();
    mainWindow->Show();
    QVERIFY(!mainWindow->AllPagesLoaded());
    if (byKeyboard)
        QTest::keyClick(mainWindow->tabControl->TabStrip(), Qt::Key_Right);
    else
        clickTab(tab);
    QCOMPARE(mainWindow->LoadedPages(), std::size_t(tab + 1));
    const std::vector<TPanel*> pages = pagePanels();
    for (std::size_t index = 0; index < pages.size(); ++index)
        QCOMPARE(pages[index]->isVisible(), int(index) == tab);
    for (std::size_t index = 0; index <= std::size_t(tab); ++index) {
        checkPageIsComplete(index);
        if (QTest::currentTestFailed()) return;
    }
    for (QWidget* control : pages[tab]->findChildren<QWidget*>()) QVERIFY(control->isVisible());
    // The rest follow, and the Tab key visits the pages in their order.
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow->AllPagesLoaded(), 1000);
    for (std::size_t index = std::size_t(tab) + 1; index < pages.size(); ++index) {
        checkPageIsComplete(index);
        if (QTest::currentTestFailed()) return;
    }
    const QList<QWidget*> stops = describedTabChain();
    QCOMPARE(focusChain(stops), stops);
    closeWindow();
}

// What waits for the first paint (the icon, in the program) runs after it,
// in order, behind the pages; once it has run, new work runs at once.
void StartupTest::workAfterTheFirstPaintRunsInOrder() {
    createWindow();
    QStringList done;
    mainWindow->AfterFirstPaint(
        [&] { done << (mainWindow->AllPagesLoaded() ? "first, pages built" : "first"); });
    mainWindow->AfterFirstPaint([&] { done << "second"; });
    QCoreApplication::processEvents();
    QVERIFY(done.isEmpty());
    mainWindow->Show();
    QVERIFY(QTest::qWaitForWindowExposed(windowWidget()));
    QTRY_COMPARE_WITH_TIMEOUT(done, (QStringList{"first, pages built", "second"}), 1000);
    mainWindow->AfterFirstPaint([&] { done << "later"; });
    QCOMPARE(done.size(), 3);
}

// Once the pages are built, each control of the description is there.
void StartupTest::everyControlExistsOnceThePagesAreBuilt() {
    openWindow();
    QVERIFY(mainWindow->AllPagesLoaded());
    QCOMPARE(windowWidget()->objectName(),
             QString::fromLatin1(ui::mainWindowDescription().form.name));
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
    const QList<vcl::TLabel*> labels = windowWidget()->findChildren<vcl::TLabel*>();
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
    const QStringList captions{
        QString(),
        QStringLiteral(" "),
        QStringLiteral("m/s"),
        QStringLiteral("Zug & Station"),
        QStringLiteral("&Zeit:"),
        QStringLiteral("Über Zelvano – ein Werkzeug"),
        QStringLiteral("  Leerzeichen am Rand  "),
        QStringLiteral("Interval... Die durchschnittliche Zeit, nach der ein Zug die "
                       "Station verlässt")};
    for (int kind :
         {int(vcl::FontKind::Window), int(vcl::FontKind::Page), int(vcl::FontKind::PageBold)})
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
