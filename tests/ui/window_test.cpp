// The real main window on the offscreen platform: start-up state, geometry,
// tab switching by mouse and keyboard, buttons pressed by keys, the key
// filter, pasting, each page's buttons with their boxes, and every described
// field with its label and unit.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/pages.h"
#include "rtl/number_format.h"
#include "vcl/application.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

// What the fields of a page hold once it is empty.
QStringList emptyTexts(const calc::PageDescription& page) {
    return QStringList(qsizetype(page.fields.size()), QString());
}

// How many fields the calculator pages have together.
int fieldsOfAllPages() {
    int fields = 0;
    for (const calc::PageDescription* page : calc::kPages) fields += int(page->fields.size());
    return fields;
}

QString qText(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

// Where a page is described, for the messages of tables that must follow it.
QString descriptionOf(std::string_view page) {
    const QString name = QString::fromUtf8(page.data(), qsizetype(page.size()));
    return QStringLiteral("calc::%1::kPage (calc/%1.h)").arg(name);
}

// The window's calculator page of that name, or null.
const ui::CalculatorLayout* calculatorNamed(const char* name) {
    for (const ui::CalculatorLayout& calculator : ui::calculatorLayouts()) {
        if (calculator.page->name == name) return &calculator;
    }
    return nullptr;
}

// The index of the field with that key on `page`, or page.fields.size().
std::size_t fieldIndex(const calc::PageDescription& page, std::string_view key) {
    std::size_t index = 0;
    while (index < page.fields.size() && page.fields[index].key != key) ++index;
    return index;
}

// The index of the one page shown; -1 for none, -2 for more than one.
int shownPage() {
    const std::vector<TPanel*> pages = pagePanels();
    int shown = -1;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (pages[page]->isVisible()) shown = shown == -1 ? int(page) : -2;
    }
    return shown;
}

// A table with a row per calculator page: a row for each page of
// calc::kPages, in tab order, with the index of its row in `rows` (-1: none),
// and a row for each row of `rows` that names no page (tab -1).
template <typename Row, std::size_t N>
void addPageRows(const Row (&rows)[N]) {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("tab");
    for (std::size_t tab = 0; tab < std::size(calc::kPages); ++tab) {
        const std::string_view name = calc::kPages[tab]->name;
        int row = -1;
        for (std::size_t i = 0; i < N; ++i) {
            if (rows[i].page == name) row = int(i);
        }
        QTest::newRow(std::string(name).c_str()) << row << int(tab);
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (!calc::findPage(rows[i].page))
            QTest::addRow("%s (no such page)", rows[i].page) << int(i) << -1;
    }
}

// Fails the test function unless its row of a table made by addPageRows
// belongs to a page of calc::kPages and the table has a row for that page.
#define FETCH_PAGE_ROW(table, row, tab)                                                      \
    QFETCH(int, row);                                                                        \
    QFETCH(int, tab);                                                                        \
    if (row < 0)                                                                             \
        QFAIL(qPrintable(QStringLiteral(#table " has no row for the page ") +                \
                         descriptionOf(calc::kPages[tab]->name)));                           \
    if (tab < 0)                                                                             \
    QFAIL(qPrintable(QStringLiteral(#table " has a row for the page %1, which calc::kPages " \
                                           "(calc/pages.h) lacks")                           \
                         .arg(table[row].page)))

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void startsOnTheLaunchPage();
    void windowIsFixedOnTopAndCentred();
    void switchingTabsShowsOnePageAndKeepsTexts();
    void switchingWithTheArrowKeys();
    void ctrlTabSwitchesPagesFromAnywhere_data();
    void ctrlTabSwitchesPagesFromAnywhere();
    void ctrlTabMovesTheFocusOnlyOffAHiddenPage();
    void theWheelOverTheTabsChangesNothing();
    void buttonsTakeReturnEnterAndSpace_data();
    void buttonsTakeReturnEnterAndSpace();
    void returnInAFieldComputesNothing();

    void keyFilter_data();
    void keyFilter();
    void keyFilterTypesTheUsersSeparator_data();
    void keyFilterTypesTheUsersSeparator();
    void controlKeysAreDropped();
    void deleteAndBackspaceEdit();
    void ctrlHDeletesLikeBackspace();
    void pastingIsNotFiltered();
    void pastingTakesTheFirstLine_data();
    void pastingTakesTheFirstLine();
    void pastingInTheMiddleKeepsCursorTypingAndUndo();
    void aSpreadsheetCellPastedComputes();
    void inputMethodTextIsFiltered();

    void launchNoticeClosesEveryWay_data();
    void launchNoticeClosesEveryWay();
    void errorBoxShowsPlainTextWithFullStop_data();
    void errorBoxShowsPlainTextWithFullStop();
    void nextComputationAfterAFaultIsNormal();
    void launchClearEmptiesThePage();

    void eachCalculatorPage_data();
    void eachCalculatorPage();
    void speedButtonsKeepTheirHeight();
    void tabOrderOfEachPage_data();
    void tabOrderOfEachPage();
    void decimalSeparatorFollowsTheLocale();
    void everyFieldHasItsLabelAndUnit();
    void controlsAreFoundByNameAndClassOnly();
};

void WindowTest::startsOnTheLaunchPage() {
    QCOMPARE(mainWindow->tabControl->TabIndex(), 0);
    const std::vector<TPanel*> pages = pagePanels();
    // every page of calc::kPages, in its order, and the About page last
    QCOMPARE(pages.size(), std::size(calc::kPages) + 1);
    QCOMPARE(pages.back(), mainWindow->aboutPage);
    QCOMPARE(pages.front(), mainWindow->launchPage);
    for (std::size_t page = 0; page < pages.size(); ++page)
        QCOMPARE(pages[page]->isVisible(), page == 0);
    int fields = 0;
    for (const ui::CalculatorLayout& calculator : ui::calculatorLayouts()) {
        for (TEdit* edit : fieldEdits(calculator)) {
            QVERIFY(edit->text().isEmpty());
            ++fields;
        }
    }
    QCOMPARE(fields, fieldsOfAllPages());
    QCOMPARE(mainWindow->launchHintLabel->text(),
             QStringLiteral("Bitte nur drei Werte angeben. Der Vierte wird berechnet."));
    QCOMPARE(QApplication::focusWidget(), mainWindow->tabControl->TabStrip());
    for (TPanel* page : pages) QCOMPARE(page->pos(), QPoint(11, 27));
}

void WindowTest::windowIsFixedOnTopAndCentred() {
    QCOMPARE(windowWidget()->windowTitle(), QStringLiteral(ZELVANO_TITLE));
    QCOMPARE(windowWidget()->frameGeometry().size(), QSize(430, 300));  // no frame offscreen
    QCOMPARE(windowWidget()->minimumSize(), windowWidget()->maximumSize());
    const Qt::WindowFlags flags = windowWidget()->windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    QCOMPARE(windowWidget()->pos(), QPoint(std::max(0, (desktop.width() - 430) / 2),
                                           std::max(0, (desktop.height() - 300) / 2)));
    // The tab control reaches beyond the window: its edges are never seen.
    QVERIFY(mainWindow->tabControl->width() > windowWidget()->width());
}

void WindowTest::switchingTabsShowsOnePageAndKeepsTexts() {
    type(mainWindow->initialSpeedEdit, "12");
    const std::vector<TPanel*> pages = pagePanels();
    // Every tab from the second to the last, then back to the first.
    std::vector<int> visits;
    for (int index = 1; index < int(pages.size()); ++index) visits.push_back(index);
    for (int index = int(pages.size()) - 2; index >= 0; --index) visits.push_back(index);
    for (int index : visits) {
        clickTab(index);
        for (int page = 0; page < int(pages.size()); ++page)
            QCOMPARE(pages[page]->isVisible(), page == index);
        QCOMPARE(pages[index]->pos(), QPoint(11, 27));
    }
    clickTab(0);
    QCOMPARE(mainWindow->initialSpeedEdit->text(), QStringLiteral("12"));
}

void WindowTest::switchingWithTheArrowKeys() {
    QTabBar* tabs = mainWindow->tabControl->TabStrip();
    const int last = int(pagePanels().size()) - 1;
    for (int page = 1; page <= last; ++page) {
        QTest::keyClick(tabs, Qt::Key_Right);
        QCOMPARE(shownPage(), page);
    }
    QVERIFY(mainWindow->aboutPage->isVisible());
    QTest::keyClick(tabs, Qt::Key_Left);
    QCOMPARE(shownPage(), last - 1);
    QVERIFY(!mainWindow->aboutPage->isVisible());
}

namespace {

// Counts the tab control's OnChange calls while it goes on doing its work.
struct ChangeCounter {
    ChangeCounter() : original(mainWindow->tabControl->OnChange) {
        mainWindow->tabControl->OnChange = [this](vcl::TObject* sender) {
            ++calls;
            original(sender);
        };
    }
    ~ChangeCounter() { mainWindow->tabControl->OnChange = original; }
    vcl::TNotifyEvent original;
    int calls = 0;
};

enum class Chord { CtrlTab, CtrlShiftTabAsX11, CtrlShiftTabSynthesised };

void press(QWidget* target, Chord chord) {
    switch (chord) {
    case Chord::CtrlTab: QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier); break;
    case Chord::CtrlShiftTabAsX11:  // X11 turns Shift+Tab into Backtab
        QTest::keyClick(target, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case Chord::CtrlShiftTabSynthesised:
        QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    }
}

}  // namespace

void WindowTest::ctrlTabSwitchesPagesFromAnywhere_data() {
    QTest::addColumn<QString>("from");
    QTest::newRow("the tab strip") << "tabs";
    QTest::newRow("a field of the page") << "field";
    QTest::newRow("a button of the page") << "button";
}

// Ctrl+Tab goes to the next page and Ctrl+Shift+Tab to the one before,
// wrapping around, from whichever control of the window has the focus, and
// each change runs the tab control's OnChange once, as a click does.
void WindowTest::ctrlTabSwitchesPagesFromAnywhere() {
    QFETCH(QString, from);
    QTabBar* strip = mainWindow->tabControl->TabStrip();
    const rtl::Span<const ui::CalculatorLayout> calculators = ui::calculatorLayouts();
    // On a calculator page a field (the last, the second, ... by turns) or a
    // button (Berechnen and Löschen by turns); the About page has no control
    // to focus.
    const auto focusOn = [&](int page) -> QWidget* {
        QWidget* target = strip;
        if (page < int(calculators.size())) {
            const ui::CalculatorLayout& calculator = calculators[std::size_t(page)];
            const std::vector<TEdit*> fields = fieldEdits(calculator);
            if (from == "field") target = fields[fields.size() - 1 - page % fields.size()];
            if (from == "button")
                target = page % 2 ? clearButton(calculator) : computeButton(calculator);
        }
        target->setFocus();
        return target;
    };
    // Ctrl+Tab through every page and from the last to the first, then
    // Ctrl+Shift+Tab (as X11 delivers it and as synthesised, by turns) from
    // the first back to the last and on through every page to the first.
    const int pages = int(pagePanels().size());
    struct Step {
        Chord chord;
        int page;
    };
    std::vector<Step> steps;
    for (int page = 1; page <= pages; ++page) steps.push_back({Chord::CtrlTab, page % pages});
    for (int page = pages - 1; page >= 0; --page) {
        steps.push_back(
            {page % 2 ? Chord::CtrlShiftTabAsX11 : Chord::CtrlShiftTabSynthesised, page});
    }
    ChangeCounter changes;
    int expectedCalls = 0;
    for (const Step& step : steps) {
        press(focusOn(mainWindow->tabControl->TabIndex()), step.chord);
        QCOMPARE(mainWindow->tabControl->TabIndex(), step.page);
        QCOMPARE(shownPage(), step.page);
        QCOMPARE(changes.calls, ++expectedCalls);
    }
}

// The focus stays where it is; only a control that went with its page
// gives it up, to the first control of the new page in the tab order, or
// to the tab strip when the page has none.
void WindowTest::ctrlTabMovesTheFocusOnlyOffAHiddenPage() {
    QTabBar* strip = mainWindow->tabControl->TabStrip();
    mainWindow->targetSpeedEdit->setFocus();
    press(mainWindow->targetSpeedEdit, Chord::CtrlTab);
    QCOMPARE(QApplication::focusWidget(),
             mainWindow->intervalEdit);  // the capacity page starts there
    press(mainWindow->intervalEdit, Chord::CtrlTab);
    QCOMPARE(QApplication::focusWidget(), mainWindow->kmhEdit);
    // From the last calculator page to the About page, the last.
    const int about = int(pagePanels().size()) - 1;
    clickTab(about - 1);
    TButton* lastClear = clearButton(ui::calculatorLayouts()[std::size_t(about - 1)]);
    lastClear->setFocus();
    press(lastClear, Chord::CtrlTab);
    QCOMPARE(mainWindow->tabControl->TabIndex(), about);
    QCOMPARE(QApplication::focusWidget(), strip);  // nothing to focus on the About page
    press(strip, Chord::CtrlTab);
    QCOMPARE(mainWindow->tabControl->TabIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), strip);
    mainWindow->initialSpeedEdit->setFocus();
    press(mainWindow->initialSpeedEdit, Chord::CtrlShiftTabAsX11);
    QCOMPARE(QApplication::focusWidget(), strip);  // the About page again
}

void WindowTest::theWheelOverTheTabsChangesNothing() {
    QTabBar* strip = mainWindow->tabControl->TabStrip();
    clickTab(1);
    ChangeCounter changes;
    for (const int delta : {-120, -120, 120, 120, 120, -360}) {
        const QPointF at = strip->tabRect(1).center();
        QWheelEvent wheel(at, strip->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip, &wheel);
        QCOMPARE(mainWindow->tabControl->TabIndex(), 1);
    }
    QCOMPARE(changes.calls, 0);
    QCOMPARE(shownPage(), 1);
}

void WindowTest::buttonsTakeReturnEnterAndSpace_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << true;
    QTest::newRow("Enter on the keypad")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << false << true;
    QTest::newRow("Return held down, repeated")
        << int(Qt::Key_Return) << int(Qt::NoModifier) << true << false;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false
                                 << false;
    QTest::newRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier) << false << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false << false;
}

// "Löschen" with the focus, pressed by a key: the page is empty afterwards
// exactly when the key pressed it.
void WindowTest::buttonsTakeReturnEnterAndSpace() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, pressed);
    for (TEdit* edit : {mainWindow->initialSpeedEdit, mainWindow->targetSpeedEdit})
        edit->setText("7");
    mainWindow->launchClearButton->setFocus();
    const auto boxes = closingBoxes([&] {
        if (autoRepeat) {
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), "\r", true);
            QApplication::sendEvent(mainWindow->launchClearButton, &repeat);
        } else {
            QTest::keyClick(mainWindow->launchClearButton, Qt::Key(key),
                            Qt::KeyboardModifiers(modifiers));
        }
    });
    QVERIFY(boxes.empty());
    QCOMPARE(texts({mainWindow->initialSpeedEdit, mainWindow->targetSpeedEdit}),
             pressed ? (QStringList{"", ""}) : (QStringList{"7", "7"}));
}

// In a field, Return stays a typed character that the key filter drops: it
// neither computes nor reaches a button.
void WindowTest::returnInAFieldComputesNothing() {
    type(mainWindow->initialSpeedEdit, "0");
    type(mainWindow->targetSpeedEdit, "30");
    type(mainWindow->timeEdit, "3");
    mainWindow->timeEdit->setFocus();
    const auto boxes = closingBoxes([] {
        QTest::keyClick(mainWindow->timeEdit, Qt::Key_Return);
        QTest::keyClick(mainWindow->timeEdit, Qt::Key_Enter, Qt::KeypadModifier);
    });
    QVERIFY(boxes.empty());
    QCOMPARE(texts({mainWindow->initialSpeedEdit, mainWindow->targetSpeedEdit, mainWindow->timeEdit,
                    mainWindow->accelerationEdit}),
             (QStringList{"0", "30", "3", ""}));
    QCOMPARE(QApplication::focusWidget(), mainWindow->timeEdit);
}

void WindowTest::keyFilter_data() {
    // One row per line, as a table:
    // clang-format off
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::newRow("full stop becomes a comma") << "1.5" << "1,5";
    QTest::newRow("two commas can be typed") << "1,2,3" << "1,2,3";
    QTest::newRow("letters dropped") << "1a2E3e" << "123";
    QTest::newRow("signs and blanks dropped") << "-1 +2" << "12";
    QTest::newRow("other scripts dropped") << QString::fromUtf8("٣５1") << "1";
    // clang-format on
}

void WindowTest::keyFilter() {
    QFETCH(QString, typed);
    QFETCH(QString, field);
    mainWindow->initialSpeedEdit->setFocus();
    type(mainWindow->initialSpeedEdit, typed);
    QCOMPARE(mainWindow->initialSpeedEdit->text(), field);
}

// A typed full stop becomes the user's decimal separator, so a fraction can be
// typed whatever the locale; the comma passes everywhere, as it always has.
void WindowTest::keyFilterTypesTheUsersSeparator_data() {
    // One row per line, as a table:
    // clang-format off
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::newRow("comma locale, full stop") << QChar(u',') << "100.5" << "100,5";
    QTest::newRow("full-stop locale, full stop") << QChar(u'.') << "100.5" << "100.5";
    QTest::newRow("full-stop locale, comma") << QChar(u'.') << "1,5" << "1,5";
    QTest::newRow("Arabic separator, full stop") << QChar(0x066B) << "100.5" << QString::fromUtf8("100٫5");
    QTest::newRow("Arabic separator, typed as such")
        << QChar(0x066B) << QString::fromUtf8("1٫5") << QString::fromUtf8("1٫5");
    QTest::newRow("Arabic separator, comma") << QChar(0x066B) << "1,5" << "1,5";
    // clang-format on
}

void WindowTest::keyFilterTypesTheUsersSeparator() {
    QFETCH(QChar, separator);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    mainWindow->setNumberFormat(rtl::NumberFormat{separator.unicode()});
    mainWindow->timeEdit->setFocus();
    type(mainWindow->timeEdit, typed);
    QCOMPARE(mainWindow->timeEdit->text(), field);
    // And what was typed reads as the number it shows.
    if (!field.contains(u',') || separator == u',') {
        type(mainWindow->initialSpeedEdit, "0");
        type(mainWindow->targetSpeedEdit, "0");
        QVERIFY(closingBoxes([] { mainWindow->launchComputeButton->click(); }).empty());
        QCOMPARE(mainWindow->accelerationEdit->text(), QString("0") + separator + "00");
    }
}

void WindowTest::controlKeysAreDropped() {
    QApplication::clipboard()->setText(QStringLiteral("99"));
    TEdit* edit = mainWindow->timeEdit;
    type(edit, "12");
    for (Qt::Key letter : {Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_A}) {
        typeControl(edit, letter);          // as X11 delivers it
        typeControlAsLetter(edit, letter);  // as a synthesised event does
    }
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->text(), QStringLiteral("12"));
}

void WindowTest::deleteAndBackspaceEdit() {
    TEdit* edit = mainWindow->targetSpeedEdit;
    type(edit, "1234");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("123"));
    QTest::keyClick(edit, Qt::Key_Home);
    // Delete as X11 delivers it: U+007F as its text.
    QKeyEvent deleteKey(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
    QApplication::sendEvent(edit, &deleteKey);
    QCOMPARE(edit->text(), QStringLiteral("23"));
    QTest::keyClick(edit, Qt::Key_Right);
    type(edit, ".");
    QCOMPARE(edit->text(), QStringLiteral("2,3"));
}

// Ctrl+H types Backspace (8), which the filter lets pass; the line edit
// itself gives Ctrl+H no meaning.
void WindowTest::ctrlHDeletesLikeBackspace() {
    TEdit* edit = mainWindow->targetSpeedEdit;
    type(edit, "123");
    typeControl(edit, Qt::Key_H);  // as X11 delivers it
    QCOMPARE(edit->text(), QStringLiteral("12"));
    typeControlAsLetter(edit, Qt::Key_H);  // as a synthesised event does
    QCOMPARE(edit->text(), QStringLiteral("1"));
}

void WindowTest::pastingIsNotFiltered() {
    QApplication::clipboard()->setText(QStringLiteral("-1e5"));
    if (QApplication::clipboard()->text() != QStringLiteral("-1e5"))
        QSKIP("no clipboard on this platform");
    QTest::keyClick(mainWindow->initialSpeedEdit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(mainWindow->initialSpeedEdit->text(), QStringLiteral("-1e5"));
}

namespace {

// The ways a text comes into a field as a whole.
enum class Paste { SetText, ShiftInsert, ContextMenu, MiddleButton, Drop };

// Puts `text` into the empty field the given way; false when this platform
// cannot do it (no clipboard, no selection).
bool paste(TEdit* edit, const QString& text, Paste how) {
    QClipboard* clipboard = QApplication::clipboard();
    edit->setFocus();
    switch (how) {
    case Paste::SetText: edit->setText(text); return true;
    case Paste::ShiftInsert:
        clipboard->setText(text);
        if (clipboard->text() != text) return false;
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        return true;
    case Paste::ContextMenu: {
        clipboard->setText(text);
        if (clipboard->text() != text) return false;
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        // The toolkit's own entry (no translation is loaded in the tests).
        const QList<QAction*> entries = menu->actions();
        const auto pasteEntry = std::find_if(entries.begin(), entries.end(), [](QAction* entry) {
            return entry->text().remove('&').startsWith("Paste");
        });
        if (pasteEntry == entries.end()) qFatal("the context menu has no paste entry");
        (*pasteEntry)->trigger();
        return true;
    }
    case Paste::MiddleButton:
        if (!clipboard->supportsSelection()) return false;
        clipboard->setText(text, QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton);
        return true;
    case Paste::Drop: {  // as a drag ends over the field
        QMimeData dragged;
        dragged.setText(text);
        const QPoint at = edit->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &move);
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        return true;
    }
    }
    return false;
}

}  // namespace

void WindowTest::pastingTakesTheFirstLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("how");
    const struct {
        const char* name;
        QString text;
        QString field;
    } rows[] = {
        {"a spreadsheet cell", "30\r\n", "30"},
        {"a terminal's line", "30\n", "30"},
        {"two lines", "1\n2", "1"},
        {"a carriage return alone", "1\r2", "1"},
        {"a line break first", "\n5", ""},
        {"no line break", "-1e5", "-1e5"},
        {"a paragraph separator is no line break", QString("1") + QChar(0x2029) + "2",
         QString("1") + QChar(0x2029) + "2"},
    };
    const struct {
        const char* name;
        Paste how;
    } ways[] = {{"set", Paste::SetText},
                {"Shift+Insert", Paste::ShiftInsert},
                {"context menu", Paste::ContextMenu},
                {"middle button", Paste::MiddleButton},
                {"drop", Paste::Drop}};
    for (const auto& row : rows) {
        for (const auto& way : ways)
            QTest::addRow("%s, %s", row.name, way.name) << row.text << row.field << int(way.how);
    }
}

// Whatever way a text comes into a field, it is taken up to its first line
// break, and no one watching the field ever sees a line break in it.
void WindowTest::pastingTakesTheFirstLine() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(int, how);
    QStringList seen;
    connect(mainWindow->timeEdit, &QLineEdit::textChanged, this,
            [&](const QString& t) { seen << t; });
    if (!paste(mainWindow->timeEdit, text, Paste(how)))
        QSKIP("this platform cannot paste this way");
    QCOMPARE(mainWindow->timeEdit->text(), field);
    for (const QString& t : seen) QVERIFY2(!t.contains('\n') && !t.contains('\r'), qPrintable(t));
}

// A text pasted between two characters is cut at its line break and the
// cursor stands after what was inserted; typing goes on there, and undo
// takes back typing and pastes but never brings a line break back.
void WindowTest::pastingInTheMiddleKeepsCursorTypingAndUndo() {
    QApplication::clipboard()->setText("5\nx");
    if (QApplication::clipboard()->text() != "5\nx") QSKIP("no clipboard on this platform");
    TEdit* edit = mainWindow->targetSpeedEdit;
    type(edit, "12");
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit->text(), QStringLiteral("152"));
    QCOMPARE(edit->cursorPosition(), 2);
    type(edit, "9");
    QCOMPARE(edit->text(), QStringLiteral("1592"));
    edit->undo();
    QCOMPARE(edit->text(), QStringLiteral("152"));
    for (int i = 0; i < 3; ++i) {
        edit->undo();
        QVERIFY(!edit->text().contains('\n'));
    }
    // A paste without a line break is undone as before.
    edit->setText("12");
    edit->setCursorPosition(1);
    QApplication::clipboard()->setText("5");
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit->text(), QStringLiteral("152"));
    edit->undo();
    QCOMPARE(edit->text(), QStringLiteral("12"));
}

void WindowTest::aSpreadsheetCellPastedComputes() {
    QApplication::clipboard()->setText("30\r\n");
    if (QApplication::clipboard()->text() != "30\r\n") QSKIP("no clipboard on this platform");
    type(mainWindow->initialSpeedEdit, "0");
    mainWindow->targetSpeedEdit->setFocus();
    QTest::keyClick(mainWindow->targetSpeedEdit, Qt::Key_Insert, Qt::ShiftModifier);
    type(mainWindow->timeEdit, "3");
    const auto boxes =
        closingBoxes([] { QTest::mouseClick(mainWindow->launchComputeButton, Qt::LeftButton); });
    QVERIFY(boxes.empty());
    QCOMPARE(mainWindow->accelerationEdit->text(), QStringLiteral("1,02"));
}

void WindowTest::inputMethodTextIsFiltered() {
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("1.5x"));
    QApplication::sendEvent(mainWindow->accelerationEdit, &commit);
    QCOMPARE(mainWindow->accelerationEdit->text(), QStringLiteral("1,5"));
}

void WindowTest::launchNoticeClosesEveryWay_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Enter") << int(CloseWith::Enter);
    QTest::newRow("Escape") << int(CloseWith::Escape);
    QTest::newRow("title bar") << int(CloseWith::TitleBar);
}

void WindowTest::launchNoticeClosesEveryWay() {
    QFETCH(int, how);
    for (TEdit* edit : fieldEdits(calc::launch::kPage)) type(edit, "1");
    type(mainWindow->timeEdit, ",2,3");
    const auto boxes =
        closingBoxes([] { mainWindow->launchComputeButton->click(); }, CloseWith(how));
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].title, QStringLiteral(ZELVANO_TITLE));
    QCOMPARE(boxes[0].text, QStringLiteral("Bitte nur drei Werte angeben!"));
    QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes[0].buttons, QStringList{"OK"});
    QCOMPARE(boxes[0].defaultButton, QStringLiteral("OK"));
    QCOMPARE(boxes[0].format, Qt::PlainText);
    QCOMPARE(texts(fieldEdits(calc::launch::kPage)), (QStringList{"1", "1", "1,2,3", "1"}));
}

void WindowTest::errorBoxShowsPlainTextWithFullStop_data() {
    // One row per line, as a table:
    // clang-format off
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("acceleration");
    QTest::addColumn<QString>("message");
    // The field's text stands as it is, with no invisible marks around it.
    const auto invalid = [](const QString& text) {
        return QString("'") + text + "' ist kein gültiger Gleitkommawert.";
    };
    QTest::newRow("not a number") << "1,2,3" << "" << invalid("1,2,3");
    QTest::newRow("markup stays literal") << "<b>1</b>" << "" << invalid("<b>1</b>");
    QTest::newRow("format stays literal") << "%s%n" << "" << invalid("%s%n");
    QTest::newRow("division by zero") << "" << "0" << "Gleitkommadivision durch Null.";
    // clang-format on
}

void WindowTest::errorBoxShowsPlainTextWithFullStop() {
    QFETCH(QString, time);
    QFETCH(QString, acceleration);
    QFETCH(QString, message);
    mainWindow->initialSpeedEdit->setText("10");
    mainWindow->targetSpeedEdit->setText("20");
    mainWindow->timeEdit->setText(time);  // as pasted
    mainWindow->accelerationEdit->setText(acceleration);
    const QStringList before = texts(fieldEdits(calc::launch::kPage));
    const auto boxes =
        closingBoxes([] { QTest::mouseClick(mainWindow->launchComputeButton, Qt::LeftButton); });
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].title, QStringLiteral(ZELVANO_TITLE));
    QCOMPARE(boxes[0].text, message);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].buttons, QStringList{"OK"});
    QCOMPARE(boxes[0].format, Qt::PlainText);
    QCOMPARE(texts(fieldEdits(calc::launch::kPage)), before);
}

void WindowTest::nextComputationAfterAFaultIsNormal() {
    mainWindow->initialSpeedEdit->setText("10");
    mainWindow->targetSpeedEdit->setText("10");
    mainWindow->accelerationEdit->setText("0");
    const auto boxes = closingBoxes([] { mainWindow->launchComputeButton->click(); });
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].text, QStringLiteral("Ungültige Gleitkommaoperation."));
    mainWindow->accelerationEdit->setText("1");
    mainWindow->targetSpeedEdit->setText("30");
    mainWindow->initialSpeedEdit->setText("0");
    QVERIFY(closingBoxes([] { mainWindow->launchComputeButton->click(); }).empty());
    QCOMPARE(mainWindow->timeEdit->text(), QStringLiteral("3,1"));
}

void WindowTest::launchClearEmptiesThePage() {
    for (TEdit* edit : fieldEdits(calc::launch::kPage)) type(edit, "7");
    QTest::mouseClick(mainWindow->launchClearButton, Qt::LeftButton);
    QCOMPARE(texts(fieldEdits(calc::launch::kPage)), emptyTexts(calc::launch::kPage));
}

namespace {

// Each calculator page pressed as a user does, its fields named by their
// keys in the page's description: the fields filled (as many as the page
// takes values), "Berechnen" computes the others; pressed again with every
// field filled it shows the page's notice; as many fields emptied as it
// computes are computed back; "Löschen" empties the page.
struct PagePress {
    using Texts = std::vector<std::pair<const char*, const char*>>;  // key, text
    const char* page;
    Texts filled;    // typed
    Texts computed;  // the results
    Texts emptied;   // emptied, and what they are computed back to
};

const PagePress kPagePresses[] = {
    {"launch",
     {{"initial", "0"}, {"target", "30"}, {"time", "3"}},
     {{"accel", "1,02"}},
     {{"target", "30,00834900"}}},
    {"capacity",
     {{"per-train", "32"}, {"interval", "7"}},
     {{"per-hour", "16457"}},
     {{"interval", "7,00"}}},
    {"speed", {{"kmh", "100"}}, {{"ms", "27,77777778"}}, {{"kmh", "100,00"}}},
};

// The edit of the field with that key, or null (with a failure naming the
// page's description).
TEdit* fieldEdit(const ui::CalculatorLayout& calculator, const char* key) {
    const std::size_t index = fieldIndex(*calculator.page, key);
    if (index == calculator.page->fields.size()) {
        QTest::qFail(qPrintable(descriptionOf(calculator.page->name) + " has no field " + key),
                     __FILE__, __LINE__);
        return nullptr;
    }
    return fieldEdits(calculator)[index];
}

}  // namespace

void WindowTest::eachCalculatorPage_data() { addPageRows(kPagePresses); }

void WindowTest::eachCalculatorPage() {
    FETCH_PAGE_ROW(kPagePresses, row, tab);
    const PagePress& step = kPagePresses[row];
    const ui::CalculatorLayout& calculator = *calculatorNamed(step.page);
    const calc::PageDescription& page = *calculator.page;
    clickTab(tab);
    QCOMPARE(shownPage(), tab);
    QVERIFY2(step.filled.size() == page.values,
             qPrintable(descriptionOf(page.name) + " takes another number of values"));
    for (const auto& [key, text] : step.filled) {
        TEdit* edit = fieldEdit(calculator, key);
        if (!edit) return;
        type(edit, text);
    }
    TButton* compute = computeButton(calculator);
    const auto click = [compute] { QTest::mouseClick(compute, Qt::LeftButton); };

    QVERIFY(closingBoxes(click).empty());
    for (const auto& [key, result] : step.computed) {
        TEdit* computed = fieldEdit(calculator, key);
        if (!computed) return;
        QCOMPARE(computed->text(), QString::fromUtf8(result));
    }
    const QStringList filled = texts(fieldEdits(calculator));
    QVERIFY2(!filled.contains(QString()), "the press left a field empty");

    const auto boxes = closingBoxes(click);
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].text, qText(page.notice));
    QCOMPARE(texts(fieldEdits(calculator)), filled);

    QVERIFY2(step.emptied.size() == page.fields.size() - page.values,
             qPrintable(descriptionOf(page.name) + " computes another number of fields"));
    for (const auto& [key, back] : step.emptied) {
        TEdit* emptied = fieldEdit(calculator, key);
        if (!emptied) return;
        emptied->clear();
    }
    QVERIFY(closingBoxes(click).empty());
    for (const auto& [key, back] : step.emptied)
        QCOMPARE(fieldEdit(calculator, key)->text(), QString::fromUtf8(back));

    QTest::mouseClick(clearButton(calculator), Qt::LeftButton);
    QCOMPARE(texts(fieldEdits(calculator)), emptyTexts(page));
    QCOMPARE(shownPage(), tab);
}

void WindowTest::speedButtonsKeepTheirHeight() {
    clickTab(int(calculatorNamed("speed") - ui::calculatorLayouts().begin()));
    QCOMPARE(mainWindow->speedClearButton->height(), 21);
}

namespace {

// Each calculator page's tab order from the tab strip, by the keys of its
// fields and "Berechnen" and "Löschen", back to the tab strip.
struct TabOrder {
    const char* page;
    std::vector<const char*> controls;
};

const TabOrder kTabOrders[] = {
    {"launch", {"initial", "target", "time", "accel", "Berechnen", "Löschen"}},
    // the top field of the capacity page comes last
    {"capacity", {"interval", "per-hour", "Berechnen", "Löschen", "per-train"}},
    {"speed", {"kmh", "ms", "Berechnen", "Löschen"}},
};

}  // namespace

void WindowTest::tabOrderOfEachPage_data() { addPageRows(kTabOrders); }

void WindowTest::tabOrderOfEachPage() {
    FETCH_PAGE_ROW(kTabOrders, row, tab);
    const ui::CalculatorLayout& calculator = *calculatorNamed(kTabOrders[row].page);
    QTabBar* strip = mainWindow->tabControl->TabStrip();
    QList<QWidget*> expected{strip};
    for (const char* control : kTabOrders[row].controls) {
        if (control == std::string_view("Berechnen")) {
            expected << computeButton(calculator);
        } else if (control == std::string_view("Löschen")) {
            expected << clearButton(calculator);
        } else {
            TEdit* edit = fieldEdit(calculator, control);
            if (!edit) return;
            expected << edit;
        }
    }
    expected << strip;
    QVERIFY2(kTabOrders[row].controls.size() == calculator.page->fields.size() + 2,
             qPrintable("kTabOrders lists fewer or more controls than " +
                        descriptionOf(calculator.page->name) + " has fields, and two buttons"));
    clickTab(tab);
    QList<QWidget*> order{strip};
    strip->setFocus();
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget();
    }
    QCOMPARE(order, expected);
}

void WindowTest::decimalSeparatorFollowsTheLocale() {
    QCOMPARE(mainWindow->numberFormat().decimalSeparator,
             u',');  // the tests run with a German locale
    mainWindow->setNumberFormat(rtl::NumberFormat{u'.'});
    type(mainWindow->initialSpeedEdit, "0");
    type(mainWindow->targetSpeedEdit, "30");
    type(mainWindow->timeEdit, "3");
    mainWindow->launchComputeButton->click();
    QCOMPARE(mainWindow->accelerationEdit->text(),
             QStringLiteral("1.02"));  // written with a full stop
    mainWindow->targetSpeedEdit->clear();
    mainWindow->launchComputeButton->click();
    QCOMPARE(mainWindow->targetSpeedEdit->text(), QStringLiteral("30.00834900"));  // and read back
    // A locale change reaching the application reads the separator again.
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
    QCOMPARE(mainWindow->numberFormat().decimalSeparator, u',');
}

// Every field of every calculator page, as its page's description lists it:
// the edit exists, the label left of it on the same line shows the field's
// label and names it for assistive tools, and the unit label right of it
// shows its unit and describes it; where the page has no unit labels, the
// field's label describes it.
void WindowTest::everyFieldHasItsLabelAndUnit() {
    const QList<TLabel*> labels = windowWidget()->findChildren<TLabel*>();
    // The label of that caption on the line of `edit`, left or right of it.
    const auto labelBeside = [&](QWidget* edit, std::u16string_view caption, bool leftOfIt) {
        for (TLabel* label : labels) {
            const bool besideIt = leftOfIt ? label->geometry().right() < edit->x()
                                           : label->x() > edit->geometry().right();
            if (label->parentWidget() == edit->parentWidget() && label->text() == qText(caption) &&
                label->y() == edit->y() + 3 && besideIt)
                return label;
        }
        return static_cast<TLabel*>(nullptr);
    };
    int fields = 0;
    for (const ui::CalculatorLayout& calculator : ui::calculatorLayouts()) {
        const calc::PageDescription& page = *calculator.page;
        const std::vector<TEdit*> edits = fieldEdits(calculator);
        QCOMPARE(edits.size(), page.fields.size());
        for (std::size_t i = 0; i < edits.size(); ++i, ++fields) {
            const calc::FieldDescription& field = page.fields[i];
            TEdit* edit = edits[i];
            QVERIFY2(edit, field.key.data());
            const QString name = qText(calc::nameOf(field));
            TLabel* label = labelBeside(edit, field.label, true);
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(label->buddy(), edit);
            QCOMPARE(edit->accessibleName(), name);
            if (field.unit.empty()) {
                QCOMPARE(edit->accessibleDescription(), name);
            } else {
                QVERIFY2(labelBeside(edit, field.unit, false),
                         qPrintable(name + " has no unit label"));
                // A screen reader drops a description that is part of the
                // name ("G" of "Beschleunigung"): such a unit says what it is.
                const QString unit = qText(field.unit);
                QCOMPARE(edit->accessibleDescription(),
                         name.contains(unit, Qt::CaseInsensitive) ? "Einheit: " + unit : unit);
            }
        }
    }
    QCOMPARE(fields, fieldsOfAllPages());
    QCOMPARE(mainWindow->accelerationEdit->accessibleDescription(), QStringLiteral("Einheit: G"));
    QCOMPARE(mainWindow->timeEdit->accessibleDescription(), QStringLiteral("s"));
}

// A control looked up by its name is the one the window holds; a name no
// control has, or a control of another class, is an error and never null.
void WindowTest::controlsAreFoundByNameAndClassOnly() {
    QCOMPARE(mainWindow->Component<TEdit>("Edit3"), mainWindow->timeEdit);
    QCOMPARE(mainWindow->Component<TPanel>("PanelKAPAZI"), mainWindow->capacityPage);
    QCOMPARE(mainWindow->Component<TLabel>("Label9"), mainWindow->launchHintLabel);
    QVERIFY_THROWS_EXCEPTION(vcl::EComponentError, mainWindow->Component<TEdit>("Edit7"));
    QVERIFY_THROWS_EXCEPTION(vcl::EComponentError, mainWindow->Component<QWidget>(""));
    QVERIFY_THROWS_EXCEPTION(vcl::EComponentError, mainWindow->Component<TLabel>("Edit3"));
    QVERIFY_THROWS_EXCEPTION(vcl::EComponentError, mainWindow->Component<TButton>("PanelKMH"));
}

int main(int argc, char** argv) { return window_test::runWindowTest<WindowTest>(argc, argv); }

#include "window_test.moc"
