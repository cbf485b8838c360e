// The game in a real browser: Debian's Chromium, headless, on the page scripts/web.sh builds.
//   node tests/web/run.js [BUILD_WEB_DIR]
// Three groups, each check a line of its own, then "N passed, M failed":
//   scenarios  scenario files run by the game's own runner inside the page, one page each: the
//              page's closing line must count no failure;
//   played     a session by real clicks and keys (and fingers): from the splash to the first
//              level, its task panel closed, the dog walked, screenshots not blank;
//   saved      progress written in one page is there after the page is loaded again.
"use strict";
const fs = require("fs");
const path = require("path");
const { PNG } = require("pngjs");
const { serve, launch, gamePage, waitForLine } = require("./browser");

const root = path.resolve(__dirname, "../..");
const webDir = path.resolve(process.argv[2] || path.join(root, "build-web"));

// The front-end flow and two levels, as the desktop runs them.
const scenarioFiles = ["tests/scenarios/frontend/click_through.json", "tests/scenarios/frontend/shop_play.json",
                       "tests/scenarios/levels/level0_breakfast.json", "tests/scenarios/levels/level1_fetch.json"];

// Where the game draws what the session presses, at 1280 x 720 (the canvas's own layout).
const at = {
  menuPlay: [640, 295], firstLevel: [192, 293], shopBuyOrPlay: [640, 645], skipCutscene: [1143, 47],
  taskClose: [607, 380], taskPanel: [607, 250], stick: [150, 570], pause: [1193, 45], pausePanel: [420, 235],
};

let passed = 0, failed = 0;
function check(ok, what, detail = "") {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${!ok && detail ? ": " + detail : ""}`);
  return ok;
}
const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));

// The scenario file and the test files it names (fixtures), by their paths in the tree; the
// scenes it names are the page's own.
function scenarioWithFiles(rel) {
  const files = { [rel]: fs.readFileSync(path.join(root, rel), "utf8") };
  const walk = (v) => {
    if (typeof v === "string" && v.endsWith(".json")) {
      const named = path.relative(root, path.resolve(path.dirname(path.join(root, rel)), v));
      if (!named.startsWith("scenes/") && !named.startsWith("..") && fs.existsSync(path.join(root, named)))
        files[named] = fs.readFileSync(path.join(root, named), "utf8");
    } else if (v && typeof v === "object") Object.values(v).forEach(walk);
  };
  walk(JSON.parse(files[rel]));
  return { path: rel, files };
}

async function scenarios(browser, url) {
  for (const rel of scenarioFiles) {
    const page = await gamePage(browser, { scenario: scenarioWithFiles(rel) });
    await page.goto(url, { waitUntil: "load" });
    let closing;
    try {
      closing = await waitForLine(page, /^\d+ passed, \d+ failed/, 600);
    } catch (e) {
      check(false, `scenario ${rel}`, e.message);
      await page.close();
      continue;
    }
    const [, p, f, r] = /^(\d+) passed, (\d+) failed(?:, (\d+) refused)?/.exec(closing);
    const told = page.lines.filter((l) => l.startsWith(rel) || l.includes(": /steps/")).slice(0, 10);
    check(Number(f) === 0 && !r && Number(p) > 0, `scenario ${rel} in the page: ${closing}`, told.join("\n  "));
    await page.close();
  }
}

// A screenshot as pixels: {width, height, data (RGBA)}.
async function shot(page, name) {
  const buffer = await page.screenshot({ path: name ? path.join(shotDir, name) : undefined });
  return PNG.sync.read(buffer);
}
const shotDir = fs.mkdtempSync(path.join(require("os").tmpdir(), "puppy-web-shots-"));

// Not blank: many colours, none of them most of the picture.
function blankness(img) {
  const counts = new Map();
  for (let i = 0; i < img.data.length; i += 4 * 7) {
    const key = (img.data[i] >> 3) << 10 | (img.data[i + 1] >> 3) << 5 | img.data[i + 2] >> 3;
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const total = img.data.length / (4 * 7);
  return { colours: counts.size, largest: Math.max(...counts.values()) / total };
}
function notBlank(img, what) {
  const b = blankness(img);
  return check(b.colours > 40 && b.largest < 0.6, `${what}: not blank`,
               `${b.colours} colours, the commonest covers ${(100 * b.largest).toFixed(0)}%`);
}
// The share of pixels that changed between two pictures of one size.
function changed(a, b) {
  let n = 0;
  for (let i = 0; i < a.data.length; i += 4)
    if (Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]) > 30) ++n;
  return n / (a.data.length / 4);
}
function pixel(img, [x, y]) {
  const i = 4 * (y * img.width + x);
  return [img.data[i], img.data[i + 1], img.data[i + 2]];
}
// The panels' cream card colour.
const isCard = ([r, g, b]) => r > 235 && g > 225 && b > 205;

// Screenshots until `test` holds of one, for at most `seconds`; the last one taken.
async function until(page, test, seconds, name) {
  const start = Date.now();
  for (;;) {
    const img = await shot(page);
    if (test(img) || Date.now() - start > seconds * 1000) {
      if (name) fs.writeFileSync(path.join(shotDir, name), PNG.sync.write(img));
      return img;
    }
    await sleep(0.25);
  }
}

async function click(page, [x, y]) {
  await page.mouse.click(x, y);
}

async function played(context, url) {
  const page = await gamePage(context, { touch: true });
  await page.goto(url, { waitUntil: "load" });
  await waitForLine(page, /scene "Splash"/, 60);
  await sleep(1);
  notBlank(await shot(page, "splash.png"), "the splash");
  await waitForLine(page, /scene "MainMenu"/, 30);
  await sleep(1);
  notBlank(await shot(page, "main-menu.png"), "the main menu");
  await click(page, at.menuPlay);
  await waitForLine(page, /scene "LevelSelection"/, 20);
  await sleep(1);
  await click(page, at.firstLevel);
  await waitForLine(page, /scene "CharacterSelection"/, 20);
  await sleep(1);
  await click(page, at.shopBuyOrPlay);  // buys the first dog, free
  await sleep(1);
  await click(page, at.shopBuyOrPlay);  // plays with it
  check(Boolean(await waitForLine(page, /scene "GamePlay"/, 20)), "splash, menu, level, shop, play by clicks");

  // The opening cutscene's Skip, once it shows; a click that comes before it leaves the
  // cutscene to end by itself, later.
  await sleep(3);
  await click(page, at.skipCutscene);
  const task = await until(page, (img) => isCard(pixel(img, at.taskPanel)), 60, "task.png");
  notBlank(task, "the first level's task panel over the scene");
  check(isCard(pixel(task, at.taskPanel)), "the task panel shows", `${pixel(task, at.taskPanel)}`);
  await click(page, at.taskClose);
  const open = await until(page, (img) => !isCard(pixel(img, at.taskPanel)), 5);
  check(!isCard(pixel(open, at.taskPanel)), "its Close button closes the task panel", `${pixel(open, at.taskPanel)}`);
  await sleep(1.5);  // the dog is held where it was placed for a second
  const before = await shot(page, "level.png");

  await page.keyboard.down("ArrowUp");
  await sleep(1.5);
  await page.keyboard.up("ArrowUp");
  await sleep(0.3);
  const walked = await shot(page, "walked.png");
  notBlank(walked, "the level after a walk");
  check(changed(before, walked) > 0.05, "the up arrow walks the dog (the view follows it)",
        `${(100 * changed(before, walked)).toFixed(1)}% of the picture changed`);

  // Two fingers at once: one pushes the stick to the right (the dog stands at the box ahead of
  // it) and holds it, the other taps Pause meanwhile.
  const [sx, sy] = at.stick;
  const stick = await page.touchscreen.touchStart(sx, sy);
  for (let dx = 10; dx <= 80; dx += 10) {
    await stick.move(sx + dx, sy);
    await sleep(0.03);
  }
  await sleep(1.2);
  const steered = await shot(page, "steered.png");
  check(changed(walked, steered) > 0.05, "a finger on the stick walks the dog",
        `${(100 * changed(walked, steered)).toFixed(1)}% of the picture changed`);
  const tap = await page.touchscreen.touchStart(...at.pause);
  await sleep(0.1);
  await tap.end();
  const paused = await until(page, (img) => isCard(pixel(img, at.pausePanel)), 5, "paused.png");
  check(isCard(pixel(paused, at.pausePanel)), "a second finger taps Pause while the first holds the stick",
        `${pixel(paused, at.pausePanel)} where the pause panel shows`);
  await stick.end();
  const errors = page.lines.filter((l) => /\[error\]|pageerror|Aborted/.test(l));
  check(errors.length === 0, "no error in the page's log", errors.slice(0, 5).join("\n  "));
  await page.close();
}

// Whether one click where the shop's Buy stands starts the level: it does only where the first
// dog is already owned, in a store the page read back from the browser's storage.
async function playsFromShop(context, url) {
  const page = await gamePage(context);
  await page.goto(url + "?scene=CharacterSelection", { waitUntil: "load" });
  await waitForLine(page, /scene "CharacterSelection"/, 60);
  await sleep(1);
  await click(page, at.shopBuyOrPlay);
  let started = true;
  try {
    await waitForLine(page, /scene "GamePlay"/, 6);
  } catch {
    started = false;
  }
  // What the click bought, copied to the browser's storage before the page goes.
  const copied = () => page.evaluate(() => !window.puppyStore.busy && window.puppyStore.copies > 0);
  for (let i = 0; i < 100 && !(await copied()); ++i) await sleep(0.05);
  await page.close();
  return started;
}

async function saved(browser, url) {
  const context = await browser.createBrowserContext();
  check(!(await playsFromShop(context, url)), "a fresh browser's first shop click buys the dog, not the level");
  check(await playsFromShop(context, url), "the same browser, loaded again, has it owned: the click plays");
  const other = await browser.createBrowserContext();
  check(!(await playsFromShop(other, url)), "another browser's storage has not");
  await context.close();
  await other.close();
}

(async () => {
  for (const f of ["index.html", "page.js", "puppy.js", "puppy.wasm", "puppy.data"])
    if (!fs.existsSync(path.join(webDir, f))) {
      console.log(`no ${f} in ${webDir}: build it with scripts/web.sh`);
      process.exit(2);
    }
  const server = await serve(webDir);
  const browser = await launch();
  try {
    await scenarios(browser, server.url);
    const context = await browser.createBrowserContext();
    await played(context, server.url);
    await context.close();
    await saved(browser, server.url);
  } catch (e) {
    check(false, "the browser tests ran to their end", e.stack);
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`screenshots in ${shotDir}`);
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
