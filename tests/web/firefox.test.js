// The end-to-end suite in a second engine: Debian's Firefox ESR, driven by
// puppeteer-core over WebDriver BiDi.
"use strict";
const {defineSuite} = require("./suite.js");
const engines = require("./engines.js");

defineSuite(() => engines.firefox());
