// Hostile texts pasted into every field of every calculator page of the real
// window, then computed: each is no number, so the error box names it as
// plain text, set apart from the box's own words, no field changes, and the
// page computes normally afterwards. A pasted text is taken up to its first
// line break, so line breaks never reach a field or a box.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <optional>

#include "calc/text_fields.h"
#include "vcl/application.h"
#include "vcl/box_text.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

enum class Paste { SetText, ShiftInsert };

struct Page {
    int tab;
    const calc::PageDescription* description;
    std::vector<TEdit*> fields;
    TButton* compute;
    TButton* clear;
};

// The calculator pages of the window, in tab order.
std::vector<Page> pages() {
    std::vector<Page> result;
    int tab = 0;
    for (const ui::CalculatorLayout& calculator : ui::calculatorLayouts())
        result.push_back({tab++, calculator.page, fieldEdits(calculator), computeButton(calculator),
                          clearButton(calculator)});
    return result;
}

// A page filled as a user fills it, its first fields (as many as the page
// takes values) with a number, and the texts calc/ makes of them.
QStringList normalInput(const Page& page) {
    QStringList input;
    for (std::size_t i = 0; i < page.fields.size(); ++i)
        input << (i < page.description->values ? QString::number(30 / (i + 1)) : QString());
    return input;
}

QStringList normalResult(const Page& page) {
    calc::TextFields fields(*page.description);
    const QStringList input = normalInput(page);
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i].setText(input[int(i)].toStdU16String());
    page.description->compute(
        fields.all(), [](const std::u16string&) {}, mainWindow->numberFormat());
    QStringList result;
    for (const calc::TextField& field : fields) result << QString::fromStdU16String(field.value());
    return result;
}

void paste(TEdit* edit, const QString& text, Paste how) {
    edit->clear();
    if (how == Paste::SetText) {
        edit->setText(text);
        return;
    }
    QApplication::clipboard()->setText(text);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
}

}  // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void pastedTextIsNamedAndChangesNothing_data();
    void pastedTextIsNamedAndChangesNothing();
    void errorBoxShortensOnlyWhatCannotShow_data();
    void errorBoxShortensOnlyWhatCannotShow();
    void errorBoxIsolatesTheQuotedText_data();
    void errorBoxIsolatesTheQuotedText();
    void theBoxsOwnWordsReadLeftToRight_data();
    void theBoxsOwnWordsReadLeftToRight();
};

void HostileInputTest::pastedTextIsNamedAndChangesNothing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");  // what the field holds after the paste
    QTest::addColumn<int>("how");
    const QString paragraphs = QString(QString("1") + QChar(0x2029)).repeated(5000);
    const struct {
        const char* name;
        QString text;
        QString field;
    } rows[] = {
        {"bold markup", "<b>1</b>", "<b>1</b>"},
        {"image markup", "<img src=x>", "<img src=x>"},
        {"printf formats", "%s%n%d", "%s%n%d"},
        {"blanks only", "   ", "   "},
        {"a NUL character", QString("1") + QChar(0) + "2", QString("1") + QChar(0) + "2"},
        {"Arabic-Indic digit three", QString(QChar(0x0663)), QString(QChar(0x0663))},
        {"fullwidth five", QString(QChar(0xFF15)), QString(QChar(0xFF15))},
        {"no-break space", QString("1") + QChar(0x00A0) + "000",
         QString("1") + QChar(0x00A0) + "000"},
        {"right-to-left marks", QString(QChar(0x200F)) + "12" + QChar(0x200F),
         QString(QChar(0x200F)) + "12" + QChar(0x200F)},
        {"right-to-left override", QString(QChar(0x202E)) + "12", QString(QChar(0x202E)) + "12"},
        {"a pop mark without its isolate", QString("1") + QChar(0x2069) + QChar(0x202E) + "2",
         QString("1") + QChar(0x2069) + QChar(0x202E) + "2"},
        {"an isolate without its pop mark", QString(QChar(0x2067)) + "1",
         QString(QChar(0x2067)) + "1"},
        // Line breaks end the text; other separators stay in it.
        {"line feed", "1x\n2", "1x"},
        {"carriage return and line feed", "1x\r\n2", "1x"},
        {"a line break first", "\n1", ""},
        {"5,000 lines", QString("x\n").repeated(5000), "x"},
        {"line separator, paragraph separator and NEL",
         QString("1") + QChar(0x2028) + "2" + QChar(0x2029) + "3" + QChar(0x0085) + "4",
         QString("1") + QChar(0x2028) + "2" + QChar(0x2029) + "3" + QChar(0x0085) + "4"},
        {"5,000 paragraphs", paragraphs, paragraphs},
        {"100,000 characters", QString("%s<b>9,</b>").repeated(10000).left(100000),
         QString("%s<b>9,</b>").repeated(10000).left(100000)},
        {"100,000 digits", QString("1234567890").repeated(10000),
         QString("1234567890").repeated(10000)},
        {"50,000 emoji", QString::fromUtf8("\xF0\x9F\x98\x80").repeated(50000),
         QString::fromUtf8("\xF0\x9F\x98\x80").repeated(50000)},
    };
    for (const auto& row : rows) {
        QTest::addRow("%s, set", row.name) << row.text << row.field << int(Paste::SetText);
        QTest::addRow("%s, Shift+Insert", row.name)
            << row.text << row.field << int(Paste::ShiftInsert);
    }
}

namespace {

constexpr QChar kLeftToRightMark(0x200E);
constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

constexpr QChar kZeroWidthSpace(0x200B);

// The box's text without the marks that set the user's text apart (the
// hostile texts hold no left-to-right mark or first strong isolate), and
// without the break opportunities the box gives a word too wide for it.
QString withoutIsolateMarks(QString text) {
    return text.remove(kLeftToRightMark)
        .remove(kFirstStrongIsolate)
        .remove(kPopDirectionalIsolate)
        .remove(kZeroWidthSpace);
}

// A text with a letter written from right to left, or a mark, embedding,
// override or isolate that sets a direction (the toolkit's bidirectional
// classes tell).
bool setsDirection(const QString& text) {
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI: return true;
        default: break;
        }
    }
    return false;
}

// Latin letters, digits, blanks, punctuation and the separators before the
// Hebrew block only: nothing that sets a direction.
bool isLatin(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x0590; });
}

// Every isolate of the box's text is closed before the next paragraph
// separator and before the box's own words at its end, and no pop mark
// comes without its isolate.
bool isolatesBalanced(const QString& box, qsizetype ownWordsStart) {
    qsizetype depth = 0;
    for (qsizetype i = 0; i < box.size(); ++i) {
        const QChar c = box[i];
        if (i == ownWordsStart && depth != 0) return false;
        if (c.direction() == QChar::DirB && depth != 0) return false;
        if (c.direction() == QChar::DirLRI || c.direction() == QChar::DirRLI ||
            c.direction() == QChar::DirFSI)
            ++depth;
        if (c.direction() == QChar::DirPDI && --depth < 0) return false;
    }
    return depth == 0;
}

}  // namespace

void HostileInputTest::pastedTextIsNamedAndChangesNothing() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(int, how);
    if (Paste(how) == Paste::ShiftInsert) {
        QApplication::clipboard()->setText(text);
        if (QApplication::clipboard()->text() != text) QSKIP("no clipboard on this platform");
    }
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (const Page& page : pages()) {
        clickTab(page.tab);
        const int count = int(page.fields.size());
        for (int hostile = 0; hostile < count; ++hostile) {
            // As many fields as the page takes values are filled, the hostile
            // one among them, and the fields after it are empty, so that a
            // step that computes them reads the hostile field.
            const int empties = count - int(page.description->values);
            for (int i = 0; i < count; ++i) {
                const bool empty = (i - hostile - 1 + count) % count < empties;
                page.fields[i]->setText(empty ? "" : "1");
            }
            paste(page.fields[hostile], text, Paste(how));
            const QString pasted = page.fields[hostile]->text();
            QCOMPARE(pasted, field);         // no character dropped before a line break
            if (pasted.isEmpty()) continue;  // an empty field is not read

            const QStringList before = texts(page.fields);
            const auto boxes =
                closingBoxes([&] { QTest::mouseClick(page.compute, Qt::LeftButton); });
            QCOMPARE(boxes.size(), std::size_t(1));
            const QString ownWords = "' ist kein gültiger Gleitkommawert.";
            const QString message = "'" + pasted + ownWords;
            // The box's text is the message with the pasted text isolated.
            const QString shown = withoutIsolateMarks(boxes[0].text);
            if (message.size() <= 1000 && !pasted.contains(kPopDirectionalIsolate)) {
                QCOMPARE(shown, message);
            } else if (message.size() > 1000) {  // the middle gives way; the start and the end show
                const qsizetype cut = shown.indexOf(QChar(0x2026));
                const QString head = shown.left(cut);
                const QString tail = shown.mid(cut + 1);
                QVERIFY(!head.isEmpty() && head.size() <= 400 && message.startsWith(head));
                QVERIFY(tail.size() <= 400 && message.endsWith(tail));
                QVERIFY(tail.endsWith(ownWords));
            }
            // Isolated where the pasted text sets a direction of its own, and
            // as it stands where it is Latin, digits and punctuation only.
            if (setsDirection(pasted)) QVERIFY(boxes[0].text.contains(kFirstStrongIsolate));
            if (isLatin(pasted) && message.size() <= 1000) QCOMPARE(boxes[0].text, message);
            QVERIFY(isolatesBalanced(boxes[0].text, boxes[0].text.size() - ownWords.size()));
            QVERIFY(boxes[0].text.isValidUtf16());  // no half of a character
            QVERIFY(boxes[0].geometry.height() <= screen.height());
            QVERIFY(boxes[0].geometry.width() <= screen.width());
            QCOMPARE(boxes[0].format, Qt::PlainText);
            QCOMPARE(boxes[0].icon, QMessageBox::Critical);
            QCOMPARE(texts(page.fields), before);
        }
        // The page still computes.
        QTest::mouseClick(page.clear, Qt::LeftButton);
        const QStringList input = normalInput(page);
        for (int i = 0; i < count; ++i) page.fields[i]->setText(input[i]);
        QVERIFY(closingBoxes([&] { QTest::mouseClick(page.compute, Qt::LeftButton); }).empty());
        QVERIFY(!page.fields.back()->text().isEmpty());
        QCOMPARE(texts(page.fields), normalResult(page));
    }
}

void HostileInputTest::errorBoxShortensOnlyWhatCannotShow_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    const QChar ellipsis(0x2026);
    const QString x999 = QString(999, 'x');
    QTest::newRow("1000 characters with the full stop") << x999 << x999 + ".";
    QTest::newRow("1001 characters with the full stop")
        << x999 + "y" << QString(400, 'x') + ellipsis + QString(398, 'x') + "y.";
    const QString lines19 = QString("1\n").repeated(19) + "2";
    QTest::newRow("20 lines") << lines19 << lines19 + ".";
    QTest::newRow("21 lines: 10 lines at each end")
        << QString("1\n").repeated(20) + "2"
        << QString("1\n").repeated(9) + "1" + ellipsis + QString("1\n").repeated(9) + "2.";
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("no character split at either cut")  // no full stop after '
        << "'" + emoji.repeated(1000) + "'"
        << "'" + emoji.repeated(199) + ellipsis + emoji.repeated(199) + "'";
}

void HostileInputTest::errorBoxShortensOnlyWhatCannotShow() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(vcl::toQString(vcl::errorBoxText(message.toStdU16String())), shown);
}

namespace {

// The box's text written with ^ for U+200E LEFT-TO-RIGHT MARK, < for U+2068
// FIRST STRONG ISOLATE and > for U+2069 POP DIRECTIONAL ISOLATE.
QString marked(QString text) {
    return text.replace('^', kLeftToRightMark)
        .replace('<', kFirstStrongIsolate)
        .replace('>', kPopDirectionalIsolate);
}

}  // namespace

void HostileInputTest::errorBoxIsolatesTheQuotedText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("start");  // of the quoted text; -1: none
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("shown");
    const QString own = "' ist kein gültiger Gleitkommawert";
    const auto row = [&](const char* name, const QString& text, const QString& shown) {
        QTest::newRow(name) << "'" + text + own << 1 << int(text.size())
                            << marked("'" + shown + own + ".");
    };
    row("a plain text stands as it is", "1,2,3", "1,2,3");
    row("paragraphs of plain text", QString("a") + QChar(0x2029) + "b",
        QString("a") + QChar(0x2029) + "b");
    row("a Hebrew letter", QString(QChar(0x05D0)) + "1", QString("^<") + QChar(0x05D0) + "1>");
    row("an Arabic-Indic digit", QString(QChar(0x0663)), QString("^<") + QChar(0x0663) + ">");
    row("a right-to-left mark", QString(QChar(0x200F)) + "1", QString("^<") + QChar(0x200F) + "1>");
    row("a right-to-left override", QString(QChar(0x202E)) + "12",
        QString("^<") + QChar(0x202E) + "12>");
    const QChar alef(0x05D0);
    row("a paragraph separator", QString(alef) + QChar(0x2029) + "b",
        QString("^<") + alef + ">" + QChar(0x2029) + "^<b>");
    row("NEL and an information separator",
        QString(alef) + QChar(0x0085) + "b" + QChar(0x001C) + "c",
        QString("^<") + alef + ">" + QChar(0x0085) + "^<b>" + QChar(0x001C) + "^<c>");
    row("separators at both ends", QString(QChar(0x2029)) + alef + QChar(0x2029),
        QString(QChar(0x2029)) + "^<" + alef + ">" + QChar(0x2029));
    row("a line separator stays inside", QString(alef) + QChar(0x2028) + "b",
        QString("^<") + alef + QChar(0x2028) + "b>");
    row("a pop mark without its isolate", QString("x") + QChar(0x2069) + QChar(0x202E) + "y",
        QString("^<<x") + QChar(0x2069) + QChar(0x202E) + "y>");
    row("an isolate without its pop mark", QString(QChar(0x2067)) + "x",
        QString("^<") + QChar(0x2067) + "x>>");
    row("balanced marks stay as they are", QString(QChar(0x2066)) + "x" + QChar(0x2069),
        QString("^<") + QChar(0x2066) + "x" + QChar(0x2069) + ">");
    row("an empty text", "", "");
    QTest::newRow("no quoted text")
        << "Gleitkommadivision durch Null" << -1 << 0 << "Gleitkommadivision durch Null.";
    // Shortened: the quoted text is isolated on each side of the "…".
    const QString ownShown = own + ".";
    QTest::newRow("shortened inside the quoted text")
        << "'" + QString(1200, alef) + own << 1 << 1200
        << marked("'^<" + QString(399, alef) + ">" + QChar(0x2026) + "^<" +
                  QString(400 - ownShown.size(), alef) + ">" + ownShown);
    QTest::newRow("a plain text shortened")
        << "'" + QString(1200, 'x') + own << 1 << 1200
        << "'" + QString(399, 'x') + QChar(0x2026) + QString(400 - ownShown.size(), 'x') + ownShown;
}

void HostileInputTest::errorBoxIsolatesTheQuotedText() {
    QFETCH(QString, message);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, shown);
    std::optional<rtl::TextRange> quoted;
    if (start >= 0) quoted = rtl::TextRange{std::size_t(start), std::size_t(length)};
    QCOMPARE(vcl::toQString(vcl::errorBoxText(message.toStdU16String(), quoted)), shown);
}

void HostileInputTest::theBoxsOwnWordsReadLeftToRight_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("right-to-left override") << QString(QChar(0x202E)) + "12";
    QTest::newRow("right-to-left embedding") << QString(QChar(0x202B)) + "12";
    QTest::newRow("right-to-left isolate, never closed") << QString(QChar(0x2067)) + "12";
    QTest::newRow("a pop mark, then an override") << QString(QChar(0x2069)) + QChar(0x202E) + "12";
    QTest::newRow("a paragraph, then an override")
        << QString("1") + QChar(0x2029) + QChar(0x202E) + "2";
    QTest::newRow("Hebrew") << QString::fromUtf8("שלום");
    QTest::newRow("Arabic with its digits") << QString::fromUtf8("١٢ عربي");
}

// Whatever the pasted text holds, the box's own words stand after it, left
// to right, in a paragraph laid out as the box's label lays it out: a
// plain-text document whose paragraphs find their direction from the text
// (the label's own), and for good measure one that is left to right.
void HostileInputTest::theBoxsOwnWordsReadLeftToRight() {
    QFETCH(QString, text);
    mainWindow->initialSpeedEdit->setText("10");
    mainWindow->targetSpeedEdit->setText("20");
    mainWindow->timeEdit->setText(text);
    const auto boxes =
        closingBoxes([] { QTest::mouseClick(mainWindow->launchComputeButton, Qt::LeftButton); });
    QCOMPARE(boxes.size(), std::size_t(1));
    const QString box = boxes[0].text;
    QCOMPARE(withoutIsolateMarks(box),
             withoutIsolateMarks("'" + text + "' ist kein gültiger Gleitkommawert."));
    const qsizetype ownWords = box.lastIndexOf("' ist kein");

    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::LayoutDirectionAuto}) {
        QTextDocument document;
        QTextOption option;
        option.setTextDirection(direction);
        document.setDefaultTextOption(option);
        document.setPlainText(box);
        document.setTextWidth(4000);
        const QTextBlock block = document.lastBlock();
        QVERIFY(block.contains(int(ownWords)));
        document.documentLayout()->blockBoundingRect(block);  // lays the block out
        QTextLayout* layout = block.layout();
        QVERIFY(layout->lineCount() == 1);
        const auto x = [&](qsizetype position) {
            const int inBlock = int(position - block.position());
            return layout->lineForTextPosition(inBlock).cursorToX(inBlock);
        };
        // Inside the words, each character right of the one before.
        for (qsizetype i = ownWords + 1; i + 1 < box.size(); ++i)
            QVERIFY2(
                x(i) < x(i + 1),
                qPrintable(QString("at %1 of %2, direction %3").arg(i).arg(box).arg(direction)));
        // And the pasted text (of this paragraph) left of them.
        for (qsizetype i = block.position(); i < ownWords; ++i)
            QVERIFY2(x(i) <= x(ownWords + 1),
                     qPrintable(QString("at %1, direction %2").arg(i).arg(direction)));
    }
}

int main(int argc, char** argv) { return window_test::runWindowTest<HostileInputTest>(argc, argv); }

#include "hostile_input_test.moc"
