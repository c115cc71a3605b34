// The window layer in the browser: what every control is, for this
// backend's own code.
//
// Every control is an element of the page, made and changed by the
// JavaScript half of the backend (window.js, the object zelvanoWindow),
// which the C++ half calls through the functions of dom.h. An element is
// known on both sides by its number; the page calls back into the program
// through the exported functions of events.cpp, each of which runs its
// handler through dispatch and then tells the page that the program is idle
// again: while a handler runs, a box it opened included, the page starts no
// other one.
#pragma once

#include <string>
#include "vcl/controls.h"

namespace vcl {

// What every control is: its element and object name.
class Control : public TObject {
public:
    int Element() const { return element_; }
    const std::string& Name() const { return name_; }
    void Attach(int element, const char* name);

protected:
    int element_ = 0;
    std::string name_;
};

}  // namespace vcl
