// Runs the window layer's contract on the browser backend: the test program
// (contract_test.js, with its page) in Debian's Chromium, headless, through
// playwright-core from tests/web/node_modules; its output is the page's
// console, its exit status that of main.
//
//   node run.js PAGE.html [GOOGLE TEST OPTIONS...]
//
// Exit 77 when playwright-core or Chromium is missing (outside CI).
"use strict";
const fs = require("fs");
const path = require("path");

const CHROMIUM = process.env.ZELVANO_CHROMIUM || "/usr/bin/chromium";
const MODULES = path.join(__dirname, "..", "..", "web", "node_modules");

function missing(what) {
    console.log("contract_test: skipped, " + what + " (tools/check-web.sh installs it)");
    process.exit(process.env.CI ? 1 : 77);
}

async function main() {
    const [page, ...options] = process.argv.slice(2);
    if (!fs.existsSync(path.join(MODULES, "playwright-core"))) missing("tests/web has no node_modules");
    if (!fs.existsSync(CHROMIUM)) missing("no Chromium");
    const {chromium} = require(path.join(MODULES, "playwright-core"));
    // This machine has no network: nothing in the background may look for one.
    const browser = await chromium.launch({
        executablePath: CHROMIUM,
        args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--no-first-run", "--allow-file-access-from-files"],
    });
    try {
        const context = await browser.newContext({locale: "de-DE", viewport: {width: 800, height: 600}});
        const tab = await context.newPage();
        tab.on("console", (message) => console.log(message.text()));
        tab.on("pageerror", (error) => console.log("page error: " + error.message));
        let ended;
        const exited = new Promise((resolve) => { ended = resolve; });
        await tab.exposeFunction("contractExit", (status) => ended(status));
        const url = "file://" + path.resolve(page) + "?args=" + encodeURIComponent(options.join(" "));
        await tab.goto(url);
        const timeout = new Promise((resolve) => setTimeout(() => resolve("timeout"), 240000));
        const status = await Promise.race([exited, timeout]);
        if (status === "timeout") {
            console.log("contract_test: no end after 240 s");
            return 1;
        }
        return status;
    } finally {
        await browser.close();
    }
}

main().then((status) => process.exit(status), (error) => {
    console.log(error.stack || String(error));
    process.exit(1);
});
