// The page descriptions as a whole: what the window, the command line and
// the tests rely on when they build their views of the pages from them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "calc/pages.h"
#include "calc/text_fields.h"
#include "page_case.h"
#include "rtl/errors.h"

namespace {

std::string nameOf(const calc::PageDescription* page) { return std::string(page->name); }

TEST(PageDescriptions, EveryPageIsFoundByItsNameAndNoOtherIs) {
    std::set<std::string_view> names;
    for (const calc::PageDescription* page : calc::kPages) {
        EXPECT_TRUE(names.insert(page->name).second) << "two pages named " << page->name;
        EXPECT_EQ(calc::findPage(page->name), page);
    }
    EXPECT_EQ(calc::findPage("about"), nullptr);
    EXPECT_EQ(calc::findPage(""), nullptr);
    EXPECT_EQ(calc::findPage("Launch"), nullptr);
}

class EachPage : public testing::TestWithParam<const calc::PageDescription*> {};

// Every field has an option that is its own on its page, and a label that
// ends in a colon; the help and the window name the field by the rest.
TEST_P(EachPage, FieldsHaveTheirOwnKeysAndLabels) {
    const calc::PageDescription& page = *GetParam();
    ASSERT_FALSE(page.fields.empty());
    std::set<std::string_view> keys;
    for (const calc::FieldDescription& field : page.fields) {
        EXPECT_TRUE(keys.insert(field.key).second) << "two fields with the key " << field.key;
        EXPECT_NE(field.key.substr(0, 1), "-");
        EXPECT_NE(field.key, "batch");
        EXPECT_NE(field.key, "decimal-separator");
        ASSERT_GE(field.label.size(), 2u);
        EXPECT_EQ(field.label.back(), u':');
        EXPECT_EQ(calc::nameOf(field).size(), field.label.size() - 1);
    }
    EXPECT_FALSE(page.tabCaption.empty());
    EXPECT_FALSE(page.notice.empty());
    EXPECT_FALSE(page.tooFewValues.empty());
}

// With every field filled a press shows the page's own notice, and
// "Löschen" empties every field of the page.
TEST_P(EachPage, NoticeWhenAllAreFilledAndClearEmptiesThemAll) {
    const calc::PageDescription& page = *GetParam();
    calc::TextFields fields(page);
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i].setText(u"1");
    std::u16string shown;
    page.compute(
        fields.all(), [&shown](const std::u16string& text) { shown = text; },
        rtl::NumberFormat{u','});
    EXPECT_EQ(shown, page.notice);
    page.clear(fields.all());
    for (const calc::TextField& field : fields) EXPECT_TRUE(field.isEmpty());
}

// The notice shows with more fields filled than the page takes values, and
// only then.
TEST_P(EachPage, NoticeOnlyWithMoreValuesThanThePageTakes) {
    const calc::PageDescription& page = *GetParam();
    for (std::size_t filled = 0; filled <= page.fields.size(); ++filled) {
        calc::TextFields fields(page);
        for (std::size_t i = 0; i < filled; ++i) fields[i].setText(u"1");
        bool shown = false;
        page.compute(
            fields.all(), [&shown](const std::u16string&) { shown = true; },
            rtl::NumberFormat{u','});
        EXPECT_EQ(shown, filled > page.values) << filled << " fields filled on " << page.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, EachPage, testing::ValuesIn(calc::kPages),
                         [](const testing::TestParamInfo<const calc::PageDescription*>& info) {
                             return nameOf(info.param);
                         });

TEST(TextFields, ACopyKeepsItsOwnFields) {
    calc::TextFields original(2);
    original[0].setText(u"1");
    calc::TextFields copy = original;
    copy[0].setText(u"2");
    EXPECT_EQ(original[0].value(), u"1");
    // Its pointers are to its own fields, each in its place, none to the original's.
    for (std::size_t i = 0; i < copy.size(); ++i) {
        EXPECT_EQ(&copy.all()[i], &copy[i]);
        EXPECT_NE(&copy.all()[i], &original[i]);
    }
}

}  // namespace
