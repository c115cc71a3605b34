// The window layer in the browser, its JavaScript half: the elements of the
// program's window, the keys the window handles itself, the key filter's
// and the paste rule's way into the fields, and the modal boxes. Given to
// emscripten as a --pre-js, so that it shares the module's scope (HEAPU16,
// the program's exported functions _zelvano_*); the C++ half
// (platform/vcl/web/*.cpp) calls it as zelvanoWindow.
//
// One handler at a time: every call into the program goes through enter(),
// and the program says when its handler is done (idle()). A handler that
// opened a box is suspended until the box is closed (Asyncify); meanwhile
// the window is inert behind the modal box, user input is dropped, and what
// the page itself has to tell the program (the first paint, a change of the
// language) waits until the handler is done.
var zelvanoWindow = (function () {
    "use strict";

    var elements = [null];  // by number; 0 is none
    var busy = false;
    var postponed = [];
    var mainForm = null;  // the first form's element: where boxes open

    // -----------------------------------------------------------------
    // Texts between the program (UTF-16 in its memory) and the page

    function text(pointer, length) {
        var units = HEAPU16.subarray(pointer >> 1, (pointer >> 1) + length);
        var parts = [];
        for (var i = 0; i < units.length; i += 8192)
            parts.push(String.fromCharCode.apply(null, units.subarray(i, i + 8192)));
        return parts.join("");
    }

    function writeText(string, pointer) {
        for (var i = 0; i < string.length; ++i) HEAPU16[(pointer >> 1) + i] = string.charCodeAt(i);
    }

    // The text up to its first line break (CR or LF), as every text that
    // comes into a field as a whole is taken.
    function firstLine(string) {
        var end = string.search(/[\r\n]/);
        return end < 0 ? string : string.slice(0, end);
    }

    // -----------------------------------------------------------------
    // Calling the program

    // Runs `call` now, or, while a handler runs, later (`postpone`) or
    // never (user input).
    function enter(call, postpone) {
        if (busy) {
            if (postpone) postponed.push(call);
            return undefined;
        }
        busy = true;
        try {
            return call();
        } catch (error) {
            busy = false;  // the program has stopped; nothing more is called
            throw error;
        }
    }

    function idle() {
        busy = false;
        if (postponed.length) setTimeout(runPostponed, 0);
    }

    function runPostponed() {
        while (!busy && postponed.length) enter(postponed.shift(), true);
    }

    // -----------------------------------------------------------------
    // Elements

    function element(number) { return elements[number]; }

    function add(node) {
        elements.push(node);
        node.zelvanoNumber = elements.length - 1;
        return elements.length - 1;
    }

    function place(node, left, top, width, height) {
        node.style.left = left + "px";
        node.style.top = top + "px";
        if (width > 0) node.style.width = width + "px";
        if (height > 0) node.style.height = height + "px";
    }

    var fontClasses = ["font-window", "font-page", "font-page-bold"];

    function create(kind, name, parent, left, top, width, height, font) {
        var tags = {form: "div", tabs: "div", page: "div", label: "span", edit: "input",
                    button: "button", image: "img"};
        var document = parent ? elements[parent].ownerDocument : window.document;
        var node = document.createElement(tags[kind]);
        node.className = "vcl-" + kind + " " + fontClasses[font];
        node.setAttribute("data-name", name);
        if (kind !== "form") place(node, left, top, width, height);
        if (parent) (elements[parent].zelvanoContent || elements[parent]).appendChild(node);
        return add(node);
    }

    function isShown(node) {
        for (var at = node; at; at = at.parentElement) {
            if (at.hidden || at.inert || at.disabled) return false;
        }
        return node.isConnected;
    }

    // A tab control takes the focus on its selected tab.
    function stopNode(node) {
        if (node && node.classList.contains("vcl-tabs")) return tabsOf(node)[selected(node)];
        return node;
    }

    function focus(node) {
        node = stopNode(node);
        if (!node) return;
        node.focus();
        if (node.localName === "input") node.select();
    }

    // -----------------------------------------------------------------
    // The form

    function newForm(name, title) {
        var number = create("form", name, 0, 0, 0, 0, 0, 0);
        var form = elements[number];
        form.hidden = true;
        form.zelvanoStops = [];
        form.addEventListener("keydown", formKey);
        form.addEventListener("focusin", enteredBackwards);
        if (!mainForm) {
            mainForm = form;
            window.document.title = title;
        }
        var host = window.document.getElementById("zelvano-window") || window.document.body;
        host.appendChild(form);
        return number;
    }

    function setSize(number, width, height) {
        var form = elements[number];
        form.style.width = width + "px";
        form.style.height = height + "px";
        var host = form.parentElement;
        if (host && host.zelvanoResized) host.zelvanoResized();
    }

    // Shown, with the focus where the program put it; its first paint is
    // the one after the next animation frame, which runs before it.
    function show(number, peer) {
        var form = elements[number];
        form.hidden = false;
        focus(form.zelvanoFocus);
        requestAnimationFrame(function () {
            setTimeout(function () {
                if (form === mainForm && window.performance && performance.mark)
                    performance.mark("zelvano-first-paint");  // bench/web/startup.js
                enter(function () { _zelvano_first_paint(peer); }, true);
            }, 0);
        });
    }

    function setFocus(number) {
        var node = elements[number];
        var form = node.closest(".vcl-form");
        if (form) form.zelvanoFocus = node;
        if (form && !form.hidden) focus(node);
    }

    function focusFirstPageStop(formNumber) {
        var form = elements[formNumber];
        var tabs = form.querySelector(".vcl-tabs");
        focus(nextStop(form, tabs ? stopNode(tabs) : null, true));
    }

    function setTabStops(formNumber, stops) {
        elements[formNumber].zelvanoStops = stops.map(function (n) { return elements[n]; });
    }

    // The next of the form's tab stops that is shown, after `from` (or
    // before it); null past the last (or before the first).
    function nextStop(form, from, forward) {
        var stops = form.zelvanoStops.map(stopNode);
        var at = stops.indexOf(from);
        if (at < 0) at = forward ? -1 : stops.length;
        for (at += forward ? 1 : -1; at >= 0 && at < stops.length; at += forward ? 1 : -1) {
            if (isShown(stops[at])) return stops[at];
        }
        return null;
    }

    // Tab and Shift+Tab go through the tab stops in tab order; past the
    // last (or before the first) the focus leaves the window as the
    // browser moves it. Ctrl+Tab and Ctrl+Shift+Tab switch pages wherever
    // the focus is in the window (where the browser lets the page have
    // them: in a window of its own, not in a browser tab). Return and the
    // keypad's Enter press a focused button, once per press.
    function formKey(event) {
        if (event.defaultPrevented || busy) return;
        var form = event.currentTarget;
        if (event.key === "Tab" && !event.altKey && !event.metaKey) {
            if (event.ctrlKey) {
                event.preventDefault();
                var tabs = form.querySelector(".vcl-tabs");
                if (tabs) enter(function () { _zelvano_next_page(tabs.zelvanoPeer, !event.shiftKey); });
                return;
            }
            var next = nextStop(form, event.target, !event.shiftKey);
            if (next) {
                event.preventDefault();
                focus(next);
            } else if (!event.shiftKey) {
                // From the last control the browser goes on from the
                // window's last one, to what follows the window.
                var all = Array.prototype.filter.call(
                    form.querySelectorAll("input, button, [tabindex='0']"), isShown);
                if (all.length) all[all.length - 1].focus();
            }
            return;
        }
        if (event.key === "Enter" && event.target.localName === "button" &&
            event.target.classList.contains("vcl-button") && !event.altKey && !event.ctrlKey &&
            !event.metaKey) {
            event.preventDefault();
            if (!event.repeat) event.target.click();
        }
    }

    // Shift+Tab from what follows the window in the page enters it at its
    // last tab stop, not at the last control the page holds.
    var shiftTabbing = false;
    window.addEventListener("keydown", function (event) {
        shiftTabbing = event.key === "Tab" && event.shiftKey;
    }, true);

    function enteredBackwards(event) {
        var form = event.currentTarget;
        if (!shiftTabbing || (event.relatedTarget && form.contains(event.relatedTarget))) return;
        shiftTabbing = false;
        var last = nextStop(form, null, false);
        if (last && last !== event.target) focus(last);
    }

    // -----------------------------------------------------------------
    // The tab control: a tab list over the pages

    function newTabs(formNumber, name, left, top, width, height, captions, peer) {
        var number = create("tabs", name, formNumber, left, top, width, height, 0);
        var tabs = elements[number];
        tabs.zelvanoPeer = peer;
        var strip = tabs.ownerDocument.createElement("div");
        strip.className = "vcl-tabstrip";
        strip.setAttribute("role", "tablist");
        tabs.appendChild(strip);
        var body = tabs.ownerDocument.createElement("div");
        body.className = "vcl-tabbody";
        tabs.appendChild(body);
        tabs.zelvanoContent = body;
        captions.forEach(function (caption, index) {
            var tab = tabs.ownerDocument.createElement("div");
            tab.className = "vcl-tab";
            tab.setAttribute("role", "tab");
            tab.id = name + "-tab" + index;
            tab.textContent = caption;
            tab.addEventListener("click", function () { selectByUser(tabs, index); });
            tab.addEventListener("keydown", function (event) { tabKey(tabs, index, event); });
            strip.appendChild(tab);
        });
        select(tabs, 0);
        return number;
    }

    function tabsOf(tabs) { return Array.prototype.slice.call(tabs.firstChild.children); }

    function selected(tabs) {
        return tabsOf(tabs).findIndex(function (tab) { return tab.getAttribute("aria-selected") === "true"; });
    }

    function select(tabs, index) {
        tabsOf(tabs).forEach(function (tab, i) {
            tab.setAttribute("aria-selected", i === index ? "true" : "false");
            tab.tabIndex = i === index ? 0 : -1;
        });
    }

    // A tab the user selects: the tab control's OnChange runs if it is
    // another one than before.
    function selectByUser(tabs, index) {
        if (busy) return;
        var before = selected(tabs);
        var tab = tabsOf(tabs)[index];
        tab.focus();
        if (index === before) return;
        select(tabs, index);
        enter(function () { _zelvano_tab_change(tabs.zelvanoPeer); });
    }

    function tabKey(tabs, index, event) {
        if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
        var count = tabsOf(tabs).length;
        var to = {ArrowLeft: index - 1, ArrowRight: index + 1, Home: 0, End: count - 1}[event.key];
        if (to === undefined) return;
        event.preventDefault();
        selectByUser(tabs, Math.max(0, Math.min(count - 1, to)));
    }

    function newPage(tabsNumber, index, name, left, top, width, height) {
        var number = create("page", name, tabsNumber, left, top, width, height, 1);
        var page = elements[number];
        var tab = tabsOf(elements[tabsNumber])[index];
        page.setAttribute("role", "tabpanel");
        page.id = tab.id.replace(/-tab(\d+)$/, "-page$1");
        page.setAttribute("aria-labelledby", tab.id);
        tab.setAttribute("aria-controls", page.id);
        return number;
    }

    // -----------------------------------------------------------------
    // Edit fields: the key filter and the paste rule

    // What the program's key filter makes of one character: the character,
    // another one, or 0 (dropped).
    function filtered(field, code) {
        var result = enter(function () { return _zelvano_key_press(field.zelvanoPeer, code); });
        return result === undefined ? 0 : result;
    }

    // Inserts a text at the selection as the browser's own editing does, so
    // that the field's undo takes it back as one step.
    function insert(field, string) {
        field.zelvanoInserting = true;
        try {
            if (!field.ownerDocument.execCommand("insertText", false, string)) {
                field.setRangeText(string, field.selectionStart, field.selectionEnd, "end");
                field.dispatchEvent(new Event("input", {bubbles: true}));
            }
        } finally {
            field.zelvanoInserting = false;
        }
    }

    // The characters a key gives, through the key filter; a backspace that
    // the filter lets through deletes as Backspace does.
    function typeThrough(field, string) {
        var out = "";
        for (var i = 0; i < string.length; ++i) {
            var code = filtered(field, string.charCodeAt(i));
            if (code === 8) {
                if (out) insert(field, out);
                out = "";
                field.ownerDocument.execCommand("delete", false);
            } else if (code >= 32) {
                out += String.fromCharCode(code);
            }
        }
        if (out) insert(field, out);
    }

    // The editing shortcuts a field would act on; the key filter drops
    // their control characters, so they do nothing. Other Ctrl+letters,
    // which the filter sees as well, stay the browser's (find, print, ...).
    var fieldShortcuts = "ACHVXYZ";

    function fieldKey(event) {
        var field = event.currentTarget;
        if (busy || event.isComposing) return;
        if (event.key === "Enter") {  // Return and the keypad's Enter
            event.preventDefault();
            if (!event.repeat) typeThrough(field, "\r");
            return;
        }
        if (event.key === "Escape") {
            typeThrough(field, "\x1b");
            return;
        }
        if (event.ctrlKey && !event.altKey && !event.metaKey) {
            var letter = /^[a-z]$/i.test(event.key) ? event.key.toUpperCase()
                       : /^Key[A-Z]$/.test(event.code) ? event.code.slice(3) : "";
            if (!letter) return;
            if (fieldShortcuts.indexOf(letter) >= 0) event.preventDefault();
            var code = filtered(field, letter.charCodeAt(0) - 64);
            if (code === 8 || code >= 32) {
                event.preventDefault();
                typeThrough(field, String.fromCharCode(code));
            }
        }
    }

    function fieldBeforeInput(event) {
        var field = event.currentTarget;
        if (field.zelvanoInserting) return;
        switch (event.inputType) {
        case "insertText":
            event.preventDefault();
            if (event.data) typeThrough(field, event.data);
            return;
        case "deleteContentBackward":  // Backspace, a typed character too
            if (filtered(field, 8) !== 8) event.preventDefault();
            return;
        case "insertFromDrop":
            if (field.zelvanoDragged) return;  // moved within the field: the browser's own
            event.preventDefault();
            var dropped = event.dataTransfer ? event.dataTransfer.getData("text/plain") : event.data;
            insert(field, firstLine(dropped || ""));
            return;
        case "insertFromPaste":
        case "insertFromPasteAsQuotation":
            // The paste event has taken it where the browser has one.
            if (event.dataTransfer || event.data) {
                event.preventDefault();
                insert(field, firstLine(event.dataTransfer ? event.dataTransfer.getData("text/plain")
                                                           : event.data));
            }
            return;
        case "insertLineBreak":
        case "insertParagraph":
            event.preventDefault();
            return;
        default:
            return;
        }
    }

    function fieldPaste(event) {
        var field = event.currentTarget;
        if (!event.clipboardData) return;
        event.preventDefault();
        insert(field, firstLine(event.clipboardData.getData("text/plain")));
    }

    // An element made as an "edit" (create) becomes the field of `peer`.
    function setUpEdit(number, peer) {
        var field = elements[number];
        field.type = "text";
        field.setAttribute("inputmode", "decimal");
        field.setAttribute("autocomplete", "off");
        field.setAttribute("autocorrect", "off");
        field.setAttribute("autocapitalize", "off");
        field.spellcheck = false;
        field.zelvanoPeer = peer;
        field.addEventListener("keydown", fieldKey);
        field.addEventListener("beforeinput", fieldBeforeInput);
        field.addEventListener("paste", fieldPaste);
        field.addEventListener("dragstart", function () { field.zelvanoDragged = true; });
        field.addEventListener("dragend", function () { field.zelvanoDragged = false; });
    }

    // What assistive tools hear of a field: its name, and its unit as its
    // description (a text of its own that is not shown).
    function setDescription(number, string) {
        var field = elements[number];
        var description = field.zelvanoDescription;
        if (!description) {
            description = field.ownerDocument.createElement("span");
            description.className = "vcl-description";
            description.id = field.getAttribute("data-name") + "-description";
            description.hidden = true;
            field.parentNode.insertBefore(description, field.nextSibling);
            field.setAttribute("aria-describedby", description.id);
            field.zelvanoDescription = description;
        }
        description.textContent = string;
    }

    // An element made as a "button" (create) becomes the button of `peer`.
    function setUpButton(number, peer) {
        var button = elements[number];
        button.type = "button";
        button.addEventListener("click", function () {
            enter(function () { _zelvano_click(peer); });
        });
    }

    // -----------------------------------------------------------------
    // The boxes

    var errorIcon =
        '<svg viewBox="0 0 32 32" width="32" height="32" role="img" aria-label="Fehler">' +
        '<circle cx="16" cy="16" r="15" fill="#d32f2f"/>' +
        '<path d="M10 10 L22 22 M22 10 L10 22" stroke="#fff" stroke-width="3.5" ' +
        'stroke-linecap="round"/></svg>';

    var boxes = 0;

    // A modal box in the document the main window is in: captioned, the
    // text as plain text, one "OK" that Return, Escape and the close
    // control press too. Resolves once it is closed, with the focus back
    // where it was.
    function box(error, message, caption) {
        var document = mainForm ? mainForm.ownerDocument : window.document;
        var before = document.activeElement;
        var id = "zelvano-box" + (++boxes);
        var dialog = document.createElement("dialog");
        dialog.className = "vcl-box font-message";
        dialog.setAttribute("role", error ? "alertdialog" : "dialog");
        dialog.setAttribute("aria-modal", "true");
        dialog.setAttribute("aria-labelledby", id + "-caption");
        dialog.setAttribute("aria-describedby", id + "-text");
        dialog.innerHTML =
            '<div class="vcl-box-title"><span class="vcl-box-caption"></span>' +
            '<button type="button" class="vcl-box-close" aria-label="Schließen" tabindex="-1">' +
            '\u00d7</button></div><div class="vcl-box-body"><p class="vcl-box-text"></p></div>' +
            '<div class="vcl-box-buttons"><button type="button" class="vcl-box-ok">OK</button></div>';
        var captionNode = dialog.querySelector(".vcl-box-caption");
        captionNode.id = id + "-caption";
        captionNode.textContent = caption;
        var textNode = dialog.querySelector(".vcl-box-text");
        textNode.id = id + "-text";
        textNode.textContent = message;
        if (error) textNode.insertAdjacentHTML("beforebegin", errorIcon);
        document.body.appendChild(dialog);
        return new Promise(function (resolve) {
            var closed = false;
            function close(event) {
                if (event) event.preventDefault();
                if (closed) return;
                closed = true;
                dialog.close();
                dialog.remove();
                if (before && before.isConnected && before.focus) before.focus();
                resolve();
            }
            dialog.querySelector(".vcl-box-ok").addEventListener("click", close);
            dialog.querySelector(".vcl-box-close").addEventListener("click", close);
            dialog.addEventListener("cancel", close);  // Escape
            dialog.addEventListener("keydown", function (event) {
                if (event.key === "Enter" || event.key === "Escape") close(event);
            });
            dialog.showModal();
            dialog.querySelector(".vcl-box-ok").focus();
        });
    }

    // -----------------------------------------------------------------
    // The language

    function watchLanguage() {
        window.addEventListener("languagechange", function () {
            enter(function () { _zelvano_locale_change(); }, true);
        });
    }

    return {
        text: text, writeText: writeText, element: element, create: create, place: place,
        idle: idle, newForm: newForm, setSize: setSize, show: show, setFocus: setFocus,
        setTabStops: setTabStops, focusFirstPageStop: focusFirstPageStop, isShown: isShown, newTabs: newTabs, select: select,
        selected: selected, tabsOf: tabsOf, newPage: newPage, setUpEdit: setUpEdit,
        setDescription: setDescription, setUpButton: setUpButton, box: box,
        watchLanguage: watchLanguage,
        isBusy: function () { return busy; }
    };
})();
