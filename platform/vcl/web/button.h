// A button in the browser.
#pragma once

#include "control.h"

namespace vcl {

class TButton : public Control {
public:
    TNotifyEvent OnClick;
};

}  // namespace vcl
