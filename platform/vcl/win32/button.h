// A push button over the Windows API: the system's BUTTON. Its page reports
// its clicks (panel.cpp); the form presses it on Return (form.cpp).
#pragma once

#include "control.h"

namespace vcl {

class TButton : public Control {
public:
    TNotifyEvent OnClick;
};

}  // namespace vcl
