// A static web server for the site on the loopback address, as any static
// host serves it: each file with its type, nothing else. `stop()` takes it
// off the network, for the offline tests.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8", ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json", ".json": "application/json",
    ".svg": "image/svg+xml", ".png": "image/png", ".woff2": "font/woff2",
    ".txt": "text/plain; charset=utf-8",
};

function serve(root) {
    const server = http.createServer((request, response) => {
        let name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        if (name.endsWith("/")) name += "index.html";
        const file = path.join(root, path.normalize(name));
        if (!file.startsWith(path.resolve(root) + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        fs.readFile(file, (error, data) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, {"Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                                     "Cache-Control": "no-cache"});
            response.end(data);
        });
    });
    return new Promise((resolve) => {
        server.listen(0, "127.0.0.1", () => {
            const url = `http://127.0.0.1:${server.address().port}/`;
            resolve({url, stop: () => new Promise((done) => {
                server.closeAllConnections();
                server.close(() => done());
            })});
        });
    });
}

module.exports = {serve};
