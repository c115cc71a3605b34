// The real main window on the offscreen platform: start-up state, geometry,
// tab switching by mouse and keyboard, buttons pressed by keys, the key
// filter, pasting, and each page's buttons with their boxes.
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

#include "rtl/decimal_separator.h"
#include "vcl/application.h"
#include "window_fixture.h"

using namespace window_test;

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
};

void WindowTest::startsOnTheLaunchPage() {
    QCOMPARE(Form1->TabControl1->TabIndex(), 0);
    QVERIFY(Form1->PanelGMETER->isVisible());
    QVERIFY(!Form1->PanelKAPAZI->isVisible());
    QVERIFY(!Form1->PanelKMH->isVisible());
    QVERIFY(!Form1->PanelUBER->isVisible());
    for (TEdit* edit : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5,
                        Form1->Edit6, Form1->Edit8, Form1->Edit9, Form1->Edit10})
        QVERIFY(edit->text().isEmpty());
    QCOMPARE(Form1->Label9->text(), QStringLiteral("Bitte nur drei Werte angeben. Der Vierte wird berechnet."));
    QCOMPARE(QApplication::focusWidget(), Form1->TabControl1->TabStrip());
    for (TPanel* page : {Form1->PanelGMETER, Form1->PanelKAPAZI, Form1->PanelKMH, Form1->PanelUBER})
        QCOMPARE(page->pos(), QPoint(11, 27));
}

void WindowTest::windowIsFixedOnTopAndCentred() {
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Zelvano v1.0"));
    QCOMPARE(Form1->frameGeometry().size(), QSize(430, 300));  // no frame offscreen
    QCOMPARE(Form1->minimumSize(), Form1->maximumSize());
    const Qt::WindowFlags flags = Form1->windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    QCOMPARE(Form1->pos(), QPoint(std::max(0, (desktop.width() - 430) / 2),
                                  std::max(0, (desktop.height() - 300) / 2)));
    // The tab control reaches beyond the window: its edges are never seen.
    QVERIFY(Form1->TabControl1->width() > Form1->width());
}

void WindowTest::switchingTabsShowsOnePageAndKeepsTexts() {
    type(Form1->Edit1, "12");
    TPanel* const pages[] = {Form1->PanelGMETER, Form1->PanelKAPAZI, Form1->PanelKMH, Form1->PanelUBER};
    for (int index : {1, 3, 2, 0, 2, 1}) {
        clickTab(index);
        for (int page = 0; page < 4; ++page) QCOMPARE(pages[page]->isVisible(), page == index);
        QCOMPARE(pages[index]->pos(), QPoint(11, 27));
    }
    clickTab(0);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("12"));
}

void WindowTest::switchingWithTheArrowKeys() {
    QTabBar* tabs = Form1->TabControl1->TabStrip();
    QTest::keyClick(tabs, Qt::Key_Right);
    QVERIFY(Form1->PanelKAPAZI->isVisible());
    QTest::keyClick(tabs, Qt::Key_Right);
    QTest::keyClick(tabs, Qt::Key_Right);
    QVERIFY(Form1->PanelUBER->isVisible());
    QTest::keyClick(tabs, Qt::Key_Left);
    QVERIFY(Form1->PanelKMH->isVisible());
    QVERIFY(!Form1->PanelUBER->isVisible());
}

namespace {

// Counts the tab control's OnChange calls while it goes on doing its work.
struct ChangeCounter {
    ChangeCounter() : original(Form1->TabControl1->OnChange) {
        Form1->TabControl1->OnChange = [this](vcl::TObject* sender) {
            ++calls;
            original(sender);
        };
    }
    ~ChangeCounter() { Form1->TabControl1->OnChange = original; }
    vcl::TNotifyEvent original;
    int calls = 0;
};

int shownPage() {
    TPanel* const pages[] = {Form1->PanelGMETER, Form1->PanelKAPAZI, Form1->PanelKMH, Form1->PanelUBER};
    int shown = -1;
    for (int page = 0; page < 4; ++page) {
        if (pages[page]->isVisible()) shown = shown == -1 ? page : -2;  // -2: more than one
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
    QTabBar* strip = Form1->TabControl1->TabStrip();
    const auto focusOn = [&](int page) -> QWidget* {
        TEdit* const fields[] = {Form1->Edit2, Form1->Edit9, Form1->Edit10, nullptr};
        TButton* const buttons[] = {Form1->Button1, Form1->Button4, Form1->Button5, nullptr};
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
                 {Chord::CtrlTab, 0},  // from the last page to the first
                 {Chord::CtrlShiftTabAsX11, 3},  // and back
                 {Chord::CtrlShiftTabSynthesised, 2},
                 {Chord::CtrlShiftTabAsX11, 1},
                 {Chord::CtrlShiftTabSynthesised, 0}};
    ChangeCounter changes;
    int expectedCalls = 0;
    for (const auto& step : steps) {
        press(focusOn(Form1->TabControl1->TabIndex()), step.chord);
        QCOMPARE(Form1->TabControl1->TabIndex(), step.page);
        QCOMPARE(shownPage(), step.page);
        QCOMPARE(changes.calls, ++expectedCalls);
    }
}

// The focus stays where it is; only a control that went with its page
// gives it up, to the first control of the new page in the tab order, or
// to the tab strip when the page has none.
void WindowTest::ctrlTabMovesTheFocusOnlyOffAHiddenPage() {
    QTabBar* strip = Form1->TabControl1->TabStrip();
    Form1->Edit2->setFocus();
    press(Form1->Edit2, Chord::CtrlTab);
    QCOMPARE(QApplication::focusWidget(), Form1->Edit8);  // the capacity page starts there
    press(Form1->Edit8, Chord::CtrlTab);
    QCOMPARE(QApplication::focusWidget(), Form1->Edit6);
    Form1->Button6->setFocus();
    press(Form1->Button6, Chord::CtrlTab);
    QCOMPARE(Form1->TabControl1->TabIndex(), 3);
    QCOMPARE(QApplication::focusWidget(), strip);  // nothing to focus on the About page
    press(strip, Chord::CtrlTab);
    QCOMPARE(Form1->TabControl1->TabIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), strip);
    Form1->Edit1->setFocus();
    press(Form1->Edit1, Chord::CtrlShiftTabAsX11);
    QCOMPARE(QApplication::focusWidget(), strip);  // the About page again
}

void WindowTest::theWheelOverTheTabsChangesNothing() {
    QTabBar* strip = Form1->TabControl1->TabStrip();
    clickTab(1);
    ChangeCounter changes;
    for (const int delta : {-120, -120, 120, 120, 120, -360}) {
        const QPointF at = strip->tabRect(1).center();
        QWheelEvent wheel(at, strip->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip, &wheel);
        QCOMPARE(Form1->TabControl1->TabIndex(), 1);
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
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << false << true;
    QTest::newRow("Return held down, repeated") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << false;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << false;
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
    for (TEdit* edit : {Form1->Edit1, Form1->Edit2}) edit->setText("7");
    Form1->Button2->setFocus();
    const auto boxes = closingBoxes([&] {
        if (autoRepeat) {
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), "\r", true);
            QApplication::sendEvent(Form1->Button2, &repeat);
        } else {
            QTest::keyClick(Form1->Button2, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
    });
    QVERIFY(boxes.empty());
    QCOMPARE(texts({Form1->Edit1, Form1->Edit2}), pressed ? (QStringList{"", ""}) : (QStringList{"7", "7"}));
}

// In a field, Return stays a typed character that the key filter drops: it
// neither computes nor reaches a button.
void WindowTest::returnInAFieldComputesNothing() {
    type(Form1->Edit1, "0");
    type(Form1->Edit2, "30");
    type(Form1->Edit3, "3");
    Form1->Edit3->setFocus();
    const auto boxes = closingBoxes([] {
        QTest::keyClick(Form1->Edit3, Qt::Key_Return);
        QTest::keyClick(Form1->Edit3, Qt::Key_Enter, Qt::KeypadModifier);
    });
    QVERIFY(boxes.empty());
    QCOMPARE(texts({Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4}), (QStringList{"0", "30", "3", ""}));
    QCOMPARE(QApplication::focusWidget(), Form1->Edit3);
}

void WindowTest::keyFilter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::newRow("full stop becomes a comma") << "1.5" << "1,5";
    QTest::newRow("two commas can be typed") << "1,2,3" << "1,2,3";
    QTest::newRow("letters dropped") << "1a2E3e" << "123";
    QTest::newRow("signs and blanks dropped") << "-1 +2" << "12";
    QTest::newRow("other scripts dropped") << QString::fromUtf8("٣５1") << "1";
}

void WindowTest::keyFilter() {
    QFETCH(QString, typed);
    QFETCH(QString, field);
    Form1->Edit1->setFocus();
    type(Form1->Edit1, typed);
    QCOMPARE(Form1->Edit1->text(), field);
}

void WindowTest::controlKeysAreDropped() {
    QApplication::clipboard()->setText(QStringLiteral("99"));
    TEdit* edit = Form1->Edit3;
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
    TEdit* edit = Form1->Edit2;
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
    TEdit* edit = Form1->Edit2;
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
    QTest::keyClick(Form1->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("-1e5"));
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
    connect(Form1->Edit3, &QLineEdit::textChanged, this, [&](const QString& t) { seen << t; });
    if (!paste(Form1->Edit3, text, Paste(how))) QSKIP("this platform cannot paste this way");
    QCOMPARE(Form1->Edit3->text(), field);
    for (const QString& t : seen) QVERIFY2(!t.contains('\n') && !t.contains('\r'), qPrintable(t));
}

// A text pasted between two characters is cut at its line break and the
// cursor stands after what was inserted; typing goes on there, and undo
// takes back typing and pastes but never brings a line break back.
void WindowTest::pastingInTheMiddleKeepsCursorTypingAndUndo() {
    QApplication::clipboard()->setText("5\nx");
    if (QApplication::clipboard()->text() != "5\nx") QSKIP("no clipboard on this platform");
    TEdit* edit = Form1->Edit2;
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
    type(Form1->Edit1, "0");
    Form1->Edit2->setFocus();
    QTest::keyClick(Form1->Edit2, Qt::Key_Insert, Qt::ShiftModifier);
    type(Form1->Edit3, "3");
    const auto boxes = closingBoxes([] { QTest::mouseClick(Form1->Button1, Qt::LeftButton); });
    QVERIFY(boxes.empty());
    QCOMPARE(Form1->Edit4->text(), QStringLiteral("1,02"));
}

void WindowTest::inputMethodTextIsFiltered() {
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("1.5x"));
    QApplication::sendEvent(Form1->Edit4, &commit);
    QCOMPARE(Form1->Edit4->text(), QStringLiteral("1,5"));
}

void WindowTest::launchComputes() {
    type(Form1->Edit1, "0");
    type(Form1->Edit2, "30");
    type(Form1->Edit3, "3");
    const auto boxes = closingBoxes([] { QTest::mouseClick(Form1->Button1, Qt::LeftButton); });
    QVERIFY(boxes.empty());
    QCOMPARE(Form1->Edit4->text(), QStringLiteral("1,02"));
}

void WindowTest::launchNoticeClosesEveryWay_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Enter") << int(CloseWith::Enter);
    QTest::newRow("Escape") << int(CloseWith::Escape);
    QTest::newRow("title bar") << int(CloseWith::TitleBar);
}

void WindowTest::launchNoticeClosesEveryWay() {
    QFETCH(int, how);
    for (TEdit* edit : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4}) type(edit, "1");
    type(Form1->Edit3, ",2,3");
    const auto boxes = closingBoxes([] { Form1->Button1->click(); }, CloseWith(how));
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].title, QStringLiteral("Zelvano v1.0"));
    QCOMPARE(boxes[0].text, QStringLiteral("Bitte nur drei Werte angeben!"));
    QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes[0].buttons, QStringList{"OK"});
    QCOMPARE(boxes[0].defaultButton, QStringLiteral("OK"));
    QCOMPARE(boxes[0].format, Qt::PlainText);
    QCOMPARE(texts({Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4}),
             (QStringList{"1", "1", "1,2,3", "1"}));
}

void WindowTest::errorBoxShowsPlainTextWithFullStop_data() {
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
}

void WindowTest::errorBoxShowsPlainTextWithFullStop() {
    QFETCH(QString, time);
    QFETCH(QString, acceleration);
    QFETCH(QString, message);
    Form1->Edit1->setText("10");
    Form1->Edit2->setText("20");
    Form1->Edit3->setText(time);  // as pasted
    Form1->Edit4->setText(acceleration);
    const QStringList before = texts({Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4});
    const auto boxes = closingBoxes([] { QTest::mouseClick(Form1->Button1, Qt::LeftButton); });
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].title, QStringLiteral("Zelvano v1.0"));
    QCOMPARE(boxes[0].text, message);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].buttons, QStringList{"OK"});
    QCOMPARE(boxes[0].format, Qt::PlainText);
    QCOMPARE(texts({Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4}), before);
}

void WindowTest::nextComputationAfterAFaultIsNormal() {
    Form1->Edit1->setText("10");
    Form1->Edit2->setText("10");
    Form1->Edit4->setText("0");
    const auto boxes = closingBoxes([] { Form1->Button1->click(); });
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].text, QStringLiteral("Ungültige Gleitkommaoperation."));
    Form1->Edit4->setText("1");
    Form1->Edit2->setText("30");
    Form1->Edit1->setText("0");
    QVERIFY(closingBoxes([] { Form1->Button1->click(); }).empty());
    QCOMPARE(Form1->Edit3->text(), QStringLiteral("3,1"));
}

void WindowTest::launchClearEmptiesThePage() {
    for (TEdit* edit : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4}) type(edit, "7");
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    QCOMPARE(texts({Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4}), (QStringList{"", "", "", ""}));
}

void WindowTest::capacityPage() {
    clickTab(1);
    QVERIFY(Form1->PanelKAPAZI->isVisible());
    type(Form1->Edit5, "32");
    type(Form1->Edit8, "7");
    QVERIFY(closingBoxes([] { QTest::mouseClick(Form1->Button3, Qt::LeftButton); }).empty());
    QCOMPARE(Form1->Edit9->text(), QStringLiteral("16457"));
    const auto boxes = closingBoxes([] { QTest::mouseClick(Form1->Button3, Qt::LeftButton); });
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].text, QStringLiteral("Bitte nur zwei Werte angeben!"));
    QTest::mouseClick(Form1->Button4, Qt::LeftButton);
    QCOMPARE(texts({Form1->Edit5, Form1->Edit8, Form1->Edit9}), (QStringList{"", "", ""}));
}

void WindowTest::speedPage() {
    clickTab(2);
    QVERIFY(Form1->PanelKMH->isVisible());
    QCOMPARE(Form1->Button6->height(), 21);
    type(Form1->Edit6, "100");
    QVERIFY(closingBoxes([] { QTest::mouseClick(Form1->Button5, Qt::LeftButton); }).empty());
    QCOMPARE(Form1->Edit10->text(), QStringLiteral("27,77777778"));
    const auto boxes = closingBoxes([] { QTest::mouseClick(Form1->Button5, Qt::LeftButton); });
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].text, QStringLiteral("Bitte nur einen Wert angeben!"));
    Form1->Edit6->clear();
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(Form1->Edit6->text(), QStringLiteral("100,00"));
    QTest::mouseClick(Form1->Button6, Qt::LeftButton);
    QCOMPARE(texts({Form1->Edit6, Form1->Edit10}), (QStringList{"", ""}));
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
    QTabBar* strip = Form1->TabControl1->TabStrip();
    QCOMPARE(visits(strip, 7), (QList<QWidget*>{strip, Form1->Edit1, Form1->Edit2, Form1->Edit3,
                                                Form1->Edit4, Form1->Button1, Form1->Button2, strip}));
    clickTab(1);
    QCOMPARE(visits(strip, 6), (QList<QWidget*>{strip, Form1->Edit8, Form1->Edit9, Form1->Button3,
                                                Form1->Button4, Form1->Edit5, strip}));
    clickTab(2);
    QCOMPARE(visits(strip, 5), (QList<QWidget*>{strip, Form1->Edit6, Form1->Edit10, Form1->Button5,
                                                Form1->Button6, strip}));
}

void WindowTest::decimalSeparatorFollowsTheLocale() {
    QCOMPARE(rtl::decimalSeparator(), u',');  // the tests run with a German locale
    rtl::setDecimalSeparator(u'.');
    type(Form1->Edit1, "0");
    type(Form1->Edit2, "30");
    type(Form1->Edit3, "3");
    Form1->Button1->click();
    QCOMPARE(Form1->Edit4->text(), QStringLiteral("1.02"));  // written with a full stop
    Form1->Edit2->clear();
    Form1->Button1->click();
    QCOMPARE(Form1->Edit2->text(), QStringLiteral("30.00834900"));  // and read back
    // A locale change reaching the application reads the separator again.
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
    QCOMPARE(rtl::decimalSeparator(), u',');
}

int main(int argc, char** argv) { return window_test::runWindowTest<WindowTest>(argc, argv); }

#include "window_test.moc"
