// The events the program's handlers run on: tab switching, buttons by the
// mouse and the keyboard, errors of handlers in the error box, the notice
// box, and the main form's place on top while a box is open.
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "contract_test.h"
#include "rtl/errors.h"
#include "vcl/dialogs.h"

namespace contract {
namespace {

class Events : public ContractTest {};

TEST_F(Events, AClickOnATabSelectsItsPage) {
    clickTab(form(), 1);
    EXPECT_EQ(vcl::TabIndex(*form().tabs), 1);
    EXPECT_EQ(form().tabChanges, std::vector<int>{1});
    EXPECT_TRUE(isShown(form(), "SecondPage") && isShown(form(), "PlainEdit"));
    EXPECT_FALSE(isShown(form(), "FirstPage") || isShown(form(), "LengthEdit"));
    clickTab(form(), 0);
    EXPECT_EQ(vcl::TabIndex(*form().tabs), 0);
    EXPECT_EQ(form().tabChanges, (std::vector<int>{1, 0}));
    EXPECT_TRUE(isShown(form(), "LengthEdit"));
}

TEST_F(Events, CtrlTabSwitchesPagesFromAnywhere) {
    struct Case {
        const char* from;  // the control with the focus
        Key key;
    };
    for (const Case& c : {Case{"PageTabs", Key::CtrlTab}, Case{"LengthEdit", Key::CtrlTab},
                          Case{"NoticeButton", Key::CtrlShiftTab}}) {
        SCOPED_TRACE(c.from);
        clickTab(form(), 0);
        form().forget();
        focus(form(), c.from);
        press(form(), c.key);
        // Two pages: forwards and backwards both wrap to the other one.
        EXPECT_EQ(vcl::TabIndex(*form().tabs), 1);
        EXPECT_EQ(form().tabChanges, std::vector<int>{1});
        // The focus is on a control that shows: the tabs, or the new page's first.
        const std::string focused = focusedControl(form());
        EXPECT_TRUE(focused == "PageTabs" || focused == "PlainEdit") << focused;
        press(form(), c.key);
        EXPECT_EQ(vcl::TabIndex(*form().tabs), 0);
    }
}

TEST_F(Events, AButtonIsPressedByAClickAndByItsKeys) {
    clickTab(form(), 1);
    click(form(), "CountButton");
    EXPECT_EQ(form().counts, 1);
    ASSERT_EQ(form().clickSenders.size(), 1u);
    EXPECT_EQ(form().clickSenders[0], vcl::senderOf(*form().countButton));
    focus(form(), "CountButton");
    int counts = form().counts;
    for (Key key : {Key::Space, Key::Return, Key::KeypadEnter}) {
        press(form(), key);
        EXPECT_EQ(form().counts, ++counts) << "key " << static_cast<int>(key);
    }
    EXPECT_EQ(focusedControl(form()), "CountButton");
}

TEST_F(Events, AKeyOnAFieldPressesNoButton) {
    focus(form(), "LengthEdit");
    const auto boxes = closingBoxes([&] {
        press(form(), Key::Return);
        press(form(), Key::KeypadEnter);
    });
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(form().clickSenders.empty());
}

// An error that escapes a handler is shown in the error box, and the program
// goes on: the same button works again.
TEST_F(Events, AnErrorOfAHandlerIsShownInTheErrorBox) {
    const std::u16string quotedMessage = u"'1\u202ex' ist kein gültiger Gleitkommawert";
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::u16string shown;
    };
    const Case cases[] = {
        {"the program's own error",
         [] { throw rtl::EConvertError(u"Gleitkommadivision durch Null"); },
         u"Gleitkommadivision durch Null."},
        {"an error quoting the user's text",
         [&] { throw rtl::EConvertError(quotedMessage, {1, 3}); },
         // The quoted text set apart: a left-to-right mark and an isolate.
         u"'\u200e\u20681\u202ex\u2069' ist kein gültiger Gleitkommawert."},
        {"out of memory", [] { throw std::bad_alloc(); }, u"Zu wenig Arbeitsspeicher."},
        {"a library's error", [] { throw std::logic_error("vector::_M_range_check"); },
         u"Unerwarteter interner Fehler."},
        {"no error class at all", [] { throw 42; }, u"Unerwarteter interner Fehler."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form().failure = c.raise;
        const auto boxes = closingBoxes([&] { click(form(), "FailButton"); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(utf8(boxes[0].text), utf8(c.shown));
        EXPECT_EQ(utf8(boxes[0].caption), utf8(kTitle));
        EXPECT_TRUE(boxes[0].errorIcon);
        EXPECT_EQ(boxes[0].buttons, std::vector<std::u16string>{u"OK"});
        EXPECT_TRUE(boxes[0].mainFormBlocked);
        if (keepsWindowsOnTop()) {
            EXPECT_FALSE(boxes[0].mainFormTopmost);
            EXPECT_TRUE(isTopmost(form()));
        }
    }
    EXPECT_EQ(form().clickSenders.size(), std::size(cases));
}

TEST_F(Events, TheNoticeBoxIsModalAndReturnsWhenClosed) {
    for (CloseWith how :
         {CloseWith::OkButton, CloseWith::Enter, CloseWith::Escape, CloseWith::TitleBar}) {
        SCOPED_TRACE(static_cast<int>(how));
        bool returnedWhileOpen = true;
        ASSERT_EQ(isTopmost(form()), keepsWindowsOnTop());
        const auto boxes = closingBoxes([&] { click(form(), "NoticeButton"); }, how,
                                        [&] { returnedWhileOpen = form().noticeReturned; });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_FALSE(returnedWhileOpen) << "ShowMessage returned before the box was closed";
        EXPECT_TRUE(form().noticeReturned) << "ShowMessage did not return once it was closed";
        EXPECT_EQ(utf8(boxes[0].text), utf8(form().noticeText));
        EXPECT_EQ(utf8(boxes[0].caption), utf8(kTitle));
        EXPECT_FALSE(boxes[0].anyIcon);
        EXPECT_EQ(boxes[0].buttons, std::vector<std::u16string>{u"OK"});
        EXPECT_TRUE(boxes[0].mainFormBlocked) << "the box is not modal";
        if (!keepsWindowsOnTop()) continue;
        EXPECT_FALSE(boxes[0].mainFormTopmost) << "the main form stayed on top of the box";
        EXPECT_TRUE(isTopmost(form())) << "the main form is not on top again";
    }
}

// A box's text is shown as it stands.
TEST_F(Events, TheNoticeBoxShowsPlainText) {
    for (const std::u16string text : {u"<b>Hinweis</b>", u"&OK", u"100 % sicher"}) {
        form().noticeText = text;
        const auto boxes = closingBoxes([&] { click(form(), "NoticeButton"); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(utf8(boxes[0].text), utf8(text));
    }
}

TEST_F(Events, TheMainFormStaysOnTopWithoutABox) {
    if (!keepsWindowsOnTop()) GTEST_SKIP() << "no window stays on top here";
    EXPECT_TRUE(isTopmost(form()));
    click(form(), "FailButton");  // no error set: nothing happens
    EXPECT_TRUE(isTopmost(form()));
}

}  // namespace
}  // namespace contract
