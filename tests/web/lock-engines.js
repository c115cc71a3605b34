// Every package of tests/web/package-lock.json accepts every node that
// package.json's "engines" accepts: the suites run on the machine's own
// node, Debian 12's 18 as well as Debian 13's 20, and a package that needs a
// newer one (playwright-core from 1.62 on needs node 20) would otherwise
// show only on the older release, as a suite that cannot start.
//
//   node lock-engines.js
//
// Exit 77 when tests/web has no node_modules (outside CI): the ranges are
// compared by the semver package installed with the others.
"use strict";
const fs = require("fs");
const path = require("path");

function loadSemver() {
    try {
        return require(path.join(__dirname, "node_modules", "semver"));
    } catch (error) {
        console.log(`lock-engines: skipped, no semver in tests/web/node_modules (${error.code}; ` +
                    "tools/check-web.sh installs it)");
        if (process.env.CI) {
            console.log("lock-engines: under CI that is a failure");
            process.exit(1);
        }
        process.exit(77);
    }
}

// The packages whose "engines" leave out some node that `supported` names:
// [name, their range].
function packagesNarrowerThan(supported, lock, semver) {
    return Object.entries(lock.packages)
        .filter(([name, entry]) => name && entry.engines && entry.engines.node)
        .filter(([, entry]) => !semver.subset(supported, entry.engines.node))
        .map(([name, entry]) => [name.replace(/^(.*\/)?node_modules\//, ""), entry.engines.node]);
}

const semver = loadSemver();
const lock = JSON.parse(fs.readFileSync(path.join(__dirname, "package-lock.json"), "utf8"));
const supported = lock.packages[""].engines.node;
const narrower = packagesNarrowerThan(supported, lock, semver);
if (narrower.length) {
    console.log(`lock-engines: tests/web says node ${supported}, but these packages need more:`);
    for (const [name, range] of narrower) console.log(`   ${name}: node ${range}`);
    process.exit(1);
}
console.log(`lock-engines: all ${Object.keys(lock.packages).length - 1} packages accept node ${supported}`);
