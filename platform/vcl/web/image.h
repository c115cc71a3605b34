// A picture in the browser.
#pragma once

#include "control.h"

namespace vcl {

// A picture of the site (res/<picture>.png beside the page) at its natural
// size at the control's top-left.
class TImage : public Control {};

}  // namespace vcl
