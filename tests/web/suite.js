// The end-to-end suite of the browser's page, the same for every engine
// (chromium.test.js, firefox.test.js): the real site from a static server,
// real key events, the page's own elements read back. The pages' fields,
// names and units come from the build's page descriptions
// ($ZELVANO_PAGES, the JSON of zelvano-cli-manual --pages), the site from
// $ZELVANO_SITE.
"use strict";
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const {describe, it, before, after} = require("node:test");
const {serve} = require("./server.js");

const SITE = process.env.ZELVANO_SITE;
const PAGES = JSON.parse(fs.readFileSync(process.env.ZELVANO_PAGES, "utf8"));
const TITLE = process.env.ZELVANO_TITLE || "Zelvano v1.0";
const ABOUT_TAB = "Über Zelvano";

// The marks the error box sets the user's text apart with (vcl/box_text.h).
const stripMarks = (text) => text.replace(/[\u200e\u2068\u2069]/g, "");

// One press of "Berechnen" per row, on a German page: the field texts
// before (in the order of the page's description; "" is empty) and after.
const PRESSES = {
    launch: [
        [["0", "30", "3", ""], ["0", "30", "3", "1,02"]],
        [["0", "30", "", "1"], ["0", "30", "3,1", "1"]],
        [["10", "", "3", "1"], ["10", "39,41995000", "3", "1"]],
        [["", "30", "3", "1"], ["0,58005000", "30", "3", "1"]],
        [["30", "0", "3", ""], ["30", "0", "3", "-1,02"]],
    ],
    capacity: [
        [["20", "60", ""], ["20", "60", "1200"]],
        [["20", "", "1200"], ["20", "60,00", "1200"]],
        [["", "50", "1500"], ["21", "50", "1500"]],
        [["1", "7200", ""], ["1", "7200", "0"]],
    ],
    speed: [
        [["", "10"], ["36,00", "10"]],
        [["100", ""], ["100", "27,77777778"]],
        [["", "0,3125"], ["1,13", "0,3125"]],
    ],
};
// Per page a press that opens the notice, with its text.
const NOTICES = {
    launch: [["1", "2", "3", "4"], "Bitte nur drei Werte angeben!"],
    capacity: [["20", "60", "1200"], "Bitte nur zwei Werte angeben!"],
    speed: [["1", "x"], "Bitte nur einen Wert angeben!"],
};
// Each page's tab order after its tab (object names).
const TAB_ORDERS = {
    launch: ["Edit1", "Edit2", "Edit3", "Edit4", "Button1", "Button2"],
    capacity: ["Edit8", "Edit9", "Button3", "Button4", "Edit5"],
    speed: ["Edit6", "Edit10", "Button5", "Button6"],
    [ABOUT_TAB]: [],
};

for (const page of PAGES) {
    for (const table of [PRESSES, NOTICES, TAB_ORDERS]) {
        if (!(page.name in table))
            throw new Error(`suite.js has no row for the page "${page.name}" (calc/pages.h)`);
    }
}

// ---------------------------------------------------------------------
// What the suite asks of the page

const window = {
    ready: (p) => p.eval(() => new Promise((resolve) => {
        const check = () => {
            const form = document.querySelector(".vcl-form");
            if (form && !form.hidden && document.fonts.status === "loaded" &&
                !zelvanoWindow.isBusy() && document.querySelectorAll(".vcl-page").length &&
                document.querySelector('[data-name="Edit10"]')) resolve();
            else setTimeout(check, 10);
        };
        check();
    })),
    focused: (p) => p.eval(() => {
        const node = document.activeElement;
        return node ? node.getAttribute("data-name") || node.getAttribute("role") ||
                      node.id || node.localName : null;
    }),
    values: (p, names) => p.eval((names) => names.map((n) =>
        document.querySelector(`[data-name="${n}"]`).value), names),
    // Once the always-on-top window is closed: the window back in the page.
    backInPage: (p) => p.eval(() => new Promise((resolve) => {
        const check = () => document.querySelector(".vcl-form") ? resolve() : setTimeout(check, 20);
        check();
    })),
    visiblePages: (p) => p.eval(() => Array.from(document.querySelectorAll(".vcl-page"))
        .filter((page) => !page.hidden).map((page) => page.getAttribute("data-name"))),
    box: (p) => p.eval(() => {
        const dialog = document.querySelector("dialog[open]");
        if (!dialog) return null;
        const icon = dialog.querySelector("svg[role=img]");
        return {role: dialog.getAttribute("role"),
                caption: document.getElementById(dialog.getAttribute("aria-labelledby")).textContent,
                text: document.getElementById(dialog.getAttribute("aria-describedby")).textContent,
                icon: icon ? icon.getAttribute("aria-label") : null,
                buttons: Array.from(dialog.querySelectorAll("button")).map((b) =>
                    b.getAttribute("aria-label") || b.textContent),
                focused: document.activeElement && document.activeElement.textContent,
                busy: zelvanoWindow.isBusy()};
    }),
};

// The object names of the buttons on the page of that tab, in the page's order.
function buttonsOf(p, caption) {
    return p.eval((caption) => {
        const tab = Array.from(document.querySelectorAll("[role=tab]")).find((t) => t.textContent === caption);
        return Array.from(document.getElementById(tab.getAttribute("aria-controls")).querySelectorAll("button"))
            .map((b) => b.getAttribute("data-name"));
    }, caption);
}

async function selectTab(p, caption) {
    await p.click(`[role=tab] >> text=${caption}`).catch(async () => {
        await p.eval((caption) => Array.from(document.querySelectorAll("[role=tab]"))
            .find((t) => t.textContent === caption).click(), caption);
    });
}

// The edits of a page in the order of its description: matched by the
// accessible name the description gives.
async function editsOf(p, page) {
    return p.eval((names) => names.map((name) =>
        document.querySelector(`input[aria-label="${name}"]`).getAttribute("data-name")),
        page.fields.map((f) => f.name));
}

async function fill(p, edits, texts) {
    for (let i = 0; i < edits.length; ++i) {
        await p.eval(([name, text]) => {
            const field = document.querySelector(`[data-name="${name}"]`);
            field.value = text;
        }, [edits[i], texts[i]]);
    }
}

async function press(p, name) { await p.click(`[data-name="${name}"]`); }

async function closeBox(p, how = "Enter") {
    if (how === "close") await p.click("dialog[open] .vcl-box-close");
    else await p.press(how);
    await p.eval(() => new Promise((resolve) => {
        const check = () => (!document.querySelector("dialog[open]") && !zelvanoWindow.isBusy())
            ? resolve() : setTimeout(check, 10);
        check();
    }));
}

async function waitForBox(p) {
    await p.eval(() => new Promise((resolve) => {
        const check = () => document.querySelector("dialog[open]") ? resolve() : setTimeout(check, 10);
        check();
    }));
    return window.box(p);
}

// ---------------------------------------------------------------------

function defineSuite(openEngine, {screenshots = null, extra = null} = {}) {
    let engine, server, p;

    async function freshPage(options = {}) {
        const page = await engine.newPage(options);
        await page.goto(server.url + (options.query || ""));
        await window.ready(page);
        return page;
    }

    // Runs `body` on a page of its own, closed afterwards however it ends.
    async function withPage(options, body) {
        const page = await freshPage(options);
        try {
            await body(page);
        } finally {
            await page.close();
        }
    }

    before(async () => {
        server = await serve(SITE);
        engine = await openEngine();
        p = await freshPage();
    });
    after(async () => {
        if (engine) await engine.close();
        if (server) await server.stop();
    });

    describe("start", () => {
        it("shows the window titled as the program, the focus on the first tab", async () => {
            assert.equal(await p.eval(() => document.title), TITLE);
            const tabs = await p.eval(() => Array.from(document.querySelectorAll("[role=tab]"))
                .map((t) => [t.textContent, t.getAttribute("aria-selected"),
                             document.getElementById(t.getAttribute("aria-controls")).getAttribute("role")]));
            assert.deepEqual(tabs.map((t) => t[0]), [...PAGES.map((pg) => pg.tab), ABOUT_TAB]);
            assert.deepEqual(tabs.map((t) => t[1]), ["true", "false", "false", "false"]);
            assert.ok(tabs.every((t) => t[2] === "tabpanel"));
            assert.equal(await p.eval(() => document.querySelector("[role=tablist]") !== null), true);
            assert.equal(await window.focused(p), "tab");
            assert.deepEqual(await window.visiblePages(p), ["PanelGMETER"]);
            assert.equal(await p.eval(() => document.querySelector('[data-name="Label9"]').textContent),
                         "Bitte nur drei Werte angeben. Der Vierte wird berechnet.");
            const all = await p.eval(() => Array.from(document.querySelectorAll("input")).map((i) => i.value));
            assert.ok(all.length === 9 && all.every((v) => v === ""));
        });

        it("places every control as the stored layout does, in Liberation Sans", async () => {
            const places = await p.eval(() => {
                const form = document.querySelector(".vcl-form").getBoundingClientRect();
                return ["Edit1", "Button1", "Button2", "Label20", "Label1"].map((n) => {
                    const r = document.querySelector(`[data-name="${n}"]`).getBoundingClientRect();
                    return [n, r.left - form.left, r.top - form.top, r.width, r.height];
                });
            });
            // Page at 11, 27 in the window; controls at their stored bounds in it.
            assert.deepEqual(places.map((x) => x.slice(0, 3)),
                             [["Edit1", 160, 85], ["Button1", 11, 201], ["Button2", 160, 201],
                              ["Label20", 11, 35], ["Label1", 11, 88]]);
            assert.deepEqual(places[0].slice(3), [121, 23]);
            // A label is as wide as its caption in Liberation Sans (bold,
            // 12 px), whose advances are Arial's: within 4 % of the stored
            // layout's width (Arial's on Windows, hinted), and a field label
            // ends before its field begins.
            const labels = await p.eval(() => Array.from(document.querySelectorAll(
                '[data-name="PanelGMETER"] .vcl-label')).map((l) => {
                const r = l.getBoundingClientRect();
                return [l.getAttribute("data-name"), r.width, r.right - l.parentElement.getBoundingClientRect().left];
            }));
            const stored = {Label20: 355, Label1: 143, Label3: 116, Label2: 24, Label7: 94, Label5: 21, Label8: 8};
            for (const [name, width, right] of labels) {
                if (!(name in stored)) continue;
                assert.ok(Math.abs(width - stored[name]) <= Math.max(1.5, 0.04 * stored[name]),
                          `${name} is ${width} wide, ${stored[name]} stored`);
                if (["Label1", "Label3", "Label2", "Label7"].includes(name)) assert.ok(right <= 149, `${name} ends at ${right}`);
            }
            assert.equal(await p.eval(() => document.fonts.check('bold 12px "Zelvano Liberation Sans"')), true);
        });
    });

    describe("pages", () => {
        for (const page of PAGES) {
            it(`${page.name}: computes each row and clears`, async () => {
                await selectTab(p, page.tab);
                const edits = await editsOf(p, page);
                for (const [given, expected] of PRESSES[page.name]) {
                    await fill(p, edits, given);
                    await press(p, (await buttonsOf(p, page.tab))[0]);
                    assert.equal(await window.box(p), null, `a box for ${given}`);
                    assert.deepEqual(await window.values(p, edits), expected, `from ${given}`);
                }
                await press(p, (await buttonsOf(p, page.tab))[1]);
                assert.ok((await window.values(p, edits)).every((v) => v === ""));
            });

            it(`${page.name}: the notice is modal; the handler ends once it is closed`, async () => {
                await selectTab(p, page.tab);
                const edits = await editsOf(p, page);
                const [given, text] = NOTICES[page.name];
                await fill(p, edits, given);
                const buttons = await buttonsOf(p, page.tab);
                await p.click(`[data-name="${buttons[0]}"]`);
                const box = await waitForBox(p);
                assert.deepEqual([box.role, box.caption, box.text, box.icon, box.buttons, box.focused],
                                 ["dialog", TITLE, text, null, ["Schließen", "OK"], "OK"]);
                assert.equal(box.busy, true, "the handler waits for the box");
                // Behind the box the window takes nothing: "Löschen" is not pressed.
                await p.eval((name) => document.querySelector(`[data-name="${name}"]`).click(), buttons[1]);
                assert.deepEqual(await window.values(p, edits), given);
                await closeBox(p, "Escape");
                assert.deepEqual(await window.values(p, edits), given);
                assert.equal(await window.focused(p), buttons[0], "the focus back where it was");
                await fill(p, edits, given.map(() => ""));
            });
        }
    });

    describe("error box", () => {
        const cases = [
            [["10", "20", "", "0"], "Gleitkommadivision durch Null.", "Enter"],
            [["0", "30", "1,2,3", ""], "'1,2,3' ist kein gültiger Gleitkommawert.", "close"],
            [["10", "10", "", "0"], "Ungültige Gleitkommaoperation.", "Escape"],
        ];
        for (const [given, text, how] of cases) {
            it(`${text} (closed by ${how})`, async () => {
                await selectTab(p, PAGES[0].tab);
                const edits = await editsOf(p, PAGES[0]);
                await fill(p, edits, given);
                await p.click('[data-name="Button1"]');
                const box = await waitForBox(p);
                assert.deepEqual([box.role, box.caption, stripMarks(box.text), box.icon, box.buttons],
                                 ["alertdialog", TITLE, text, "Fehler", ["Schließen", "OK"]]);
                await closeBox(p, how);
                assert.deepEqual(await window.values(p, edits), given, "a failed press changes nothing");
                assert.equal(await window.focused(p), "Button1");
            });
        }
    });

    describe("keyboard", () => {
        it("types through the key filter: a full stop becomes a comma, the rest is dropped", async () => {
            await selectTab(p, PAGES[0].tab);
            await fill(p, ["Edit1"], [""]);
            await p.click('[data-name="Edit1"]');
            await p.type("1.5a -+e,2");
            assert.deepEqual(await window.values(p, ["Edit1"]), ["1,5,2"]);
            await p.press("Backspace");
            assert.deepEqual(await window.values(p, ["Edit1"]), ["1,5,"]);
            await p.press("Enter");
            assert.equal(await window.box(p), null);
            for (const letter of ["a", "v", "x", "z"]) await p.press(letter, ["Control"]);
            await p.press("Escape");
            assert.deepEqual(await window.values(p, ["Edit1"]), ["1,5,"]);
            const keys = await p.eval(() => {
                const field = document.querySelector('[data-name="Edit1"]');
                return [field.selectionStart, field.selectionEnd, field.value.length];
            });
            assert.equal(keys[0], keys[2], "Ctrl+A selected nothing");
            await fill(p, ["Edit1"], [""]);
        });

        it("takes a paste (Shift+Insert) up to its first line break, as one step to undo", async () => {
            // Two lines copied from a text area outside the window, with the keys.
            await p.eval(() => {
                const area = document.createElement("textarea");
                area.id = "clipboard-source";
                area.value = "12\n34";
                document.body.appendChild(area);
                area.focus();
                area.select();
            });
            await p.press("c", ["Control"]);
            await p.eval(() => document.getElementById("clipboard-source").remove());
            await fill(p, ["Edit2"], ["7"]);
            await p.click('[data-name="Edit2"]');
            await p.press("End");
            await p.press("Insert", ["Shift"]);
            assert.deepEqual(await window.values(p, ["Edit2"]), ["712"]);
            await p.eval(() => document.execCommand("undo"));
            assert.deepEqual(await window.values(p, ["Edit2"]), ["7"]);
            await fill(p, ["Edit2"], [""]);
        });

        for (const page of [...PAGES.map((pg) => pg.name), ABOUT_TAB]) {
            it(`Tab and Shift+Tab follow the tab order of ${page}`, async () => {
                const caption = page === ABOUT_TAB ? ABOUT_TAB : PAGES.find((pg) => pg.name === page).tab;
                await selectTab(p, caption);
                const order = TAB_ORDERS[page];
                const seen = [];
                for (let i = 0; i < order.length; ++i) {
                    await p.press("Tab");
                    seen.push(await window.focused(p));
                }
                assert.deepEqual(seen, order);
                // Past the last one the focus leaves the window for the page.
                await p.press("Tab");
                assert.equal(await window.focused(p), "zelvano-on-top");
                for (let i = 0; i <= order.length; ++i) await p.press("Tab", ["Shift"]);
                assert.equal(await window.focused(p), "tab");
            });
        }

        it("switches pages with the arrow keys on the tabs and Ctrl+Tab anywhere", async () => {
            await selectTab(p, PAGES[0].tab);
            await p.press("ArrowRight");
            assert.deepEqual(await window.visiblePages(p), ["PanelKAPAZI"]);
            assert.equal(await window.focused(p), "tab");
            await p.press("ArrowLeft");
            assert.deepEqual(await window.visiblePages(p), ["PanelGMETER"]);
            await p.press("Tab");
            assert.equal(await window.focused(p), "Edit1");
            await p.press("Tab", ["Control"]);
            assert.deepEqual(await window.visiblePages(p), ["PanelKAPAZI"]);
            assert.equal(await window.focused(p), "Edit8", "the new page's first control");
            await p.press("Tab", ["Control", "Shift"]);
            await p.press("Tab", ["Control", "Shift"]);
            assert.deepEqual(await window.visiblePages(p), ["PanelUBER"]);
            await selectTab(p, PAGES[0].tab);
        });

        it("presses a focused button with Space, Return and the keypad's Enter", async () => {
            await selectTab(p, "km/h to m/s v1.0");
            for (const key of ["Space", "Enter", ...(p.engine === "chromium" ? ["NumpadEnter"] : [])]) {
                await fill(p, ["Edit6", "Edit10"], ["", "10"]);
                await p.eval(() => document.querySelector('[data-name="Button5"]').focus());
                await p.press(key === "Space" ? " " : key);
                assert.deepEqual(await window.values(p, ["Edit6"]), ["36,00"], key);
            }
            await fill(p, ["Edit6", "Edit10"], ["", ""]);
            await selectTab(p, PAGES[0].tab);
        });
    });

    describe("about page", () => {
        it("shows the program's texts, and nothing on it takes the focus", async () => {
            await selectTab(p, ABOUT_TAB);
            const texts = await p.eval(() => Array.from(document.querySelectorAll('[data-name="PanelUBER"] .vcl-label'))
                .map((l) => l.textContent));
            assert.ok(texts.includes("Version:") && texts.includes("Build-Nr.:"));
            assert.equal(await p.eval(() => document.querySelectorAll('[data-name="PanelUBER"] input, [data-name="PanelUBER"] button').length), 0);
            assert.equal(await p.eval(() => document.querySelector('[data-name="Image1"]').naturalWidth), 88);
            await selectTab(p, PAGES[0].tab);
        });
    });

    describe("accessibility", () => {
        it("names every field by its label and describes it by its unit", async () => {
            const heard = await p.eval(() => Array.from(document.querySelectorAll("input")).map((i) =>
                [i.getAttribute("aria-label"),
                 document.getElementById(i.getAttribute("aria-describedby")).textContent]));
            assert.deepEqual(heard, PAGES.flatMap((pg) => pg.fields.map((f) => [f.name, f.unit || f.name])));
        });

        it("axe-core finds no violation on any page or box", async () => {
            const axe = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
            const run = async (where) => {
                await p.eval(axe);
                const violations = await p.eval(() => axe.run(document).then((r) =>
                    r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`)));
                assert.deepEqual(violations, [], where);
            };
            for (const page of [...PAGES.map((pg) => pg.tab), ABOUT_TAB]) {
                await selectTab(p, page);
                await run(page);
            }
            await selectTab(p, PAGES[2].tab);
            for (const [given, box] of [[["1", "1"], "the notice box"], [["1,2,3", ""], "the error box"]]) {
                await fill(p, ["Edit6", "Edit10"], given);
                await p.click('[data-name="Button5"]');
                await waitForBox(p);
                await run(box);
                await closeBox(p);
            }
            await fill(p, ["Edit6", "Edit10"], ["", ""]);
            await selectTab(p, PAGES[0].tab);
        });
    });

    describe("separator", () => {
        it("writes with the browser's language's separator, read again on languagechange", async () => {
            await withPage({locale: "en-US"}, async (english) => {
                await fill(english, ["Edit1", "Edit2", "Edit3"], ["0", "30", "3"]);
                await english.click('[data-name="Button1"]');
                assert.deepEqual(await window.values(english, ["Edit4"]), ["1.02"]);
                await english.eval(() => {
                    Object.defineProperty(navigator, "language", {value: "de-DE", configurable: true});
                    window.dispatchEvent(new Event("languagechange"));
                });
                await fill(english, ["Edit4"], [""]);
                await english.click('[data-name="Button1"]');
                assert.deepEqual(await window.values(english, ["Edit4"]), ["1,02"]);
            });
        });
    });

    describe("phone", () => {
        it("fits a 360 × 640 screen, nothing cut off or overlapping, with a numeric keyboard", async () => {
            await withPage({width: 360, height: 640, context: {isMobile: true, hasTouch: true}}, async (phone) => {
                const layout = await phone.eval(() => {
                    const rect = (n) => n.getBoundingClientRect();
                    const controls = Array.from(document.querySelectorAll(
                        '[data-name="PanelGMETER"] input, [data-name="PanelGMETER"] button, [role=tab]'));
                    const boxes = controls.map((c) => { const r = rect(c); return [r.left, r.top, r.right, r.bottom]; });
                    const overlaps = [];
                    for (let i = 0; i < boxes.length; ++i) for (let j = i + 1; j < boxes.length; ++j) {
                        const [a, b] = [boxes[i], boxes[j]];
                        if (a[0] < b[2] - 1 && b[0] < a[2] - 1 && a[1] < b[3] - 1 && b[1] < a[3] - 1)
                            overlaps.push([controls[i].getAttribute("data-name"), controls[j].getAttribute("data-name")]);
                    }
                    const form = rect(document.querySelector(".vcl-form"));
                    return {overlaps, right: Math.max(form.right, ...boxes.map((b) => b[2])),
                            left: form.left, width: document.documentElement.clientWidth,
                            scrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth,
                            inputmode: Array.from(document.querySelectorAll("input")).map((i) => i.inputMode)};
                });
                assert.deepEqual(layout.overlaps, []);
                assert.ok(layout.left >= 0 && layout.right <= layout.width, JSON.stringify(layout));
                assert.equal(layout.scrolls, false);
                assert.ok(layout.inputmode.every((m) => m === "decimal"));
                await phone.click('[data-name="Edit1"]');
                await phone.type("1.5");
                assert.deepEqual(await window.values(phone, ["Edit1"]), ["1,5"]);
            });
        });
    });

    describe("always on top", () => {
        it("moves the running window into its own window and back, values kept", async () => {
            // Chromium sizes that window as asked only in a window of its own size.
            const page = engine.ownProfilePage ? await engine.ownProfilePage() : await engine.newPage();
            try {
                await page.goto(server.url);
                await window.ready(page);
                assert.equal(await page.eval(() => document.getElementById("zelvano-on-top").hidden), false);
                await fill(page, ["Edit1", "Edit2", "Edit3"], ["0", "30", "3"]);
                await page.click("#zelvano-on-top");
                // The browser sizes it near 430 × 300 (headless Chromium a few
                // pixels less); the whole window shows in it.
                const inside = await page.eval(() => new Promise((resolve) => {
                    const check = () => {
                        const own = documentPictureInPicture.window;
                        const form = own && own.document.querySelector(".vcl-form");
                        if (!form) return setTimeout(check, 20);
                        const r = form.getBoundingClientRect();
                        const style = own.getComputedStyle(own.document.querySelector(".vcl-label"));
                        own.document.fonts.ready.then(() => resolve({
                            width: own.innerWidth, height: own.innerHeight, right: r.right,
                            bottom: r.bottom, position: style.position,
                            font: own.document.fonts.check('bold 12px "Zelvano Liberation Sans"')}));
                    };
                    check();
                }));
                assert.ok(inside.width >= 400 && inside.height >= 280, JSON.stringify(inside));
                assert.ok(inside.right <= inside.width + 0.5 && inside.bottom <= inside.height + 0.5,
                          JSON.stringify(inside));
                assert.equal(inside.position, "absolute", "styled at once");
                assert.equal(inside.font, true);
                assert.equal(await page.eval(() => document.querySelector(".vcl-form")), null);
                // It works there: a press computes, a box opens there.
                await page.eval(() => documentPictureInPicture.window.document
                    .querySelector('[data-name="Button1"]').click());
                assert.deepEqual(await page.eval(() => documentPictureInPicture.window.document
                    .querySelector('[data-name="Edit4"]').value), "1,02");
                await page.eval(() => documentPictureInPicture.window.document
                    .querySelector('[data-name="Button1"]').click());
                assert.equal(await page.eval(() => new Promise((resolve) => {
                    const check = () => {
                        const box = documentPictureInPicture.window.document.querySelector("dialog[open]");
                        if (!box) return setTimeout(check, 20);
                        box.querySelector(".vcl-box-ok").click();
                        resolve(box.getAttribute("role"));
                    };
                    check();
                })), "dialog");
                await page.eval(() => documentPictureInPicture.window.close());
                await window.backInPage(page);
                assert.deepEqual(await window.values(page, ["Edit1", "Edit2", "Edit3", "Edit4"]),
                                 ["0", "30", "3", "1,02"]);
            } finally {
                await page.close();
            }
        });

        it("offers no button where the browser has no such window", async () => {
            await withPage({before: () => { delete window.documentPictureInPicture; }}, async (page) => {
                assert.equal(await page.eval(() => document.getElementById("zelvano-on-top").hidden), true);
            });
        });
    });

    if (screenshots) {
        describe("screenshots", () => {
            it("of the four pages, as the Linux window shows them", async () => {
                await withPage({}, async (shot) => {
                    const steps = {
                        launch: [["Edit1", "0"], ["Edit2", "30"], ["Edit3", "3"], ["Button1"]],
                        capacity: [["Edit5", "30"], ["Edit8", "60"], ["Button3"]],
                        speed: [["Edit6", "100"], ["Button5"]],
                        about: [],
                    };
                    const tabs = [...PAGES.map((pg) => pg.tab), ABOUT_TAB];
                    const names = Object.keys(steps);
                    for (let i = 0; i < names.length; ++i) {
                        await selectTab(shot, tabs[i]);
                        for (const [name, text] of steps[names[i]]) {
                            if (text === undefined) await shot.click(`[data-name="${name}"]`);
                            else { await shot.click(`[data-name="${name}"]`); await shot.type(text); }
                        }
                        await shot.eval(() => document.activeElement.blur());
                        const clip = await shot.eval(() => {
                            const r = document.querySelector(".vcl-form").getBoundingClientRect();
                            return {x: r.left, y: r.top, width: r.width, height: r.height};
                        });
                        fs.mkdirSync(screenshots, {recursive: true});
                        await shot.screenshot(path.join(screenshots, `web-${names[i]}.png`), clip);
                    }
                });
            });
        });
    }

    if (extra) extra(() => ({engine, server, p, freshPage, withPage}));
}

module.exports = {defineSuite, window, waitForBox, closeBox, fill};
