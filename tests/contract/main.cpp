// The window layer's contract: the application object and its main form as
// the program makes them, then every test on that form.
#include <gtest/gtest.h>

#include <cstdio>

#include "contract_test.h"
#include "rtl/errors.h"

namespace contract {

ContractForm* mainForm = nullptr;

std::string utf8(std::u16string_view text) { return rtl::toUtf8(text); }

void ContractTest::SetUp() {
    ASSERT_TRUE(mainForm);
    showAndActivate(form());  // another form of a test may have been active
    if (vcl::TabIndex(*form().tabs) != 0) clickTab(form(), 0);
    for (TEdit* field : {form().lengthEdit, form().speedEdit, form().plainEdit})
        vcl::SetText(*field, u"");
    vcl::SetFocus(*form().tabs);
    pumpEvents();
    form().forget();
}

}  // namespace contract

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest does it while building) needs no window.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    const auto application = contract::startApplication(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->SetTitle(contract::kTitle);
    vcl::Application->CreateForm(contract::mainForm);
    contract::showAndActivate(*contract::mainForm);
    if (!contract::pumpUntil([] { return contract::mainForm->AllPagesLoaded(); })) {
        std::fprintf(stderr, "the pages after the first were not loaded after the first paint\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
