// The browsers the suite drives, each behind the same small page interface:
// Debian's Chromium through playwright-core, Debian's Firefox ESR through
// puppeteer-core over WebDriver BiDi. Neither package downloads a browser;
// each is given the browser's path ($ZELVANO_CHROMIUM, $ZELVANO_FIREFOX,
// else /usr/bin/chromium and /usr/bin/firefox-esr).
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");

const CHROMIUM = process.env.ZELVANO_CHROMIUM || "/usr/bin/chromium";
const FIREFOX = process.env.ZELVANO_FIREFOX || "/usr/bin/firefox-esr";
// This machine has no network: nothing in the background may look for one.
const CHROMIUM_ARGS = ["--disable-background-networking", "--disable-component-update",
                       "--disable-sync", "--no-first-run", "--disable-features=Translate"];

// A page of either engine: the calls the suite makes. newPage takes the
// page's language, its viewport and a function to run in it before its own
// scripts (`before`).
class Page {
    constructor(page, engine) {
        this.page = page;
        this.engine = engine;
    }
    goto(url) { return this.page.goto(url, {waitUntil: "load"}); }
    eval(fn, arg) { return this.page.evaluate(fn, arg); }
    // A key with modifiers, e.g. press("Tab", ["Control", "Shift"]).
    async press(key, modifiers = []) {
        for (const m of modifiers) await this.page.keyboard.down(m);
        await this.page.keyboard.press(key);
        for (const m of modifiers.slice().reverse()) await this.page.keyboard.up(m);
    }
    type(text) { return this.page.keyboard.type(text); }
    click(selector) { return this.page.click(selector); }
    screenshot(file, clip) { return this.page.screenshot({path: file, clip}); }
    close() { return this.page.close(); }
}

async function chromium(options = {}) {
    const {chromium} = require("playwright-core");
    const browser = await chromium.launch({executablePath: CHROMIUM, args: CHROMIUM_ARGS,
                                           headless: options.headless !== false});
    return {
        name: "chromium",
        async newPage({locale = "de-DE", width = 800, height = 500, context = {}, before = null} = {}) {
            const browserContext = await browser.newContext({locale, viewport: {width, height},
                                                             ...context});
            if (before) await browserContext.addInitScript(before);
            const page = await browserContext.newPage();
            const wrapped = new Page(page, "chromium");
            wrapped.context = browserContext;
            wrapped.close = () => browserContext.close();
            return wrapped;
        },
        // A page of a browser profile of its own (not incognito, as the
        // browser's contexts are), in a window of the browser's own size:
        // installability and the always-on-top window need both.
        async ownProfilePage() {
            const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zelvano-chromium-"));
            const browserContext = await chromium.launchPersistentContext(profile, {
                executablePath: CHROMIUM, args: CHROMIUM_ARGS, headless: options.headless !== false,
                locale: "de-DE", viewport: null});
            const page = browserContext.pages()[0] || await browserContext.newPage();
            const wrapped = new Page(page, "chromium");
            wrapped.context = browserContext;
            wrapped.close = async () => {
                await browserContext.close();
                fs.rmSync(profile, {recursive: true, force: true});
            };
            return wrapped;
        },
        close: () => browser.close(),
    };
}

async function firefox(options = {}) {
    const puppeteer = require("puppeteer-core");
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zelvano-firefox-"));
    const browser = await puppeteer.launch({
        browser: "firefox", executablePath: FIREFOX, headless: options.headless !== false,
        userDataDir: profile, protocol: "webDriverBiDi",
        extraPrefsFirefox: {"intl.accept_languages": options.locale || "de-DE",
                            "intl.locale.requested": options.locale || "de-DE",
                            "app.update.enabled": false, "browser.shell.checkDefaultBrowser": false},
    });
    return {
        name: "firefox",
        // Another language than the browser's: the page sees it as its first.
        async newPage({locale = null, width = 800, height = 500, before = null} = {}) {
            const page = await browser.newPage();
            await page.setViewport({width, height});
            if (before) await page.evaluateOnNewDocument(before);
            if (locale) {
                await page.evaluateOnNewDocument((language) => {
                    Object.defineProperty(navigator, "language", {get: () => language, configurable: true});
                }, locale);
            }
            return new Page(page, "firefox");
        },
        async close() {
            await browser.close();
            fs.rmSync(profile, {recursive: true, force: true});
        },
    };
}

module.exports = {chromium, firefox, CHROMIUM, FIREFOX};
