// The tab control in the browser.
#pragma once

#include "control.h"

namespace vcl {

class FormPeer;

// The tab list above the pages, one tab for each page; the arrow keys move
// through it and select as they go, Ctrl+Tab and Ctrl+Shift+Tab select from
// anywhere in the window.
class TTabControl : public Control {
public:
    // Selects the next (or previous) tab, wrapping around, and runs
    // OnChange; the focus goes to the new page's first tab stop if the
    // control that had it went with the old page.
    void SelectNextPage(bool forward);
    TNotifyEvent OnChange;
    FormPeer* form = nullptr;
};

}  // namespace vcl
