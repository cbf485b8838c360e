// The browser build's figures on this machine's headless Chromium (the tests' harness, see
// tests/web/browser.js):
//   node bench/web/figures.js [BUILD_WEB_DIR]
// - how long the page takes to show the splash from its load, and the main menu from the splash's end;
// - requestAnimationFrame intervals (p50, p99) in the main menu and in level 0's gameplay scene;
// - what a browser downloads, gzipped.
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { serve, launch, gamePage, waitForLine } = require("../../tests/web/browser");

const webDir = path.resolve(process.argv[2] || path.join(__dirname, "../../build-web"));
const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));

// When the console line matching `re` came, in ms since the page was asked for.
async function when(page, re, seconds) {
  await waitForLine(page, re, seconds);
  return page.stamps.find(([, l]) => re.test(l))[0] - page.asked;
}

// Intervals between animation frames over `seconds`, in ms: p50 and p99.
async function frameTimes(page, seconds) {
  const gaps = await page.evaluate((s) => new Promise((done) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (t - times[0] < s * 1000) requestAnimationFrame(tick);
      else done(times.slice(1).map((x, i) => x - times[i]));
    };
    requestAnimationFrame(tick);
  }), seconds);
  gaps.sort((a, b) => a - b);
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
  return `p50 ${at(0.5).toFixed(1)} ms, p99 ${at(0.99).toFixed(1)} ms over ${gaps.length} frames`;
}

async function stamped(browser) {
  const page = await gamePage(browser);
  page.stamps = [];
  page.on("console", (m) => page.stamps.push([Date.now(), m.text()]));
  return page;
}

(async () => {
  const files = ["index.html", "page.js", "puppy.js", "puppy.wasm", "puppy.data"];
  let raw = 0, gzipped = 0;
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(webDir, f));
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`download: ${(raw / 1e6).toFixed(1)} MB, ${(gzipped / 1e6).toFixed(2)} MB gzipped`);

  const server = await serve(webDir);
  const browser = await launch();
  try {
    const menu = await stamped(browser);
    menu.asked = Date.now();
    await menu.goto(server.url, { waitUntil: "load" });
    const splash = await when(menu, /scene "Splash"/, 120);
    const shown = await when(menu, /scene "MainMenu"/, 60);
    console.log(`splash shown ${(splash / 1000).toFixed(2)} s after the page was asked for; ` +
                `main menu ${((shown - splash) / 1000).toFixed(2)} s after the splash's start ` +
                `(the splash itself lasts 5 s: ${((shown - splash) / 1000 - 5).toFixed(2)} s past it)`);
    await sleep(2);
    console.log(`main menu frames: ${await frameTimes(menu, 10)}`);
    await menu.close();

    // Level 0 in a fresh store, its opening skipped and its task panel closed, as a player would.
    const level = await stamped(browser);
    level.asked = Date.now();
    await level.goto(server.url + "?scene=GamePlay", { waitUntil: "load" });
    await when(level, /scene "GamePlay"/, 120);
    await sleep(3);
    await level.mouse.click(1143, 47);
    await sleep(1.5);
    await level.mouse.click(607, 380);
    await sleep(2);
    console.log(`level 0 frames: ${await frameTimes(level, 10)}`);
    await level.close();
  } finally {
    await browser.close();
    await server.close();
  }
})();
