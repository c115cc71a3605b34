// The contract's shim over the Windows API: messages posted as the window
// system posts input (the keyboard state set for the modifiers) and handed
// on by the backend's own message loop; what shows read from the windows,
// and from their accessible objects (MSAA).
#include "../shim.h"

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>

#include "rtl/errors.h"
#include "vcl/win32/application.h"
#include "vcl/win32/form.h"
#include "vcl/win32/tab_control.h"

namespace contract {

namespace {

// An empty name stands for the form itself. A name that finds nothing and a component that is not
// a control both leave the cast null and end in the same exception, so a misspelt name cannot pass
// for a hidden or empty control.
HWND windowOf(const vcl::TForm& form, const char* name) {
    if (!*name) return form.Peer().Handle();
    auto* control = dynamic_cast<vcl::Control*>(form.FindComponent(name));
    if (!control) throw vcl::EComponentError(std::string(name) + " is no window");
    return control->Handle();
}

// GetDpiForWindow answers 0 for an invalid window; the fallback of 96 keeps the result usable as a
// divisor in MulDiv.
int dpiOf(HWND window) {
    const int dpi = static_cast<int>(GetDpiForWindow(window));
    return dpi > 0 ? dpi : 96;
}

std::string utf8(const std::u16string& text) { return rtl::toUtf8(text); }

// The keyboard state as the keys held down make it: the Control and Shift
// keys for the messages posted while it holds.
class HeldModifiers {
public:
    // The whole table is saved first, then only four entries change. The generic and the left-hand
    // codes are set together, since code may ask for either; a key not wanted is cleared, so one
    // left down earlier does not count.
    HeldModifiers(bool control, bool shift) {
        GetKeyboardState(before_);
        BYTE state[256];
        GetKeyboardState(state);
        const auto hold = [&](int key, bool down) { state[key] = down ? 0x80 : 0; };
        hold(VK_CONTROL, control);
        hold(VK_LCONTROL, control);
        hold(VK_SHIFT, shift);
        hold(VK_LSHIFT, shift);
        SetKeyboardState(state);
    }
    ~HeldModifiers() { SetKeyboardState(before_); }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    BYTE before_[256];
};

// A key pressed and released on the window with the focus, each message
// handed on by the message loop before the next.
void strike(UINT key, bool control, bool shift, bool extended = false) {
    // Held until the function returns, so both pumps below run under these modifiers; posted key
    // messages do not change the keyboard state themselves.
    const HeldModifiers held(control, shift);
    // Taken once, so the key-up goes to the window that got the key-down even when handling that
    // moves the focus, as Tab does.
    HWND target = GetFocus();
    const UINT scan = MapVirtualKeyW(key, 0 /* MAPVK_VK_TO_VSC */);
    // The layout of a key message's LPARAM: repeat count 1 in the low word, scan code from bit 16,
    // extended flag in bit 24. Scan code 0x0F gives 0x000F0001.
    const LPARAM base = 1 | (static_cast<LPARAM>(scan) << 16) | (extended ? (1 << 24) : 0);
    PostMessageW(target, WM_KEYDOWN, key, base);
    pumpEvents();
    // Bit 30 says the key was down before, bit 31 that it is being released.
    PostMessageW(target, WM_KEYUP, key, base | (1 << 30) | (static_cast<LPARAM>(1) << 31));
    pumpEvents();
}

}  // namespace

std::unique_ptr<vcl::TApplication> startApplication(int& argc, char** argv) {
    return std::make_unique<vcl::TApplication>(argc, argv);
}

void pumpEvents() {
    MSG message;
    // Each round empties the queue without waiting; the later rounds catch what arrives after an
    // earlier one found it empty.
    for (int round = 0; round < 3; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) vcl::dispatchMessage(message);
    }
}

// The condition is tested before any pumping, so one that already holds returns at once. The five
// seconds are checked only between rounds: a handler that blocks delays the answer.
bool pumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        pumpEvents();
        Sleep(1);
    }
    return true;
}

void showAndActivate(vcl::TForm& form) {
    form.Show();
    // The system may refuse the foreground to a background process; SetActiveWindow works on this
    // thread's own windows.
    SetForegroundWindow(form.Peer().Handle());
    SetActiveWindow(form.Peer().Handle());
    pumpEvents();
}

// ---------------------------------------------------------------------------
// What the user sees

vcl::Bounds boundsOf(const vcl::TForm& form, const char* name) {
    HWND window = windowOf(form, name);
    RECT r;
    GetWindowRect(window, &r);
    // The rectangle is converted as two points, from the screen to the parent's client area.
    // Without a parent the target is null, which means the screen, so the coordinates stay as they
    // are.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    const int dpi = dpiOf(window);
    // Window pixels to 96 dpi, rounded to the nearest: at 144 dpi a width of 765 becomes 510.
    const auto at96 = [dpi](LONG pixels) { return MulDiv(static_cast<int>(pixels), 96, dpi); };
    return {at96(r.left), at96(r.top), at96(r.right - r.left), at96(r.bottom - r.top)};
}

std::string parentOf(const vcl::TForm& form, const char* name) {
    HWND parent = GetParent(windowOf(form, name));
    const vcl::Control* control = vcl::Control::Of(parent);
    return control ? control->Name() : "";
}

ShownFont fontOf(const vcl::TForm& form, const char* name) {
    HWND window = windowOf(form, name);
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW logical = {};
    // A control that was never given a font answers null here; the result is then a default
    // ShownFont.
    if (!font || !GetObjectW(font, sizeof(logical), &logical)) return {};
    const std::u16string family(reinterpret_cast<const char16_t*>(logical.lfFaceName));
    // A negative lfHeight gives the character height, a positive one the cell height; only the
    // size is kept. At 144 dpi, -18 is reported as 12.
    const int height = logical.lfHeight < 0 ? -logical.lfHeight : logical.lfHeight;
    return {utf8(family), MulDiv(height, 96, dpiOf(window)), logical.lfWeight >= FW_BOLD};
}

// IsWindowVisible also asks the ancestors, so a control on a hidden page counts as not shown.
bool isShown(const vcl::TForm& form, const char* name) {
    return IsWindowVisible(windowOf(form, name)) != FALSE;
}

std::u16string captionOf(const vcl::TForm& form, const char* name) {
    return vcl::windowText(windowOf(form, name));
}

std::string focusedControl(const vcl::TForm&) {
    const vcl::Control* control = vcl::Control::Of(GetFocus());
    return control ? control->Name() : "";
}

bool keepsWindowsOnTop() { return true; }

bool isTopmost(const vcl::TForm& form) {
    return (GetWindowLongPtrW(form.Peer().Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

namespace {

enum class Said { Name, Description };

// A failure to get the object comes back as text with its HRESULT, so a failed comparison in a
// test shows the cause. A missing name or description comes back empty.
std::u16string accessibleText(const vcl::TForm& form, const char* name, Said said) {
    IAccessible* accessible = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(windowOf(form, name), static_cast<DWORD>(OBJID_CLIENT),
                                   __uuidof(IAccessible), reinterpret_cast<void**>(&accessible));
    if (FAILED(found) || !accessible) {
        char code[64];
        std::snprintf(code, sizeof code, "(no accessible object: 0x%08lx)",
                      static_cast<unsigned long>(found));
        return rtl::fromUtf8(code);
    }
    VARIANT self;
    VariantInit(&self);
    // A child id must be passed even when asking about the object itself; CHILDID_SELF as a VT_I4
    // says so.
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    const HRESULT result = said == Said::Name ? accessible->get_accName(self, &text)
                                              : accessible->get_accDescription(self, &text);
    accessible->Release();
    std::u16string answer;
    // S_FALSE counts as success but comes with no text, hence the separate test of the pointer.
    if (SUCCEEDED(result) && text)
        answer.assign(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
    SysFreeString(text);
    return answer;
}

}  // namespace

std::u16string accessibleNameOf(const vcl::TForm& form, const char* name) {
    return accessibleText(form, name, Said::Name);
}

std::u16string accessibleDescriptionOf(const vcl::TForm& form, const char* name) {
    return accessibleText(form, name, Said::Description);
}

// ---------------------------------------------------------------------------
// What the user does

namespace {

// The point is in the window's client coordinates. The press is handled before the release is
// posted, so the control has reacted to it by then.
void clickAt(HWND window, POINT at) {
    const LPARAM where = MAKELPARAM(at.x, at.y);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    pumpEvents();
    PostMessageW(window, WM_LBUTTONUP, 0, where);
    pumpEvents();
}

}  // namespace

void click(const vcl::TForm& form, const char* name) {
    HWND window = windowOf(form, name);
    RECT client;
    GetClientRect(window, &client);
    clickAt(window, {(client.right - client.left) / 2, (client.bottom - client.top) / 2});
}

void clickTab(const vcl::TForm& form, int index) {
    const auto* tabs = form.Peer().tabControl;
    if (!tabs) return;
    RECT item;
    // The tab control fills in the rectangle in its own client coordinates, which clickAt expects.
    SendMessageW(tabs->Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    clickAt(tabs->Handle(), {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}

void focus(const vcl::TForm& form, const char* name) {
    ::SetFocus(windowOf(form, name));
    pumpEvents();
}

// Each character as its key on the keyboard layout; one that no key of the
// layout types arrives as a character alone, as from an input method.
void typeKeys(const vcl::TForm&, std::u16string_view characters) {
    for (const char16_t c : characters) {
        switch (c) {
        case 8: strike(VK_BACK, false, false); continue;
        case 13: strike(VK_RETURN, false, false); continue;
        case 27: strike(VK_ESCAPE, false, false); continue;
        default: break;
        }
        // The remaining control codes become Ctrl with a letter: 3 gives 'A' + 2, Ctrl+C.
        // Backspace and Return must be picked out above, or 8 and 13 would arrive as Ctrl+H and
        // Ctrl+M; 9 does arrive as Ctrl+I, not as the Tab key.
        if (c >= 1 && c <= 26) {
            strike('A' + (c - 1), true, false);
            continue;
        }
        const SHORT key = VkKeyScanW(static_cast<wchar_t>(c));
        // The low byte is the key, the high byte the shift state, with bit 0 for Shift. Characters
        // that need Ctrl or Alt as well, such as those typed with AltGr, fail this test and go on
        // to WM_CHAR.
        if (key != -1 && (HIBYTE(key) & ~1) == 0) {
            strike(LOBYTE(key), false, (HIBYTE(key) & 1) != 0);
            continue;
        }
        PostMessageW(GetFocus(), WM_CHAR, c, 1);
        pumpEvents();
    }
}

void press(const vcl::TForm&, Key key) {
    switch (key) {
    case Key::Tab: strike(VK_TAB, false, false); break;
    case Key::ShiftTab: strike(VK_TAB, false, true); break;
    case Key::CtrlTab: strike(VK_TAB, true, false); break;
    case Key::CtrlShiftTab: strike(VK_TAB, true, true); break;
    case Key::Return: strike(VK_RETURN, false, false); break;
    // The same virtual key as Return; only the extended flag tells them apart.
    case Key::KeypadEnter: strike(VK_RETURN, false, false, true); break;
    case Key::Space: strike(VK_SPACE, false, false); break;
    }
}

bool paste(const vcl::TForm& form, std::u16string_view text) {
    // The clipboard needs a window as its owner: after opening it with null, EmptyClipboard would
    // leave none and SetClipboardData would fail.
    if (!OpenClipboard(form.Peer().Handle())) return false;
    EmptyClipboard();
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    bool placed = false;
    if (data) {
        auto* chars = static_cast<char16_t*>(GlobalLock(data));
        std::u16string(text).copy(chars, text.size());
        chars[text.size()] = 0;
        GlobalUnlock(data);
        // On success the memory belongs to the system and must not be freed here; only a refused
        // block is still ours.
        placed = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
        if (!placed) GlobalFree(data);
    }
    // Closed before the key is struck, because the control has to open the clipboard itself to
    // paste.
    CloseClipboard();
    if (!placed) return false;
    // Shift+Insert, with the extended flag that marks the Insert key outside the keypad. True
    // means the text was placed and the key struck, not that the control took it.
    strike(VK_INSERT, false, true, true);
    return true;
}

// ---------------------------------------------------------------------------
// Boxes

namespace {

// The message box's parts, by the identifiers the system gives them.
constexpr int kBoxText = 0xFFFF;
constexpr int kBoxIcon = 0x0440;

// What closingBoxes watches for: the thread's timer runs in the box's own
// message loop too.
struct BoxWatch {
    CloseWith how;
    const std::function<void()>* whileOpen;
    std::vector<SeenBox> seen;
    // Boxes already answered. The timer keeps ticking while a box closes, and without this set the
    // same box would be recorded again.
    std::set<HWND> handled;
};
// The innermost running closingBoxes call, null outside one. It is global because a timer
// procedure and the window callback get no pointer of ours for it.
BoxWatch* watch = nullptr;

// The first visible window of this thread with the system's dialog class that is not yet handled,
// or null. It reads the watch, so one must be set.
HWND openBox() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring(name) != L"#32770" || !IsWindowVisible(window) ||
                watch->handled.count(window))
                return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<HWND> buttonsOf(HWND box) {
    std::vector<HWND> buttons;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM list) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(child, name, 16);
            if (_wcsicmp(name, L"Button") == 0 && IsWindowVisible(child))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&buttons));
    return buttons;
}

void CALLBACK lookForBox(HWND, UINT, UINT_PTR, DWORD) {
    if (!watch) return;
    HWND box = openBox();
    if (!box) return;
    // Marked before anything below can run messages: whileOpen may pump, and a further tick would
    // then enter this function again for the same box.
    watch->handled.insert(box);
    SeenBox record;
    record.caption = vcl::windowText(box);
    record.text = vcl::windowText(GetDlgItem(box, kBoxText));
    HWND icon = GetDlgItem(box, kBoxIcon);
    const auto shown = icon && IsWindowVisible(icon)
                           ? reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0))
                           : nullptr;
    record.anyIcon = shown != nullptr;
    // System icons are shared, so loading one again yields the same handle and comparing handles
    // is enough.
    record.errorIcon = shown && shown == LoadIconW(nullptr, IDI_HAND);
    const std::vector<HWND> buttons = buttonsOf(box);
    for (HWND button : buttons) record.buttons.push_back(vcl::windowText(button));
    const vcl::TForm* main = vcl::Application ? vcl::Application->MainForm() : nullptr;
    if (main) {
        record.mainFormBlocked = !IsWindowEnabled(main->Peer().Handle());
        record.mainFormTopmost = isTopmost(*main);
    }
    // Recorded before whileOpen runs, so a box that opens during it is listed after this one.
    watch->seen.push_back(record);
    if (*watch->whileOpen) (*watch->whileOpen)();
    switch (watch->how) {
    case CloseWith::OkButton:
        if (!buttons.empty()) SendMessageW(buttons.front(), BM_CLICK, 0, 0);
        break;
    case CloseWith::Enter:
        // Posted, not sent: the box's own loop must fetch the keys to treat them as dialog keys,
        // which happens once this procedure has returned.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
        PostMessageW(GetFocus(), WM_KEYUP, VK_RETURN, 1 | (3u << 30));
        break;
    case CloseWith::Escape:
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageW(GetFocus(), WM_KEYUP, VK_ESCAPE, 1 | (3u << 30));
        break;
    case CloseWith::TitleBar: PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    }
}

}  // namespace

std::vector<SeenBox> closingBoxes(const std::function<void()>& action, CloseWith how,
                                  const std::function<void()>& whileOpen) {
    BoxWatch current{how, &whileOpen, {}, {}};
    // The outer watch is kept and put back at the end, so calls can be nested.
    BoxWatch* outer = std::exchange(watch, &current);
    // Without a window the system chooses the timer's id, and KillTimer needs that returned value.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, lookForBox);
    // An action that opens a modal box stays in here until lookForBox has closed it.
    action();
    KillTimer(nullptr, timer);
    // KillTimer leaves ticks already queued; they are handled while this call's watch is still the
    // current one.
    pumpEvents();
    watch = outer;
    return std::move(current.seen);
}

}  // namespace contract
