// The end-to-end suite in Debian's Chromium (playwright-core), with what
// only Chromium has: installability, the always-on-top window (Document
// Picture-in-Picture), offline through the service worker; and the
// screenshots of the four pages ($ZELVANO_SCREENSHOTS).
"use strict";
const assert = require("node:assert/strict");
const {describe, it} = require("node:test");
const {defineSuite, window, fill} = require("./suite.js");
const engines = require("./engines.js");

defineSuite(() => engines.chromium(), {
    screenshots: process.env.ZELVANO_SCREENSHOTS || null,
    extra: (state) => {
        describe("installable and offline", () => {
            it("has no installability error", async () => {
                const {engine, server} = state();
                const page = await engine.ownProfilePage();
                try {
                    await page.goto(server.url);
                    await window.ready(page);
                    await page.eval(() => navigator.serviceWorker.ready);
                    const cdp = await page.context.newCDPSession(page.page);
                    const manifest = await cdp.send("Page.getAppManifest");
                    assert.deepEqual(manifest.errors, []);
                    const {installabilityErrors} = await cdp.send("Page.getInstallabilityErrors");
                    assert.deepEqual(installabilityErrors, []);
                } finally {
                    await page.close();
                }
            });

            it("loads and computes with the network off after the first visit", async () => {
                const {freshPage} = state();
                const page = await freshPage();
                try {
                    await page.eval(() => navigator.serviceWorker.ready);
                    await page.goto(page.page.url());  // now under the worker's control
                    await window.ready(page);
                    await page.context.setOffline(true);
                    await page.goto(page.page.url());
                    await window.ready(page);
                    await fill(page, ["Edit1", "Edit2", "Edit3"], ["0", "30", "3"]);
                    await page.click('[data-name="Button1"]');
                    assert.deepEqual(await window.values(page, ["Edit4"]), ["1,02"]);
                } finally {
                    await page.close();
                }
            });
        });

        describe("always on top", () => {
            it("moves the running window into its own window and back, values kept", async () => {
                const {engine, server} = state();
                const page = await engine.ownProfilePage();
                try {
                    await page.goto(server.url);
                    await window.ready(page);
                    assert.equal(await page.eval(() => "documentPictureInPicture" in window), true);
                    await fill(page, ["Edit1", "Edit2", "Edit3"], ["0", "30", "3"]);
                    const opened = page.page.waitForEvent("popup").catch(() => null);
                    await page.click("#zelvano-on-top");
                    await opened;
                    // The browser sizes it near 430 × 300 (headless Chromium a few
                    // pixels less); the whole window shows in it.
                    const inside = await page.eval(() => new Promise((resolve) => {
                        const check = () => {
                            const own = documentPictureInPicture.window;
                            const form = own && own.document.querySelector(".vcl-form");
                            if (!form) return setTimeout(check, 20);
                            const r = form.getBoundingClientRect();
                            resolve({width: own.innerWidth, height: own.innerHeight,
                                     right: r.right, bottom: r.bottom});
                        };
                        check();
                    }));
                    assert.ok(inside.width >= 400 && inside.height >= 280, JSON.stringify(inside));
                    assert.ok(inside.right <= inside.width + 0.5 && inside.bottom <= inside.height + 0.5,
                              JSON.stringify(inside));
                    assert.equal(await page.eval(() => document.querySelector(".vcl-form")), null);
                    // It works there: a press computes.
                    await page.eval(() => documentPictureInPicture.window.document
                        .querySelector('[data-name="Button1"]').click());
                    assert.deepEqual(await page.eval(() => documentPictureInPicture.window.document
                        .querySelector('[data-name="Edit4"]').value), "1,02");
                    await page.eval(() => documentPictureInPicture.window.close());
                    await page.eval(() => new Promise((resolve) => {
                        const check = () => document.querySelector(".vcl-form") ? resolve() : setTimeout(check, 20);
                        check();
                    }));
                    assert.deepEqual(await window.values(page, ["Edit1", "Edit2", "Edit3", "Edit4"]),
                                     ["0", "30", "3", "1,02"]);
                } finally {
                    await page.close();
                }
            });
        });
    },
});
