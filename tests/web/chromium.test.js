// The end-to-end suite in Debian's Chromium (playwright-core), with what
// is asked of Chromium alone: installability, offline through the service
// worker, and the screenshots of the four pages ($ZELVANO_SCREENSHOTS).
"use strict";
const assert = require("node:assert/strict");
const {describe, it} = require("node:test");
const {defineSuite, window, fill} = require("./suite.js");
const engines = require("./engines.js");

defineSuite(() => engines.chromium(), {
    screenshots: process.env.ZELVANO_SCREENSHOTS || null,
    extra: (state) => {
        describe("drop", () => {
            it("takes a text dropped from elsewhere up to its first line break, as one step to undo", async () => {
                await state().withPage({}, async (page) => {
                    await page.eval(() => {
                        const area = document.createElement("textarea");
                        area.id = "drag-source";
                        area.value = "5\n6";
                        area.style.cssText = "position: fixed; left: 0; top: 0; width: 150px; height: 60px";
                        document.body.appendChild(area);
                        area.focus();
                        area.select();
                    });
                    await fill(page, ["Edit1"], ["7"]);
                    await page.page.dragAndDrop("#drag-source", '[data-name="Edit1"]');
                    const [value] = await window.values(page, ["Edit1"]);
                    assert.ok(value === "57" || value === "75", `dropped: ${JSON.stringify(value)}`);
                    await page.eval(() => {
                        document.querySelector('[data-name="Edit1"]').focus();
                        document.execCommand("undo");
                    });
                    assert.deepEqual(await window.values(page, ["Edit1"]), ["7"]);
                });
            });
        });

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
                await state().withPage({}, async (page) => {
                    await page.eval(() => navigator.serviceWorker.ready);
                    await page.goto(page.page.url());  // now under the worker's control
                    await window.ready(page);
                    await page.context.setOffline(true);
                    await page.goto(page.page.url());
                    await window.ready(page);
                    await fill(page, ["Edit1", "Edit2", "Edit3"], ["0", "30", "3"]);
                    await page.click('[data-name="Button1"]');
                    assert.deepEqual(await window.values(page, ["Edit4"]), ["1,02"]);
                });
            });
        });

    },
});
