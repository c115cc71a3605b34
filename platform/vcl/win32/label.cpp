// The controls over the Windows API: labels, edit fields, buttons, page
// panels, the picture and the tab control.
#include "form.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <wincodec.h>

#include <algorithm>

#include "rtl/single_line.h"
#include "vcl/application.h"

namespace vcl {

namespace {

// The window property that holds a window's control.
constexpr wchar_t kControlProperty[] = L"Zelvano.Control";

// A COM interface released when it goes out of scope.
template <typename T>
class Com {
public:
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (p_) p_->Release();
    }
    T** operator&() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace

std::u16string windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::u16string text(static_cast<std::size_t>(std::max(length, 0)) + 1, u'\0');
    const int copied = GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()),
                                      static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

void Control::Attach(HWND window, const char* name, const Bounds& place, FontKind kind) {
    handle_ = window;
    name_ = name ? name : "";
    bounds = place;
    font = kind;
    SetPropW(window, kControlProperty, static_cast<HANDLE>(this));
}

Control* Control::Of(HWND window) {
    return window ? static_cast<Control*>(GetPropW(window, kControlProperty)) : nullptr;
}

// ---------------------------------------------------------------------------
// The functions the program uses

void SetCaption(TLabel& label, std::u16string_view caption) { label.SetCaption(caption); }
std::u16string Caption(const TLabel& label) { return label.Caption(); }

std::u16string Text(const TEdit& edit) { return windowText(edit.Handle()); }
void SetText(TEdit& edit, std::u16string_view text) {
    SetWindowTextW(edit.Handle(), wide(std::u16string(text)));
}
std::size_t TextLength(const TEdit& edit) {
    return static_cast<std::size_t>(std::max(GetWindowTextLengthW(edit.Handle()), 0));
}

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

int TabIndex(const TTabControl& tabControl) {
    return static_cast<int>(SendMessageW(tabControl.Handle(), TCM_GETCURSEL, 0, 0));
}
void SetFocus(TTabControl& tabControl) {
    if (tabControl.form) tabControl.form->Focus(tabControl.Handle());
}

TObject* SenderOf(TButton& button) { return &button; }

// ---------------------------------------------------------------------------
// TLabel

namespace {

// A caption laid out in the font selected into `dc`: each character's
// advance and the whole width, in pixels. The advances are the font's own,
// in its design units (read from the same face made as large as its em
// square, where hinting changes nothing), with its kerning pairs, scaled to
// the font's pixel size in 26.6 fixed point and summed; a character's place
// is its sum rounded to the pixel, the width the sum rounded up. That is how
// the Linux window lays a label out, and it does not depend on how the
// renderer hints the glyphs at the small size (Wine draws unsmoothed text
// with other advances than it measures). A font without outlines is
// measured as it is.
struct CaptionLayout {
    std::vector<INT> advances;
    int width = 0;
};

CaptionLayout layOut(HDC dc, std::u16string_view caption) {
    CaptionLayout layout;
    const int count = static_cast<int>(caption.size());
    if (count == 0) return layout;
    const auto* chars = reinterpret_cast<const wchar_t*>(caption.data());
    layout.advances.assign(caption.size(), 0);
    std::vector<INT> ends(caption.size(), 0);

    TEXTMETRICW metrics = {};
    OUTLINETEXTMETRICW outline = {};
    outline.otmSize = sizeof(outline);
    LOGFONTW logical = {};
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    const bool scalable = GetTextMetricsW(dc, &metrics) &&
                          GetOutlineTextMetricsW(dc, sizeof(outline), &outline) &&
                          outline.otmEMSquare > 0 && GetObjectW(font, sizeof(logical), &logical);
    // The em in pixels: what a negative height asks for (the text metrics
    // round the ascent and descent each), else what the cell leaves of it.
    const int pixels =
        logical.lfHeight < 0 ? -logical.lfHeight : metrics.tmHeight - metrics.tmInternalLeading;
    if (!scalable || pixels <= 0) {
        SIZE extent = {0, 0};
        GetTextExtentExPointW(dc, chars, count, 0, nullptr, ends.data(), &extent);
        for (int i = 0; i < count; ++i) layout.advances[i] = ends[i] - (i ? ends[i - 1] : 0);
        layout.width = static_cast<int>(extent.cx);
        return layout;
    }

    // The same face at the size of its em square: advances in design units.
    const long long em = outline.otmEMSquare;
    logical.lfHeight = -static_cast<LONG>(em);
    logical.lfWidth = 0;
    HFONT design = CreateFontIndirectW(&logical);
    HGDIOBJ old = SelectObject(dc, design);
    SIZE extent = {0, 0};
    GetTextExtentExPointW(dc, chars, count, 0, nullptr, ends.data(), &extent);
    std::vector<KERNINGPAIR> pairs(GetKerningPairsW(dc, 0, nullptr));
    if (!pairs.empty())
        pairs.resize(GetKerningPairsW(dc, static_cast<DWORD>(pairs.size()), pairs.data()));
    SelectObject(dc, old);
    DeleteObject(design);

    const auto fixed = [&](long long units) {  // design units in 26.6 pixels, rounded
        const long long scaled = units * pixels * 64;
        return scaled >= 0 ? (scaled + em / 2) / em : -((-scaled + em / 2) / em);
    };
    long long pen = 0;  // 26.6
    int placed = 0;     // the pixel the current character starts at
    for (int i = 0; i < count; ++i) {
        long long advance = fixed(ends[i] - (i ? ends[i - 1] : 0));
        if (i + 1 < count) {
            for (const KERNINGPAIR& pair : pairs) {
                if (pair.wFirst == chars[i] && pair.wSecond == chars[i + 1]) {
                    advance += fixed(pair.iKernAmount);
                    break;
                }
            }
        }
        pen += advance;
        const int next = static_cast<int>((pen + 32) >> 6);
        layout.advances[i] = next - placed;
        placed = next;
    }
    layout.width = static_cast<int>((pen + 63) >> 6);
    return layout;
}

}  // namespace

// The label is as wide as its caption laid out in its font; what it covered
// before and covers now is drawn again from the page up, since the label
// draws no background of its own.
void TLabel::SetCaption(std::u16string_view caption) {
    caption_ = std::u16string(caption);
    HWND parent = GetParent(handle_);
    RECT before;
    GetWindowRect(handle_, &before);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&before), 2);

    SetWindowTextW(handle_, wide(caption_));
    CaptionLayout layout;
    if (!caption_.empty()) {
        HDC dc = GetDC(handle_);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(handle_, WM_GETFONT, 0, 0)));
        layout = layOut(dc, caption_);
        SelectObject(dc, old);
        ReleaseDC(handle_, dc);
    }
    advances_ = std::move(layout.advances);
    SetWindowPos(handle_, nullptr, 0, 0, layout.width, before.bottom - before.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    RECT after = before;
    after.right = after.left + layout.width;
    RECT both;
    UnionRect(&both, &before, &after);
    RedrawWindow(parent, &both, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    speakForFields();
}

// As the system's label draws its text (the colours its parent chooses,
// the text at the top left), each character at its laid-out place.
void TLabel::Paint(HDC dc) {
    if (caption_.empty()) return;
    SetTextColor(dc, GetSysColor(IsWindowEnabled(handle_) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SendMessageW(GetParent(handle_), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(handle_));
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(handle_, WM_GETFONT, 0, 0)));
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    RECT client;
    GetClientRect(handle_, &client);
    const bool laidOut = advances_.size() == caption_.size();
    ExtTextOutW(dc, 0, 0, ETO_CLIPPED, &client, wide(caption_), static_cast<UINT>(caption_.size()),
                laidOut ? advances_.data() : nullptr);
    SelectObject(dc, old);
}

LRESULT CALLBACK labelSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
    auto* label = reinterpret_cast<TLabel*>(data);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        label->Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: label->Paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND:
        return 1;  // no background of its own
    // The text without the system's drawing of it: SetCaption redraws.
    case WM_SETTEXT: return DefWindowProcW(window, message, wParam, lParam);
    case WM_NCDESTROY: RemoveWindowSubclass(window, labelSubclass, 1); break;
    default: break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void TLabel::SetNames(TEdit* field) {
    names_ = field;
    speakForFields();
}

void TLabel::SetUnitOf(TEdit* field) {
    unitOf_ = field;
    speakForFields();
}

void TLabel::speakForFields() {
    if (names_) names_->accessibleName = accessibleNameOf(caption_);
    if (unitOf_) unitOf_->accessibleDescription = accessibleNameOf(caption_);
}

// ---------------------------------------------------------------------------
// TEdit

void TEdit::PasteText(std::u16string_view text) {
    const std::u16string line(rtl::firstLine(text));
    SendMessageW(handle_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide(line)));
}

void TEdit::Paste() {
    std::u16string text;
    bool open = false;
    for (int attempt = 0; attempt < 10 && !(open = OpenClipboard(handle_)); ++attempt) Sleep(5);
    if (!open) return;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data))) {
            const std::size_t most = GlobalSize(data) / sizeof(char16_t);
            std::size_t length = 0;
            while (length < most && chars[length] != 0) ++length;
            text.assign(chars, length);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    PasteText(text);
}

// Every typed character goes through OnKeyPress, which may change it or drop
// it (0); Return does nothing in a field. Editing that does not come as a
// character (Delete, the arrows) is the field's own. Whatever comes in as a
// whole (a paste from the keyboard or the context menu, a new text) is taken
// up to its first line break.
LRESULT CALLBACK editSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data) {
    auto* edit = reinterpret_cast<TEdit*>(data);
    switch (message) {
    case WM_CHAR: {
        char16_t key = static_cast<char16_t>(wParam);
        if (edit->OnKeyPress) dispatch([edit, &key] { edit->OnKeyPress(edit, key); });
        if (key == 0 || key == u'\r') return 0;
        return DefSubclassProc(window, message, key, lParam);
    }
    case WM_KEYDOWN: {
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        const bool control = GetKeyState(VK_CONTROL) < 0;
        const bool alt = GetKeyState(VK_MENU) < 0;
        if (wParam == VK_INSERT && shift && !control && !alt) {
            edit->Paste();
            return 0;
        }
        // Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+Z ... are characters (1 .. 26) for
        // the key filter to decide on; the field does not act on the key.
        if (control && !alt && wParam >= 'A' && wParam <= 'Z') return 0;
        break;
    }
    case WM_PASTE: edit->Paste(); return 0;
    case WM_GETOBJECT:
        if (const LRESULT object = accessibleObjectOf(*edit, wParam, lParam)) return object;
        break;
    case WM_SETTEXT:
        if (lParam) {
            const std::u16string_view text(reinterpret_cast<const char16_t*>(lParam));
            const std::u16string_view line = rtl::firstLine(text);
            if (line.size() != text.size()) {
                const std::u16string cut(line);
                return DefSubclassProc(window, message, wParam,
                                       reinterpret_cast<LPARAM>(wide(cut)));
            }
        }
        break;
    case WM_NCDESTROY: RemoveWindowSubclass(window, editSubclass, 1); break;
    default: break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Page panels

void paintParentBackground(HWND window, HDC dc) {
    if (SUCCEEDED(DrawThemeParentBackground(window, dc, nullptr))) return;
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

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
// TImage

TImage::~TImage() {
    if (bitmap_) DeleteObject(bitmap_);
}

void TImage::SetPicture(const char* picture) {
    picture_ = picture ? picture : "";
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

namespace {

// The picture of that name (an RCDATA resource holding a PNG) decoded by the
// Windows Imaging Component into a bitmap of 32 bits with premultiplied alpha.
HBITMAP decodePicture(const std::string& picture, SIZE& size) {
    std::wstring name;
    for (char c : picture) name += static_cast<wchar_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const auto [data, bytes] = rcdata(name.c_str());
    if (!data) return nullptr;
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICBitmapSource> converted;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) ||
        FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(static_cast<const BYTE*>(data)),
                                            bytes)) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) ||
        FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.get(), &converted)))
        return nullptr;
    UINT width = 0, height = 0;
    if (FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0) return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;
    if (FAILED(converted->CopyPixels(nullptr, width * 4, width * 4 * height,
                                     static_cast<BYTE*>(bits)))) {
        DeleteObject(bitmap);
        return nullptr;
    }
    size = {static_cast<LONG>(width), static_cast<LONG>(height)};
    return bitmap;
}

}  // namespace

void TImage::Paint(HDC dc) {
    if (!bitmap_ && !picture_.empty()) bitmap_ = decodePicture(picture_, size_);
    if (!bitmap_) return;
    const int dpi = static_cast<int>(GetDpiForWindow(handle_));
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap_);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    SetStretchBltMode(dc, HALFTONE);
    AlphaBlend(dc, 0, 0, MulDiv(size_.cx, dpi, 96), MulDiv(size_.cy, dpi, 96), memory, 0, 0,
               size_.cx, size_.cy, blend);
    SelectObject(memory, old);
    DeleteDC(memory);
}

LRESULT CALLBACK imageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        paintParentBackground(window, dc);
        if (auto* image = dynamic_cast<TImage*>(Control::Of(window))) image->Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::pair<const void*, DWORD> rcdata(const wchar_t* name) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!resource) return {nullptr, 0};
    HGLOBAL loaded = LoadResource(module, resource);
    if (!loaded) return {nullptr, 0};
    return {LockResource(loaded), SizeofResource(module, resource)};
}

// ---------------------------------------------------------------------------
// TTabControl

void TTabControl::SelectNextPage(bool forward) {
    const int count = static_cast<int>(SendMessageW(handle_, TCM_GETITEMCOUNT, 0, 0));
    if (count < 2) return;
    HWND focused = GetFocus();
    const int next = (TabIndex(*this) + (forward ? 1 : count - 1)) % count;
    SendMessageW(handle_, TCM_SETCURSEL, static_cast<WPARAM>(next), 0);
    if (OnChange) dispatch([this] { OnChange(this); });
    if (form && focused && focused != handle_ && IsChild(handle_, focused) &&
        !IsWindowVisible(focused))
        form->Focus(form->NextTabStop(handle_, true));
}

}  // namespace vcl
