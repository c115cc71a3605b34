// Loading a form description: every row a control of its object name, on
// its page, at its place, in its font and caption; the tab order; the pages
// after the first loaded right after the first paint; what assistive tools
// hear of the fields and pages.
#include <string>
#include <variant>

#include "contract_test.h"

namespace contract {
namespace {

using Description = vcl::FormDescription<ContractForm>;
using Row = vcl::ControlRow<ContractForm>;

bool isLabel(const Row& row) {
    return std::holds_alternative<TLabel * ContractForm::*>(row.member);
}
bool isImage(const Row& row) {
    return std::holds_alternative<TImage * ContractForm::*>(row.member);
}

// The font a kind stands for: the window's Tahoma 8 pt (11 pixels), the
// pages' Arial 9 pt (12 pixels), regular or bold, or Liberation Sans for
// either where they are not installed (a page ships its own copy of it,
// named "<site> Liberation Sans").
void expectFont(const ShownFont& font, vcl::FontKind kind, const char* name) {
    const std::string standIn = "Liberation Sans";
    const bool liberation =
        font.family.size() >= standIn.size() &&
        font.family.compare(font.family.size() - standIn.size(), standIn.size(), standIn) == 0;
    const char* wanted = kind == vcl::FontKind::Window ? "Tahoma" : "Arial";
    EXPECT_TRUE(liberation || font.family == wanted) << name << " in " << font.family;
    EXPECT_EQ(font.pixelSize, kind == vcl::FontKind::Window ? 11 : 12) << name;
    EXPECT_EQ(font.bold, kind == vcl::FontKind::PageBold) << name;
}

class FormLoading : public ContractTest {};

TEST_F(FormLoading, TheTabControlAndThePagesAreWhereTheDescriptionPutsThem) {
    const Description& description = contractFormDescription();
    EXPECT_EQ(boundsOf(form(), description.tabControlName), description.tabControlBounds);
    EXPECT_EQ(parentOf(form(), description.tabControlName), "");
    expectFont(fontOf(form(), description.tabControlName), vcl::FontKind::Window,
               description.tabControlName);
    for (std::size_t tab = 0; tab < description.pages.size(); ++tab) {
        const auto& page = description.pages[tab];
        clickTab(form(), static_cast<int>(tab));  // a place shows while its page does
        EXPECT_EQ(parentOf(form(), page.name), description.tabControlName) << page.name;
        // onCreate moved every page to one place (MoveTo); the size is stored.
        EXPECT_EQ(boundsOf(form(), page.name),
                  (vcl::Bounds{kPageLeft, kPageTop, page.bounds.width, page.bounds.height}))
            << page.name;
    }
}

TEST_F(FormLoading, EveryRowIsAControlOfItsNameOnItsPageAtItsPlace) {
    const auto& pages = contractFormDescription().pages;
    for (std::size_t tab = 0; tab < pages.size(); ++tab) {
        const auto& page = pages[tab];
        clickTab(form(), static_cast<int>(tab));
        for (const Row& row : page.controls) {
            SCOPED_TRACE(row.name);
            EXPECT_NO_THROW(form().FindComponent(row.name));
            EXPECT_EQ(parentOf(form(), row.name), page.name);
            const vcl::Bounds shown = boundsOf(form(), row.name);
            if (isLabel(row)) {
                // A label is as wide as its caption; the rest is stored.
                EXPECT_EQ((vcl::Bounds{shown.left, shown.top, 0, shown.height}),
                          (vcl::Bounds{row.bounds.left, row.bounds.top, 0, row.bounds.height}));
                EXPECT_GT(shown.width, 0);
            } else {
                EXPECT_EQ(shown, row.bounds);
            }
            if (!isImage(row)) expectFont(fontOf(form(), row.name), row.font, row.name);
            if (!row.caption.empty()) {
                EXPECT_EQ(utf8(captionOf(form(), row.name)), utf8(row.caption));
            }
        }
    }
}

TEST_F(FormLoading, AControlIsFoundByItsNameOnly) {
    EXPECT_EQ(form().FindComponent("NoticeButton"), vcl::senderOf(*form().noticeButton));
    EXPECT_EQ(form().FindComponent("CountButton"), vcl::senderOf(*form().countButton));
    for (const char* name : {"", "NoSuchControl", "noticebutton", "Notice"})
        EXPECT_THROW(form().FindComponent(name), vcl::EComponentError) << '"' << name << '"';
}

// The main window's hint label is stored without a width and captioned in
// onCreate.
TEST_F(FormLoading, ALabelTakesTheWidthOfItsCaption) {
    TLabel& label = *form().titleLabel;
    const std::u16string stored = vcl::Caption(label);
    const int width = boundsOf(form(), "TitleLabel").width;
    vcl::SetCaption(label, stored + u" und noch mehr Text");
    pumpEvents();
    EXPECT_EQ(utf8(vcl::Caption(label)), utf8(stored + u" und noch mehr Text"));
    EXPECT_EQ(utf8(captionOf(form(), "TitleLabel")), utf8(stored + u" und noch mehr Text"));
    EXPECT_GT(boundsOf(form(), "TitleLabel").width, width + 50);
    vcl::SetCaption(label, u"I");
    pumpEvents();
    EXPECT_LT(boundsOf(form(), "TitleLabel").width, 10);
    vcl::SetCaption(label, stored);
    pumpEvents();
    EXPECT_EQ(boundsOf(form(), "TitleLabel").width, width);
}

// A caption is shown as it stands: no markup, no mnemonic.
TEST_F(FormLoading, ACaptionIsPlainText) {
    TLabel& label = *form().titleLabel;
    const std::u16string stored = vcl::Caption(label);
    for (const std::u16string caption : {u"<b>fett</b>", u"A & B", u"&Datei", u"%s %n"}) {
        vcl::SetCaption(label, caption);
        EXPECT_EQ(utf8(captionOf(form(), "TitleLabel")), utf8(caption));
        EXPECT_EQ(utf8(vcl::Caption(label)), utf8(caption));
    }
    vcl::SetCaption(label, stored);
}

// Past the last stop the focus goes back to the tab strip, or, in a page of
// the browser, leaves the window for what follows it.
void expectPastTheLastStop(const ContractForm& form) {
    const std::string focused = focusedControl(form);
    EXPECT_TRUE(focused == "PageTabs" || focused == "") << focused;
}

TEST_F(FormLoading, TabVisitsTheShownPagesStopsInTabOrder) {
    ASSERT_EQ(focusedControl(form()), "PageTabs");
    std::vector<std::string> visited;
    for (int i = 0; i < 4; ++i) {
        press(form(), Key::Tab);
        visited.push_back(focusedControl(form()));
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"SpeedEdit", "LengthEdit", "NoticeButton", "FailButton"}));
    press(form(), Key::ShiftTab);
    EXPECT_EQ(focusedControl(form()), "NoticeButton");
    press(form(), Key::Tab);
    press(form(), Key::Tab);
    expectPastTheLastStop(form());

    clickTab(form(), 1);
    vcl::SetFocus(*form().tabs);
    visited.clear();
    for (int i = 0; i < 2; ++i) {
        press(form(), Key::Tab);
        visited.push_back(focusedControl(form()));
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"PlainEdit", "CountButton"}));
    press(form(), Key::Tab);
    expectPastTheLastStop(form());
}

TEST_F(FormLoading, OnlyTheFirstPageIsLoadedBeforeTheFirstPaint) {
    ContractForm fresh;
    EXPECT_EQ(fresh.LoadedPages(), 1u);
    EXPECT_TRUE(fresh.lengthEdit && fresh.noticeButton);
    EXPECT_FALSE(fresh.plainEdit || fresh.countButton || fresh.badgeImage);
    EXPECT_TRUE(fresh.secondPage) << "every page's panel exists from the start";
    fresh.DoCreate();
    EXPECT_EQ(fresh.creations, 1);
    fresh.Show();
    // The backend reports the first paint; the other pages load right after it.
    EXPECT_TRUE(pumpUntil([&] { return fresh.AllPagesLoaded(); }));
    EXPECT_EQ(fresh.pagesLoadedLater, std::vector<std::size_t>{1});
    EXPECT_TRUE(fresh.plainEdit && fresh.countButton && fresh.badgeImage);
    EXPECT_EQ(parentOf(fresh, "PlainEdit"), "SecondPage");
}

TEST_F(FormLoading, AFieldIsNamedByItsLabelAndDescribedByItsUnit) {
    struct Case {
        const char* field;
        std::u16string name, description;
    };
    for (const Case& c :
         {Case{"LengthEdit", u"Länge", u"mm"}, Case{"SpeedEdit", u"km/h", u"km/h"}}) {
        EXPECT_EQ(utf8(accessibleNameOf(form(), c.field)), utf8(c.name)) << c.field;
        EXPECT_EQ(utf8(accessibleDescriptionOf(form(), c.field)), utf8(c.description)) << c.field;
    }
}

TEST_F(FormLoading, AFieldsNameFollowsItsLabelsCaption) {
    vcl::SetCaption(*form().lengthLabel, u"Breite:");
    vcl::SetCaption(*form().lengthUnitLabel, u"cm");
    pumpEvents();
    EXPECT_EQ(utf8(accessibleNameOf(form(), "LengthEdit")), "Breite");
    EXPECT_EQ(utf8(accessibleDescriptionOf(form(), "LengthEdit")), "cm");
    vcl::SetCaption(*form().lengthLabel, u"Länge:");
    vcl::SetCaption(*form().lengthUnitLabel, u"mm");
    pumpEvents();
    EXPECT_EQ(utf8(accessibleNameOf(form(), "LengthEdit")), "Länge");
}

TEST_F(FormLoading, APageIsNamedLikeItsTab) {
    for (const auto& page : contractFormDescription().pages)
        EXPECT_EQ(utf8(accessibleNameOf(form(), page.name)), utf8(page.tabCaption));
}

}  // namespace
}  // namespace contract
