// The always-on-top window on a real X server with a window manager
// (run.sh starts Xvfb and openbox): Chromium, not headless, opens the
// window from the button; the window manager keeps it above the browser's
// window, also once the browser's window is active again; closing it
// brings the window back into the page.
"use strict";
const assert = require("node:assert/strict");
const {execFileSync} = require("child_process");
const {describe, it, before, after} = require("node:test");
const {serve} = require("./server.js");
const engines = require("./engines.js");
const {window: zelvano, fill} = require("./suite.js");

// The X server's view: the managed windows bottom to top, and a window's
// name and state.
const x = (program, ...args) => execFileSync(program, args, {encoding: "utf8"});
const stacking = () => (x("xprop", "-root", "_NET_CLIENT_LIST_STACKING").match(/0x[0-9a-f]+/g) || []);
const nameOf = (id) => x("xprop", "-id", id, "_NET_WM_NAME").replace(/^.*= /, "").trim();
const stateOf = (id) => x("xprop", "-id", id, "_NET_WM_STATE");
const until = async (what, condition, seconds = 10) => {
    for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
        const value = condition();
        if (value) return value;
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error(`timed out waiting for ${what}`);
};

describe("always on top under a window manager", () => {
    let server, engine, page;
    before(async () => {
        server = await serve(process.env.ZELVANO_SITE);
        engine = await engines.chromium({headless: false});
        page = await engine.ownProfilePage();
        await page.goto(server.url);
        await zelvano.ready(page);
    });
    after(async () => {
        if (page) await page.close();
        if (engine) await engine.close();
        if (server) await server.stop();
    });

    it("stays above the browser's window and comes back with its values", async () => {
        const before = stacking();
        await fill(page, ["Edit6"], ["100"]);
        await page.click("#zelvano-on-top");
        const own = await until("the always-on-top window", () =>
            stacking().find((id) => !before.includes(id)));
        assert.match(stateOf(own), /_NET_WM_STATE_ABOVE/);
        // The browser's window active again: the other one stays above it.
        const browser = before[before.length - 1];
        x("wmctrl", "-i", "-a", browser);
        await until("the browser's window active", () =>
            x("xprop", "-root", "_NET_ACTIVE_WINDOW").includes(browser.replace(/^0x0*/, "")));
        const order = stacking();
        assert.ok(order.indexOf(own) > order.indexOf(browser),
                  `stacking ${order.join(" ")}: ${nameOf(own)} below ${nameOf(browser)}`);
        await page.eval(() => documentPictureInPicture.window.close());
        await zelvano.backInPage(page);
        assert.deepEqual(await zelvano.values(page, ["Edit6"]), ["100"]);
    });
});
