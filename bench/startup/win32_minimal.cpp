// The bare Windows window that Zelvano's start under Wine is measured
// against, the Windows counterpart of the shared tool's qt-minimal: one
// fixed 430 x 300 window holding a tab control with four pages, each with
// three labelled edit fields, drawn by the common controls in version 6 as
// Zelvano's are; with --topmost it stays on top as Zelvano does. Built by the windows preset beside
// zelvano.exe (bench/startup/run-windows.sh runs both under the same Wine).
#include <windows.h>

#include <commctrl.h>

#include <string>

namespace {

HFONT guiFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Filled by wWinMain before its first showPage call, then read again on each change of tab, so a
// page's index here has to match its tab's index.
HWND pages[4];

void showPage(int index) {
    for (int p = 0; p < 4; ++p) ShowWindow(pages[p], p == index ? SW_SHOW : SW_HIDE);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The tab control is a direct child of this window, so its notifications arrive here. By
    // TCN_SELCHANGE the new tab is already selected, and TCM_GETCURSEL returns its zero-based
    // index, which showPage uses unchanged.
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE)
            showPage(
                int(SendMessageW(reinterpret_cast<NMHDR*>(lParam)->hwndFrom, TCM_GETCURSEL, 0, 0)));
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

// WS_VISIBLE is added for every control made here, yet those on a hidden page stay unseen until
// that page is shown. Without WM_SETFONT a control would draw in the old system font.
HWND child(const wchar_t* className, const std::wstring& text, DWORD style, int x, int y, int w,
           int h, HWND parent) {
    HWND control = CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y,
                                   w, h, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(guiFont()), FALSE);
    return control;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"win32-minimal";
    RegisterClassW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    // --topmost: always on top, as Zelvano is (WS_EX_TOPMOST), to tell what
    // Wine does with such a window from what Zelvano does.
    const bool topmost = std::wstring(GetCommandLineW()).find(L"--topmost") != std::wstring::npos;
    HWND window = CreateWindowExW(topmost ? WS_EX_TOPMOST : 0, windowClass.lpszClassName,
                                  L"win32-minimal", style, CW_USEDEFAULT, CW_USEDEFAULT, 430, 300,
                                  nullptr, nullptr, instance, nullptr);
    RECT client;
    GetClientRect(window, &client);
    HWND tabs =
        child(WC_TABCONTROLW, L"", WS_CLIPSIBLINGS, 0, 0, client.right, client.bottom, window);
    for (int p = 0; p < 4; ++p) {
        std::wstring caption = L"Page " + std::to_wstring(p + 1);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(tabs, TCM_INSERTITEMW, p, reinterpret_cast<LPARAM>(&item));
        pages[p] =
            CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"", WS_CHILD, 8, 28, client.right - 16,
                            client.bottom - 36, tabs, nullptr, instance, nullptr);
        for (int i = 0; i < 3; ++i) {
            child(L"STATIC", L"Field " + std::to_wstring(i + 1), 0, 8, 12 + 30 * i, 80, 20,
                  pages[p]);
            child(L"EDIT", std::to_wstring(p * 10 + i), WS_BORDER | ES_AUTOHSCROLL, 100,
                  10 + 30 * i, 200, 22, pages[p]);
        }
    }
    showPage(0);
    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
