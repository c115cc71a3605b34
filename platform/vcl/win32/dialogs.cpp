// The notice box and the error box: the system's message box with one "OK".
//
// Two things the system's box does not do are added while it opens (a hook,
// WH_CALLWNDPROCRET, sees its WM_INITDIALOG handled, once the system has
// laid it out):
//
// - no line wider than the box's widest (half the screen, at most 500
//   pixels): the system's box widens itself to its text's longest word, so
//   one endless word (a pasted number) made a box thousands of pixels wide,
//   its caption and text off the screen. Where its text is wider than that,
//   the box's text label is laid out anew by boxLines (box_lines.h), drawn
//   line by line by the label's own painting, and the box made to fit and
//   centred again. The label keeps its text as it is, so what WM_GETTEXT,
//   Ctrl+C and assistive tools read is the message, with no break marks;
// - the error box's icon is named "Fehler" for assistive tools, so that a
//   listener hears an error box from a notice (which has no icon).
#include "vcl/dialogs.h"

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "accessible.h"
#include "box_lines.h"
#include "form.h"
#include "vcl/application.h"
#include "vcl/box_text.h"

namespace vcl {

namespace {

// Boxes open at once (an error box over a notice box).
int openBoxes = 0;

// The box about to open: whether it is an error box, and the hook that
// waits for it.
struct OpeningBox {
    HHOOK hook = nullptr;
    bool error = false;
};
OpeningBox opening;

constexpr int kTextLabel = 0xFFFF;  // the message box's text label
constexpr UINT_PTR kLabelSubclass = 1;
constexpr UINT_PTR kIconSubclass = 2;

// The lines the text label shows, when the box laid them out itself.
struct LabelLines {
    std::vector<BoxLine> lines;
    int lineHeight = 0;
};

// Measures a piece of text in the label's font as the label draws it.
int textWidth(HDC dc, std::u16string_view text) {
    RECT rect = {0, 0, 0, 0};
    DrawTextW(dc, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()),
              &rect, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
    return rect.right - rect.left;
}

// The text label of a box laid out by us: each line drawn where boxLines put
// it, in the label's font and colours.
LRESULT CALLBACK boxLabelSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data) {
    auto* laidOut = reinterpret_cast<LabelLines*>(data);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(window), WM_CTLCOLORSTATIC,
                                                           reinterpret_cast<WPARAM>(dc),
                                                           reinterpret_cast<LPARAM>(window)));
        if (brush) FillRect(dc, &client, brush);
        SetBkMode(dc, TRANSPARENT);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
        const std::u16string text = windowText(window);
        int top = 0;
        for (const BoxLine& line : laidOut->lines) {
            RECT rect = {0, top, client.right, top + laidOut->lineHeight};
            DrawTextW(dc, reinterpret_cast<const wchar_t*>(text.data() + line.start),
                      static_cast<int>(line.end - line.start), &rect,
                      DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | DT_NOCLIP);
            top += laidOut->lineHeight;
        }
        SelectObject(dc, old);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, boxLabelSubclass, kLabelSubclass);
        delete laidOut;
        break;
    default: break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// The error box's icon, named for assistive tools.
LRESULT CALLBACK iconSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) {
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT object =
                accessibleObjectWith(window, wParam, lParam, {u"Fehler", u"", ROLE_SYSTEM_GRAPHIC}))
            return object;
        break;
    case WM_NCDESTROY: RemoveWindowSubclass(window, iconSubclass, kIconSubclass); break;
    default: break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// A box whose text is wider than the box's widest line: the label laid out
// anew, the buttons below it, the box as large as that and centred on its
// monitor's work area.
void fitBoxToScreen(HWND box) {
    HWND label = GetDlgItem(box, kTextLabel);
    if (!label) return;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const int widest = boxLineWidth(monitor.rcMonitor.right - monitor.rcMonitor.left);
    const RECT labelRect = rectInParent(label);
    if (labelRect.right - labelRect.left <= widest) return;

    const std::u16string text = windowText(label);
    auto laidOut = std::make_unique<LabelLines>();
    int width = 1;
    {
        const WindowFontDc dc(label);
        const auto measure = [&dc](std::u16string_view piece) {
            return textWidth(dc.get(), piece);
        };
        laidOut->lines = boxLines(text, measure, widest);
        TEXTMETRICW metrics;
        GetTextMetricsW(dc.get(), &metrics);
        laidOut->lineHeight = metrics.tmHeight;
        for (const BoxLine& line : laidOut->lines) {
            std::u16string_view shown =
                std::u16string_view(text).substr(line.start, line.end - line.start);
            while (!shown.empty() && (shown.back() == u' ' || shown.back() == u'\t'))
                shown.remove_suffix(1);
            width = std::max(width, measure(shown));
        }
    }
    const int height = laidOut->lineHeight * static_cast<int>(laidOut->lines.size());

    // What lies right of and below the label keeps its distance to it.
    RECT client;
    GetClientRect(box, &client);
    const int rightMargin = std::max<int>(client.right - labelRect.right, 0);
    std::vector<std::pair<HWND, RECT>> buttons;
    int buttonsLeft = client.right, buttonsRight = 0, buttonsTop = client.bottom;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!(SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) continue;
        const RECT rect = rectInParent(child);
        buttons.emplace_back(child, rect);
        buttonsLeft = std::min<int>(buttonsLeft, rect.left);
        buttonsRight = std::max<int>(buttonsRight, rect.right);
        buttonsTop = std::min<int>(buttonsTop, rect.top);
    }
    const int gap = buttons.empty() ? 0 : std::max<int>(buttonsTop - labelRect.bottom, 0);
    const int bottomMargin = buttons.empty() ? std::max<int>(client.bottom - labelRect.bottom, 0)
                                             : std::max<int>(client.bottom - buttonsTop, 0);
    const int labelBottom = labelRect.top + height;
    const int clientWidth = std::max<int>(labelRect.left + width + rightMargin,
                                          buttonsRight - buttonsLeft + 2 * rightMargin);
    const int newButtonsTop = buttons.empty() ? labelBottom : labelBottom + gap;
    const int clientHeight = newButtonsTop + bottomMargin;

    SetWindowPos(label, nullptr, labelRect.left, labelRect.top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const int shift = (clientWidth - (buttonsRight - buttonsLeft)) / 2 - buttonsLeft;
    for (const auto& [button, rect] : buttons)
        SetWindowPos(button, nullptr, rect.left + shift, newButtonsTop + (rect.top - buttonsTop), 0,
                     0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT outer = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)));
    const RECT& area = monitor.rcWork;
    const int outerWidth = outer.right - outer.left, outerHeight = outer.bottom - outer.top;
    SetWindowPos(box, nullptr,
                 std::max<int>(area.left, area.left + (area.right - area.left - outerWidth) / 2),
                 std::max<int>(area.top, area.top + (area.bottom - area.top - outerHeight) / 2),
                 outerWidth, outerHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowSubclass(label, boxLabelSubclass, kLabelSubclass,
                      reinterpret_cast<DWORD_PTR>(laidOut.release()));
    InvalidateRect(box, nullptr, TRUE);
}

void nameErrorIcon(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            GetDlgCtrlID(child) != kTextLabel)
            SetWindowSubclass(child, iconSubclass, kIconSubclass, 0);
    }
}

// Sees the box's WM_INITDIALOG handled, once the system has laid it out,
// and adds what the box needs; then it is done.
LRESULT CALLBACK boxHook(int code, WPARAM wParam, LPARAM lParam) {
    HHOOK hook = opening.hook;
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && sent && sent->message == WM_INITDIALOG) {
        HWND box = sent->hwnd;
        wchar_t name[16] = {};
        GetClassNameW(box, name, 15);
        if (lstrcmpW(name, L"#32770") == 0) {
            UnhookWindowsHookEx(opening.hook);
            opening.hook = nullptr;
            dispatch([box] {
                fitBoxToScreen(box);
                if (opening.error) nameErrorIcon(box);
            });
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

// A modal box owned by the active window (else the main form), captioned
// with the application title. While it is open the main form does not stay
// on top, so that the box is in front of it.
void showOkBox(std::u16string_view text, UINT icon) {
    FormPeer* main =
        Application && Application->MainForm() ? &Application->MainForm()->Peer() : nullptr;
    if (main && !main->Handle()) main = nullptr;
    HWND owner = GetActiveWindow();
    if (!owner && main) owner = main->Handle();
    const std::u16string caption = Application ? Application->Title() : std::u16string();
    const std::u16string message(text);
    if (main && openBoxes++ == 0) main->SetTopmost(false);
    const OpeningBox outer = opening;
    opening = {SetWindowsHookExW(WH_CALLWNDPROCRET, boxHook, nullptr, GetCurrentThreadId()),
               icon == MB_ICONERROR};
    MessageBoxW(owner, wide(message), wide(caption), MB_OK | MB_APPLMODAL | icon);
    if (opening.hook) UnhookWindowsHookEx(opening.hook);
    opening = outer;
    if (main && --openBoxes == 0 && main->Handle()) main->SetTopmost(true);
}

}  // namespace

void ShowMessage(std::u16string_view text) { showOkBox(text, 0); }

void TApplication::ShowException(const std::exception& error) {
    std::optional<rtl::TextRange> quoted;
    if (const auto* own = dynamic_cast<const rtl::Exception*>(&error)) quoted = own->quotedText();
    showOkBox(errorBoxText(messageOf(error), quoted), MB_ICONERROR);
}

}  // namespace vcl
