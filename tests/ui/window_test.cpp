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

    void launchComputes();
    void launchNoticeClosesEveryWay_data();
    void launchNoticeClosesEveryWay();
    void errorBoxShowsPlainTextWithFullStop_data();
    void errorBoxShowsPlainTextWithFullStop();
    void nextComputationAfterAFaultIsNormal();
    void launchClearEmptiesThePage();

    void capacityPage();
    void speedPage();
    void tabOrderOfEachPage();
    void decimalSeparatorFollowsTheLocale();
    void everyFieldHasItsLabelAndUnit();
    void controlsAreFoundByNameAndClassOnly();
};

void WindowTest::startsOnTheLaunchPage() {
    QCOMPARE(mainWindow->tabControl->TabIndex(), 0);
    const std::vector<TPanel*> pages = pagePanels();
    QCOMPARE(pages.size(), std::size_t(4));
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
    for (int index : {1, 3, 2, 0, 2, 1}) {
        clickTab(index);
        for (int page = 0; page < 4; ++page) QCOMPARE(pages[page]->isVisible(), page == index);
        QCOMPARE(pages[index]->pos(), QPoint(11, 27));
    }
    clickTab(0);
    QCOMPARE(mainWindow->initialSpeedEdit->text(), QStringLiteral("12"));
}

void WindowTest::switchingWithTheArrowKeys() {
    QTabBar* tabs = mainWindow->tabControl->TabStrip();
    QTest::keyClick(tabs, Qt::Key_Right);
    QVERIFY(mainWindow->capacityPage->isVisible());
    QTest::keyClick(tabs, Qt::Key_Right);
    QTest::keyClick(tabs, Qt::Key_Right);
    QVERIFY(mainWindow->aboutPage->isVisible());
    QTest::keyClick(tabs, Qt::Key_Left);
    QVERIFY(mainWindow->speedPage->isVisible());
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

// The index of the one page shown; -1 for none, -2 for more than one.
int shownPage() {
    const std::vector<TPanel*> pages = pagePanels();
    int shown = -1;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (pages[page]->isVisible()) shown = shown == -1 ? int(page) : -2;
    }
    return shown;
}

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
    const auto focusOn = [&](int page) -> QWidget* {
        TEdit* const fields[] = {mainWindow->targetSpeedEdit, mainWindow->ridersPerHourEdit,
                                 mainWindow->msEdit, nullptr};
        TButton* const buttons[] = {mainWindow->launchComputeButton,
                                    mainWindow->capacityClearButton, mainWindow->speedComputeButton,
                                    nullptr};
        QWidget* target = strip;
        if (from == "field") target = fields[page];
        if (from == "button") target = buttons[page];
        if (!target) target = strip;  // the About page has no control to focus
        target->setFocus();
        return target;
    };
    const struct {
        Chord chord;
        int page;
    } steps[] = {{Chord::CtrlTab, 1},
                 {Chord::CtrlTab, 2},
                 {Chord::CtrlTab, 3},
                 {Chord::CtrlTab, 0},            // from the last page to the first
                 {Chord::CtrlShiftTabAsX11, 3},  // and back
                 {Chord::CtrlShiftTabSynthesised, 2},
                 {Chord::CtrlShiftTabAsX11, 1},
                 {Chord::CtrlShiftTabSynthesised, 0}};
    ChangeCounter changes;
    int expectedCalls = 0;
    for (const auto& step : steps) {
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
    mainWindow->speedClearButton->setFocus();
    press(mainWindow->speedClearButton, Chord::CtrlTab);
    QCOMPARE(mainWindow->tabControl->TabIndex(), 3);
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

void WindowTest::launchComputes() {
    type(mainWindow->initialSpeedEdit, "0");
    type(mainWindow->targetSpeedEdit, "30");
    type(mainWindow->timeEdit, "3");
    const auto boxes =
        closingBoxes([] { QTest::mouseClick(mainWindow->launchComputeButton, Qt::LeftButton); });
    QVERIFY(boxes.empty());
    QCOMPARE(mainWindow->accelerationEdit->text(), QStringLiteral("1,02"));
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
    // The field's text stands isolated, after U+200E U+2068 and before U+2069,
    // all three invisible.
    const auto invalid = [](const QString& text) {
        return QString("'") + QChar(0x200E) + QChar(0x2068) + text + QChar(0x2069) + "' ist kein gültiger Gleitkommawert.";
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

void WindowTest::capacityPage() {
    clickTab(1);
    QVERIFY(mainWindow->capacityPage->isVisible());
    type(mainWindow->ridersPerTrainEdit, "32");
    type(mainWindow->intervalEdit, "7");
    QVERIFY(closingBoxes([] {
                QTest::mouseClick(mainWindow->capacityComputeButton, Qt::LeftButton);
            }).empty());
    QCOMPARE(mainWindow->ridersPerHourEdit->text(), QStringLiteral("16457"));
    const auto boxes =
        closingBoxes([] { QTest::mouseClick(mainWindow->capacityComputeButton, Qt::LeftButton); });
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].text, QStringLiteral("Bitte nur zwei Werte angeben!"));
    QTest::mouseClick(mainWindow->capacityClearButton, Qt::LeftButton);
    QCOMPARE(texts(fieldEdits(calc::capacity::kPage)), emptyTexts(calc::capacity::kPage));
}

void WindowTest::speedPage() {
    clickTab(2);
    QVERIFY(mainWindow->speedPage->isVisible());
    QCOMPARE(mainWindow->speedClearButton->height(), 21);
    type(mainWindow->kmhEdit, "100");
    QVERIFY(closingBoxes([] {
                QTest::mouseClick(mainWindow->speedComputeButton, Qt::LeftButton);
            }).empty());
    QCOMPARE(mainWindow->msEdit->text(), QStringLiteral("27,77777778"));
    const auto boxes =
        closingBoxes([] { QTest::mouseClick(mainWindow->speedComputeButton, Qt::LeftButton); });
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].text, QStringLiteral("Bitte nur einen Wert angeben!"));
    mainWindow->kmhEdit->clear();
    QTest::mouseClick(mainWindow->speedComputeButton, Qt::LeftButton);
    QCOMPARE(mainWindow->kmhEdit->text(), QStringLiteral("100,00"));
    QTest::mouseClick(mainWindow->speedClearButton, Qt::LeftButton);
    QCOMPARE(texts(fieldEdits(calc::speed::kPage)), emptyTexts(calc::speed::kPage));
}

void WindowTest::tabOrderOfEachPage() {
    const auto visits = [](QWidget* first, int steps) {
        QList<QWidget*> order{first};
        first->setFocus();
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget();
        }
        return order;
    };
    QTabBar* strip = mainWindow->tabControl->TabStrip();
    QCOMPARE(
        visits(strip, 7),
        (QList<QWidget*>{strip, mainWindow->initialSpeedEdit, mainWindow->targetSpeedEdit,
                         mainWindow->timeEdit, mainWindow->accelerationEdit,
                         mainWindow->launchComputeButton, mainWindow->launchClearButton, strip}));
    clickTab(1);
    QCOMPARE(visits(strip, 6),
             (QList<QWidget*>{strip, mainWindow->intervalEdit, mainWindow->ridersPerHourEdit,
                              mainWindow->capacityComputeButton, mainWindow->capacityClearButton,
                              mainWindow->ridersPerTrainEdit, strip}));
    clickTab(2);
    QCOMPARE(visits(strip, 5), (QList<QWidget*>{strip, mainWindow->kmhEdit, mainWindow->msEdit,
                                                mainWindow->speedComputeButton,
                                                mainWindow->speedClearButton, strip}));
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
                QCOMPARE(edit->accessibleDescription(), qText(field.unit));
            }
        }
    }
    QCOMPARE(fields, fieldsOfAllPages());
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
