// The page around the game (index.html): the canvas, the loading bar, the progress store on the
// browser's IndexedDB, and what the program is asked to run.
//
// The address chooses what runs: index.html plays from the splash; ?scene=NAME starts in that
// scene, ?seed=N fixes the random draws. A test harness may set window.puppyScenario =
// {path, files: {path: text}} before the page loads: the page then writes those files beside the
// game's data (paths as in the source tree, so that a scenario's "../../../scenes/..." finds the
// packaged scenes) and runs the scenario file at `path`, and nothing else.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const bar = document.getElementById("bar");
  const statusLine = document.getElementById("status");
  const storeDir = "/store";
  const dataDir = "/puppy";  // where the data package is mounted

  function programArguments() {
    const scenario = window.puppyScenario;
    if (scenario) return ["scenario", dataDir + "/" + scenario.path];
    const query = new URLSearchParams(location.search);
    const args = ["play", "--save", storeDir + "/progress.db"];
    if (query.get("scene")) args.push("--scene", query.get("scene"));
    if (query.get("seed")) args.push("--seed", query.get("seed"));
    return args;
  }

  // What reached the store's file is copied into IndexedDB, one copy at a time; a write that
  // comes during a copy is taken by the next one. A progress is "saved" once its copy is done.
  const store = { copies: 0, busy: false, again: false, error: null };
  window.puppyStore = store;
  function copyStore() {
    if (!Module.FS || !Module.calledRun) return;
    if (store.busy) { store.again = true; return; }
    store.busy = true;
    Module.FS.syncfs(false, (err) => {
      store.busy = false;
      store.error = err ? String(err) : null;
      if (!err) ++store.copies;
      if (store.again) { store.again = false; copyStore(); }
    });
  }

  function showStatus(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
    statusLine.textContent = text.replace(/\s*\(.*\)\s*$/, "") || statusLine.textContent;
  }

  window.Module = {
    canvas: canvas,
    arguments: programArguments(),
    preRun: [function () {
      const FS = Module.FS;
      // The progress store lives in IndexedDB; the game starts once it is read back.
      FS.mkdir(storeDir);
      FS.mount(FS.filesystems.IDBFS, {}, storeDir);
      Module.addRunDependency("store");
      FS.syncfs(true, (err) => {
        if (err) console.warn("puppy: the browser's storage could not be read (" + err + "); playing on a fresh store");
        Module.removeRunDependency("store");
      });
      const scenario = window.puppyScenario;
      for (const [path, text] of Object.entries(scenario ? scenario.files : {})) {
        const file = dataDir + "/" + path;
        FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
        FS.writeFile(file, text);
      }
    }],
    puppyStoreCommitted: copyStore,
    setStatus: showStatus,
    onRuntimeInitialized: function () {
      bar.style.width = "100%";
      loading.style.display = "none";
      canvas.focus();
    },
    onAbort: function (what) {
      loading.style.display = "";
      loading.classList.add("failed");
      statusLine.textContent = "The game stopped: " + what;
    },
  };

  // A page leaving, or going to the background on a phone, copies what was written.
  window.addEventListener("pagehide", copyStore);
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") copyStore(); });

  // Under play the fingers are the game's: no scrolling, no pinch or double-tap zoom, no menu.
  for (const type of ["touchstart", "touchmove", "touchend", "gesturestart", "gesturechange", "dblclick"])
    document.addEventListener(type, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });
  document.addEventListener("contextmenu", (e) => e.preventDefault());
})();
