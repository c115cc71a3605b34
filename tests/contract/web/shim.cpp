// The contract's shim in the browser: the test program runs as a page in
// Chromium (web/run.js), its elements those of window.js. Input is the
// page's own events, dispatched in the page, with the browser's default
// action where a script's event has none (a character typed, a deletion,
// Space on a button); what shows is read from the elements, their computed
// style and their ARIA attributes.
//
// A box suspends the handler that opened it (Asyncify, web/dialogs.cpp),
// which can only unwind WebAssembly frames: a click on a button enters the
// handler through the backend's exported zelvano_click from the test's own
// stack, as the page's click listener does, and the box is read and closed
// by a timer of the page while the test waits in it.
#include "../shim.h"

#include <emscripten.h>

#include <string>

#include "rtl/errors.h"
#include "vcl/web/button.h"
#include "vcl/web/control.h"
#include "vcl/web/form.h"

extern "C" void zelvano_click(vcl::TButton* button);

namespace contract {

namespace {

// The page's elements are known to C++ only by number, and zelvanoWindow.element() turns the
// number back into the node. An empty name gives the form's element; a null component, or one that
// is no vcl::Control, throws.
int elementOf(const vcl::TForm& form, const char* name) {
    if (!*name) return form.Peer().Element();
    auto* control = dynamic_cast<vcl::Control*>(form.FindComponent(name));
    if (!control) throw vcl::EComponentError(std::string(name) + " is no element");
    return control->Element();
}

// clang-format off
EM_JS(void, pageBounds, (int number, int* out), {
    var node = zelvanoWindow.element(number);
    var parent = node.parentElement ? node.parentElement.closest("[data-name]") : null;
    var r = node.getBoundingClientRect();
    var p = parent && !parent.classList.contains("vcl-form") ? parent.getBoundingClientRect()
                                                             : {left: r.left - node.offsetLeft, top: r.top - node.offsetTop};
    HEAP32[out >> 2] = Math.round(r.left - p.left);
    HEAP32[(out >> 2) + 1] = Math.round(r.top - p.top);
    HEAP32[(out >> 2) + 2] = Math.round(r.width);
    HEAP32[(out >> 2) + 3] = Math.round(r.height);
});

// Text leaves the page in two steps, here and in the functions below that return a length: the
// string is kept in Module.contractText and its length returned, then pageText() makes a buffer of
// that size and has it filled. The slot is shared, so the text must be fetched before the next
// such call. The search starts at the parent element, so a control never names itself.
EM_JS(int, pageParentName, (int number), {
    var node = zelvanoWindow.element(number);
    var parent = node.parentElement ? node.parentElement.closest("[data-name]") : null;
    var name = parent && !parent.classList.contains("vcl-form") ? parent.getAttribute("data-name") : "";
    Module.contractText = name;
    return name.length;
});

// The computed family is a list, of which the first entry counts, without its quotes: "Open Sans",
// serif gives Open Sans. The size is rounded to whole pixels, and a weight of 600 or more is bold,
// so normal (400) gives 0 and bold (700) gives 1. Both go out through pointers, whose byte
// addresses become indices of HEAP32 by the shift.
EM_JS(int, pageFont, (int number, int* size, int* bold), {
    var style = getComputedStyle(zelvanoWindow.element(number));
    var family = style.fontFamily.split(",")[0].trim();
    var quote = family.charCodeAt(0);
    if (quote === 34 || quote === 39) family = family.slice(1, -1);
    HEAP32[size >> 2] = Math.round(parseFloat(style.fontSize));
    HEAP32[bold >> 2] = parseInt(style.fontWeight, 10) >= 600 ? 1 : 0;
    Module.contractText = family;
    return family.length;
});

// checkVisibility() is false when the element or an ancestor has display: none. Called without
// options, it does not look at opacity or visibility: hidden.
EM_JS(int, pageShown, (int number), {
    var node = zelvanoWindow.element(number);
    return node.isConnected && node.checkVisibility() ? 1 : 0;
});

// textContent joins the text of the whole subtree, hidden parts included, so it suits a label or a
// button better than a container.
EM_JS(int, pageCaption, (int number), {
    Module.contractText = zelvanoWindow.element(number).textContent;
    return Module.contractText.length;
});

// The focused element may be a part of a control, so the nearest named ancestor answers for it.
// Focus outside this form, or on the form's element itself, gives "".
EM_JS(int, pageFocused, (int form), {
    var at = document.activeElement;
    var named = at && zelvanoWindow.element(form).contains(at) ? at.closest("[data-name]") : null;
    Module.contractText = named && !named.classList.contains("vcl-form") ? named.getAttribute("data-name") : "";
    return Module.contractText.length;
});

// The name and the description as the accessibility tree has them: from
// aria-label or aria-labelledby, and aria-describedby.
EM_JS(int, pageAccessibleText, (int number, int description), {
    var node = zelvanoWindow.element(number);
    function textOf(ids) {
        // The attribute may list several ids: for "a b" the two texts are joined by a space. The
        // filter drops the empty pieces that a missing attribute or a double space leaves.
        return (ids || "").split(" ").filter(Boolean).map(function (id) {
            var at = node.ownerDocument.getElementById(id);
            return at ? at.textContent : "";
        }).join(" ");
    }
    Module.contractText = description ? textOf(node.getAttribute("aria-describedby"))
                        : (node.getAttribute("aria-label") || textOf(node.getAttribute("aria-labelledby")));
    return Module.contractText.length;
});

// `out` needs room for the length returned by the call that stored the text.
EM_JS(void, pageCopyText, (int unused, char16_t* out), {
    zelvanoWindow.writeText(Module.contractText, out);
});

// click() runs the listeners before it returns and brings no mouse presses with it, nor does it
// move the focus. A test that needs the focus on the control calls focus() for it.
EM_JS(void, pageClick, (int number), {
    zelvanoWindow.element(number).click();
});

// Takes the first tab control in the form. `index` counts from 0 and must be that of an existing
// tab, as nothing checks it.
EM_JS(void, pageClickTab, (int form, int index), {
    var tabs = zelvanoWindow.element(form).querySelector(".vcl-tabs");
    zelvanoWindow.tabsOf(tabs)[index].click();
});

// The tab control's focus belongs to its selected tab, so that is the element focused in its
// place.
EM_JS(void, pageFocus, (int number), {
    var node = zelvanoWindow.element(number);
    if (node.classList.contains("vcl-tabs")) node = zelvanoWindow.tabsOf(node)[zelvanoWindow.selected(node)];
    node.focus();
});

// A key pressed on the element with the focus, with the browser's default
// action for a script's event: a character typed, Backspace deleting,
// Space pressing a button.
EM_JS(void, pageStrike, (const char* keyName, const char* codeName, int ctrl, int shift, int character), {
    var key = UTF8ToString(keyName), code = UTF8ToString(codeName);
    var target = document.activeElement || document.body;
    var init = {key: key, code: code, ctrlKey: !!ctrl, shiftKey: !!shift, bubbles: true, cancelable: true};
    var down = new KeyboardEvent("keydown", init);
    var typing = target.dispatchEvent(down);
    target = document.activeElement || document.body;
    if (typing && target.localName === "input" && !ctrl) {
        // A character other than 0 is inserted, whatever the key's name. Enter and Escape come
        // with 0 and get an empty type, so the field keeps its text and only the page's key
        // listeners act.
        var inputType = character ? "insertText" : key === "Backspace" ? "deleteContentBackward" : "";
        if (inputType) {
            var data = character ? String.fromCharCode(character) : null;
            // A keydown made by a script brings no beforeinput, so it is sent by hand, and a
            // listener that cancels it keeps the character out. execCommand then edits at the
            // selection and fires the input event, which setting the value would not do.
            var before = new InputEvent("beforeinput", {inputType: inputType, data: data,
                                                        bubbles: true, cancelable: true});
            if (target.dispatchEvent(before))
                document.execCommand(character ? "insertText" : "delete", false, data);
        }
    }
    // Tab, where the page leaves it to the browser: the next control in the
    // document's order, or out of the document.
    if (typing && key === "Tab" && !ctrl) {
        // Only elements that can take the focus now count: enabled, visible and with a tabIndex of
        // at least 0. They stay in document order, so positive tabindex values are not sorted
        // first.
        var stops = Array.prototype.filter.call(document.querySelectorAll("input, button, [tabindex]"),
            function (e) { return e.tabIndex >= 0 && !e.disabled && e.checkVisibility(); });
        // With three stops and the focus on the second (index 1), Tab goes to index 2 and
        // Shift+Tab to 0. From the last one the index runs past the end, `next` is undefined and
        // the focus is given up. A target that is no stop has index -1, so Tab leads to the first.
        var next = stops[stops.indexOf(target) + (shift ? -1 : 1)];
        if (next) next.focus(); else if (target.blur) target.blur();
        // The keyup goes to whatever has the focus now, as it does when a real key is let go after
        // the focus has moved.
        target = document.activeElement || document.body;
    }
    var up = new KeyboardEvent("keyup", init);
    if (target.dispatchEvent(up) && typing && key === " " && target.localName === "button") target.click();
});

// A paste event made by a script has no default action: the text gets into the field only if a
// listener of the page puts it there. The data travels in the event, and the system's clipboard is
// not touched.
EM_JS(void, pagePaste, (const char16_t* text, int length), {
    var target = document.activeElement;
    var data = new DataTransfer();
    data.setData("text/plain", zelvanoWindow.text(text, length));
    target.dispatchEvent(new ClipboardEvent("paste", {clipboardData: data, bubbles: true, cancelable: true}));
});

// The boxes: a timer of the page reads each box that opens, runs the
// test's callback while it is open, and closes it the way asked.
EM_JS(void, pageWatchBoxes, (int how), {
    Module.contractBoxes = [];
    var handled = new Set();
    Module.contractWatcher = setInterval(function () {
        // One box is handled per tick, the first open one in document order; another waits for the
        // next tick.
        var dialog = Array.prototype.find.call(document.querySelectorAll("dialog.vcl-box"),
                                               function (d) { return d.open && !handled.has(d); });
        if (!dialog) return;
        // Marked before the callback and the closing, so that a later tick passes over the box
        // even if it is still open.
        handled.add(dialog);
        // An error is told from other icons by the icon's accessible label alone, so a change of
        // that label in the backend has to be made here as well.
        var icon = dialog.querySelector("[role=img]");
        Module.contractBoxes.push({
            caption: dialog.querySelector(".vcl-box-caption").textContent,
            text: dialog.querySelector(".vcl-box-text").textContent,
            errorIcon: !!icon && icon.getAttribute("aria-label") === "Fehler",
            anyIcon: !!icon,
            buttons: Array.prototype.map.call(dialog.querySelectorAll(".vcl-box-buttons button"),
                                              function (b) { return b.textContent; }),
            blocked: dialog.matches(":modal"),
        });
        // Runs the test's `whileOpen` on the timer's stack while the code that opened the box is
        // suspended. Asyncify keeps only one suspended stack at a time, so the callback may read
        // the page but must not wait or pump events.
        _contract_while_box_open();
        var ok = dialog.querySelector(".vcl-box-ok");
        // The numbers are the values of CloseWith in the order shim.h declares them, 0 for
        // OkButton to 3 for TitleBar; reordering the enum breaks this. The keys are sent to the OK
        // button and bubble, so a listener on the dialog hears them too.
        if (how === 0) ok.click();
        else if (how === 1 || how === 2)
            ok.dispatchEvent(new KeyboardEvent("keydown", {key: how === 1 ? "Enter" : "Escape",
                                                           bubbles: true, cancelable: true}));
        else dialog.querySelector(".vcl-box-close").click();
    }, 10);
});

// Ends the watching but keeps the records, which pageBoxText and pageBoxFlags read until the next
// pageWatchBoxes starts a new list.
EM_JS(int, pageStopWatchingBoxes, (), {
    clearInterval(Module.contractWatcher);
    return Module.contractBoxes.length;
});

// Part 0 is the caption, 1 the text, and from 2 on come the buttons. Past the end it returns -1,
// as 0 is the length of an empty text: a box with one button answers for parts 0 to 2 and gives -1
// for 3.
EM_JS(int, pageBoxText, (int index, int part), {
    var box = Module.contractBoxes[index];
    var texts = [box.caption, box.text].concat(box.buttons);
    Module.contractText = part < texts.length ? texts[part] : "";
    return part < texts.length ? Module.contractText.length : -1;
});

// Packs three answers into one number: 1 for the error icon, 2 for any icon, 4 for modal. A modal
// error box gives 7.
EM_JS(int, pageBoxFlags, (int index), {
    var box = Module.contractBoxes[index];
    return (box.errorIcon ? 1 : 0) | (box.anyIcon ? 2 : 0) | (box.blocked ? 4 : 0);
});
// clang-format on

std::u16string pageText(int length) {
    // JavaScript counts a string's length in UTF-16 units, the same as char16_t, so the length
    // fits the buffer without conversion. It must not be negative; closingBoxes filters out the -1
    // of pageBoxText first.
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    if (length > 0) pageCopyText(0, text.data());
    return text;
}

std::string utf8(const std::u16string& text) { return rtl::toUtf8(text); }

// The callback of the closingBoxes call now running, null when there is none. It points to that
// call's parameter and owns nothing.
const std::function<void()>* boxCallback = nullptr;

}  // namespace

}  // namespace contract

// Only the page's timer calls this, from JavaScript, so it has C linkage to keep its plain name
// and is marked to survive the linker.
extern "C" EMSCRIPTEN_KEEPALIVE void contract_while_box_open() {
    // Two cases mean nothing to do: no closingBoxes is running, or the one running was given no
    // `whileOpen`, which leaves an empty function.
    if (contract::boxCallback && *contract::boxCallback) (*contract::boxCallback)();
}

namespace contract {

std::unique_ptr<vcl::TApplication> startApplication(int& argc, char** argv) {
    return std::make_unique<vcl::TApplication>(argc, argv);
}

void pumpEvents() {
    // Each sleep suspends the test and hands control to the browser, so that timers and queued
    // events get their turn. Being a suspension, it cannot be used below a JavaScript frame.
    for (int round = 0; round < 3; ++round) emscripten_sleep(1);
}

bool pumpUntil(const std::function<bool()>& done) {
    // `waited` adds up the sleeps asked for, not the time that passed, so a slow page may take
    // longer than five seconds. It gives up at 5005, after 1001 sleeps and one last look at the
    // condition.
    for (int waited = 0; !done(); waited += 5) {
        if (waited > 5000) return false;
        emscripten_sleep(5);
    }
    return true;
}

void showAndActivate(vcl::TForm& form) {
    form.Show();
    pumpEvents();
}

vcl::Bounds boundsOf(const vcl::TForm& form, const char* name) {
    // Left, top, width and height, in the order pageBounds writes them. For a control directly on
    // the form the place is its offsetLeft and offsetTop: with a rectangle at 108 and an offset of
    // 8, the origin is taken as 100 and the result is 8.
    int b[4] = {0, 0, 0, 0};
    pageBounds(elementOf(form, name), b);
    return {b[0], b[1], b[2], b[3]};
}

std::string parentOf(const vcl::TForm& form, const char* name) {
    return utf8(pageText(pageParentName(elementOf(form, name))));
}

ShownFont fontOf(const vcl::TForm& form, const char* name) {
    int size = 0, bold = 0;
    // Called in a statement of its own, so that `size` and `bold` are filled before the result is
    // put together from them.
    const int length = pageFont(elementOf(form, name), &size, &bold);
    return {utf8(pageText(length)), size, bold != 0};
}

bool isShown(const vcl::TForm& form, const char* name) {
    return pageShown(elementOf(form, name)) != 0;
}

std::u16string captionOf(const vcl::TForm& form, const char* name) {
    return pageText(pageCaption(elementOf(form, name)));
}

std::string focusedControl(const vcl::TForm& form) {
    return utf8(pageText(pageFocused(form.Peer().Element())));
}

// A page has no place on top of other programs' windows of its own.
bool keepsWindowsOnTop() { return false; }
bool isTopmost(const vcl::TForm&) { return false; }

std::u16string accessibleNameOf(const vcl::TForm& form, const char* name) {
    return pageText(pageAccessibleText(elementOf(form, name), 0));
}

std::u16string accessibleDescriptionOf(const vcl::TForm& form, const char* name) {
    return pageText(pageAccessibleText(elementOf(form, name), 1));
}

void click(const vcl::TForm& form, const char* name) {
    // A button's handler may open a box and suspend, which would fail with the JavaScript frame of
    // pageClick on the stack. The other controls take that way, so their handlers must not wait.
    if (auto* button = dynamic_cast<vcl::TButton*>(form.FindComponent(name)))
        zelvano_click(button);  // what the button's click listener calls
    else
        pageClick(elementOf(form, name));
    pumpEvents();
}

void clickTab(const vcl::TForm& form, int index) {
    pageClickTab(form.Peer().Element(), index);
    pumpEvents();
}

void focus(const vcl::TForm& form, const char* name) {
    pageFocus(elementOf(form, name));
    pumpEvents();
}

void typeKeys(const vcl::TForm&, std::u16string_view characters) {
    for (const char16_t c : characters) {
        // Backspace and Return are tested before the range 1 to 26, which would otherwise turn
        // them into Ctrl+H and Ctrl+M.
        if (c == 8) {
            pageStrike("Backspace", "Backspace", 0, 0, 0);
        } else if (c == 13) {
            pageStrike("Enter", "Enter", 0, 0, 0);
        } else if (c == 27) {
            pageStrike("Escape", "Escape", 0, 0, 0);
        } else if (c >= 1 && c <= 26) {
            // 3 gives the key "c" with the code "KeyC" and Ctrl held. pageStrike types nothing
            // while Ctrl is down, so only the page's listeners act on it.
            const char letter[2] = {static_cast<char>('a' + c - 1), 0};
            const std::string code = std::string("Key") + static_cast<char>('A' + c - 1);
            pageStrike(letter, code.c_str(), 1, 0, 0);
        } else {
            // The key and its code stay empty and only the character is passed on, so a keydown
            // listener cannot tell which key it was; a filter has to look at beforeinput.
            pageStrike("", "", 0, 0, c);
        }
        pumpEvents();
    }
}

void press(const vcl::TForm&, Key key) {
    switch (key) {
    case Key::Tab: pageStrike("Tab", "Tab", 0, 0, 0); break;
    case Key::ShiftTab: pageStrike("Tab", "Tab", 0, 1, 0); break;
    // With Ctrl held pageStrike leaves the focus alone, so this moves something only if the page
    // handles the key itself.
    case Key::CtrlTab: pageStrike("Tab", "Tab", 1, 0, 0); break;
    case Key::CtrlShiftTab: pageStrike("Tab", "Tab", 1, 1, 0); break;
    case Key::Return: pageStrike("Enter", "Enter", 0, 0, 0); break;
    // Both Enter keys have the same key name and differ only in the code.
    case Key::KeypadEnter: pageStrike("Enter", "NumpadEnter", 0, 0, 0); break;
    // Presses a button that has the focus, but types no space into a field, as the character is 0;
    // typeKeys with u" " does that.
    case Key::Space: pageStrike(" ", "Space", 0, 0, 0); break;
    }
    pumpEvents();
}

bool paste(const vcl::TForm&, std::u16string_view text) {
    pagePaste(text.data(), static_cast<int>(text.size()));
    pumpEvents();
    // No system clipboard is involved, so there is no case to report as false.
    return true;
}

std::vector<SeenBox> closingBoxes(const std::function<void()>& action, CloseWith how,
                                  const std::function<void()>& whileOpen) {
    // The earlier pointer is put back at the end, so that none to this call's `whileOpen` outlives
    // the call.
    const std::function<void()>* outer = std::exchange(boxCallback, &whileOpen);
    pageWatchBoxes(static_cast<int>(how));
    action();
    // Lets the events left by the last box run while the watcher is still on.
    pumpEvents();
    const int count = pageStopWatchingBoxes();
    boxCallback = outer;
    std::vector<SeenBox> seen;
    for (int i = 0; i < count; ++i) {
        SeenBox box;
        box.caption = pageText(pageBoxText(i, 0));
        box.text = pageText(pageBoxText(i, 1));
        for (int part = 2;; ++part) {
            const int length = pageBoxText(i, part);
            // Only a negative length ends the list; a button without text has length 0 and is
            // recorded.
            if (length < 0) break;
            box.buttons.push_back(pageText(length));
        }
        const int flags = pageBoxFlags(i);
        box.errorIcon = flags & 1;
        box.anyIcon = flags & 2;
        // Taken from :modal, which matches a dialog opened with showModal(); the browser then
        // makes the rest of the page inert, the main form included.
        box.mainFormBlocked = flags & 4;
        box.mainFormTopmost = false;
        seen.push_back(box);
    }
    return seen;
}

}  // namespace contract
