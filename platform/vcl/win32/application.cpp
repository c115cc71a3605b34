// The application object over the Windows API: the common controls, the
// COM apartment the Windows Imaging Component needs, and the message loop
// (the error box is in dialogs.cpp).
#include "application.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shobjidl.h>

#include "form.h"

namespace vcl {

ApplicationPeer::ApplicationPeer() {
    com_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    registerWindowClasses();
}

ApplicationPeer::~ApplicationPeer() {
    if (com_) CoUninitialize();
}

TApplication::TApplication(int&, char**) : peer_(std::make_unique<ApplicationPeer>()) {
    Application = this;
}

TApplication::~TApplication() {
    delete mainForm_;
    mainForm_ = nullptr;
    Application = nullptr;
}

// The forms hear of a change of the user's locale through WM_SETTINGCHANGE
// ("intl"), which reaches every top-level window.
void TApplication::Initialize() {}

void TApplication::SetTitle(std::u16string_view title) { title_ = std::u16string(title); }

// The taskbar groups the program's windows under this id.
void TApplication::SetApplicationId(std::string_view id) {
    const std::wstring wideId(id.begin(), id.end());
    SetCurrentProcessExplicitAppUserModelID(wideId.c_str());
}

// The program's icon is the icon resource MAINICON, in the sizes the
// window's title bar and the taskbar ask for.
void TApplication::SetIcon(const char*) {
    if (!mainForm_) return;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto load = [instance](int widthMetric, int heightMetric) {
        return static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                             GetSystemMetrics(widthMetric),
                                             GetSystemMetrics(heightMetric), LR_SHARED));
    };
    mainForm_->Peer().SetIcon(load(SM_CXICON, SM_CYICON), load(SM_CXSMICON, SM_CYSMICON));
}

void dispatchMessage(MSG& message) {
    const TForm* main = Application ? Application->MainForm() : nullptr;
    if (main && main->Peer().Handle() && main->Peer().PreTranslate(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int TApplication::Run() {
    if (!mainForm_) return 0;
    mainForm_->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatchMessage(message);
    return static_cast<int>(message.wParam);
}

}  // namespace vcl
