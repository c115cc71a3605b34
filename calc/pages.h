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

// The page of that name, or null.
constexpr const PageDescription* findPage(std::string_view name) {
    for (const PageDescription* page : kPages) {
        if (page->name == name) return page;
    }
    return nullptr;
}

}  // namespace calc
