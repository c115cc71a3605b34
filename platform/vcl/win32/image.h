// A picture over the Windows API.
#pragma once

#include <string>

#include "control.h"

namespace vcl {

// A picture of the program's resources, drawn with its alpha at its natural
// size (times the screen's scale) at the control's top-left.
class TImage : public Control {
public:
    ~TImage() override;
    void SetPicture(const char* picture);
    void Paint(HDC dc);

private:
    std::string picture_;
    HBITMAP bitmap_ = nullptr;  // 32 bits, premultiplied alpha; made when first painted
    SIZE size_ = {0, 0};
};

// The window procedure of the pictures' window class.
LRESULT CALLBACK imageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vcl
