// The finer points of the window's fields and boxes on the offscreen
// platform: the field's German context menu, undo after a paste that was
// cut to its first line, clicks that no control takes, where the boxes
// stand, the main window's place on top while a box is open, the error box
// within the screen, the lines a box counts, and errors of no kind of the
// program's own in the error box.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QStyleHints>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWindow>
#include <memory>
#include <new>
#include <stdexcept>

#include "calc/pages.h"
#include "vcl/application.h"
#include "vcl/box_text.h"
#include "vcl/qt/edit_menu.h"
#include "vcl/qt/font_check.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

// The entries of a menu by their text without the mnemonic's ampersand; a
// separator as "".
QStringList entryTexts(const QMenu& menu) {
    QStringList entries;
    for (const QAction* action : menu.actions()) entries << action->text().remove('&');
    return entries;
}

QAction* entry(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text().remove('&') == text) return action;
    }
    qFatal("the menu has no entry %s", qPrintable(text));
}

bool clipboardWorks() {
    QApplication::clipboard()->setText(QStringLiteral("probe"));
    return QApplication::clipboard()->text() == QStringLiteral("probe");
}

// The ways a text is pasted into a field as a whole.
enum class Paste { Menu, ShiftInsert, MiddleButton, Drop };

// Pastes `text` at the field's cursor; false when this platform cannot.
bool paste(TEdit* edit, const QString& text, Paste how) {
    QClipboard* clipboard = QApplication::clipboard();
    switch (how) {
    case Paste::Menu: {
        clipboard->setText(text);
        if (clipboard->text() != text) return false;
        std::unique_ptr<QMenu> menu(vcl::createEditMenu(*edit));
        entry(*menu, QStringLiteral("Einfügen"))->trigger();
        return true;
    }
    case Paste::ShiftInsert:
        clipboard->setText(text);
        if (clipboard->text() != text) return false;
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        return true;
    case Paste::MiddleButton: {
        if (!clipboard->supportsSelection()) return false;
        clipboard->setText(text, QClipboard::Selection);
        // Pressed and released where the cursor stands, as the user would.
        const QPoint at(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(),
                        edit->height() / 2);
        QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, at);
        return true;
    }
    case Paste::Drop: {
        QMimeData dragged;
        dragged.setText(text);
        const QPoint at(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(),
                        edit->height() / 2);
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

QRect primaryArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The lines a plain text shows in a box's label, laid out as the label
// lays it out (a plain-text document) at `width` pixels in `font`; each
// line's natural width.
QList<qreal> shownLines(const QString& text, const QFont& font, qreal width) {
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setPlainText(text);
    document.setTextWidth(width);
    QList<qreal> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        document.documentLayout()->blockBoundingRect(block);  // lays the block out
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            lines << block.layout()->lineAt(i).naturalTextWidth();
    }
    return lines;
}

}  // namespace

class FieldsAndBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void contextMenuSpeaksGerman();
    void contextMenuEnablesEntriesAsTheToolkit_data();
    void contextMenuEnablesEntriesAsTheToolkit();
    void contextMenuEntriesDoWhatTheySay();
    void undoTakesBackAPasteCutToItsFirstLine_data();
    void undoTakesBackAPasteCutToItsFirstLine();
    void clicksNoControlTakesChangeNothing_data();
    void clicksNoControlTakesChangeNothing();
    void boxesAreCentredOnTheScreen_data();
    void boxesAreCentredOnTheScreen();
    void mainWindowIsNotOnTopWhileABoxIsOpen();
    void errorBoxStaysOnTheScreen_data();
    void errorBoxStaysOnTheScreen();
    void boxCountsTheLinesItShows_data();
    void boxCountsTheLinesItShows();
    void errorsOfNoKindOfTheProgramsOwn_data();
    void errorsOfNoKindOfTheProgramsOwn();
    void aLongTextHasAViewOfItsOwn_data();
    void aLongTextHasAViewOfItsOwn();
    void contextMenuWorksOnALongText();
    void missingFontsAreSaidOnce_data();
    void missingFontsAreSaidOnce();
};

// A right click (or the menu key) opens the German menu, with no shortcut
// shown: Ctrl+Z, Ctrl+X, ... are typed characters the key filter drops.
void FieldsAndBoxesTest::contextMenuSpeaksGerman() {
    TEdit* edit = mainWindow->timeEdit;
    edit->setFocus();
    const QPoint at = edit->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &rightClick);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(entryTexts(*menu), (QStringList{"Rückgängig", "", "Ausschneiden", "Kopieren",
                                             "Einfügen", "Löschen", "", "Alles markieren"}));
    for (const QAction* action : menu->actions()) {
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
        QVERIFY2(!action->text().contains('\t'), qPrintable(action->text()));
    }
    menu->close();
}

void FieldsAndBoxesTest::contextMenuEnablesEntriesAsTheToolkit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");  // -1: none
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("typed");  // typed at the end first, for undo
    QTest::newRow("empty, nothing in the clipboard") << "" << -1 << 0 << ""
                                                     << "";
    QTest::newRow("empty, a text in the clipboard") << "" << -1 << 0 << "5"
                                                    << "";
    QTest::newRow("a text, nothing selected") << "12" << -1 << 0 << "5"
                                              << "";
    QTest::newRow("a text, part of it selected") << "123" << 1 << 1 << "5"
                                                 << "";
    QTest::newRow("a text, all of it selected") << "123" << 0 << 3 << ""
                                                << "";
    QTest::newRow("typed, so undo is possible") << "" << -1 << 0 << ""
                                                << "12";
}

// Each entry is enabled exactly when the toolkit's own menu enables it.
void FieldsAndBoxesTest::contextMenuEnablesEntriesAsTheToolkit() {
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, typed);
    if (!clipboardWorks()) QSKIP("no clipboard on this platform");
    QApplication::clipboard()->setText(clipboard);
    TEdit* edit = mainWindow->timeEdit;
    edit->setText(text);
    type(edit, typed);
    if (selectionStart >= 0) edit->setSelection(selectionStart, selectionLength);
    std::unique_ptr<QMenu> german(vcl::createEditMenu(*edit));
    std::unique_ptr<QMenu> toolkits(edit->createStandardContextMenu());
    const struct {
        const char* toolkit;
        const char* german;
    } entries[] = {{"Undo", "Rückgängig"}, {"Cut", "Ausschneiden"},
                   {"Copy", "Kopieren"},   {"Paste", "Einfügen"},
                   {"Delete", "Löschen"},  {"Select All", "Alles markieren"}};
    for (const auto& pair : entries) {
        // The toolkit's entry, its shortcut after a tab.
        const QAction* own = nullptr;
        for (const QAction* candidate : toolkits->actions()) {
            if (candidate->text().remove('&').section('\t', 0, 0) == pair.toolkit) own = candidate;
        }
        QVERIFY2(own, pair.toolkit);
        QCOMPARE(entry(*german, pair.german)->isEnabled(), own->isEnabled());
    }
}

// Cut, copy, paste, delete, select all and undo through the menu.
void FieldsAndBoxesTest::contextMenuEntriesDoWhatTheySay() {
    if (!clipboardWorks()) QSKIP("no clipboard on this platform");
    TEdit* edit = mainWindow->targetSpeedEdit;
    const auto choose = [edit](const char* text) {
        std::unique_ptr<QMenu> menu(vcl::createEditMenu(*edit));
        QAction* action = entry(*menu, QString::fromUtf8(text));
        QVERIFY2(action->isEnabled(), text);
        action->trigger();
    };
    type(edit, "1234");
    edit->setSelection(1, 2);
    choose("Kopieren");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("23"));
    QCOMPARE(edit->text(), QStringLiteral("1234"));
    choose("Ausschneiden");
    QCOMPARE(edit->text(), QStringLiteral("14"));
    QApplication::clipboard()->setText("5\r\n6");
    choose("Einfügen");  // after the 1, where the cut left the cursor
    QCOMPARE(edit->text(), QStringLiteral("154"));
    choose("Rückgängig");
    QCOMPARE(edit->text(), QStringLiteral("14"));
    choose("Alles markieren");
    QCOMPARE(edit->selectedText(), QStringLiteral("14"));
    choose("Löschen");
    QCOMPARE(edit->text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("5\r\n6"));  // not touched
    choose("Rückgängig");
    QCOMPARE(edit->text(), QStringLiteral("14"));
}

void FieldsAndBoxesTest::undoTakesBackAPasteCutToItsFirstLine_data() {
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("pasted");
    const struct {
        const char* name;
        Paste how;
    } ways[] = {{"context menu", Paste::Menu},
                {"Shift+Insert", Paste::ShiftInsert},
                {"middle button", Paste::MiddleButton},
                {"drop", Paste::Drop}};
    for (const auto& way : ways) {
        QTest::addRow("%s, two lines", way.name) << int(way.how) << "5\nx";
        QTest::addRow("%s, a spreadsheet cell", way.name) << int(way.how) << "5\r\n";
        QTest::addRow("%s, one line", way.name) << int(way.how) << "5";
    }
}

// Typed "12", the cursor after the 1, a paste: Undo takes back the paste
// alone, whether or not it was cut; typing afterwards is a step of its own.
void FieldsAndBoxesTest::undoTakesBackAPasteCutToItsFirstLine() {
    QFETCH(int, how);
    QFETCH(QString, pasted);
    TEdit* edit = mainWindow->initialSpeedEdit;
    edit->setFocus();
    type(edit, "12");
    edit->setCursorPosition(1);
    if (!paste(edit, pasted, Paste(how))) QSKIP("this platform cannot paste this way");
    QCOMPARE(edit->text(), QStringLiteral("152"));
    QCOMPARE(edit->cursorPosition(), 2);
    QVERIFY(edit->isUndoAvailable());
    edit->undo();
    QCOMPARE(edit->text(), QStringLiteral("12"));
    edit->redo();
    QCOMPARE(edit->text(), QStringLiteral("152"));
    edit->setCursorPosition(2);
    type(edit, "9");
    QCOMPARE(edit->text(), QStringLiteral("1592"));
    edit->undo();
    QCOMPARE(edit->text(), QStringLiteral("152"));
    edit->undo();
    QCOMPARE(edit->text(), QStringLiteral("12"));
}

void FieldsAndBoxesTest::clicksNoControlTakesChangeNothing_data() {
    QTest::addColumn<QString>("focused");  // the object name of the control with the focus
    QTest::addColumn<QString>("clicked");  // a label's object name, or a page's for its empty part
    QTest::newRow("a field, another field's label") << "Edit3"
                                                    << "Label3";
    QTest::newRow("a field, the page's hint") << "Edit1"
                                              << "Label9";
    QTest::newRow("a field, an empty part of the page") << "Edit2"
                                                        << "PanelGMETER";
    QTest::newRow("a button, a note below it") << "Button3"
                                               << "Label19";
    QTest::newRow("a field of the speed page, an empty part of it") << "Edit10"
                                                                    << "PanelKMH";
    QTest::newRow("the tab strip, a label of the About page") << ""
                                                              << "Label33";
    QTest::newRow("the tab strip, the licence badge") << ""
                                                      << "Image1";
}

// A click that no control takes leaves the focus where it was.
void FieldsAndBoxesTest::clicksNoControlTakesChangeNothing() {
    QFETCH(QString, focused);
    QFETCH(QString, clicked);
    const int tab = tabOf(windowWidget()->findChild<QWidget*>(clicked));
    QVERIFY2(tab >= 0, qPrintable(clicked + " lies on no page"));
    clickTab(tab);
    QWidget* focus = focused.isEmpty() ? static_cast<QWidget*>(mainWindow->tabControl->TabStrip())
                                       : windowWidget()->findChild<QWidget*>(focused);
    QWidget* target = windowWidget()->findChild<QWidget*>(clicked);
    QVERIFY(focus && target && target->isVisible());
    focus->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), focus);
    // On a page, a spot right of every control; on a label or picture, its middle.
    QPoint at = target->rect().center();
    if (dynamic_cast<TPanel*>(target)) at = QPoint(target->width() - 5, target->height() / 2);
    QVERIFY(target->childAt(at) == nullptr);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(mainWindow->tabControl->TabIndex(), tab);
    // A click that a control takes still gives it the focus: a field, a tab.
    if (TEdit* field = focused.isEmpty() ? nullptr : windowWidget()->findChild<TEdit*>(focused)) {
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), field);
    }
    QTabBar* strip = mainWindow->tabControl->TabStrip();
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(tab).center());
    QCOMPARE(QApplication::focusWidget(), strip);
}

void FieldsAndBoxesTest::boxesAreCentredOnTheScreen_data() {
    QTest::addColumn<bool>("error");
    QTest::newRow("notice box") << false;
    QTest::newRow("error box") << true;
}

// Centred on the screen of the active window (here the only one), wherever
// the window stands.
void FieldsAndBoxesTest::boxesAreCentredOnTheScreen() {
    QFETCH(bool, error);
    windowWidget()->move(primaryArea().topLeft() + QPoint(10, 20));
    QTRY_COMPARE(windowWidget()->pos(), primaryArea().topLeft() + QPoint(10, 20));
    clickTab(tabOf(mainWindow->speedPage));
    mainWindow->kmhEdit->setText(error ? "1,2,3" : "1");
    mainWindow->msEdit->setText(error ? "" : "1");
    const auto boxes = closingBoxes([] { mainWindow->speedComputeButton->click(); });
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].icon, error ? QMessageBox::Critical : QMessageBox::NoIcon);
    const QPoint offCentre = boxes[0].geometry.center() - primaryArea().center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QString("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
}

// While a box is open the main window gives up its place on top, on its
// native window (the widget's own flags, which would re-create it, stay).
void FieldsAndBoxesTest::mainWindowIsNotOnTopWhileABoxIsOpen() {
    QWindow* native = windowWidget()->windowHandle();
    QVERIFY(native->flags() & Qt::WindowStaysOnTopHint);
    for (TEdit* edit : fieldEdits(calc::launch::kPage)) edit->setText("1");
    const auto boxes = closingBoxes([] { mainWindow->launchComputeButton->click(); });
    QCOMPARE(boxes.size(), std::size_t(1));
    QVERIFY(!boxes[0].mainWindowOnTop);
    QVERIFY(native->flags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(windowWidget()->windowHandle(), native);
    QVERIFY(windowWidget()->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(windowWidget()->isVisible());
}

void FieldsAndBoxesTest::errorBoxStaysOnTheScreen_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("998 digits and an x") << QString(998, '1') + "x";
    QTest::newRow("499 digits and an information separator") << QString(499, '1') + QChar(0x001C);
    QTest::newRow("600 emoji without a blank")
        << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(300) + "x" + QString(300, 'y');
    QTest::newRow("long words between short ones")
        << "a " + QString(300, 'b') + " c " + QString(300, 'd') + " e";
}

// However long a word, the box is no wider than the screen, and each line
// of its text fits its label.
void FieldsAndBoxesTest::errorBoxStaysOnTheScreen() {
    QFETCH(QString, text);
    mainWindow->initialSpeedEdit->setText("10");
    mainWindow->targetSpeedEdit->setText("20");
    mainWindow->timeEdit->setText(text);
    const auto boxes = closingBoxes([] { mainWindow->launchComputeButton->click(); });
    QCOMPARE(boxes.size(), std::size_t(1));
    const SeenBox& box = boxes[0];
    QVERIFY2(
        primaryArea().contains(box.geometry),
        qPrintable(QString("box %1 wide at %2").arg(box.geometry.width()).arg(box.geometry.x())));
    QVERIFY(box.labelWidth > 0);
    for (const qreal line : shownLines(box.text, box.labelFont, box.labelWidth))
        QVERIFY2(line <= box.labelWidth,
                 qPrintable(QString("%1 > %2").arg(line).arg(box.labelWidth)));
    // The text is there, with invisible marks and break opportunities at most.
    QString shown = box.text;
    for (const char16_t mark : {0x200B, 0x200E, 0x2068, 0x2069}) shown.remove(QChar(mark));
    QVERIFY(shown.startsWith("'" + text.left(300)));
}

void FieldsAndBoxesTest::boxCountsTheLinesItShows_data() {
    QTest::addColumn<QString>("lineBreak");
    QTest::addColumn<bool>("shownAsOne");  // whether the box's label starts a new line there
    QTest::newRow("LF") << "\n" << true;
    QTest::newRow("CR") << "\r" << true;
    QTest::newRow("CR LF") << "\r\n" << true;
    QTest::newRow("line separator") << QString(QChar(0x2028)) << true;
    QTest::newRow("paragraph separator") << QString(QChar(0x2029)) << true;
    QTest::newRow("NEL") << QString(QChar(0x0085)) << false;
    QTest::newRow("information separator") << QString(QChar(0x001C)) << false;
}

// A message of 20 lines shows whole, one of 21 loses its middle: lines as
// the box's label shows them (a CR LF is one line break), which is not the
// rule of a field's first line (CR and LF).
void FieldsAndBoxesTest::boxCountsTheLinesItShows() {
    QFETCH(QString, lineBreak);
    QFETCH(bool, shownAsOne);
    const QString twenty = QString("1" + lineBreak).repeated(19) + "2";
    const QString twentyOne = QString("1" + lineBreak).repeated(20) + "2";
    QFont font;
    QCOMPARE(shownLines(twenty, font, 100000).size(), shownAsOne ? 20 : 1);
    QCOMPARE(vcl::toQString(vcl::errorBoxText(twenty.toStdU16String())), twenty + ".");
    if (!shownAsOne) {
        QCOMPARE(vcl::toQString(vcl::errorBoxText(twentyOne.toStdU16String())), twentyOne + ".");
        return;
    }
    const QString cut = vcl::toQString(vcl::errorBoxText(twentyOne.toStdU16String()));
    const QString head = cut.section(QChar(0x2026), 0, 0);
    const QString tail = cut.section(QChar(0x2026), 1);
    QCOMPARE(head, QString("1" + lineBreak).repeated(9) + "1");
    QCOMPARE(tail, QString("1" + lineBreak).repeated(9) + "2.");
    QCOMPARE(shownLines(cut, font, 100000).size(), 19);
}

void FieldsAndBoxesTest::errorsOfNoKindOfTheProgramsOwn_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("out of memory") << 0 << "Zu wenig Arbeitsspeicher.";
    QTest::newRow("a library's error") << 1 << "Unerwarteter interner Fehler.";
    QTest::newRow("no exception at all") << 2 << "Unerwarteter interner Fehler.";
}

// The error box shows German, never an internal name or a library's text.
void FieldsAndBoxesTest::errorsOfNoKindOfTheProgramsOwn() {
    QFETCH(int, kind);
    QFETCH(QString, shown);
    const auto boxes = closingBoxes([kind] {
        vcl::dispatch([kind] {
            if (kind == 0) throw std::bad_alloc();
            if (kind == 1) throw std::out_of_range("basic_string::substr: __pos (which is 5)");
            throw 42;
        });
    });
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].text, shown);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
}

void FieldsAndBoxesTest::aLongTextHasAViewOfItsOwn_data() {
    QTest::addColumn<int>("how");
    QTest::addRow("context menu") << int(Paste::Menu);
    QTest::addRow("Shift+Insert") << int(Paste::ShiftInsert);
    QTest::addRow("middle button") << int(Paste::MiddleButton);
    QTest::addRow("drop") << int(Paste::Drop);
}

// From 10,000 characters on, a field's text is shown and edited by a view
// of its own, whichever way the text came in: a paste that ends at exactly
// that length, one line of a longer text pasted, a character typed after
// 9,999, a new text. The toolkit's field then lays out nothing (it shows no
// text of its own), while it still holds exactly the text that came in.
// Undo takes the paste back as one step, then the typing before it, and once
// the text is short with nothing left to undo, the toolkit's field shows it
// again.
void FieldsAndBoxesTest::aLongTextHasAViewOfItsOwn() {
    QFETCH(int, how);
    TEdit* edit = mainWindow->timeEdit;
    const auto ownView = [edit] {
        return edit->LongEditing() != nullptr && edit->displayText().isEmpty();
    };
    edit->setFocus();
    type(edit, "12");
    edit->setCursorPosition(1);
    // 9,998 characters between the 1 and the 2 make 10,000, the first long text.
    const QString middle = QString::fromUtf16(u"\u0661\u06623").repeated(3332) + "xy";
    if (!paste(edit, middle + "\r\n5", Paste(how))) QSKIP("this platform cannot paste this way");
    QCOMPARE(edit->text(), u'1' + middle + u'2');
    QCOMPARE(edit->cursorPosition(), 9999);
    QVERIFY(ownView());
    QVERIFY(edit->CanUndo());
    edit->Undo();
    QCOMPARE(edit->text(), QStringLiteral("12"));
    QCOMPARE(edit->cursorPosition(), 1);
    QVERIFY(edit->CanUndo());
    edit->Undo();
    QCOMPARE(edit->text(), QString());
    QVERIFY(!edit->CanUndo());
    QVERIFY(!edit->LongEditing());
    type(edit, "12");
    QCOMPARE(edit->displayText(), QStringLiteral("12"));

    edit->SetText(QString(9999, '7'));
    QVERIFY(!edit->LongEditing());
    edit->end(false);
    type(edit, "8");
    QCOMPARE(edit->text().size(), 10000);
    QVERIFY(ownView());
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString(9999, '7'));
    QVERIFY(ownView());  // the 8 can still be typed back by undo
    edit->Undo();
    QCOMPARE(edit->text(), QString(9999, '7') + '8');
    edit->Undo();
    QCOMPARE(edit->text(), QString(9999, '7'));
    QVERIFY(!edit->LongEditing());
    QVERIFY(!edit->CanUndo());

    vcl::SetText(*edit, (QString(100000, '9') + "\n1").toStdU16String());
    QCOMPARE(edit->text(), QString(100000, '9'));
    QVERIFY(ownView());
    QVERIFY(!edit->CanUndo());  // a new text, as in the toolkit's field
    QCOMPARE(vcl::Text(*edit), edit->text().toStdU16String());
    vcl::SetText(*edit, u"3");
    QVERIFY(!edit->LongEditing());
    QCOMPARE(edit->displayText(), QStringLiteral("3"));
}

// The context menu works on the whole of a long text: select all, cut (the
// clipboard gets it all), undo, copy, delete.
void FieldsAndBoxesTest::contextMenuWorksOnALongText() {
    if (!clipboardWorks()) QSKIP("no clipboard on this platform");
    TEdit* edit = mainWindow->timeEdit;
    const QString text = QString("1234567890").repeated(5000);
    vcl::SetText(*edit, text.toStdU16String());
    const auto choose = [edit](const char* name) {
        std::unique_ptr<QMenu> menu(vcl::createEditMenu(*edit));
        QAction* action = entry(*menu, QString::fromUtf8(name));
        QVERIFY2(action->isEnabled(), name);
        action->trigger();
    };
    choose("Alles markieren");
    QCOMPARE(edit->selectedText(), text);
    choose("Ausschneiden");
    QCOMPARE(QApplication::clipboard()->text(), text);
    QCOMPARE(edit->text(), QString());
    QVERIFY(edit->LongEditing());  // the cut can be undone
    choose("Rückgängig");
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->selectedText(), text);
    QApplication::clipboard()->clear();
    choose("Kopieren");
    QCOMPARE(QApplication::clipboard()->text(), text);
    choose("Löschen");
    QCOMPARE(edit->text(), QString());
    choose("Einfügen");
    QCOMPARE(edit->text(), text);
    choose("Rückgängig");
    choose("Rückgängig");
    QCOMPARE(edit->text(), text);
}

void FieldsAndBoxesTest::missingFontsAreSaidOnce_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<bool>("said");
    QTest::newRow("Debian with fonts-liberation")
        << QStringList{"DejaVu Sans", "Liberation Sans"} << false;
    QTest::newRow("a foundry's name after it") << QStringList{"Liberation Sans [1ASC]"} << false;
    QTest::newRow("Debian's default fonts only")
        << QStringList{"DejaVu Sans", "DejaVu Serif"} << true;
    QTest::newRow("no fonts at all") << QStringList{} << true;
    QTest::newRow("Arial and Tahoma themselves") << QStringList{"Arial", "Tahoma"} << false;
    QTest::newRow("Arial alone: the tabs lack theirs")
        << QStringList{"Arial", "DejaVu Sans"} << true;
    QTest::newRow("Liberation Serif is no stand-in") << QStringList{"Liberation Serif"} << true;
}

// One German line on standard error when the layout's fonts are missing.
void FieldsAndBoxesTest::missingFontsAreSaidOnce() {
    QFETCH(QStringList, installed);
    QFETCH(bool, said);
    const QString message = vcl::missingFontsMessage(installed);
    QCOMPARE(!message.isEmpty(), said);
    if (said) {
        QVERIFY(message.contains("Liberation Sans") && message.contains("fonts-liberation"));
        QVERIFY(!message.contains('\n'));
    }
}

int main(int argc, char** argv) {
    return window_test::runWindowTest<FieldsAndBoxesTest>(argc, argv);
}

#include "fields_and_boxes_test.moc"
