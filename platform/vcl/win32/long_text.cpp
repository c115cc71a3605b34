// A field's long text, shown and edited by the backend (long_text.h).
#include "long_text.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "rtl/single_line.h"

namespace vcl {

namespace {

// Characters measured at once; a view ends after this many characters even
// when they have no width, so that no text makes a repaint slow.
constexpr std::size_t kChunk = 256;
// view() tests this limit between chunks, so a view can run past it by less than one chunk.
constexpr std::size_t kMostInView = 4096;
// As the EDIT scrolls: a cursor that leaves the line on the left comes back
// a third of the width in, one that leaves it on the right a third of the
// width before the right edge.
constexpr int kScrollFraction = 3;

// Counted from 1, because TrackPopupMenu with TPM_RETURNCMD returns 0 when the menu is closed
// without a choice.
enum MenuCommand : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };

// A character beyond U+FFFF takes two units, a high surrogate and then a low one: U+1F600 is D83D
// DE00. Measuring or drawing from between the two would treat the halves as separate characters.
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The top bit of GetKeyState marks a key held down, which makes the SHORT negative. The state
// belongs to the message being handled, not to the present moment.
bool keyIsDown(int key) { return GetKeyState(key) < 0; }

// The width stays at 1 if the system does not answer, and a reported 0 is raised to 1.
int caretWidth() {
    DWORD width = 1;
    SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &width, 0);
    return static_cast<int>(std::max<DWORD>(width, 1));
}

// The right edge of each of `count` characters from `text`, relative to the
// left edge of the first.
void measure(HDC dc, const char16_t* text, std::size_t count, std::vector<int>& edges) {
    edges.resize(count);
    SIZE size;
    // With no fit count asked for (the null pointer), the maximum extent of 0 is ignored and the
    // edges of the whole stretch are filled in.
    GetTextExtentExPointW(dc, reinterpret_cast<const wchar_t*>(text), static_cast<int>(count), 0,
                          nullptr, edges.data(), &size);
}

int lineHeight(HDC dc) {
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

}  // namespace

// The view has one more edge than it has characters, starting with 0. With start 100 and x = {0,
// 7, 15, 20}, position 102 gives 15. Positions outside are clamped: 90 gives 0 and 200 gives 20,
// so a caller that must tell them apart checks the range itself.
int LongText::View::xOf(std::size_t position) const {
    if (position <= start) return 0;
    const std::size_t index = std::min(position - start, x.size() - 1);
    return x[index];
}

// Takes over the text, selection and last undo step. The selection is read first, since the undo
// below moves it, and the text is read before the EDIT is emptied.
LongText::LongText(HWND window) : window_(window) {
    DWORD from = 0, to = 0;
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    // The EDIT's one undo step (a paste, say) becomes the first of the
    // history: its undo shows the text before it, and a second undo brings
    // the text back.
    std::optional<std::u16string> before;
    if (SendMessageW(window, EM_CANUNDO, 0, 0)) {
        SendMessageW(window, EM_UNDO, 0, 0);
        before = windowText(window);
        SendMessageW(window, EM_UNDO, 0, 0);
        SendMessageW(window, EM_SETSEL, from, to);
    }
    editing_ = LongTextEditing(windowText(window), from, to);
    if (before) editing_.recordChange(*before);
    // The EDIT keeps nothing of the text, not even for its undo.
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    SendMessageW(window, EM_EMPTYUNDOBUFFER, 0, 0);
    focused_ = GetFocus() == window;
    // A window that already has the focus gets no new WM_SETFOCUS, so the caret is made here as
    // that message would make it. CreateCaret replaces the EDIT's own caret, and moved() below
    // gives it its place.
    if (focused_) {
        const WindowFontDc dc(window_);
        CreateCaret(window_, nullptr, caretWidth(), lineHeight(dc.get()));
        ShowCaret(window_);
    }
    moved();
}

LongText::~LongText() {
    // The EDIT's own caret, where it shows the text from now on.
    if (focused_ && GetFocus() == window_) SendMessageW(window_, WM_SETFOCUS, 0, 0);
    InvalidateRect(window_, nullptr, TRUE);
}

// ---------------------------------------------------------------------------
// Messages

std::optional<LRESULT> LongText::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // A value is the answer to the message; nullopt leaves the message to the caller. Questions
    // about the text must be answered here from editing_, because the EDIT behind the window is
    // empty.
    switch (message) {
    case WM_GETTEXT: {
        if (wParam == 0 || !lParam) return 0;
        // wParam counts the terminating zero: a buffer of 10 takes at most 9 characters and the
        // zero. The returned count leaves the zero out.
        const std::size_t count = std::min<std::size_t>(editing_.size(), wParam - 1);
        auto* out = reinterpret_cast<char16_t*>(lParam);
        std::memcpy(out, editing_.text().data(), count * sizeof(char16_t));
        out[count] = 0;
        return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(editing_.size());
    case EM_GETSEL: {
        const auto [from, to] = editing_.selected();
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(from);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(to);
        // The packed result has 16 bits for each end, so larger positions are reported as 65535.
        // The full values go out through the pointers.
        return MAKELRESULT(std::min<std::size_t>(from, 0xFFFF), std::min<std::size_t>(to, 0xFFFF));
    }
    case EM_SETSEL: {
        const auto start = static_cast<LONG>(wParam);
        const auto end = static_cast<LONG>(lParam);
        const std::size_t size = editing_.size();
        // A start of -1 drops the selection and leaves the cursor where it is. A negative end
        // means the end of the text, so 0 and -1 select everything.
        if (start == -1) {
            editing_.select(editing_.cursor(), editing_.cursor());
        } else {
            editing_.select(static_cast<std::size_t>(std::max<LONG>(start, 0)),
                            end < 0 ? size : static_cast<std::size_t>(end));
        }
        moved();
        return 0;
    }
    case EM_REPLACESEL:
        if (lParam) Insert(rtl::firstLine(reinterpret_cast<const char16_t*>(lParam)));
        return 0;
    case WM_CUT: cut(); return 0;
    case WM_COPY: copy(); return 0;
    case WM_CLEAR:
        editing_.removeSelection();
        changed();
        return 0;
    case EM_UNDO:
    case WM_UNDO:
        editing_.undo();
        changed();
        return TRUE;
    case EM_CANUNDO: return editing_.canUndo();
    case EM_EMPTYUNDOBUFFER: editing_.forgetHistory(); return 0;
    case EM_GETMODIFY: return modified_;
    case EM_SETMODIFY: modified_ = wParam != 0; return 0;
    case EM_LINELENGTH: return static_cast<LRESULT>(editing_.size());
    case EM_GETLINECOUNT: return 1;
    case EM_LINEINDEX: return static_cast<LONG>(wParam) <= 0 ? 0 : -1;
    case EM_LINEFROMCHAR: return 0;
    case EM_GETLINE: {
        if (wParam != 0 || !lParam) return 0;
        auto* out = reinterpret_cast<char16_t*>(lParam);
        // The caller passes the buffer's size in its own first word, so it has to be read before
        // the copy overwrites it. No terminating zero is written.
        WORD room;
        std::memcpy(&room, out, sizeof room);
        const std::size_t count = std::min<std::size_t>(editing_.size(), room);
        std::memcpy(out, editing_.text().data(), count * sizeof(char16_t));
        return static_cast<LRESULT>(count);
    }
    case EM_POSFROMCHAR: {
        const std::size_t index = wParam;
        // The size itself is a valid index: the place after the last character.
        if (index > editing_.size()) return -1;
        const RECT rect = textRect();
        // A character left of the view gets a negative offset. With first_ at 50 and 70 pixels
        // between characters 40 and 50, index 40 lies at -70. The cast to WORD keeps the low 16
        // bits, which the caller reads back as a signed number.
        const int x = index >= first_ ? width(first_, index) : -width(index, first_);
        return MAKELRESULT(static_cast<WORD>(rect.left + x), static_cast<WORD>(rect.top));
    }
    case EM_CHARFROMPOS:
        return MAKELRESULT(
            static_cast<WORD>(std::min<std::size_t>(positionAt(GET_X_LPARAM(lParam)), 0xFFFF)), 0);
    case EM_SCROLLCARET: moved(); return TRUE;

    case WM_PAINT: {
        PAINTSTRUCT paintStruct;
        HDC dc = BeginPaint(window_, &paintStruct);
        paint(dc);
        EndPaint(window_, &paintStruct);
        return 0;
    }
    case WM_PRINTCLIENT: paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND: return 1;  // painted whole by WM_PAINT
    case WM_SETFOCUS: {
        // The EDIT goes first, because it makes a caret of its own that the one created below then
        // replaces. The repaint is needed because the selection is drawn while the field has the
        // focus.
        const LRESULT result = DefSubclassProc(window_, message, wParam, lParam);
        focused_ = true;
        const WindowFontDc dc(window_);
        CreateCaret(window_, nullptr, caretWidth(), lineHeight(dc.get()));
        placeCaret();
        ShowCaret(window_);
        InvalidateRect(window_, nullptr, FALSE);
        return result;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(window_, message, wParam, lParam);
        focused_ = false;
        DestroyCaret();
        InvalidateRect(window_, nullptr, FALSE);
        return result;
    }
    case WM_SIZE:
    case WM_SETFONT:
    case WM_ENABLE: {
        // The EDIT must take the new size or font first: textRect() and the measuring device
        // context ask it for them, and moved() lays the line out with the answers.
        const LRESULT result = DefSubclassProc(window_, message, wParam, lParam);
        moved();
        return result;
    }

    case WM_KEYDOWN:
        if (keyDown(wParam)) return 0;
        return std::nullopt;
    case WM_SYSKEYDOWN:
        if (wParam == VK_BACK && keyIsDown(VK_MENU)) {  // Alt+Backspace: undo
            editing_.undo();
            changed();
            return 0;
        }
        return std::nullopt;
    case WM_SYSCHAR:
        // The keystroke was already handled as WM_SYSKEYDOWN; its character is swallowed so that
        // it does not go on to the EDIT.
        if (wParam == VK_BACK) return 0;
        return std::nullopt;
    // An input method's result comes as characters, through the key filter
    // (WM_IME_CHAR), not into the EDIT's own text.
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION: return DefWindowProcW(window_, message, wParam, lParam);

    case WM_LBUTTONDOWN:
        // SetFocus delivers WM_SETFOCUS before it returns, so focused_ is set and the caret exists
        // by the time mouseDown() moves it. The capture keeps mouse moves coming when the drag
        // leaves the window.
        if (!focused_) SetFocus(window_);
        SetCapture(window_);
        selecting_ = true;
        mouseDown(GET_X_LPARAM(lParam), (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_LBUTTONDBLCLK: {
        const auto [from, to] = editing_.wordAt(positionAt(GET_X_LPARAM(lParam)));
        editing_.select(from, to);
        moved();
        return 0;
    }
    case WM_MOUSEMOVE:
        if (selecting_) mouseMove(GET_X_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (selecting_) {
            selecting_ = false;
            ReleaseCapture();
        }
        return 0;
    // Another window can take the capture without a button-up arriving here; the drag ends then
    // too.
    case WM_CAPTURECHANGED: selecting_ = false; return 0;
    case WM_CONTEXTMENU: contextMenu(lParam); return 0;
    default: return std::nullopt;
    }
}

void LongText::SetText(std::u16string text) {
    editing_.setText(std::move(text));
    // The new text is shown from its beginning, unless its cursor lies out of view and changed()
    // scrolls to it.
    first_ = 0;
    modified_ = false;
    changed();
    // changed() has raised the flag, but text set by the program does not count as an edit by the
    // user.
    modified_ = false;
}

// Takes one UTF-16 unit. Apart from the backspace, control characters are dropped without a
// change, such as 0x01 from Ctrl+A or 0x7F from Ctrl+Backspace.
void LongText::Character(char16_t key) {
    if (key == u'\b') {
        editing_.backspace();
    } else if (key >= 0x20 && key != 0x7F) {
        editing_.type(std::u16string_view(&key, 1));
    } else {
        return;
    }
    changed();
}

void LongText::Insert(std::u16string_view text) {
    editing_.insert(text);
    changed();
}

// The keys that type no character, as the EDIT takes them. Returns false for
// a key it leaves alone.
bool LongText::keyDown(WPARAM key) {
    const bool shift = keyIsDown(VK_SHIFT);
    const bool control = keyIsDown(VK_CONTROL);
    const std::size_t cursor = editing_.cursor();
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        editing_.moveTo(
            control ? editing_.previousWordStart(cursor) : editing_.previousCharacter(cursor),
            shift);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        editing_.moveTo(control ? editing_.nextWordStart(cursor) : editing_.nextCharacter(cursor),
                        shift);
        break;
    case VK_HOME: editing_.moveTo(0, shift); break;
    case VK_END: editing_.moveTo(editing_.size(), shift); break;
    case VK_DELETE:
        if (shift && control) return true;
        if (shift && editing_.hasSelection()) {
            cut();
            return true;
        }
        if (editing_.hasSelection() || !(shift || control)) {
            editing_.del();  // Deletes in a row are one undo step
        } else {
            // Shift: the character before the cursor; Ctrl: to the line's end.
            editing_.moveTo(shift ? editing_.previousCharacter(cursor) : editing_.size(), true);
            // The move above selected the stretch by extending from the cursor. With the cursor at
            // 3 in a text of 10, Ctrl+Delete selects 3 to 10 and removes that.
            editing_.removeSelection();
        }
        changed();
        return true;
    case VK_INSERT:
        if (control && !shift) copy();
        return true;
    default: return false;
    }
    // Reached by the keys that move the cursor; the deleting keys have returned above, after
    // changed() or cut() did the same update.
    moved();
    return true;
}

// ---------------------------------------------------------------------------
// The clipboard and the context menu

void LongText::copy() const {
    const std::u16string_view selected = editing_.selectedText();
    // Copying without a selection leaves the clipboard's contents as they were.
    if (selected.empty()) return;
    if (!openClipboard(window_)) return;
    // This drops the old contents and makes the window that opened the clipboard its owner, so it
    // has to come before SetClipboardData.
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (selected.size() + 1) * sizeof(char16_t))) {
        if (auto* chars = static_cast<char16_t*>(GlobalLock(memory))) {
            std::memcpy(chars, selected.data(), selected.size() * sizeof(char16_t));
            chars[selected.size()] = 0;
            GlobalUnlock(memory);
            // Once SetClipboardData succeeds the memory belongs to the system and must not be
            // freed here; after a failure it is still ours.
            if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

void LongText::cut() {
    if (!editing_.hasSelection()) return;
    copy();
    editing_.removeSelection();
    changed();
}

void LongText::contextMenu(LPARAM at) {
    if (!focused_) SetFocus(window_);
    POINT point = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (at == -1) {  // from the keyboard: at the cursor
        const RECT rect = textRect();
        point = {rect.left + view().xOf(editing_.cursor()), rect.bottom};
        ClientToScreen(window_, &point);
    }
    const bool selection = editing_.hasSelection();
    const auto [from, to] = editing_.selected();
    const auto flags = [](bool enabled) { return MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED); };
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, flags(editing_.canUndo()), kUndo, L"&Rückgängig");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, flags(selection), kCut, L"&Ausschneiden");
    AppendMenuW(menu, flags(selection), kCopy, L"&Kopieren");
    AppendMenuW(menu, flags(IsClipboardFormatAvailable(CF_UNICODETEXT) != 0), kPaste, L"&Einfügen");
    AppendMenuW(menu, flags(selection), kDelete, L"&Löschen");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // Greyed when the whole text is selected already, and also when the text is empty, since 0 < 0
    // is false.
    AppendMenuW(menu, flags(to - from < editing_.size()), kSelectAll, L"Alles &markieren");
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                       point.x, point.y, 0, window_, nullptr));
    DestroyMenu(menu);
    switch (command) {
    case kUndo:
        editing_.undo();
        changed();
        break;
    case kCut: cut(); break;
    case kCopy: copy(); break;
    // Sent as a message because Handle has no case for WM_PASTE and leaves it to its caller.
    case kPaste: SendMessageW(window_, WM_PASTE, 0, 0); break;
    case kDelete:
        editing_.removeSelection();
        changed();
        break;
    case kSelectAll:
        editing_.select(0, editing_.size());
        moved();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// The mouse

void LongText::mouseDown(int x, bool extend) {
    editing_.moveTo(positionAt(x), extend);
    moved();
}

void LongText::mouseMove(int x) {
    editing_.moveTo(positionAt(x), true);
    moved();
}

// Gives the boundary between characters nearest to x, by comparing with the middle of each
// character. With edges {0, 10, 30}, 4 pixels along gives the start, 12 gives start + 1 and 25
// gives start + 2. Left of the text it gives the character before the view, so that a drag to the
// left scrolls as well.
std::size_t LongText::positionAt(int x) {
    const RECT rect = textRect();
    const int along = x - rect.left;
    if (along < 0) return editing_.previousCharacter(first_);
    const View shown = view();
    for (std::size_t i = 0; i + 1 < shown.x.size(); ++i) {
        if (along < (shown.x[i] + shown.x[i + 1]) / 2) return shown.start + i;
    }
    const std::size_t end = shown.start + shown.x.size() - 1;
    // Beyond the right edge: one character further, so a drag scrolls on.
    return along > rect.right - rect.left ? editing_.nextCharacter(end) : end;
}

// ---------------------------------------------------------------------------
// Showing the text

void LongText::changed() {
    modified_ = true;
    moved();
    // The cursor, scroll position and picture are brought up to date before the parent hears of
    // the change, since its handler may read or set the text from within EN_CHANGE. If the text
    // did not change, no notice goes out.
    if (!editing_.takeChanged()) return;
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
    SendMessageW(GetParent(window_), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window_)), EN_CHANGE),
                 reinterpret_cast<LPARAM>(window_));
}

void LongText::moved() {
    // This may change first_, from which placeCaret() computes the view, so it has to come first.
    // The window is invalidated without erasing, because paint() fills the background itself.
    keepCursorInView();
    placeCaret();
    InvalidateRect(window_, nullptr, FALSE);
}

// The EDIT no longer has the text but still keeps its formatting rectangle, so its margins hold
// for drawing, scrolling and the mouse alike.
RECT LongText::textRect() const {
    RECT rect = {};
    SendMessageW(window_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// Expects from <= to <= the text's size; an empty range gives 0. Long ranges are summed in
// stretches of 16 * 256 = 4096 units.
int LongText::width(std::size_t from, std::size_t to) const {
    const WindowFontDc dc(window_);
    const std::u16string& text = editing_.text();
    int sum = 0;
    for (std::size_t at = from; at < to;) {
        const std::size_t count = std::min<std::size_t>(to - at, 16 * kChunk);
        SIZE size = {};
        GetTextExtentPoint32W(dc.get(), reinterpret_cast<const wchar_t*>(text.data() + at),
                              static_cast<int>(count), &size);
        sum += size.cx;
        at += count;
    }
    return sum;
}

LongText::View LongText::view() const {
    View shown;
    shown.start = first_;
    // The first edge is there even for an empty text, so x.size() - 1, the number of characters in
    // view, cannot go below zero for the callers.
    shown.x.push_back(0);
    const RECT rect = textRect();
    const int limit = rect.right - rect.left;
    const std::u16string& text = editing_.text();
    const WindowFontDc dc(window_);
    std::vector<int> edges;
    std::size_t at = first_;
    // Chunks are taken whole, so the last one may reach beyond the right edge; drawing clips it.
    while (at < text.size() && shown.x.back() <= limit && shown.x.size() <= kMostInView) {
        std::size_t count = std::min(kChunk, text.size() - at);
        // A chunk that would end between the halves of a surrogate pair leaves the first half to
        // the next chunk. The test for count > 1 keeps the loop moving forward.
        if (at + count < text.size() && isHighSurrogate(text[at + count - 1]) && count > 1) --count;
        measure(dc.get(), text.data() + at, count, edges);
        // Edges are measured from the start of their chunk: after 1500 pixels, an edge at 7 is
        // stored as 1507.
        const int base = shown.x.back();
        for (const int edge : edges) shown.x.push_back(base + edge);
        at += count;
    }
    return shown;
}

// Scrolls as the EDIT does when the cursor leaves the line.
void LongText::keepCursorInView() {
    const std::u16string& text = editing_.text();
    // The text may have become shorter than the old scroll position.
    first_ = std::min(first_, text.size());
    const std::size_t cursor = editing_.cursor();
    const RECT rect = textRect();
    // Room for the caret is kept free at the right edge, and at least one pixel remains in a very
    // narrow field.
    const int line = std::max<int>(rect.right - rect.left - caretWidth(), 1);
    int room;
    if (cursor < first_) {
        room = line / kScrollFraction;
    } else {
        const View shown = view();
        if (cursor < shown.start + shown.x.size() && shown.xOf(cursor) <= line) return;
        // On a line of 300 pixels, a cursor that left on the right gets 200 pixels of text before
        // it, one that left on the left gets 100.
        room = line - line / kScrollFraction;
    }
    // The first character in view: as far left as leaves `room` pixels for
    // the characters before the cursor.
    const WindowFontDc dc(window_);
    std::vector<int> edges;
    std::size_t start = cursor;
    int used = 0;
    // Walks back from the cursor in chunks, so the cost depends on the room and not on the length
    // of the text. Throughout, `used` is the width from start to the cursor and stays within
    // `room`.
    while (start > 0) {
        std::size_t from = start > kChunk ? start - kChunk : 0;
        if (from > 0 && isLowSurrogate(text[from])) --from;
        const std::size_t count = start - from;
        measure(dc.get(), text.data() + from, count, edges);
        const int chunk = edges.back();
        if (used + chunk <= room) {
            used += chunk;
            start = from;
            continue;
        }
        // Drops characters from the chunk's front until the rest fits. With used 0, room 60 and
        // edges {30, 55, 80, 100}, dropping one leaves 70, dropping two leaves 45, so start is
        // from + 2. Dropping the whole chunk leaves `used`, which fits, so a start is found in
        // each case.
        for (std::size_t j = 1; j <= count; ++j) {
            if (used + chunk - edges[j - 1] <= room) {
                start = from + j;
                break;
            }
        }
        break;
    }
    // A view must not begin with the second half of a pair; it starts after it instead, which
    // still fits the room.
    if (start > 0 && start < text.size() && isLowSurrogate(text[start])) ++start;
    first_ = start;
}

void LongText::placeCaret() {
    // The caret is shared by the windows of a thread, so a field without the focus must leave it
    // alone.
    if (!focused_) return;
    const RECT rect = textRect();
    const View shown = view();
    const std::size_t cursor = editing_.cursor();
    const bool inView = cursor >= shown.start && cursor < shown.start + shown.x.size();
    // A cursor outside the view puts the caret left of the window, without touching the count that
    // ShowCaret and HideCaret keep.
    SetCaretPos(inView ? rect.left + shown.xOf(cursor) : -100, rect.top);
}

void LongText::paint(HDC dc) {
    RECT client;
    GetClientRect(window_, &client);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(window_), WM_CTLCOLOREDIT,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(window_)));
    if (!brush) {
        brush = GetSysColorBrush(COLOR_WINDOW);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    }
    // Comes after the parent's message, so that the grey of a disabled field replaces the text
    // colour the parent chose.
    if (!IsWindowEnabled(window_)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    // The whole client area has to be filled here, since WM_ERASEBKGND is answered without
    // erasing.
    FillRect(dc, &client, brush);

    HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0)));
    const RECT rect = textRect();
    const int height = lineHeight(dc);
    const View shown = view();
    const std::u16string& text = editing_.text();
    const std::size_t end = shown.start + shown.x.size() - 1;
    auto [from, to] = editing_.selected();
    if (!focused_) from = to = 0;  // the EDIT hides its selection too
    // Cuts the selection to the view. With 100 to 180 in view, a selection of 50 to 120 becomes
    // 100 to 120, and one of 20 to 60 becomes empty at 100. Without a selection both ends meet at
    // the view's start, and the last draw() below takes the whole line.
    from = std::clamp(from, shown.start, end);
    to = std::clamp(to, shown.start, end);

    // The text before, in and after the selection, each at its place.
    const auto draw = [&](std::size_t first, std::size_t last, bool selected) {
        if (first >= last) return;
        RECT part = {rect.left + shown.xOf(first), rect.top, rect.left + shown.xOf(last),
                     rect.top + height};
        IntersectRect(&part, &part, &rect);
        const COLORREF oldText = selected ? SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT)) : 0;
        const COLORREF oldBack = selected ? SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT)) : 0;
        SetBkMode(dc, selected ? OPAQUE : TRANSPARENT);
        // A selected stretch fills and is clipped to its own rectangle, already cut to the text's.
        // The others are clipped to the text rectangle alone, and are transparent over the
        // background filled above.
        ExtTextOutW(dc, rect.left + shown.xOf(first), rect.top,
                    ETO_CLIPPED | (selected ? ETO_OPAQUE : 0u), selected ? &part : &rect,
                    reinterpret_cast<const wchar_t*>(text.data() + first),
                    static_cast<UINT>(last - first), nullptr);
        if (selected) {
            SetTextColor(dc, oldText);
            SetBkColor(dc, oldBack);
        }
    };
    draw(shown.start, from, false);
    draw(from, to, true);
    draw(to, end, false);
    // The device context may belong to the sender of WM_PRINTCLIENT, so it gets its font back.
    SelectObject(dc, oldFont);
}

}  // namespace vcl
