// The page of the browser build: it is the game and nothing else. It checks for WebGL 2, shows
// a loading bar while the files come, turns the address's query into the program's options,
// starts the sound at the first touch (browsers allow it only then), tells the game when the
// page is hidden or shown, and offers window.ampfield to tests: stateDump() returns the state
// dump as the headless runner writes it.
//
// The query: ?script=NAME (a script of the build's scripts/ folder) or ?script=TEXT (inline,
// lines split by newlines) runs that script as the headless runner does and keeps its dump;
// ?pref=KEY=VALUE (repeatable), ?level=NAME and ?frame-times as on the command line.
(function () {
  "use strict";
  var query = new URLSearchParams(location.search);
  var loading = document.getElementById("loading");
  var fill = document.getElementById("fill");
  var problemBox = document.getElementById("problem");
  var canvas = document.getElementById("canvas");
  var log = [];
  var kScriptFile = "/run.script";
  var kDumpFile = "/state.json";
  var mainStart = 0;

  function showProblem(text) {
    loading.hidden = true;
    problemBox.hidden = false;
    problemBox.textContent = text;
    log.push(text);
  }

  window.ampfield = {
    log: log,
    // Whether main() has run: a window's game is playing, or a script has finished.
    started: false,
    // When the first frame of play was drawn, in milliseconds from the page's start, and how
    // long main() ran (a script run: the whole run, from boot to its dump).
    firstFrameMs: null,
    mainMs: null,
    // The state dump: the game playing now, or the one a script run wrote at its end.
    stateDump: function () {
      if (!window.ampfield.started) return null;
      var text = Module._ampfield_state_dump();
      if (text) return JSON.parse(Module.UTF8ToString(text));
      try {
        return JSON.parse(Module.FS.readFile(kDumpFile, { encoding: "utf8" }));
      } catch (error) {
        return null;
      }
    },
    problem: function () { return problemBox.hidden ? null : problemBox.textContent; },
  };

  var probe = document.createElement("canvas");
  if (!probe.getContext("webgl2")) {
    showProblem("This browser cannot show the game: it has no WebGL 2. " +
                "Open the page in a current Chrome, Firefox, Safari or Edge.");
    return;
  }

  var args = [];
  var script = query.get("script");
  query.getAll("pref").forEach(function (pref) { args.push("--pref", pref); });
  if (query.get("level")) args.push("--level", query.get("level"));
  if (query.has("frame-times")) args.push("--frame-times");
  if (script !== null) args.push("--headless", "--script", kScriptFile, "--dump-state", kDumpFile);

  // A script is a file name of the build's scripts/ folder, or else the script itself.
  function scriptText() {
    if (!/^[\w.-]+$/.test(script)) return Promise.resolve(script);
    return fetch("scripts/" + script).then(function (response) {
      if (!response.ok) throw new Error("the build has no script " + script);
      return response.text();
    });
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { log.push(text); console.log(text); },
    printErr: function (text) { log.push(text); console.warn(text); },
    showProblem: showProblem,
    preRun: [function () {
      if (script === null) return;
      Module.addRunDependency("script");
      scriptText().then(function (text) {
        Module.FS.writeFile(kScriptFile, text);
        Module.removeRunDependency("script");
      }, function (error) { showProblem("ampfield: " + error.message); });
    }],
    // The file packager reports "Downloading data... (done/total)".
    setStatus: function (text) {
      var parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (parts) fill.style.width = (100 * parts[1] / parts[2]).toFixed(1) + "%";
    },
    onRuntimeInitialized: function () {
      fill.style.width = "100%";
      mainStart = performance.now();
    },
    onFirstFrame: function () {
      window.ampfield.firstFrameMs = performance.now();
      loading.hidden = true;
    },
    postRun: [function () {
      window.ampfield.mainMs = performance.now() - mainStart;
      window.ampfield.started = true;
      if (script !== null && problemBox.hidden) loading.hidden = true;
    }],
    onAbort: function (what) { showProblem("ampfield stopped: " + what); },
  };

  // Sound may start only after a touch, a click or a key.
  function startSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  ["touchstart", "touchend", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, startSound, { capture: true, passive: true });
  });

  // Going to the background pauses and saves at once: a hidden page gets no frames.
  function visible(shown) {
    if (Module._ampfield_page_visible) Module._ampfield_page_visible(shown ? 1 : 0);
  }
  document.addEventListener("visibilitychange", function () {
    visible(document.visibilityState === "visible");
  });
  window.addEventListener("pagehide", function () { visible(false); });
  window.addEventListener("pageshow", function (event) { if (event.persisted) visible(true); });

  // No long-press menu, no pinch or double-tap zoom, no scrolling.
  document.addEventListener("contextmenu", function (event) { event.preventDefault(); });
  document.addEventListener("gesturestart", function (event) { event.preventDefault(); });
  document.addEventListener("touchmove", function (event) { event.preventDefault(); },
                            { passive: false });

  // Installable and playable offline (a secure origin only: https, or this machine).
  if ("serviceWorker" in navigator && script === null && window.isSecureContext) {
    navigator.serviceWorker.register("service-worker.js").catch(function (error) {
      console.warn("ampfield: no offline play: " + error);
    });
  }

  var game = document.createElement("script");
  game.src = "ampfield.js";
  game.onerror = function () { showProblem("The game's files could not be loaded."); };
  document.body.appendChild(game);
})();
