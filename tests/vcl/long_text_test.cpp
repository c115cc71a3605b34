// A field's long text, shown and edited by its own view (long_text.h), on the
// offscreen platform: its editing against the toolkit's line edit key for
// key, its undo steps, its scrolling and hit testing, and its drawing
// against the line edit's, pixel for pixel.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>
#include <iterator>
#include <limits>

#include "vcl/qt/edit.h"
#include "vcl/qt/long_text.h"

using vcl::TEdit;

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    char typed;  // a character typed, or 0 for a key that types none
};

// The keys a user edits a field with, but for Ctrl+letters and
// Ctrl+Backspace (typed characters that a key filter sees first).
const Key kKeys[] = {
    {Qt::Key_Home, Qt::NoModifier, 0},
    {Qt::Key_End, Qt::NoModifier, 0},
    {Qt::Key_Left, Qt::NoModifier, 0},
    {Qt::Key_Right, Qt::NoModifier, 0},
    {Qt::Key_Left, Qt::ShiftModifier, 0},
    {Qt::Key_Right, Qt::ShiftModifier, 0},
    {Qt::Key_Home, Qt::ShiftModifier, 0},
    {Qt::Key_End, Qt::ShiftModifier, 0},
    {Qt::Key_Left, Qt::ControlModifier, 0},
    {Qt::Key_Right, Qt::ControlModifier, 0},
    {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 0},
    {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, 0},
    {Qt::Key_Delete, Qt::NoModifier, 0},
    {Qt::Key_Delete, Qt::ControlModifier, 0},
    {Qt::Key_Backspace, Qt::NoModifier, 0},
    {Qt::Key_7, Qt::NoModifier, '7'},
    {Qt::Key_Comma, Qt::NoModifier, ','},
    {Qt::Key_Space, Qt::NoModifier, ' '},
    {Qt::Key_X, Qt::NoModifier, 'x'},
};

void press(QWidget* widget, const Key& key) {
    if (key.typed) {
        QTest::keyClick(widget, key.typed, key.modifiers);
    } else {
        QTest::keyClick(widget, key.key, key.modifiers);
    }
}

QString describe(const Key& key) { return QKeySequence(key.key | key.modifiers).toString(); }

// Words, separators, blanks, a tab, a combining mark and a character
// outside the Basic Multilingual Plane, over and over: 13,000 characters.
QString longText() {
    return QString::fromUtf16(u"12,5 ab-cd  (x)\t7.e9 a\u0308\U0001F3A2;; ").repeated(500);
}

// What the user sees of a field's editing state.
QString stateOf(const QLineEdit& edit) {
    return QString("cursor %1, selection %2+%3, %4 characters")
        .arg(edit.cursorPosition())
        .arg(edit.selectionStart())
        .arg(edit.selectionLength())
        .arg(edit.text().size());
}

// A field and the toolkit's line edit in a shown, active window; the line
// edit comes first and so has the focus.
class Window {
public:
    Window() {
        auto* layout = new QVBoxLayout(&window_);
        reference = new QLineEdit(&window_);
        reference->setMaxLength(std::numeric_limits<int>::max());
        edit = new TEdit(&window_);
        for (QLineEdit* field : {reference, static_cast<QLineEdit*>(edit)}) {
            field->setFixedSize(121, 21);
            layout->addWidget(field);
        }
        window_.show();
        window_.activateWindow();
        active = QTest::qWaitForWindowActive(&window_);
    }

    QWidget* widget() { return &window_; }

    QLineEdit* reference;
    TEdit* edit;
    bool active = false;

private:
    QWidget window_;
};

QImage grabbed(QWidget* widget) { return widget->grab().toImage(); }

// Whether the long text's view drew what the line edit drew; if not, both
// pictures are saved in the temporary folder to be looked at.
bool sameDrawing(const QImage& drawn, const QImage& expected) {
    if (drawn == expected) return true;
    drawn.save(QDir::temp().filePath("long_text_drawn.png"));
    expected.save(QDir::temp().filePath("long_text_expected.png"));
    return false;
}

}  // namespace

class LongTextTest : public QObject {
    Q_OBJECT

private slots:
    // A cursor that does not blink is drawn whenever it is shown.
    void init() { QGuiApplication::styleHints()->setCursorFlashTime(0); }

    void editsAsTheToolkitsField();
    void wordMovesStopAsInTheToolkitsField();
    void undoTakesBackEveryStep();
    void typingIsOneUndoStep();
    void cursorStaysInViewAndClicksHitIt();
    void drawsAsTheToolkitsField_data();
    void drawsAsTheToolkitsField();
    void aLongTextWithADirectionDrawsAsTheToolkitsField_data();
    void aLongTextWithADirectionDrawsAsTheToolkitsField();
    void aWordIsSelectedByADoubleClick();
    void assistiveToolsReadALongText();
    void textsHardToLayOut_data();
    void textsHardToLayOut();
};

// Seeded random keys, with jumps of the cursor across the text, go to a
// long text's view and to the toolkit's line edit holding the same text:
// after every key both hold the same text, cursor and selection.
void LongTextTest::editsAsTheToolkitsField() {
    Window window;
    TEdit* edit = window.edit;
    QLineEdit* reference = window.reference;
    edit->SetText(longText());
    reference->setText(longText());
    QVERIFY(edit->LongEditing());
    QRandomGenerator random(20261231);
    QStringList done;
    for (int step = 0; step < 1500; ++step) {
        if (random.bounded(20) == 0) {
            const int at = random.bounded(int(reference->text().size()) + 1);
            edit->setCursorPosition(at);
            reference->setCursorPosition(at);
            done << QString("cursor to %1").arg(at);
        } else {
            const Key& key = kKeys[random.bounded(int(std::size(kKeys)))];
            press(edit, key);
            press(reference, key);
            done << describe(key);
        }
        if (edit->text() != reference->text() || stateOf(*edit) != stateOf(*reference)) {
            while (done.size() > 12) done.removeFirst();
            QFAIL(qPrintable(QString("after %1: %2 against the line edit's %3")
                                 .arg(done.join(", "), stateOf(*edit), stateOf(*reference))));
        }
    }
    QVERIFY(edit->LongEditing());
}

// Ctrl+Right and Ctrl+Left from every position of a text with every
// character at which a word ends, blanks of several kinds and letters, digits
// and marks between them, as in the toolkit's line edit.
void LongTextTest::wordMovesStopAsInTheToolkitsField() {
    Window window;
    const QString words = QString::fromUtf16(
        u"ab.cd,e?f!g@h#i$j:k;l-m<n>o[p]q(r)s{t}u=v/w+x%y&z^1*2'3\"4`5~6|7\\8 "
        u"9\t0\u00a0a\u2003b__c\u00e4d\u0308e -- f  ,.g");
    const QString text = QString(12000, '1') + ' ' + words + ' ' + QString(12000, '2');
    window.edit->SetText(text);
    window.reference->setText(text);
    for (int from = 11990; from < 12000 + int(words.size()) + 10; ++from) {
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left}) {
            for (QLineEdit* field : {static_cast<QLineEdit*>(window.edit), window.reference}) {
                field->setCursorPosition(from);
                QTest::keyClick(field, key, Qt::ControlModifier);
            }
            QVERIFY2(window.edit->cursorPosition() == window.reference->cursorPosition(),
                     qPrintable(QString("Ctrl+%1 from %2: %3 against the line edit's %4")
                                    .arg(key == Qt::Key_Right ? "Right" : "Left")
                                    .arg(from)
                                    .arg(window.edit->cursorPosition())
                                    .arg(window.reference->cursorPosition())));
        }
    }
}

// Undo after any run of edits, pastes and cuts among them, leads back to the
// text the field had at its start, and then there is nothing left to undo.
void LongTextTest::undoTakesBackEveryStep() {
    Window window;
    TEdit* edit = window.edit;
    edit->SetText(longText());
    QRandomGenerator random(7);
    for (int step = 0; step < 400; ++step) {
        switch (random.bounded(8)) {
        case 0:
            edit->setSelection(random.bounded(int(edit->text().size())), 5);
            edit->InsertWhole(QStringLiteral("pasted"));
            break;
        case 1:
            edit->setSelection(random.bounded(int(edit->text().size())), 3);
            edit->Cut();
            break;
        default: press(edit, kKeys[random.bounded(int(std::size(kKeys)))]); break;
        }
    }
    QVERIFY(edit->text() != longText());
    int undone = 0;
    while (edit->CanUndo() && undone < 1000) {
        edit->Undo();
        ++undone;
    }
    QCOMPARE(edit->text(), longText());
    QVERIFY(!edit->CanUndo());
}

// As in the toolkit's field: characters typed one after the other are one
// step, a move of the cursor starts a new one, and Backspaces that follow
// each other are one step.
void LongTextTest::typingIsOneUndoStep() {
    Window window;
    TEdit* edit = window.edit;
    const QString text = QString(20000, '0');
    edit->SetText(text);
    edit->end(false);
    QTest::keyClicks(edit, "123");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, "45");
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), "45" + text + "1");
    edit->Undo();
    QCOMPARE(edit->text(), "45" + text + "123");
    QCOMPARE(edit->cursorPosition(), edit->text().size());
    edit->Undo();
    QCOMPARE(edit->text(), text + "123");
    QCOMPARE(edit->cursorPosition(), 0);
    edit->Undo();
    QCOMPARE(edit->text(), text);
    QVERIFY(!edit->CanUndo());
}

// Wherever the cursor goes in a long text, it is drawn inside the line,
// and a click where it is drawn puts it back there.
void LongTextTest::cursorStaysInViewAndClicksHitIt() {
    Window window;
    TEdit* edit = window.edit;
    edit->setFocus();
    edit->SetText(longText());
    const QRect line = edit->rect().adjusted(2, 2, -2, -2);
    const auto check = [&](const char* where) {
        const int cursor = edit->cursorPosition();
        const QRect shown = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY2(line.contains(shown.topLeft()), where);
        edit->deselect();
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier,
                          QPoint(shown.x(), line.center().y()));
        QVERIFY2(qAbs(edit->cursorPosition() - cursor) <= 1, where);
        edit->setCursorPosition(cursor);
    };
    check("at the end");
    QTest::keyClick(edit, Qt::Key_Home);
    check("at the start");
    for (int i = 0; i < 40; ++i) QTest::keyClick(edit, Qt::Key_Right);
    check("forty characters on");
    edit->setCursorPosition(6500);
    QTest::keyClick(edit, Qt::Key_Right);
    check("in the middle");
    for (int i = 0; i < 60; ++i) QTest::keyClick(edit, Qt::Key_Left);
    check("moved left from the middle");
    QTest::keyClick(edit, Qt::Key_End);
    for (int i = 0; i < 30; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
    check("after Backspaces at the end");
    // The end of the text stays at the right edge while text is hidden to
    // its left: a click just left of the edge is at the end.
    QCOMPARE(edit->LongEditing()->positionAt(line.right() - 2), edit->text().size());
}

void LongTextTest::drawsAsTheToolkitsField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");  // -1: none
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<bool>("focused");
    QTest::newRow("a number, focused") << "123,45" << -1 << 0 << true;
    QTest::newRow("a number") << "123,45" << -1 << 0 << false;
    QTest::newRow("a selection") << "98,7 m/s" << 2 << 4 << false;
    QTest::newRow("a selection, focused") << "98,7 m/s" << 1 << 3 << true;
    QTest::newRow("scrolled to the end") << QString("1234567890").repeated(30) << -1 << 0 << true;
    QTest::newRow("scrolled back, selected")
        << QString("abc def ").repeated(40) << 100 << -30 << true;
    QTest::newRow("blanks for control characters") << QString::fromUtf16(
                                                          u"1\x01\x1f"
                                                          u"2\u2028"
                                                          u"3")
                                                   << -1 << 0 << true;
    QTest::newRow("empty, focused") << QString() << -1 << 0 << true;
}

// A text short enough to be laid out whole, held by the long text's view
// (a long text cut down, with its undo step left), is drawn pixel for pixel
// as the toolkit's field draws it: frame, text, selection, cursor, and its
// scrolling.
void LongTextTest::drawsAsTheToolkitsField() {
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(bool, focused);
    Window window;
    if (!window.active) QSKIP("the window cannot be made active on this platform");
    TEdit* edit = window.edit;
    auto* own = new TEdit(window.widget());
    own->setFixedSize(edit->size());
    own->move(edit->pos());
    own->show();
    edit->SetText(QString(20000, '5'));
    edit->selectAll();
    edit->InsertWhole(text);
    QVERIFY(edit->LongEditing());
    QCOMPARE(edit->text(), text);
    own->SetText(text);
    QVERIFY(!own->LongEditing());

    // Each field as the user would have seen it: scrolled to the end first,
    // then the selection made. An unfocused field has never had the focus
    // (it would have lost its selection with it).
    const auto look = [&](TEdit* field) {
        if (focused) field->setFocus();
        field->end(false);
        grabbed(field);
        if (selectionStart >= 0) field->setSelection(selectionStart, selectionLength);
        return grabbed(field);
    };
    const QImage drawn = look(edit);
    const QImage expected = look(own);
    QVERIFY2(sameDrawing(drawn, expected),
             "drawn otherwise than by the line edit (long_text_drawn.png against "
             "long_text_expected.png in the temporary folder)");
}

void LongTextTest::aLongTextWithADirectionDrawsAsTheToolkitsField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("keys");  // pressed in both fields, from the end
    const QString mixed = QString::fromUtf16(
                              u"123 العربية 456 "
                              u"עברית 789 ")
                              .repeated(400);
    QTest::newRow("mixed, at the end") << mixed << QList<int>{};
    QTest::newRow("mixed, at the start") << mixed << QList<int>{Qt::Key_Home};
    QTest::newRow("mixed, arrows from the start")
        << mixed << QList<int>{Qt::Key_Home, Qt::Key_Left, Qt::Key_Left, Qt::Key_Right};
    QTest::newRow("mixed, words back from the end")
        << mixed
        << QList<int>{int(Qt::Key_Right) | int(Qt::ControlModifier),
                      int(Qt::Key_Right) | int(Qt::ControlModifier)};
    QTest::newRow("Latin with a right-to-left mark")
        << QString("1234567890").repeated(1100) + QChar(0x200F) + "x" << QList<int>{};
    // The mark's own removal leaves a text of no direction; its undo brings
    // the direction back.
    QTest::newRow("a right-to-left mark taken away and back")
        << QString("1234567890").repeated(1100) + QChar(0x200F)
        << QList<int>{Qt::Key_Backspace, int(Qt::Key_Z) | int(Qt::ControlModifier)};
    QTest::newRow("an override in digits")
        << QString(6000, '1') + QChar(0x202E) + QString(6000, '2') << QList<int>{Qt::Key_Home};
}

// A long text that holds right-to-left letters or direction marks is drawn
// pixel for pixel as the toolkit's field draws it, however it was scrolled
// there, and its cursor stands where the field's does.
void LongTextTest::aLongTextWithADirectionDrawsAsTheToolkitsField() {
    QFETCH(QString, text);
    QFETCH(QList<int>, keys);
    Window window;
    if (!window.active) QSKIP("the window cannot be made active on this platform");
    TEdit* edit = window.edit;
    QLineEdit* reference = window.reference;
    edit->SetText(text);
    QVERIFY(edit->LongEditing());
    reference->setText(text);
    // Each field as the user sees it, drawn after every key (the line edit
    // scrolls from where its last drawing stood).
    const auto look = [&](QLineEdit* field) {
        field->setFocus();
        grabbed(field);
        for (const int key : keys) {
            QTest::keyClick(field, Qt::Key(key & ~int(Qt::KeyboardModifierMask)),
                            Qt::KeyboardModifiers(key & int(Qt::KeyboardModifierMask)));
            grabbed(field);
        }
        return grabbed(field);
    };
    const QImage expected = look(reference);
    const QImage drawn = look(edit);
    QCOMPARE(edit->cursorPosition(), reference->cursorPosition());
    QVERIFY2(sameDrawing(drawn, expected),
             "drawn otherwise than by the line edit (long_text_drawn.png against "
             "long_text_expected.png in the temporary folder)");
}

// A double click selects the word under the mouse without the blanks after
// it, as in the line edit; a third click selects everything.
void LongTextTest::aWordIsSelectedByADoubleClick() {
    Window window;
    const QString text = "abc defgh " + QString(20000, 'z');
    window.edit->SetText(text);
    window.reference->setText(text);
    QStringList selected;
    // Each field's selection is read before the other takes the focus, which
    // would take its selection away.
    for (QLineEdit* field : {static_cast<QLineEdit*>(window.edit), window.reference}) {
        field->home(false);
        QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier,
                           QPoint(field->rect().left() + 40, field->height() / 2));
        selected << field->selectedText();
    }
    QCOMPARE(selected[0], selected[1]);
    QVERIFY(!selected[0].isEmpty());

    TEdit* edit = window.edit;
    const QPoint at(edit->rect().left() + 40, edit->height() / 2);
    QTest::mouseDClick(edit, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(edit->selectedText(), text);
}

// Assistive tools read a long text as it stands, not as the empty password
// field the toolkit's interface would make of a line edit that shows
// nothing; they edit it through the field's own editing; and once the text
// is short again the same object reads the short one.
void LongTextTest::assistiveToolsReadALongText() {
    Window window;
    TEdit* edit = window.edit;
    edit->setAccessibleName(QStringLiteral("Zeit"));
    QVERIFY(QAccessible::queryAccessibleInterface(edit));
    const QString text = longText();
    edit->SetText(text);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
    QCOMPARE(field->role(), QAccessible::EditableText);
    QCOMPARE(field->text(QAccessible::Value), text);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Zeit"));
    QVERIFY(!field->state().passwordEdit);
    QVERIFY(field->state().editable);
    QAccessibleTextInterface* shown = field->textInterface();
    QVERIFY(shown);
    QCOMPARE(shown->characterCount(), text.size());
    QCOMPARE(shown->text(3, 8), text.mid(3, 5));
    edit->setSelection(10, 5);
    int start = -1;
    int end = -1;
    shown->selection(0, &start, &end);
    QCOMPARE(start, 10);
    QCOMPARE(end, 15);
    QCOMPARE(shown->cursorPosition(), 15);
    field->editableTextInterface()->insertText(0, QStringLiteral("9\n8"));
    QCOMPARE(edit->text(), '9' + text);
    edit->Undo();
    QCOMPARE(edit->text(), text);

    edit->SetText(QStringLiteral("12"));
    QVERIFY(!edit->LongEditing());
    QCOMPARE(QAccessible::queryAccessibleInterface(edit), field);
    QCOMPARE(field->text(QAccessible::Value), QStringLiteral("12"));
}

void LongTextTest::textsHardToLayOut_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("right to left") << QString::fromUtf16(u"\u0627\u0644\u0639").repeated(7000);
    QTest::newRow("one cluster") << 'a' + QString(20000, QChar(0x0308));
    QTest::newRow("zero width") << QString(100000, QChar(0x200b));
    QTest::newRow("surrogate pairs") << QString::fromUtf16(u"\U0001F3A2").repeated(10000);
}

// Texts whose layout has no simple order: a right-to-left script, one
// cluster of 20,000 marks, 100,000 characters of no width, surrogate pairs.
// Typing at both ends and Backspace change them as in the line edit, and
// the view's cursor and clicks stay inside the text.
void LongTextTest::textsHardToLayOut() {
    QFETCH(QString, text);
    Window window;
    TEdit* edit = window.edit;
    QLineEdit* reference = window.reference;
    edit->SetText(text);
    reference->setText(text);
    edit->setFocus();
    for (QLineEdit* field : {static_cast<QLineEdit*>(edit), reference}) {
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, "12");
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClicks(field, "3");
    }
    QCOMPARE(edit->text(), reference->text());
    QCOMPARE(edit->cursorPosition(), reference->cursorPosition());
    for (const int x : {-5, 0, 10, 60, 118, 200}) {
        const qsizetype at = edit->LongEditing()->positionAt(x);
        QVERIFY(at >= 0 && at <= edit->text().size());
    }
    QTest::keyClick(edit, Qt::Key_End);
    QVERIFY(
        edit->rect().contains(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft()));
    QVERIFY(!grabbed(edit).isNull());
}

QTEST_MAIN(LongTextTest)
#include "long_text_test.moc"
