// A page panel over the Windows API: a window of the backend's own class
// on the tab control.
#include "panel.h"

#include <commctrl.h>

#include <memory>

#include "button.h"
#include "form.h"
#include "tab_control.h"
#include "vcl/application.h"

namespace vcl {

// A page has the tab control's body as its background, and its labels show
// it through; its buttons report their clicks to it.
LRESULT CALLBACK pageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: paintParentBackground(window, reinterpret_cast<HDC>(wParam)); return 1;
    case WM_PRINTCLIENT: paintParentBackground(window, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_CTLCOLORSTATIC:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            if (auto* button = dynamic_cast<TButton*>(Control::Of(reinterpret_cast<HWND>(lParam))))
                if (button->OnClick) dispatch([button] { button->OnClick(button); });
            return 0;
        }
        break;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// The loader's pages

TPanel* TForm::newPage(TTabControl& tabs, std::size_t index, const char* name,
                       const Bounds& bounds) {
    FormPeer& peer = *peer_;
    // The page's window text is its tab's caption: assistive tools name it so.
    wchar_t caption[256] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = 255;
    SendMessageW(tabs.Handle(), TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
    auto* page = peer.Adopt(std::make_unique<TPanel>());
    HWND window = peer.CreateChild(kPageClass, reinterpret_cast<const char16_t*>(caption),
                                   WS_CHILD | WS_VISIBLE, WS_EX_CONTROLPARENT, tabs.Handle(),
                                   bounds, FontKind::Page);
    page->Attach(window, name, bounds, FontKind::Page);
    peer.pages.push_back(window);
    return page;
}

// ---------------------------------------------------------------------------
// What the program sees of a page (vcl/controls.h)

void SetVisible(TPanel& panel, bool visible) {
    ShowWindow(panel.Handle(), visible ? SW_SHOWNA : SW_HIDE);
}
void SetEnabled(TPanel& panel, bool enabled) { EnableWindow(panel.Handle(), enabled); }
void MoveTo(TPanel& panel, int left, int top) {
    panel.bounds.left = left;
    panel.bounds.top = top;
    const int dpi = static_cast<int>(GetDpiForWindow(panel.Handle()));
    SetWindowPos(panel.Handle(), nullptr, MulDiv(left, dpi, 96), MulDiv(top, dpi, 96), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vcl
