// Hostile texts pasted into every field of every calculator page of the real
// window, then computed: each is no number, so the error box names it as
// plain text, no field changes, and the page computes normally afterwards.
#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QTest>

#include "calc/text_fields.h"
#include "vcl/application.h"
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

// A page filled as a user fills it, every field but the last with a number,
// and the text calc/ computes for its last field.
QStringList normalInput(const Page& page) {
    QStringList input;
    for (std::size_t i = 0; i + 1 < page.fields.size(); ++i) input << QString::number(30 / (i + 1));
    return input << QString();
}

QString normalResult(const Page& page) {
    calc::TextFields fields(*page.description);
    const QStringList input = normalInput(page);
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i].setText(input[int(i)].toStdU16String());
    page.description->compute(fields.all(), [](const std::u16string&) {}, mainWindow->numberFormat());
    return QString::fromStdU16String(fields[fields.size() - 1].value());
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
};

void HostileInputTest::pastedTextIsNamedAndChangesNothing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("how");
    const struct {
        const char* name;
        QString text;
    } rows[] = {
        {"bold markup", "<b>1</b>"},
        {"image markup", "<img src=x>"},
        {"printf formats", "%s%n%d"},
        {"blanks only", "   "},
        {"a NUL character", QString("1") + QChar(0) + "2"},
        {"Arabic-Indic digit three", QString(QChar(0x0663))},
        {"fullwidth five", QString(QChar(0xFF15))},
        {"no-break space", QString("1") + QChar(0x00A0) + "000"},
        {"right-to-left marks", QString(QChar(0x200F)) + "12" + QChar(0x200F)},
        {"line feed", "1\n2"},
        {"carriage return and line feed", "1\r\n2"},
        {"100,000 characters", QString("%s<b>9,</b>").repeated(10000).left(100000)},
        {"100,000 digits", QString("1234567890").repeated(10000)},
        {"5,000 lines", QString("1\n").repeated(5000)},
        {"50,000 emoji", QString::fromUtf8("\xF0\x9F\x98\x80").repeated(50000)},
    };
    for (const auto& row : rows) {
        QTest::addRow("%s, set", row.name) << row.text << int(Paste::SetText);
        QTest::addRow("%s, Shift+Insert", row.name) << row.text << int(Paste::ShiftInsert);
    }
}

void HostileInputTest::pastedTextIsNamedAndChangesNothing() {
    QFETCH(QString, text);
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
            // Every other field holds 1, and the next one is empty, so the
            // step that computes it reads the hostile field.
            const int empty = (hostile + 1) % count;
            for (int i = 0; i < count; ++i) page.fields[i]->setText(i == empty ? "" : "1");
            paste(page.fields[hostile], text, Paste(how));
            const QString pasted = page.fields[hostile]->text();
            QCOMPARE(pasted, text);  // as it stands: no character dropped

            const QStringList before = texts(page.fields);
            const auto boxes = closingBoxes([&] { QTest::mouseClick(page.compute, Qt::LeftButton); });
            QCOMPARE(boxes.size(), std::size_t(1));
            const QString message = "'" + pasted + "' ist kein gültiger Gleitkommawert.";
            if (message.size() <= 1000) {
                QCOMPARE(boxes[0].text, message);
            } else {  // the middle gives way; the start and the end show
                const qsizetype cut = boxes[0].text.indexOf(QChar(0x2026));
                const QString head = boxes[0].text.left(cut);
                const QString tail = boxes[0].text.mid(cut + 1);
                QVERIFY(!head.isEmpty() && head.size() <= 400 && message.startsWith(head));
                QVERIFY(tail.size() <= 400 && message.endsWith(tail));
                QVERIFY(tail.endsWith("' ist kein gültiger Gleitkommawert."));
            }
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
        QCOMPARE(page.fields.back()->text(), normalResult(page));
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
    QCOMPARE(vcl::errorBoxText(message), shown);
}

int main(int argc, char** argv) { return window_test::runWindowTest<HostileInputTest>(argc, argv); }

#include "hostile_input_test.moc"
