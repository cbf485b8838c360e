// What every browser test shares: a static server for build-web/ on the loopback address, and
// Debian's Chromium driven by puppeteer-core, headless, drawing WebGL2 in software.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const puppeteer = require("puppeteer-core");

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png" };

// Serves `dir` on 127.0.0.1 at a free port; resolves to {url, close}.
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(dir, name === "/" ? "index.html" : name);
    if (!file.startsWith(path.resolve(dir)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                         "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
  })));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    const p = path.join(dir, "chromium");
    if (fs.existsSync(p)) return p;
  }
  throw new Error("no chromium on PATH (Debian's package chromium; or set CHROMIUM)");
}

async function launch() {
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
                "--disable-quic", "--autoplay-policy=no-user-gesture-required",
                // Frames at the display's pace even when nothing would show them.
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows"];
  // Chromium's sandbox refuses to start as root; a player's browser keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, protocolTimeout: 600000,
                            userDataDir: fs.mkdtempSync(path.join(require("os").tmpdir(), "puppy-chromium-")) });
}

// A page whose console lines are kept (page.lines) and whose speech is recorded instead of
// spoken (page.spoken, read with spokenTexts): a headless browser has no voices.
// `within` is a browser or one of its contexts (a storage of its own).
async function gamePage(within, { width = 1280, height = 720, scenario = null, touch = false } = {}) {
  const page = await within.newPage();
  await page.setViewport({ width, height, hasTouch: touch });
  page.lines = [];
  page.on("console", (m) => page.lines.push(m.text()));
  page.on("pageerror", (e) => page.lines.push("pageerror: " + e.message));
  await page.evaluateOnNewDocument((sc) => {
    window.puppySpoken = [];
    if (window.speechSynthesis) {
      window.speechSynthesis.speak = (u) => window.puppySpoken.push(u.text);
      window.speechSynthesis.cancel = () => window.puppySpoken.push("(cancel)");
    }
    if (sc) window.puppyScenario = sc;
  }, scenario);
  return page;
}

// Resolves once a console line matches `re`; rejects after `seconds`.
async function waitForLine(page, re, seconds) {
  const start = Date.now();
  for (;;) {
    const hit = page.lines.find((l) => re.test(l));
    if (hit) return hit;
    if (Date.now() - start > seconds * 1000)
      throw new Error(`no line like ${re} within ${seconds} s; the last lines:\n  ${page.lines.slice(-15).join("\n  ")}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

module.exports = { serve, launch, gamePage, waitForLine };
