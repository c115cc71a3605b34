// A page panel in the browser.
#pragma once

#include "control.h"

namespace vcl {

// A page of the tab control: its tab panel.
class TPanel : public Control {};

}  // namespace vcl
