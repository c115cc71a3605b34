// What assistive tools see of a field (edit_accessible.h), through the
// toolkit's accessibility interfaces on the offscreen platform: the
// character, word, line and sentence at, before and after every offset of
// short and long texts; the run of text attributes; one accessible object
// for the field's whole life; undo across the handover to a long text.
// (What a change reports reaches assistive tools only while one listens:
// the end-to-end test with a screen reader hears it, tests/e2e.)
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <vector>

#include "vcl/qt/edit.h"
#include "vcl/qt/long_text.h"

using vcl::TEdit;

namespace {

const QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary,
};

// A field in a shown window, with its accessible interface.
class Field {
    QWidget window_;

public:
    Field() : edit(new TEdit(&window_)) {
        edit->resize(121, 23);
        window_.show();
    }
    QAccessibleInterface* accessible() const { return QAccessible::queryAccessibleInterface(edit); }
    QAccessibleTextInterface* text() const { return accessible()->textInterface(); }

    TEdit* edit;
};

struct Answer {
    QString text;
    int start = -2;
    int end = -2;
};

Answer at(QAccessibleTextInterface& text, int offset, QAccessible::TextBoundaryType boundary) {
    Answer answer;
    answer.text = text.textAtOffset(offset, boundary, &answer.start, &answer.end);
    return answer;
}
Answer before(QAccessibleTextInterface& text, int offset, QAccessible::TextBoundaryType boundary) {
    Answer answer;
    answer.text = text.textBeforeOffset(offset, boundary, &answer.start, &answer.end);
    return answer;
}
Answer after(QAccessibleTextInterface& text, int offset, QAccessible::TextBoundaryType boundary) {
    Answer answer;
    answer.text = text.textAfterOffset(offset, boundary, &answer.start, &answer.end);
    return answer;
}

}  // namespace

class FieldAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void everyOffsetHasAnAnswer_data();
    void everyOffsetHasAnAnswer();
    void wordsLinesAndCharactersOfANumber_data();
    void wordsLinesAndCharactersOfANumber();
    void attributesCoverTheText_data();
    void attributesCoverTheText();
    void theFieldStaysOneObject();
    void undoGoesBackPastTheHandover();
};

void FieldAccessibleTest::everyOffsetHasAnAnswer_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one digit") << QStringLiteral("7");
    QTest::newRow("a result") << QStringLiteral("0,08680556");
    QTest::newRow("two commas") << QStringLiteral("1,2,3");
    QTest::newRow("blanks around") << QStringLiteral("  12,5  ");
    QTest::newRow("words and sentences") << QStringLiteral("Eins. Zwei drei? Vier!  ");
    QTest::newRow("marks and pairs") << QString::fromUtf16(u"a\u0308\U0001F3A2 \u05e2\u05d1 1");
    QTest::newRow("long digits") << QString(10003, '7');
    QTest::newRow("long words")
        << QString::fromUtf16(u"12,5 ab-cd  (x)\t7.e9 a\u0308\U0001F3A2;; ").repeated(400);
}

// Every question about every offset from 0 to the length is answered (the
// toolkit's own interface never returns for the word at the end) with a
// span inside the text whose text it gives. The span at an offset holds it,
// the one before ends at or before it and the one after starts at or after
// it; characters and words follow each other without gaps.
void FieldAccessibleTest::everyOffsetHasAnAnswer() {
    QFETCH(QString, text);
    Field field;
    field.edit->SetText(text);
    QCOMPARE(field.edit->LongEditing() != nullptr, text.size() >= vcl::kLongFieldText);
    QAccessibleTextInterface* accessible = field.text();
    QVERIFY(accessible);
    const int length = int(text.size());
    QCOMPARE(accessible->characterCount(), length);
    // Long texts: every offset near the ends, and every 97th in between.
    std::vector<int> offsets;
    for (int offset = 0; offset <= length; ++offset) {
        if (length < 2000 || offset < 300 || offset > length - 300 || offset % 97 == 0)
            offsets.push_back(offset);
    }
    for (const QAccessible::TextBoundaryType boundary : kBoundaries) {
        for (const int offset : offsets) {
            const Answer here = at(*accessible, offset, boundary);
            const Answer previous = before(*accessible, offset, boundary);
            const Answer next = after(*accessible, offset, boundary);
            const QByteArray where = QString("boundary %1, offset %2: [%3, %4) [%5, %6) [%7, %8)")
                                         .arg(boundary)
                                         .arg(offset)
                                         .arg(previous.start)
                                         .arg(previous.end)
                                         .arg(here.start)
                                         .arg(here.end)
                                         .arg(next.start)
                                         .arg(next.end)
                                         .toUtf8();
            for (const Answer& answer : {here, previous, next}) {
                QVERIFY2(0 <= answer.start && answer.start <= answer.end && answer.end <= length,
                         where);
                QCOMPARE(answer.text, text.mid(answer.start, answer.end - answer.start));
            }
            QVERIFY2(here.start <= offset && offset <= here.end, where);
            QVERIFY2(previous.end <= here.start && here.end <= next.start, where);
            const bool inside = offset < length;
            if (inside && boundary != QAccessible::NoBoundary) QVERIFY2(offset < here.end, where);
            if (boundary == QAccessible::CharBoundary || boundary == QAccessible::WordBoundary) {
                if (here.start > 0) QVERIFY2(previous.end == here.start, where);
                if (here.end < length && here.end > here.start)
                    QVERIFY2(next.start == here.end, where);
            }
        }
    }
}

void FieldAccessibleTest::wordsLinesAndCharactersOfANumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    const auto row = [](const char* name, const char* text, int offset,
                        QAccessible::TextBoundaryType boundary, const char* expected, int start) {
        QTest::newRow(name) << QString::fromUtf8(text) << offset << int(boundary)
                            << QString::fromUtf8(expected) << start;
    };
    row("the word at the end of 1,13", "1,13", 4, QAccessible::WordBoundary, "1,13", 0);
    row("the word at the start of 1,13", "1,13", 0, QAccessible::WordBoundary, "1,13", 0);
    row("the line of 1,02", "1,02", 2, QAccessible::LineBoundary, "1,02", 0);
    row("the line at the end of 16457", "16457", 5, QAccessible::LineBoundary, "16457", 0);
    row("the line of 7", "7", 0, QAccessible::LineBoundary, "7", 0);
    row("the last character", "1,02", 3, QAccessible::CharBoundary, "2", 3);
    row("no character at the end", "1,02", 4, QAccessible::CharBoundary, "", 4);
    row("a blank between words", "12 ab", 2, QAccessible::WordBoundary, " ", 2);
    row("a sentence", "Eins. Zwei drei.", 8, QAccessible::SentenceBoundary, "Zwei drei.", 6);
    row("a combining mark stays with its letter", "xa\xcc\x88y", 1, QAccessible::CharBoundary,
        "a\xcc\x88", 1);
}

// What a screen reader reads of a number: the whole number as its word and
// its line, wherever the cursor stands.
void FieldAccessibleTest::wordsLinesAndCharactersOfANumber() {
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, expected);
    QFETCH(int, start);
    Field field;
    field.edit->SetText(text);
    const Answer answer = at(*field.text(), offset, QAccessible::TextBoundaryType(boundary));
    QCOMPARE(answer.text, expected);
    QCOMPARE(answer.start, start);
    QCOMPARE(answer.end, start + int(expected.size()));
}

void FieldAccessibleTest::attributesCoverTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("7") << QStringLiteral("7");
    QTest::newRow("1,02") << QStringLiteral("1,02");
    QTest::newRow("long") << QString(10003, '4');
}

// One run of attributes over the whole text at every offset, the end
// included: a run that ended at the offset itself would end the line there
// for a screen reader ("1,0" read for "1,02", nothing for "7").
void FieldAccessibleTest::attributesCoverTheText() {
    QFETCH(QString, text);
    Field field;
    field.edit->SetText(text);
    const int length = int(text.size());
    for (const int offset : {0, 1, length / 2, length - 1, length}) {
        if (offset < 0 || offset > length) continue;
        int start = -2;
        int end = -2;
        field.text()->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, length);
    }
}

// An assistive tool holds on to the field's object; it stays the same, and
// keeps answering, whether the text becomes long or short again.
void FieldAccessibleTest::theFieldStaysOneObject() {
    Field field;
    QAccessibleInterface* accessible = field.accessible();
    const QAccessible::Id id = QAccessible::uniqueId(accessible);
    field.edit->InsertWhole(QString(10000, '5'));
    QVERIFY(field.edit->LongEditing());
    QCOMPARE(field.accessible(), accessible);
    QCOMPARE(QAccessible::uniqueId(field.accessible()), id);
    QCOMPARE(accessible->textInterface()->characterCount(), 10000);
    QVERIFY(!accessible->state().passwordEdit);
    field.edit->SetText(QStringLiteral("12"));
    QVERIFY(!field.edit->LongEditing());
    QCOMPARE(field.accessible(), accessible);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("12"));
}

// Undo goes back step by step across the handover to a long text: paste
// 9,999 characters into an empty field, type 12, Backspace twice, and three
// undos give the empty field back.
void FieldAccessibleTest::undoGoesBackPastTheHandover() {
    Field field;
    TEdit* edit = field.edit;
    edit->setFocus();
    edit->InsertWhole(QString(9999, '3'));
    QVERIFY(!edit->LongEditing());
    QTest::keyClicks(edit, "12");
    QVERIFY(edit->LongEditing());
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString(9999, '3'));
    edit->Undo();
    QCOMPARE(edit->text(), QString(9999, '3') + QStringLiteral("12"));
    edit->Undo();
    QCOMPARE(edit->text(), QString(9999, '3'));
    QVERIFY(edit->CanUndo());
    edit->Undo();
    QCOMPARE(edit->text(), QString());
    QVERIFY(!edit->CanUndo());
    QVERIFY(!edit->LongEditing());
}

QTEST_MAIN(FieldAccessibleTest)
#include "field_accessible_test.moc"
