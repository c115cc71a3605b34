// What assistive tools hear of a window: the system's accessible object, with
// a name, description or role of the program's own where the system's
// would say the wrong thing (a field named by its label, a box's icon).
#pragma once

#include <string>

#include "control.h"

namespace vcl {

// What replaces the system's answers for the object itself; an empty text
// or a role of 0 leaves the system's.
struct AccessibleNames {
    std::u16string name;
    std::u16string description;
    long role = 0;
};

// The answer to WM_GETOBJECT for a window's client object (OBJID_CLIENT):
// the system's object of `window` with `names`; 0 (the system's own) for any
// other object asked for, or when the system has none.
LRESULT accessibleObjectWith(HWND window, WPARAM wParam, LPARAM lParam,
                             const AccessibleNames& names);

}  // namespace vcl
