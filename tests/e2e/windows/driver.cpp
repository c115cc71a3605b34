// The end-to-end tests' hands and eyes inside Wine: a console program that
// reads one command per line on standard input and answers with one line
// (or, for lists, several lines and a line "."), as the Windows API sees the
// program's windows. Keys are typed from outside (xdotool on the X display).
//
//   window TITLE        the top-level window with that caption (waits up to 20 s)
//   children            every descendant: handle, class, rectangle relative to
//                       the window's client area, visible, style, text
//   text H | settext H T | click H | paste H | focus | exstyle H | rect H | clientorigin H
//   box                 the open message box of the program: caption, text,
//                       icon shown, owner, whether the window is topmost
//   boxnow              the same without waiting for a box to open
//   boxrect             the box's rectangle, its text's rectangle (both on the
//                       screen), the primary screen's width and height and
//                       the OK button's rectangle (0 0 0 0 when not shown)
//   boxmsaa             the box's accessible objects: name, role and
//                       description of the box, then of each child window
//   closebox            presses the box's button
//   top                 the shown top-level windows from the top down: handle,
//                       caption, topmost
//   msaa H              accessible name, role, value and description of a control
//   length H | sel H    a control's text length; a field's selection (EM_GETSEL)
//   ends H N            a control's first and last N characters (of its MSAA value)
//   cliprepeat N TEXT   puts N characters, TEXT over and over, on the clipboard
//   idle                waits until the program has handled every message and
//                       painted what it has to
//   clip TEXT           puts TEXT (\r and \n as escapes) on the clipboard
//   intl                tells every window that the locale changed
//   tab H               the selected tab of a tab control
//   decimal C           the user's decimal separator in the registry
//   logpixels N         the screen's pixels per inch for programs started later
//   desktop             the desktop window (this thread is one of its users from then on)
//   quit
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Set by the window command, and null again when that command's search runs out. The commands
// children, focus, box, boxnow and closebox work from it, so window has to come first.
HWND mainWindow = nullptr;

// The first call, without a buffer, only measures; the second fills a string of that size. The
// length is passed explicitly, so no terminator is counted and embedded nulls are converted too.
// Empty text returns early because the API treats a length of zero as an error.
std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    // A count of bytes, not characters: é is one wchar_t but two bytes.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

// The way back from utf8, with the same measuring call first. The size counts UTF-16 units, so a
// character beyond U+FFFF takes two.
std::wstring wide(const std::string& text) {
    if (text.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

// \r, \n, \t and \\ as escapes, so that every answer is one line.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        // The backslash is doubled so that a real backslash followed by n comes out as \\n and
        // can't be taken for a line break by unescaped.
        case '\\': out += "\\\\"; break;
        // Working byte by byte is enough for UTF-8: the bytes of a multi-byte character are all
        // 0x80 or above and match none of the cases.
        default: out += c;
        }
    }
    return out;
}

// Reverses escaped for the texts of settext and clip. The six characters a\r\nb become four: a,
// CR, LF, b. Any other escaped character stands for itself, which is also how a doubled backslash
// becomes one.
std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end is kept as it is; without this test the ++i below would
        // step past the text.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

// A window's text by WM_GETTEXT, as another program reads it.
std::wstring textOf(HWND window) {
    // Zero to begin with, so that a send that fails without writing a result leads to an empty
    // text.
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    // One more than the length for the terminator that WM_GETTEXT writes: "OK" has length 2, needs
    // 3 and reports 2 copied.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    // The system carries the buffer of this message across processes, so a pointer of this process
    // works. GetWindowTextW would not send the message to another process's control.
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    // The reported length may be too high, or the text may have changed between the two messages,
    // so the count actually copied decides; this also drops the terminator.
    text.resize(copied);
    return text;
}

// The buffer starts zeroed, so a failed call gives an empty name; a name too long for it is cut.
std::string className(HWND window) {
    wchar_t name[128] = {};
    GetClassNameW(window, name, 127);
    return utf8(name);
}

// Base 0 takes the decimal form that handleText prints as well as hexadecimal: 31 and 0x1F are the
// same handle. The text has to begin with a number, because std::stoull throws otherwise.
HWND handleOf(const std::string& text) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::stoull(text, nullptr, 0)));
}

// A null handle is printed as 0, which is how window says that it found nothing.
std::string handleText(HWND window) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(window));
}

// A rectangle relative to the main window's client area.
std::string relativeRect(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    // The RECT is passed as two points, so both corners move in one call. With the client area at
    // 100,50 on the screen, a child from 110,80 to 190,103 is answered as "10 30 80 23".
    MapWindowPoints(HWND_DESKTOP, mainWindow, reinterpret_cast<POINT*>(&rect), 2);
    std::ostringstream out;
    out << rect.left << ' ' << rect.top << ' ' << rect.right - rect.left << ' '
        << rect.bottom - rect.top;
    return out.str();
}

// Takes the first visible top-level window of the main window's process that has the system's
// dialog class, #32770. It looks once and returns null if there is none; waiting is left to the
// commands.
HWND findBox() {
    DWORD process = 0;
    GetWindowThreadProcessId(mainWindow, &process);
    struct Search {
        DWORD process;
        HWND box;
    } search = {process, nullptr};
    // The lambda captures nothing, so that it converts to the plain callback; the search state
    // travels through the LPARAM. It may live on the stack because EnumWindows returns only when
    // the enumeration is over.
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->process && IsWindowVisible(window) && className(window) == "#32770") {
                s->box = window;
                // FALSE ends the enumeration, and EnumWindows then returns FALSE as well, so its
                // return value doesn't tell failure from success here.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.box;
}

// Walks the tree depth first: a child's line comes before those of its own descendants, and the
// nesting isn't shown. The closing "." is left to the command, since this function calls itself.
void listChildren(HWND parent) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The tabs separate six fields, and escaping the text keeps it from adding another. The
        // style is a signed decimal number: WS_CHILD with WS_VISIBLE, 0x50000000, reads
        // 1342177280, and a style with WS_POPUP is negative.
        std::cout << handleText(child) << '\t' << className(child) << '\t' << relativeRect(child)
                  << '\t' << (IsWindowVisible(child) ? 1 : 0) << '\t'
                  << GetWindowLongW(child, GWL_STYLE) << '\t' << escaped(utf8(textOf(child)))
                  << '\n';
        listChildren(child);
    }
}

std::string accessible(HWND window, LONG objectId = OBJID_CLIENT, bool withValue = true) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return "error";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr, value = nullptr, description = nullptr;
    VARIANT role;
    VariantInit(&role);
    object->get_accName(self, &name);
    object->get_accValue(self, &value);
    object->get_accRole(self, &role);
    object->get_accDescription(self, &description);
    std::string answer = escaped(utf8(name ? name : L"")) + '\t' +
                         std::to_string(role.vt == VT_I4 ? role.lVal : -1) + '\t' +
                         (withValue ? escaped(utf8(value ? value : L"")) + '\t' : "") +
                         escaped(utf8(description ? description : L""));
    SysFreeString(name);
    SysFreeString(description);
    SysFreeString(value);
    object->Release();
    return answer;
}

// A control's value as an assistive tool reads it (MSAA): a huge text is
// read so, since under Wine 10 a WM_GETTEXT of a MiB or more from another
// program ends the program inside Wine.
std::wstring accessibleValue(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return {};
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR value = nullptr;
    object->get_accValue(self, &value);
    std::wstring text = value ? std::wstring(value, SysStringLen(value)) : std::wstring();
    SysFreeString(value);
    object->Release();
    return text;
}

// Only one program can have the clipboard open at a time, so opening is tried 50 times, 20 ms
// apart, about one second, before false is returned.
bool setClipboard(const std::wstring& text) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            // The clipboard takes movable memory, and CF_UNICODETEXT ends with a null character:
            // "abc" needs 8 bytes.
            HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
            auto* chars = static_cast<wchar_t*>(GlobalLock(data));
            std::copy(text.begin(), text.end(), chars);
            chars[text.size()] = 0;
            GlobalUnlock(data);
            // Once this succeeds the memory belongs to the system, so it isn't freed here.
            SetClipboardData(CF_UNICODETEXT, data);
            CloseClipboard();
            return true;
        }
        Sleep(20);
    }
    return false;
}

// Reading a word with >> stops before the space that follows it. Just that one space is removed,
// so a text's own leading spaces survive; with nothing left the result is empty.
std::string rest(std::istringstream& in) {
    std::string text;
    std::getline(in, text);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    return text;
}

}  // namespace

int main() {
    // Per-monitor DPI aware, like the program: Windows (and Wine from 10 on)
    // hands a DPI-unaware process another window's rectangles scaled to 96
    // dpi, and the tests compare them with the program's own bounds.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "quit") break;
        if (command == "window") {
            const std::wstring title = wide(rest(in));
            for (int i = 0; i < 200 && !(mainWindow = FindWindowW(nullptr, title.c_str())); ++i)
                Sleep(100);
            std::cout << handleText(mainWindow) << std::endl;
        } else if (command == "children") {
            listChildren(mainWindow);
            std::cout << '.' << std::endl;
        } else if (command == "text") {
            std::string h;
            in >> h;
            std::cout << escaped(utf8(textOf(handleOf(h)))) << std::endl;
        } else if (command == "settext") {
            std::string h;
            in >> h;
            const std::wstring text = wide(unescaped(rest(in)));
            SendMessageW(handleOf(h), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            std::cout << "ok" << std::endl;
        } else if (command == "click") {
            std::string h;
            in >> h;
            PostMessageW(handleOf(h), BM_CLICK, 0, 0);
            std::cout << "ok" << std::endl;
        } else if (command == "paste") {
            std::string h;
            in >> h;
            SendMessageW(handleOf(h), WM_PASTE, 0, 0);
            std::cout << "ok" << std::endl;
        } else if (command == "focus") {
            GUITHREADINFO info = {};
            info.cbSize = sizeof(info);
            GetGUIThreadInfo(GetWindowThreadProcessId(mainWindow, nullptr), &info);
            std::cout << handleText(info.hwndFocus) << '\t' << handleText(info.hwndActive)
                      << std::endl;
        } else if (command == "exstyle") {
            std::string h;
            in >> h;
            std::cout << GetWindowLongW(handleOf(h), GWL_EXSTYLE) << std::endl;
        } else if (command == "clientorigin") {
            std::string h;
            in >> h;
            POINT origin = {0, 0};
            ClientToScreen(handleOf(h), &origin);
            std::cout << origin.x << ' ' << origin.y << std::endl;
        } else if (command == "rect") {
            std::string h;
            in >> h;
            RECT rect, client;
            GetWindowRect(handleOf(h), &rect);
            GetClientRect(handleOf(h), &client);
            std::cout << rect.left << ' ' << rect.top << ' ' << rect.right - rect.left << ' '
                      << rect.bottom - rect.top << ' ' << client.right << ' ' << client.bottom
                      << ' ' << GetSystemMetrics(SM_CXVIRTUALSCREEN) << ' '
                      << GetSystemMetrics(SM_CYVIRTUALSCREEN) << std::endl;
        } else if (command == "box" || command == "boxnow") {
            HWND box = findBox();
            for (int i = 0; i < 100 && !box && command == "box"; ++i) {
                Sleep(50);
                box = findBox();
            }
            if (!box) {
                std::cout << "none" << std::endl;
                continue;
            }
            std::string text;
            bool icon = false;
            for (HWND child = GetWindow(box, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                const std::string name = className(child);
                const LONG style = GetWindowLongW(child, GWL_STYLE);
                if (name == "Static" && (style & SS_TYPEMASK) == SS_ICON) {
                    if (IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0))
                        icon = true;
                } else if (name == "Static" && GetDlgCtrlID(child) == 0xFFFF) {
                    text = utf8(textOf(child));
                }
            }
            const bool topmost = (GetWindowLongW(mainWindow, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            std::cout << escaped(utf8(textOf(box))) << '\t' << escaped(text) << '\t'
                      << (icon ? 1 : 0) << '\t' << (GetWindow(box, GW_OWNER) == mainWindow ? 1 : 0)
                      << '\t' << (topmost ? 1 : 0) << '\t' << (IsWindowEnabled(mainWindow) ? 1 : 0)
                      << std::endl;
        } else if (command == "boxrect") {
            HWND box = findBox();
            if (!box) {
                std::cout << "none" << std::endl;
                continue;
            }
            RECT outer, text = {}, button = {};
            GetWindowRect(box, &outer);
            if (HWND label = GetDlgItem(box, 0xFFFF)) GetWindowRect(label, &text);
            if (HWND ok = GetDlgItem(box, IDOK)) {
                if (IsWindowVisible(ok)) GetWindowRect(ok, &button);
            }
            std::cout << outer.left << ' ' << outer.top << ' ' << outer.right << ' ' << outer.bottom
                      << ' ' << text.left << ' ' << text.top << ' ' << text.right << ' '
                      << text.bottom << ' ' << GetSystemMetrics(SM_CXSCREEN) << ' '
                      << GetSystemMetrics(SM_CYSCREEN) << ' ' << button.left << ' ' << button.top
                      << ' ' << button.right << ' ' << button.bottom << std::endl;
        } else if (command == "boxmsaa") {
            HWND box = findBox();
            if (box) {
                std::cout << accessible(box, OBJID_WINDOW, false) << std::endl;
                for (HWND child = GetWindow(box, GW_CHILD); child;
                     child = GetWindow(child, GW_HWNDNEXT))
                    std::cout << className(child) << '\t' << accessible(child, OBJID_CLIENT, false)
                              << std::endl;
            }
            std::cout << '.' << std::endl;
        } else if (command == "top") {
            for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
                if (!IsWindowVisible(w)) continue;
                std::cout << handleText(w) << '\t' << escaped(utf8(textOf(w))) << '\t'
                          << ((GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0) << '\n';
            }
            std::cout << '.' << std::endl;
        } else if (command == "length") {
            std::string h;
            in >> h;
            // Sent: for another process's window GetWindowTextLength may
            // answer the text the system keeps, not the control's.
            std::cout << SendMessageW(handleOf(h), WM_GETTEXTLENGTH, 0, 0) << std::endl;
        } else if (command == "sel") {
            std::string h;
            in >> h;
            DWORD from = 0, to = 0;
            SendMessageW(handleOf(h), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                         reinterpret_cast<LPARAM>(&to));
            std::cout << from << ' ' << to << std::endl;
        } else if (command == "ends") {
            std::string h;
            std::size_t count = 0;
            in >> h >> count;
            const std::wstring text = accessibleValue(handleOf(h));
            const std::size_t head = std::min(count, text.size());
            const std::size_t tail = std::min(count, text.size());
            std::cout << escaped(utf8(text.substr(0, head))) << '\t'
                      << escaped(utf8(text.substr(text.size() - tail))) << std::endl;
        } else if (command == "cliprepeat") {
            std::size_t count = 0;
            in >> count;
            const std::wstring pattern = wide(unescaped(rest(in)));
            std::wstring text;
            text.reserve(count);
            while (!pattern.empty() && text.size() < count)
                text.append(pattern, 0, std::min(pattern.size(), count - text.size()));
            std::cout << (setClipboard(text) ? "ok" : "error") << std::endl;
        } else if (command == "idle") {
            DWORD_PTR result = 0;
            SendMessageTimeoutW(mainWindow, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &result);
            RedrawWindow(mainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            SendMessageTimeoutW(mainWindow, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &result);
            std::cout << "ok" << std::endl;
        } else if (command == "closebox") {
            HWND box = findBox();
            if (box) PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            bool gone = false;
            for (int i = 0; i < 100 && !(gone = !box || !IsWindow(box)); ++i) Sleep(50);
            std::cout << (box ? (gone ? "closed" : "open") : "none") << std::endl;
        } else if (command == "msaa") {
            std::string h;
            in >> h;
            std::cout << accessible(handleOf(h)) << std::endl;
        } else if (command == "clip") {
            std::cout << (setClipboard(wide(unescaped(rest(in)))) ? "ok" : "error") << std::endl;
        } else if (command == "intl") {
            DWORD_PTR result = 0;
            SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                                reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG, 5000, &result);
            std::cout << "ok" << std::endl;
        } else if (command == "decimal" || command == "logpixels") {
            HKEY key = nullptr;
            LONG status;
            if (command == "decimal") {
                const std::wstring separator = wide(rest(in));
                status = RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\International", 0,
                                         nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
                if (status == ERROR_SUCCESS)
                    status = RegSetValueExW(
                        key, L"sDecimal", 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(separator.c_str()),
                        static_cast<DWORD>((separator.size() + 1) * sizeof(wchar_t)));
            } else {
                DWORD dpi = 96;
                in >> dpi;
                status = RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr,
                                         0, KEY_SET_VALUE, nullptr, &key, nullptr);
                if (status == ERROR_SUCCESS)
                    status = RegSetValueExW(key, L"LogPixels", 0, REG_DWORD,
                                            reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi));
            }
            if (key) RegCloseKey(key);
            std::cout << (status == ERROR_SUCCESS ? "ok" : "error") << std::endl;
        } else if (command == "desktop") {
            std::cout << handleText(GetDesktopWindow()) << std::endl;
        } else if (command == "tab") {
            std::string h;
            in >> h;
            std::cout << SendMessageW(handleOf(h), TCM_GETCURSEL, 0, 0) << std::endl;
        } else {
            std::cout << "unknown command" << std::endl;
        }
    }
    CoUninitialize();
    return 0;
}
