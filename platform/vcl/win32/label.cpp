// A label over the Windows API: a STATIC laid out and drawn by the font's
// own advances, and the name or description it gives the field it speaks for.
#include "label.h"

#include <commctrl.h>

#include <utility>

#include "edit.h"
#include "form.h"

namespace vcl {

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
    const RECT before = rectInParent(handle_);

    SetWindowTextW(handle_, wide(caption_));
    CaptionLayout layout;
    if (!caption_.empty()) {
        const WindowFontDc dc(handle_);
        layout = layOut(dc.get(), caption_);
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

namespace {

// The label's subclass procedure: the caption drawn at its laid-out places
// over what lies under the label.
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

}  // namespace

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
// The loader's labels

TLabel* TForm::newLabel(const ControlProperties& properties) {
    FormPeer& peer = *peer_;
    auto* label = peer.Adopt(std::make_unique<TLabel>());
    HWND window =
        peer.CreateChild(L"STATIC", u"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0,
                         peer.Page(), properties.bounds, properties.font);
    label->Attach(window, properties.name, properties.bounds, properties.font);
    SetWindowSubclass(window, labelSubclass, 1, reinterpret_cast<DWORD_PTR>(label));
    label->SetCaption(properties.caption);
    return label;
}

// The field answers assistive tools with the label's caption (WM_GETOBJECT).
// Where a tool takes an edit field's name from the label right before it
// among its siblings, as the system's own object does, the label is there.
void TForm::speakFor(TLabel& label, TEdit& field, Speech speech) {
    if (speech == Speech::UnitOf) {
        label.SetUnitOf(&field);
        return;
    }
    label.SetNames(&field);
    HWND before = GetWindow(field.Handle(), GW_HWNDPREV);
    if (before == label.Handle()) return;
    SetWindowPos(label.Handle(), before ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------------------
// What the program sees of a label (vcl/controls.h)

void SetCaption(TLabel& label, std::u16string_view caption) { label.SetCaption(caption); }
std::u16string Caption(const TLabel& label) { return label.Caption(); }

}  // namespace vcl
