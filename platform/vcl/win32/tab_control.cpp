// A tab control over the Windows API.
#include "tab_control.h"

#include <commctrl.h>

#include <memory>
#include <string>
#include <utility>

#include "form.h"
#include "vcl/application.h"

namespace vcl {

void TTabControl::SelectNextPage(bool forward) {
    const int count = static_cast<int>(SendMessageW(handle_, TCM_GETITEMCOUNT, 0, 0));
    if (count < 2) return;
    // Read before OnChange runs, since the handler may change which page is shown and with it the
    // focus.
    HWND focused = GetFocus();
    // Adding count - 1 goes one tab back without a negative operand for %: with 4 tabs, back from
    // 0 is (0 + 3) % 4 = 3.
    const int next = (TabIndex(*this) + (forward ? 1 : count - 1)) % count;
    SendMessageW(handle_, TCM_SETCURSEL, static_cast<WPARAM>(next), 0);
    // TCM_SETCURSEL sends no selection notification, so the handler has to be run here.
    if (OnChange) dispatch([this] { OnChange(this); });
    // IsWindowVisible is also false for a control whose parent is hidden, so this catches focus
    // left on a hidden page. Focus on the tab control itself or outside it stays put.
    if (form && focused && focused != handle_ && IsChild(handle_, focused) &&
        !IsWindowVisible(focused))
        form->Focus(form->NextTabStop(handle_, true));
}

// ---------------------------------------------------------------------------
// The loader's tab control

TTabControl* TForm::newTabControl(Span<const std::u16string_view> tabs,
                                  const ControlProperties& properties, TNotifyEvent onChange) {
    FormPeer& peer = *peer_;
    auto* tabControl = peer.Adopt(std::make_unique<TTabControl>());
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TCS_TABS;
    // A negative tabOrder keeps the control out of both the window style and the form's own list
    // of tab stops below.
    if (properties.tabOrder >= 0) style |= WS_TABSTOP;
    HWND window = peer.CreateChild(WC_TABCONTROLW, u"", style, 0, peer.Handle(), properties.bounds,
                                   properties.font);
    tabControl->Attach(window, properties.name, properties.bounds, properties.font);
    tabControl->form = &peer;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // The copy supplies the terminating zero that pszText needs and a view may lack.
        std::u16string caption(tabs[i]);
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(wide(caption));
        SendMessageW(window, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    // Comes before OnChange is set, so building the form does not run the handler.
    SendMessageW(window, TCM_SETCURSEL, 0, 0);
    tabControl->OnChange = std::move(onChange);
    peer.tabControl = tabControl;
    if (properties.tabOrder >= 0) peer.AddTabStop(window);
    return tabControl;
}

// ---------------------------------------------------------------------------
// What the program sees of a tab control (vcl/controls.h)

int TabIndex(const TTabControl& tabControl) {
    // The result is -1 when no tab is selected.
    return static_cast<int>(SendMessageW(tabControl.Handle(), TCM_GETCURSEL, 0, 0));
}
void SetFocus(TTabControl& tabControl) {
    if (tabControl.form) tabControl.form->Focus(tabControl.Handle());
}

}  // namespace vcl
