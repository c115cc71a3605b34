// The forms over the Windows API: the form peer, a top-level window with a
// fixed frame and a close button, the keyboard handling of its controls,
// and the backend's window classes. Each control's own file creates it
// (label.cpp, edit.cpp, button.cpp, panel.cpp, image.cpp, tab_control.cpp).
#include "form.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "button.h"
#include "edit.h"
#include "image.h"
#include "label.h"
#include "panel.h"
#include "tab_control.h"
#include "vcl/application.h"

namespace vcl {

const wchar_t* const kFormClass = L"ZelvanoForm";
const wchar_t* const kPageClass = L"ZelvanoPage";
const wchar_t* const kImageClass = L"ZelvanoImage";

namespace {

// Posted by the first paint: the work that waits for it runs once the
// paint has been handed to the screen.
constexpr UINT kFirstPaintDone = WM_APP + 1;
// The timer that restacks the form a moment after another program's window
// was made or came to the front (once Wine has shown it).
constexpr UINT_PTR kRestackTimer = 1;
constexpr UINT kRestackDelay = 250;  // ms

// The stay-on-top form, which restacks when another program's window shows.
FormPeer* stayingOnTop = nullptr;

HINSTANCE instance() { return GetModuleHandleW(nullptr); }

}  // namespace

void registerWindowClasses() {
    static const bool registered = [] {
        WNDCLASSEXW form = {};
        form.cbSize = sizeof(form);
        form.lpfnWndProc = FormPeer::Procedure;
        form.hInstance = instance();
        form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
        form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        form.lpszClassName = kFormClass;
        RegisterClassExW(&form);

        WNDCLASSEXW page = form;
        page.lpfnWndProc = pageProcedure;
        page.hbrBackground = nullptr;  // the tab control's body, drawn by the page
        page.lpszClassName = kPageClass;
        RegisterClassExW(&page);

        WNDCLASSEXW image = page;
        image.lpfnWndProc = imageProcedure;
        image.lpszClassName = kImageClass;
        RegisterClassExW(&image);
        return true;
    }();
    (void)registered;
}

// ---------------------------------------------------------------------------
// FormPeer

FormPeer::FormPeer(TForm& form, const FormProperties& properties) : form_(form) {
    registerWindowClasses();
    topmost_ = properties.formStyle == TFormStyle::fsStayOnTop;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = topmost_ ? WS_EX_TOPMOST : 0;
    const std::u16string caption(properties.caption);
    window_ =
        CreateWindowExW(exStyle, kFormClass, wide(caption), style, 0, 0, properties.clientWidth,
                        properties.clientHeight, nullptr, nullptr, instance(), this);
    dpi_ = static_cast<int>(GetDpiForWindow(window_));
    if (dpi_ <= 0) dpi_ = 96;
    RECT outer = {0, 0, Scale(properties.clientWidth), Scale(properties.clientHeight)};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CreateFonts();
    // Wine's virtual desktop draws a window that another program shows over
    // a topmost one, though its z-order keeps the topmost window on top: the
    // form stayed "topmost and visible" but was not drawn and took no click
    // until the other window closed (a bare topmost window does the same).
    // Taking its place on top once more draws it again, so a stay-on-top
    // form does that a moment after another program made a window (Wine
    // tells of EVENT_OBJECT_CREATE across programs, not of EVENT_OBJECT_SHOW)
    // or took the front (WM_ACTIVATEAPP); on Windows that changes nothing.
    if (topmost_) {
        onTop_ = true;
        stayingOnTop = this;
        shownHook_ =
            SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, nullptr, OtherWindowShown, 0, 0,
                            WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    }
}

void CALLBACK FormPeer::OtherWindowShown(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG,
                                         DWORD, DWORD) {
    if (event != EVENT_OBJECT_CREATE && event != EVENT_OBJECT_SHOW) return;
    if (object != OBJID_WINDOW || !window || GetAncestor(window, GA_ROOT) != window) return;
    if (stayingOnTop && stayingOnTop->window_)
        SetTimer(stayingOnTop->window_, kRestackTimer, kRestackDelay, nullptr);
}

void FormPeer::Restack() {
    if (!onTop_ || !window_) return;
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(window_, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, flags);
}

// The window's font (the tabs) and the pages' fonts, at the window's resolution.
void FormPeer::CreateFonts() {
    const struct {
        const wchar_t* family;
        int height;
        int weight;
    } fonts[] = {{L"Tahoma", 11, FW_NORMAL}, {L"Arial", 12, FW_NORMAL}, {L"Arial", 12, FW_BOLD}};
    for (int i = 0; i < 3; ++i)
        fonts_[i] = CreateFontW(-Scale(fonts[i].height), 0, 0, 0, fonts[i].weight, FALSE, FALSE,
                                FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, fonts[i].family);
}

void FormPeer::Rescale(int dpi, const RECT& outer) {
    HFONT old[3] = {fonts_[0], fonts_[1], fonts_[2]};
    dpi_ = dpi;
    CreateFonts();
    for (const auto& control : controls_) {
        const Bounds& b = control->bounds;
        SendMessageW(control->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font(control->font)),
                     FALSE);
        SetWindowPos(control->Handle(), nullptr, Scale(b.left), Scale(b.top), Scale(b.width),
                     Scale(b.height), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        // A label is as wide as its caption in its new font.
        if (auto* label = dynamic_cast<TLabel*>(control.get())) label->SetCaption(label->Caption());
    }
    SetWindowPos(window_, nullptr, outer.left, outer.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
    FitPagesContent();
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    for (HFONT font : old) {
        if (font) DeleteObject(font);
    }
}

FormPeer::~FormPeer() {
    if (shownHook_) UnhookWinEvent(shownHook_);
    if (stayingOnTop == this) stayingOnTop = nullptr;
    if (window_ && IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    for (HFONT font : fonts_) {
        if (font) DeleteObject(font);
    }
}

HFONT FormPeer::Font(FontKind kind) const {
    switch (kind) {
    case FontKind::Window: return fonts_[0];
    case FontKind::Page: return fonts_[1];
    case FontKind::PageBold: return fonts_[2];
    }
    return fonts_[1];
}

Control* FormPeer::Find(const char* name) const {
    if (!name || !*name) return nullptr;
    for (const auto& control : controls_) {
        if (control->Name() == name) return control.get();
    }
    return nullptr;
}

HWND FormPeer::CreateChild(const wchar_t* windowClass, const std::u16string& text, DWORD style,
                           DWORD exStyle, HWND parent, const Bounds& bounds, FontKind font) {
    HWND child = CreateWindowExW(exStyle, windowClass, wide(text), style, Scale(bounds.left),
                                 Scale(bounds.top), Scale(bounds.width), Scale(bounds.height),
                                 parent, nullptr, instance(), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(Font(font)), FALSE);
    return child;
}

void FormPeer::EndPage() {
    std::stable_sort(pageStops_.begin(), pageStops_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& stop : pageStops_) tabStops_.push_back(stop.second);
    pageStops_.clear();
    page_ = nullptr;
}

HWND FormPeer::NextTabStop(HWND from, bool forward) const {
    if (tabStops_.empty()) return nullptr;
    const auto count = static_cast<std::ptrdiff_t>(tabStops_.size());
    const auto found = std::find(tabStops_.begin(), tabStops_.end(), from);
    std::ptrdiff_t at =
        found == tabStops_.end() ? (forward ? -1 : count) : found - tabStops_.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        at += forward ? 1 : -1;
        if (at >= count) at = 0;
        if (at < 0) at = count - 1;
        HWND stop = tabStops_[static_cast<std::size_t>(at)];
        if (IsWindowVisible(stop) && IsWindowEnabled(stop)) return stop;
    }
    return from;
}

void FormPeer::Focus(HWND control) {
    focus_ = control;
    if (control && GetActiveWindow() == window_) ::SetFocus(control);
}

namespace {

bool down(int key) { return GetKeyState(key) < 0; }

}  // namespace

// The keys a dialog's keyboard interface would handle, the form's way: Tab
// and Shift+Tab through the tab stops in tab order, Ctrl+Tab and
// Ctrl+Shift+Tab through the pages, Return and the keypad's Enter press the
// focused button (once per press). In a field they go on to the field, whose
// key filter sees the character 13 (edit.cpp), and do nothing else.
bool FormPeer::PreTranslate(MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
    if (message.wParam == VK_TAB && !down(VK_MENU)) {
        if (down(VK_CONTROL)) {
            if (tabControl) tabControl->SelectNextPage(!down(VK_SHIFT));
            return true;
        }
        HWND next = NextTabStop(GetFocus(), !down(VK_SHIFT));
        if (!next) return true;
        if (dynamic_cast<TEdit*>(Control::Of(next))) SendMessageW(next, EM_SETSEL, 0, -1);
        Focus(next);
        return true;
    }
    if (message.wParam == VK_RETURN && !down(VK_MENU) && !down(VK_CONTROL)) {
        Control* focused = Control::Of(GetFocus());
        if (dynamic_cast<TButton*>(focused)) {
            const bool repeated = (message.lParam & (1 << 30)) != 0;
            if (!repeated) SendMessageW(focused->Handle(), BM_CLICK, 0, 0);
            return true;
        }
    }
    return false;
}

void FormPeer::SetOuterSize(int width, int height) {
    SetWindowPos(window_, nullptr, 0, 0, Scale(width), Scale(height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitPagesContent();
}

// Only once shown: the form places its pages before, after setting the size.
void FormPeer::FitPagesContent() {
    if (!shown_) return;
    const std::vector<Size>& contents = form_.PageContents();
    int width = 0, height = 0;
    for (std::size_t index = 0; index < pages.size() && index < contents.size(); ++index) {
        POINT origin = {0, 0};
        MapWindowPoints(pages[index], window_, &origin, 1);
        width = std::max(width, int(origin.x) + Scale(contents[index].width));
        height = std::max(height, int(origin.y) + Scale(contents[index].height));
    }
    RECT client, outer;
    GetClientRect(window_, &client);
    GetWindowRect(window_, &outer);
    const int wider = std::max(0, width - int(client.right));
    const int taller = std::max(0, height - int(client.bottom));
    if (wider == 0 && taller == 0) return;
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + wider,
                 outer.bottom - outer.top + taller, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Centred on the virtual screen (all monitors), never off its top-left.
void FormPeer::Show(bool centre) {
    shown_ = true;
    FitPagesContent();
    if (centre) {
        RECT outer;
        GetWindowRect(window_, &outer);
        const int width = outer.right - outer.left;
        const int height = outer.bottom - outer.top;
        const int left = std::max(0, (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2);
        const int top = std::max(0, (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2);
        SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(window_, SW_SHOWNORMAL);
    // Focus rectangles and the like show from the start, not only once the
    // keyboard has been used.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL),
                 0);
    SetForegroundWindow(window_);
    UpdateWindow(window_);
}

void FormPeer::SetIcon(HICON big, HICON small) {
    if (big) SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (small) SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void FormPeer::SetTopmost(bool topmost) {
    if (!topmost_) return;
    onTop_ = topmost;
    SetWindowPos(window_, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CALLBACK FormPeer::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* peer =
            static_cast<FormPeer*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        peer->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
    }
    if (auto* peer = reinterpret_cast<FormPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return peer->Handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FormPeer::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (tabControl && header->hwndFrom == tabControl->Handle() &&
            header->code == static_cast<UINT>(TCN_SELCHANGE)) {
            TTabControl* tabs = tabControl;
            if (tabs->OnChange) dispatch([tabs] { tabs->OnChange(tabs); });
            return 0;
        }
        break;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focused = GetFocus();
            if (focused && IsChild(window_, focused)) focus_ = focused;
        } else {
            HWND target =
                focus_ && IsWindow(focus_) && IsWindowVisible(focus_) && IsWindowEnabled(focus_)
                    ? focus_
                    : (tabControl ? tabControl->Handle() : nullptr);
            if (target) ::SetFocus(target);
        }
        return 0;
    case WM_SETFOCUS:
        if (focus_ && IsWindow(focus_) && IsWindowVisible(focus_)) ::SetFocus(focus_);
        return 0;
    case WM_PAINT:
        if (!painted_) {
            painted_ = true;
            PostMessageW(window_, kFirstPaintDone, 0, 0);
        }
        break;
    case kFirstPaintDone: form_.FirstPaintDone(); return 0;
    case WM_TIMER:
        if (wParam != kRestackTimer) break;
        KillTimer(window_, kRestackTimer);
        Restack();
        return 0;
    case WM_ACTIVATEAPP:  // another program's window comes to the front
        if (!wParam && onTop_) SetTimer(window_, kRestackTimer, kRestackDelay, nullptr);
        break;
    case WM_DPICHANGED: Rescale(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_SETTINGCHANGE:
        if (lParam && std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0)
            form_.DoLocaleChange();
        break;
    case WM_DESTROY:
        if (Application && Application->MainForm() == &form_) PostQuitMessage(0);
        break;
    case WM_NCDESTROY: {
        HWND window = window_;
        window_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// TForm

TForm::TForm(const FormProperties& properties)
    : peer_(std::make_unique<FormPeer>(*this, properties)) {}

TForm::~TForm() = default;

void TForm::Show() {
    const bool centre = !shown_ && position_ == TPosition::poDesktopCenter;
    shown_ = true;
    peer_->Show(centre);
}

void TForm::SetOuterSize(int width, int height) {
    outerSize_ = {width, height};
    peer_->SetOuterSize(width, height);
}

TObject* TForm::FindComponent(const char* name) const {
    if (Control* control = peer_->Find(name)) return control;
    throw EComponentError(std::string("no control is named \"") + (name ? name : "") + "\"");
}

void TForm::beginPage(TPanel& page) { peer_->BeginPage(page.Handle()); }

void TForm::endPage() { peer_->EndPage(); }

}  // namespace vcl
