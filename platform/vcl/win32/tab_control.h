// A tab control over the Windows API: the common controls' tab control.
#pragma once

#include "control.h"

namespace vcl {

class FormPeer;

class TTabControl : public Control {
public:
    // Selects the next (or previous) tab, wrapping around, and runs OnChange;
    // the focus goes to the first control of the new page if the control
    // that had it went with the old page.
    void SelectNextPage(bool forward);
    TNotifyEvent OnChange;
    FormPeer* form = nullptr;
};

}  // namespace vcl
