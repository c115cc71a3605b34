// The real main window on the offscreen platform: start-up state, geometry,
// tab switching, the key filter, each page's buttons with their boxes, and
// every described field with its label and unit.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScreen>
#include <QTabBar>
#include <QTest>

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

    void keyFilter_data();
    void keyFilter();
    void keyFilterTypesTheUsersSeparator_data();
    void keyFilterTypesTheUsersSeparator();
    void controlKeysAreDropped();
    void deleteAndBackspaceEdit();
    void ctrlHDeletesLikeBackspace();
    void pastingIsNotFiltered();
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
    QCOMPARE(mainWindow->windowTitle(), QStringLiteral(ZELVANO_TITLE));
    QCOMPARE(mainWindow->frameGeometry().size(), QSize(430, 300));  // no frame offscreen
    QCOMPARE(mainWindow->minimumSize(), mainWindow->maximumSize());
    const Qt::WindowFlags flags = mainWindow->windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    QCOMPARE(mainWindow->pos(), QPoint(std::max(0, (desktop.width() - 430) / 2),
                                  std::max(0, (desktop.height() - 300) / 2)));
    // The tab control reaches beyond the window: its edges are never seen.
    QVERIFY(mainWindow->tabControl->width() > mainWindow->width());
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
    mainWindow->initialSpeedEdit->setFocus();
    type(mainWindow->initialSpeedEdit, typed);
    QCOMPARE(mainWindow->initialSpeedEdit->text(), field);
}

// A typed full stop becomes the user's decimal separator, so a fraction can be
// typed whatever the locale; the comma passes everywhere, as it always has.
void WindowTest::keyFilterTypesTheUsersSeparator_data() {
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
    const auto boxes = closingBoxes([] { QTest::mouseClick(mainWindow->launchComputeButton, Qt::LeftButton); });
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
    const auto boxes = closingBoxes([] { mainWindow->launchComputeButton->click(); }, CloseWith(how));
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].title, QStringLiteral(ZELVANO_TITLE));
    QCOMPARE(boxes[0].text, QStringLiteral("Bitte nur drei Werte angeben!"));
    QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes[0].buttons, QStringList{"OK"});
    QCOMPARE(boxes[0].defaultButton, QStringLiteral("OK"));
    QCOMPARE(boxes[0].format, Qt::PlainText);
    QCOMPARE(texts(fieldEdits(calc::launch::kPage)),
             (QStringList{"1", "1", "1,2,3", "1"}));
}

void WindowTest::errorBoxShowsPlainTextWithFullStop_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("acceleration");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a number") << "1,2,3" << "" << "'1,2,3' ist kein gültiger Gleitkommawert.";
    QTest::newRow("markup stays literal") << "<b>1</b>" << "" << "'<b>1</b>' ist kein gültiger Gleitkommawert.";
    QTest::newRow("format stays literal") << "%s%n" << "" << "'%s%n' ist kein gültiger Gleitkommawert.";
    QTest::newRow("division by zero") << "" << "0" << "Gleitkommadivision durch Null.";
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
    const auto boxes = closingBoxes([] { QTest::mouseClick(mainWindow->launchComputeButton, Qt::LeftButton); });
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
    QVERIFY(closingBoxes([] { QTest::mouseClick(mainWindow->capacityComputeButton, Qt::LeftButton); }).empty());
    QCOMPARE(mainWindow->ridersPerHourEdit->text(), QStringLiteral("16457"));
    const auto boxes = closingBoxes([] { QTest::mouseClick(mainWindow->capacityComputeButton, Qt::LeftButton); });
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
    QVERIFY(closingBoxes([] { QTest::mouseClick(mainWindow->speedComputeButton, Qt::LeftButton); }).empty());
    QCOMPARE(mainWindow->msEdit->text(), QStringLiteral("27,77777778"));
    const auto boxes = closingBoxes([] { QTest::mouseClick(mainWindow->speedComputeButton, Qt::LeftButton); });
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
    QCOMPARE(visits(strip, 7),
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
                                                mainWindow->speedComputeButton, mainWindow->speedClearButton,
                                                strip}));
}

void WindowTest::decimalSeparatorFollowsTheLocale() {
    QCOMPARE(mainWindow->numberFormat().decimalSeparator, u',');  // the tests run with a German locale
    mainWindow->setNumberFormat(rtl::NumberFormat{u'.'});
    type(mainWindow->initialSpeedEdit, "0");
    type(mainWindow->targetSpeedEdit, "30");
    type(mainWindow->timeEdit, "3");
    mainWindow->launchComputeButton->click();
    QCOMPARE(mainWindow->accelerationEdit->text(), QStringLiteral("1.02"));  // written with a full stop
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
    const QList<TLabel*> labels = mainWindow->findChildren<TLabel*>();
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
                QVERIFY2(labelBeside(edit, field.unit, false), qPrintable(name + " has no unit label"));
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
