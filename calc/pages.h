// Every calculator page, in the window's tab order: the one list that the
// command line, the fuzz target and the tests walk.
//   findPage("capacity") -> &capacity::kPage     findPage("about") -> nullptr
#pragma once

#include <string_view>

#include "capacity.h"
#include "launch.h"
#include "speed.h"

namespace calc {

inline constexpr const PageDescription* kPages[] = {&launch::kPage, &capacity::kPage,
                                                    &speed::kPage};

// Each page computes at least one field from at least one value, and has no
// more fields than one press can note (ClickResult).
constexpr bool everyPageComputes() {
    for (const PageDescription* page : kPages) {
        if (page->values < 1 || page->values >= page->fields.size()) return false;
        if (page->fields.size() > kMostFields) return false;
    }
    return true;
}
static_assert(everyPageComputes(), "a page takes fewer values than it has fields, at least one");

// The page of that name, or null.
constexpr const PageDescription* findPage(std::string_view name) {
    for (const PageDescription* page : kPages) {
        if (page->name == name) return page;
    }
    return nullptr;
}

}  // namespace calc
