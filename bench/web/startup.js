// The browser page's start-up: the time from navigation to the window's
// first paint (the mark window.js sets once the window has been painted),
// in headless Chromium with a warm cache (the service worker's, after a
// first visit), against a bare page of the same window (bare.html: static
// HTML, no program) in the same run, alternating; and the site's size as
// transferred, each file compressed as a web server sends it.
//
//   node bench/web/startup.js SITE [RUNS]     (tests/web's npm packages)
//
// Prints the medians (with minimum and maximum) of RUNS runs each
// (default 21, at least 11), their ratio against the goal of 1.5, and the
// site's files with their sizes, plain, gzip -9 and Brotli, against the
// goal of 150 KB in all.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const web = path.join(__dirname, "..", "..", "tests", "web");
const {serve} = require(path.join(web, "server.js"));
const engines = require(path.join(web, "engines.js"));

const site = process.argv[2];
const runs = Math.max(11, Number(process.argv[3] || 21));

const median = (values) => {
    const sorted = values.slice().sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};
const stats = (values) =>
    `${median(values).toFixed(1)} ms (${Math.min(...values).toFixed(1)}–${Math.max(...values).toFixed(1)})`;

async function firstPaint(page, url) {
    await page.goto(url);
    return page.eval(() => new Promise((resolve) => {
        const check = () => {
            const [mark] = performance.getEntriesByName("zelvano-first-paint");
            if (mark) resolve(mark.startTime); else setTimeout(check, 5);
        };
        check();
    }));
}

function transferSizes() {
    const files = [];
    const walk = (folder) => {
        for (const entry of fs.readdirSync(folder, {withFileTypes: true})) {
            const file = path.join(folder, entry.name);
            if (entry.isDirectory()) walk(file); else files.push(file);
        }
    };
    walk(site);
    return files.sort().map((file) => {
        const data = fs.readFileSync(file);
        return {name: path.relative(site, file), plain: data.length,
                gzip: zlib.gzipSync(data, {level: 9}).length,
                brotli: zlib.brotliCompressSync(data, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length};
    });
}

(async () => {
    // The site and the bare page from one folder, one server.
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "zelvano-bench-"));
    fs.cpSync(site, folder, {recursive: true});
    fs.copyFileSync(path.join(__dirname, "bare.html"), path.join(folder, "bare.html"));
    const server = await serve(folder);
    const engine = await engines.chromium();
    const zelvano = await engine.newPage();
    const bare = await engine.newPage();
    const times = {zelvano: [], bare: []};
    try {
        await firstPaint(zelvano, server.url);  // the first visit fills the caches
        await zelvano.eval(() => navigator.serviceWorker.ready);
        await firstPaint(bare, server.url + "bare.html");
        for (let run = 0; run < runs; ++run) {
            times.zelvano.push(await firstPaint(zelvano, server.url));
            times.bare.push(await firstPaint(bare, server.url + "bare.html"));
        }
    } finally {
        await engine.close();
        await server.stop();
        fs.rmSync(folder, {recursive: true, force: true});
    }
    const ratio = median(times.zelvano) / median(times.bare);
    console.log(`navigation to the window's first paint, ${runs} runs each, medians (min–max):`);
    console.log(`  Zelvano    ${stats(times.zelvano)}`);
    console.log(`  bare page  ${stats(times.bare)}`);
    console.log(`  ratio      ${ratio.toFixed(2)} (goal at most 1.5: ${ratio <= 1.5 ? "met" : "NOT met"})`);

    const sizes = transferSizes();
    const sum = (key) => sizes.reduce((total, file) => total + file[key], 0);
    console.log("\nthe site as transferred (bytes): plain, gzip -9, Brotli 11");
    for (const file of sizes)
        console.log(`  ${file.name.padEnd(36)} ${String(file.plain).padStart(8)} ${String(file.gzip).padStart(8)} ${String(file.brotli).padStart(8)}`);
    console.log(`  ${"in all".padEnd(36)} ${String(sum("plain")).padStart(8)} ${String(sum("gzip")).padStart(8)} ${String(sum("brotli")).padStart(8)}`);
    const kb = sum("gzip") / 1000;
    console.log(`  gzip in all ${kb.toFixed(1)} KB (goal at most 150 KB: ${kb <= 150 ? "met" : "NOT met"})`);
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
