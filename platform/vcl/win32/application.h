// The application object's part over the Windows API.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "vcl/application.h"

namespace vcl {

// The application object's part: nothing but the COM apartment WIC needs.
class ApplicationPeer {
public:
    ApplicationPeer();
    ~ApplicationPeer();

private:
    bool com_ = false;
};

// Hands one message of the thread's queue on as the message loop does: the
// main form's keys first (Tab, Ctrl+Tab, Return on a button), the rest
// translated into characters and sent to its window.
void dispatchMessage(MSG& message);

}  // namespace vcl
