// A seeded random run on the real window: typed keys (control keys among
// them), pasted texts (set, Shift+Insert, the German context menu, dropped;
// a paste sometimes undone at once, which must bring back the text before
// it), the context menu's other entries, "Berechnen", "Löschen" and tab switches by mouse and
// by Ctrl+Tab, thousands of times. Every box that opens is closed. After each
// "Berechnen" at most one field of the whole window has changed, from empty
// to a number text; after each "Löschen" the page is empty and the other
// pages are as they were. After every action exactly the selected tab's page
// is shown and no field holds a line break.
//
// ZELVANO_RANDOM_GUI_SEED=<n> runs with another seed; a failure names the
// seed and the last actions.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QTest>
#include <deque>
#include <memory>
#include <random>

#include "rtl/number_text.h"
#include "vcl/application.h"
#include "vcl/qt/edit_menu.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

// One action is one call of step(). The run ends at the first action whose checks fail, so this is
// an upper bound.
constexpr int kActions = 3000;

// The widgets belong to the window, and this only points at them. A page without fields has null
// buttons and must not reach the branches of step() that use them. step() and checkComputed() take
// fields.size() - values as the number of fields left to compute; that is unsigned, so values must
// not exceed the number of fields.
struct Page {
    std::vector<TEdit*> fields;
    TButton* compute;
    TButton* clear;
    std::size_t values = 0;  // how many the page takes (calc::PageDescription::values)
};

// Construct it while the window is open, and keep the window open as long as it is used: it stores
// plain pointers to the window's widgets. Each choice comes from one generator, so adding,
// removing or reordering a pick() changes what a given seed does from there on.
class RandomRun {
public:
    explicit RandomRun(unsigned seed) : seed_(seed), random_(seed), panels_(pagePanels()) {
        // The calculator pages are the first tabs; the pages after them (About)
        // have no fields.
        for (const ui::CalculatorLayout& calculator : ui::calculatorLayouts())
            pages_.push_back({fieldEdits(calculator), computeButton(calculator),
                              clearButton(calculator), calculator.page->values});
        while (pages_.size() < panels_.size()) pages_.push_back({{}, nullptr, nullptr, 0});
        // Page by page, in tab order. texts() walks the same list, so a position in its result
        // names the same field before and after an action.
        for (const Page& page : pages_)
            all_.insert(all_.end(), page.fields.begin(), page.fields.end());
    }

    // Performs one random action; false (with `failure` set) when a check fails.
    bool step() {
        // Read before the action, because a tab switch changes the selection. The checks
        // afterwards need the page on which the action took place.
        const int tab = mainWindow->tabControl->TabIndex();
        const Page& page = pages_[tab];
        const QStringList before = texts();
        int boxes = 0;
        bool computed = false;
        // Runs an action while closing the boxes it opens, in one of three randomly picked ways. A
        // branch calls it at most once per step, which is why adding `boxes` to the run's total
        // counts nothing twice.
        const auto act = [&](const std::function<void()>& action) {
            boxes += int(closingBoxes(action, CloseWith(pick(3))).size());
            boxesSeen_ += boxes;
        };
        // Shares out of 100: tab switch 6, key 30, paste 24, filling the page 6, Berechnen 24,
        // Löschen 10. A page without fields gets a tab switch whatever the number, since the other
        // branches would pick from no fields or click a null button.
        const int kind = pick(100);
        if (kind < 6 || page.fields.empty()) {
            // Serves both ways of switching: the mouse clicks this tab, which may be the selected
            // one already, while the keyboard uses only whether it is odd, to go backwards.
            const int index = pick(int(pages_.size()));
            if (pick(2) == 0) {
                note(QString("tab %1").arg(index));
                act([&] { clickTab(index); });
            } else {
                // No widget may have the focus at this moment; the key then goes to the window
                // itself.
                QWidget* focused =
                    QApplication::focusWidget() ? QApplication::focusWidget() : windowWidget();
                const bool back = index % 2 == 1;
                note(back ? "Ctrl+Shift+Tab" : "Ctrl+Tab");
                act([&] {
                    QTest::keyClick(
                        focused, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
                });
            }
        } else if (kind < 36) {
            TEdit* field = page.fields[pick(int(page.fields.size()))];
            field->setFocus();
            act([&] { typeRandomKey(field); });
        } else if (kind < 60) {
            TEdit* field = page.fields[pick(int(page.fields.size()))];
            act([&] { pasteRandomText(field); });
        } else if (kind < 66) {  // as a user fills a page: as many fields as it takes values
            note("fill the page");
            std::vector<bool> empty(page.fields.size(), false);
            // Empties one field per round until as many stay filled as the page takes values. With
            // 5 fields and 3 values, left is 2 and then 1, and the picks are among 5 and then 4
            // filled fields.
            for (std::size_t left = page.fields.size() - page.values; left > 0; --left) {
                int at = pick(int(left + page.values));  // among the fields still filled
                // Walks to the filled field number `at`, counting from 0 and passing over emptied
                // ones without counting them. With 4 fields, field 1 emptied and at = 1, it passes
                // 0 (counted) and 1 (not counted) and stops at 2. It cannot run past the end, as
                // `at` is below the number of filled fields.
                std::size_t i = 0;
                while (empty[i] || at-- > 0) ++i;
                empty[i] = true;
            }
            for (std::size_t i = 0; i < page.fields.size(); ++i)
                page.fields[i]->setText(empty[i] ? QString() : randomNumber());
        } else if (kind < 90) {
            note("Berechnen");
            // Permits a box for this action and asks for the comparison of the fields at the end
            // of the step.
            computed = true;
            act([&] { QTest::mouseClick(page.compute, Qt::LeftButton); });
        } else {
            note("Löschen");
            act([&] { QTest::mouseClick(page.clear, Qt::LeftButton); });
            for (TEdit* field : page.fields) {
                if (!field->text().isEmpty()) return fail("Löschen left a field filled");
            }
            // The fields of the page itself were checked above; here the texts from before the
            // action serve for the other pages.
            for (std::size_t i = 0; i < all_.size(); ++i) {
                const bool onPage =
                    std::find(page.fields.begin(), page.fields.end(), all_[i]) != page.fields.end();
                if (!onPage && all_[i]->text() != before[int(i)])
                    return fail("Löschen changed a field of another page");
            }
        }
        // These checks follow whatever the action was. The first that fails decides the message,
        // and the run stops there.
        if (boxes > 1) return fail("more than one box for one action");
        if (boxes > 0 && !computed) return fail("a box opened without Berechnen");
        if (!windowWidget()->isEnabled() || !windowWidget()->isVisible())
            return fail("the window is no longer usable");
        if (!onlySelectedPageShown()) return fail("not exactly the selected tab's page is shown");
        for (TEdit* field : all_) {
            if (field->text().contains('\n') || field->text().contains('\r'))
                return fail("a field holds a line break");
        }
        // The paste runs inside act() and cannot end the step itself, so it leaves this flag,
        // which is looked at once the boxes are closed.
        if (undoBroken_) return fail("undo after a paste did not bring back the text before it");
        if (computed) return checkComputed(page, before);
        return true;
    }

    // How much the run did, to see that it reaches the calculators.
    QString summary() const {
        // Zero boxes or zero results would show that the random input hardly got as far as a
        // calculation, although no check failed.
        return QString("seed %1: %2 boxes, %3 results written")
            .arg(seed_)
            .arg(boxesSeen_)
            .arg(written_);
    }

    // The actions are listed oldest first, so the last line is the one that failed.
    QString failure() const {
        QString text = QString("seed %1: %2\nlast actions:").arg(seed_).arg(failure_);
        for (const QString& action : recent_) text += "\n  " + action;
        return text;
    }

private:
    // A number from 0 to count - 1; count must be at least 1. The standard fixes the sequence of
    // mt19937 but not how the distribution uses it, so a seed is sure to repeat its actions only
    // with the same standard library.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    // Compares in both directions: the selected page must be visible and the others must not be.
    // This relies on panels_ being in tab order.
    bool onlySelectedPageShown() const {
        for (std::size_t i = 0; i < panels_.size(); ++i) {
            if (panels_[i]->isVisible() != (int(i) == mainWindow->tabControl->TabIndex()))
                return false;
        }
        return true;
    }

    QStringList texts() const {
        QStringList result;
        for (TEdit* field : all_) result << field->text();
        return result;
    }

    // Called before the action is carried out, so that an action that fails is already in the
    // list. The list keeps the latest 12.
    void note(const QString& action) {
        recent_.push_back(action);
        if (recent_.size() > 12) recent_.pop_front();
    }

    // Returns false so that a check can record its message and leave in one statement.
    bool fail(const char* what) {
        failure_ = what;
        return false;
    }

    // Compares the fields of the whole window, not just of this page, so a result written to
    // another page's empty field counts as a change too. No change at all is accepted, as when the
    // input leads to a box instead of a result.
    bool checkComputed(const Page& page, const QStringList& before) {
        const QStringList after = texts();
        int changed = 0;
        for (int i = 0; i < after.size(); ++i) {
            if (after[i] == before[i]) continue;
            ++changed;
            if (!before[i].isEmpty()) return fail("Berechnen changed a filled field");
            rtl::Extended value;
            // Read with the window's own number format, so the result must be text that the
            // window's format accepts as input.
            if (!rtl::tryReadNumber(after[i].toStdU16String(), mainWindow->numberFormat(), value))
                return fail("Berechnen wrote no number");
        }
        // A page with 4 fields that takes 3 values may gain one text; a second would fail here.
        if (changed > int(page.fields.size() - page.values))
            return fail("Berechnen changed more fields than the page computes");
        written_ += changed;
        return true;
    }

    void typeRandomKey(TEdit* field) {
        // Comma and point stand here twice, which makes each of them twice as likely as a single
        // digit.
        static const char kPrintable[] = "0123456789,.,.eE+- a";
        // Cases 0 and 1 share a branch, so a printable character comes up in two of six picks and
        // the other branches in one each.
        switch (pick(6)) {
        case 0:
        case 1: {
            // sizeof counts the terminating zero of the string; less 1, the pick stays among the
            // 20 characters.
            const char c = kPrintable[pick(int(sizeof kPrintable) - 1)];
            note(QString("type '%1'").arg(c));
            QTest::keyClick(field, c);
            break;
        }
        case 2: {
            static const Qt::Key kKeys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,
                                            Qt::Key_Right,     Qt::Key_Home,   Qt::Key_End,
                                            Qt::Key_Return,    Qt::Key_Escape, Qt::Key_Tab};
            const Qt::Key key = kKeys[pick(int(std::size(kKeys)))];
            // Written in hexadecimal, as Qt lists its key codes: Backspace appears as 1000003.
            note(QString("key %1").arg(int(key), 0, 16));
            QTest::keyClick(field, key);
            break;
        }
        case 3: {
            static const Qt::Key kLetters[] = {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X,
                                               Qt::Key_Z};
            const Qt::Key letter = kLetters[pick(int(std::size(kLetters)))];
            // Qt's codes for the letter keys equal the capital letters' character codes, so the
            // cast yields the letter for the note.
            note(QString("Ctrl+%1").arg(QChar(char(letter))));
            if (pick(2) == 0)
                typeControl(field, letter);
            else
                typeControlAsLetter(field, letter);
            break;
        }
        case 4: {
            if (pick(2) == 0) {
                chooseRandomMenuEntry(field);
                break;
            }
            // Pastes whatever the clipboard holds by now, from an earlier paste action or from a
            // copy or cut in a field.
            note("Shift+Insert");
            QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        }
        default: {
            const QChar c(char16_t(0x0660 + pick(10)));  // another script's digit
            note("type U+066x");
            type(field, QString(c));
            break;
        }
        }
    }

    // None of these is empty, so filling a page leaves exactly the chosen fields empty. Besides
    // ordinary values with a decimal comma there are zero, a negative number and sizes up to
    // 1e999, which is beyond the range of a double.
    QString randomNumber() {
        static const QString kNumbers[] = {"12",  "0",    "1,5", "7",    "250",
                                           "0,3", "3600", "-2",  "1E16", "1e999"};
        return kNumbers[pick(int(std::size(kNumbers)))];
    }

    QString randomText() {
        static const QString kNumbers[] = {"",       "",        "",      "12",        "0",
                                           "-3",     "1,5",     ",",     "7",         "1E16",
                                           "1e4999", "1e-4999", "1e999", "0,0000001", "-0"};
        // Markup, printf directives, line breaks, a digit of another script and invisible
        // direction marks (U+200F, U+202E). The text with a zero character is put together from
        // parts, because a plain literal would end at the zero.
        static const QString kHostile[] = {"<b>1</b>",
                                           "%s%n",
                                           "   ",
                                           QString(QChar(0x0663)),
                                           QString("1") + QChar(0) + "2",
                                           "1\n2",
                                           QString(QChar(0x200F)) + "5",
                                           "1.5",
                                           "1,2,3",
                                           "30\r\n",
                                           "\n7",
                                           QString(QChar(0x202E)) + "5"};
        // Adds a no-break space (U+00A0) and a full-width 5 (U+FF15) to the ASCII characters. The
        // line breaks in it put the check in step() to work.
        static const QString kAlphabet =
            QString("0123456789,,..eE+- \n\r%<") + QChar(0x00A0) + QChar(0xFF15);
        // Six in ten come from the numbers, two from the hostile texts, and two are mixed from the
        // alphabet, with 0 to 9 characters.
        const int kind = pick(10);
        if (kind < 6) return kNumbers[pick(int(std::size(kNumbers)))];
        if (kind < 8) return kHostile[pick(int(std::size(kHostile)))];
        QString text;
        for (int n = pick(10); n > 0; --n) text += kAlphabet[pick(int(kAlphabet.size()))];
        return text;
    }

    // Pastes a random text a random way; a paste that changed the field is
    // sometimes undone at once, which must bring back what it held before.
    void pasteRandomText(TEdit* field) {
        const QString text = randomText();
        const QString old = field->text();
        const int way = pick(4);
        note(QString("paste '%1' (way %2)").arg(text).arg(way));
        // Way 0 sets the text directly and returns, so the undo check below covers ways 1 to 3
        // only.
        if (way == 0) {
            field->setText(text);
            return;
        }
        // Half of the time the whole text is selected first, so that a paste replaces it instead
        // of adding at the cursor.
        if (pick(2) == 0) field->selectAll();
        field->setFocus();
        if (way == 3) {  // dropped where the cursor stands
            // The event keeps a pointer to this object, not a copy. A local is enough because
            // sendEvent returns only after the field has handled the drop.
            QMimeData dragged;
            dragged.setText(text);
            const QPoint at(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(),
                            field->height() / 2);
            QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &drop);
        } else {
            QApplication::clipboard()->setText(text);
            if (way == 1) {
                QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                // The menu is never shown; its entry is triggered directly, and the pointer
                // deletes the menu at the end of the block.
                std::unique_ptr<QMenu> menu(vcl::createEditMenu(*field));
                for (QAction* entry : menu->actions()) {
                    // The caption may contain an & that marks its shortcut letter, so that is
                    // removed before comparing.
                    if (entry->text().remove('&') == QStringLiteral("Einfügen")) entry->trigger();
                }
            }
        }
        // After a paste that changed nothing, undo would take back some earlier edit, and the
        // comparison with the old text would mean nothing.
        if (field->text() != old && pick(3) == 0) {
            note("undo");
            // A single undo must take back the whole paste, including the return of a text it
            // replaced.
            field->Undo();
            if (field->text() != old) undoBroken_ = true;
        }
    }

    // One entry of the field's context menu, if it is enabled.
    void chooseRandomMenuEntry(TEdit* field) {
        std::unique_ptr<QMenu> menu(vcl::createEditMenu(*field));
        QList<QAction*> entries;
        for (QAction* entry : menu->actions()) {
            // Separators are left out so that a pick always lands on a real entry.
            if (!entry->isSeparator()) entries << entry;
        }
        QAction* entry = entries[pick(int(entries.size()))];
        // Noted even when the entry is disabled, so a menu line in the failure text does not prove
        // that anything was done.
        note("menu: " + entry->text());
        if (entry->isEnabled()) entry->trigger();
    }

    unsigned seed_;
    std::mt19937 random_;
    std::vector<TPanel*> panels_;  // in tab order
    std::vector<Page> pages_;      // by tab index
    std::vector<TEdit*> all_;
    std::deque<QString> recent_;
    QString failure_;
    // Never reset: step() fails on it after the same action, which ends the run.
    bool undoBroken_ = false;
    int boxesSeen_ = 0;
    int written_ = 0;
};

}  // namespace

class RandomGuiTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and cleanup after it, also after a failure, so
    // the run finds an open window and the window is closed in the end.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
    void thousandsOfRandomActions();
};

void RandomGuiTest::thousandsOfRandomActions() {
    bool chosen = false;
    // `chosen` stays false when the variable is unset or is not an integer, and the fixed seed is
    // used. A negative number is accepted and wraps: -1 becomes 4294967295.
    const int chosenSeed = qEnvironmentVariableIntValue("ZELVANO_RANDOM_GUI_SEED", &chosen);
    const unsigned seed = chosen ? unsigned(chosenSeed) : 20261215u;
    RandomRun run(seed);
    for (int action = 0; action < kActions; ++action) {
        // QFAIL returns from this function, so neither the summary nor the final computation
        // follows a failed action.
        if (!run.step()) QFAIL(qPrintable(QString("action %1, ").arg(action) + run.failure()));
    }
    qInfo("%s", qPrintable(run.summary()));
    // Still working: one normal computation on the launch page.
    clickTab(0);
    // The random run may have left text in these fields. Clearing first leaves acceleration empty,
    // as the one field to be computed from the three set below.
    QTest::mouseClick(mainWindow->launchClearButton, Qt::LeftButton);
    for (auto [edit, text] : {std::pair{mainWindow->initialSpeedEdit, "0"},
                              {mainWindow->targetSpeedEdit, "30"},
                              {mainWindow->timeEdit, "3"}})
        edit->setText(text);
    // A box of any kind would fail the test here, since these three inputs are valid.
    QVERIFY(closingBoxes([] {
                QTest::mouseClick(mainWindow->launchComputeButton, Qt::LeftButton);
            }).empty());
    QCOMPARE(mainWindow->accelerationEdit->text(), QStringLiteral("1,02"));
}

int main(int argc, char** argv) { return window_test::runWindowTest<RandomGuiTest>(argc, argv); }

#include "random_gui_test.moc"
