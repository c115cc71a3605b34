// The fixture of the window layer's contract: the one main form of the
// test program, brought back to its state after start before each test.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "contract_form.h"
#include "shim.h"

namespace vcl {
inline bool operator==(const Bounds& a, const Bounds& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}
inline void PrintTo(const Bounds& b, std::ostream* out) {
    *out << "{" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << "}";
}
}  // namespace vcl

namespace contract {

// The application's main form, made once by the test program's main.
extern ContractForm* mainForm;
// The application's title, which the boxes are captioned with.
inline constexpr char16_t kTitle[] = u"Prüfprogramm v1.0";

// UTF-16 for the failure messages of Google Test, which prints bytes.
std::string utf8(std::u16string_view text);

class ContractTest : public ::testing::Test {
protected:
    // The first page selected, every field empty, the focus on the tab
    // strip, nothing recorded.
    void SetUp() override;

    ContractForm& form() { return *mainForm; }
};

}  // namespace contract
