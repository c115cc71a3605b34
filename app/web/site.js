// The page around the window: the window scaled to the width of a narrow
// screen, the always-on-top window (Document Picture-in-Picture, where the
// browser has it), and the service worker that keeps the site for working
// offline. The window itself is the program's (zelvano.js, window.js).
(function () {
    "use strict";
    var WIDTH = 430, HEIGHT = 300;
    var frame = document.getElementById("zelvano-frame");
    var windowNode = document.getElementById("zelvano-window");

    // On a screen narrower than the window, the window at the screen's
    // width (less a margin), nothing cut off; never larger than it is. In
    // the always-on-top window, which the browser may make a little smaller
    // than asked, it fills that window.
    function fit() {
        var own = windowNode.ownerDocument.defaultView;
        var scale;
        if (windowNode.parentNode === frame) {
            scale = Math.min(1, (document.documentElement.clientWidth - 8) / WIDTH);
            frame.style.width = Math.floor(WIDTH * scale) + "px";
            frame.style.height = Math.floor(HEIGHT * scale) + "px";
        } else {
            scale = Math.min(1, own.innerWidth / WIDTH, own.innerHeight / HEIGHT);
        }
        windowNode.style.transform = scale < 1 ? "scale(" + scale + ")" : "";
    }
    windowNode.zelvanoResized = fit;
    window.addEventListener("resize", fit);
    fit();

    // The always-on-top window: the running window moves into it with
    // every value it holds, and back when it is closed. The browser asks
    // for a click first, and places the window itself.
    var button = document.getElementById("zelvano-on-top");
    var note = document.getElementById("zelvano-on-top-note");
    if ("documentPictureInPicture" in window) {
        button.hidden = false;
        button.addEventListener("click", function () {
            documentPictureInPicture.requestWindow({width: WIDTH, height: HEIGHT})
                .then(moveInto, function () {});
        });
    }

    function moveInto(own) {
        var document2 = own.document;
        document2.title = document.title;
        document2.documentElement.lang = "de";
        // The page's style, there at once (a linked sheet would come later
        // and show the window unstyled first); its fonts by the page's address.
        var base = document2.createElement("base");
        base.href = document.baseURI;
        document2.head.appendChild(base);
        Array.prototype.forEach.call(document.styleSheets, function (sheet) {
            var style = document2.createElement("style");
            style.textContent = Array.prototype.map.call(sheet.cssRules, function (rule) {
                return rule.cssText;
            }).join("\n");
            document2.head.appendChild(style);
        });
        document2.body.className = "zelvano-in-own-window";
        var main = document2.createElement("main");
        document2.body.appendChild(main);
        var focused = document.activeElement;
        main.appendChild(windowNode);
        fit();
        own.addEventListener("resize", fit);
        if (focused && windowNode.contains(focused)) focused.focus();
        button.hidden = true;
        note.hidden = false;
        own.addEventListener("pagehide", function () {
            frame.appendChild(windowNode);
            button.hidden = false;
            note.hidden = true;
            fit();
        });
    }

    // Offline after the first visit (sw.js keeps every file of the site).
    if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
        window.addEventListener("load", function () {
            navigator.serviceWorker.register("sw.js").catch(function () {});
        });
    }
})();
