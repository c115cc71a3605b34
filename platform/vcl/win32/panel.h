// A page panel over the Windows API.
#pragma once

#include "control.h"

namespace vcl {

// A page of the tab control: a borderless child window of it, with the tab
// control's body as its background.
class TPanel : public Control {};

// The window procedure of the pages' window class.
LRESULT CALLBACK pageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vcl
