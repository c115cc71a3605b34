// What every control is: its element and object name.
#include "control.h"

namespace vcl {

void Control::Attach(int element, const char* name) {
    element_ = element;
    name_ = name ? name : "";
}

}  // namespace vcl
