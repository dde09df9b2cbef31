// The browser build in Debian's headless chromium (never a downloaded browser), over the
// DevTools protocol:
// 1. the page, as a phone's browser opens it (an Android user agent, touch, pixel ratio 2),
//    comes up on the home screen (shot and checked), is touched through the first day's
//    story into the mission, takes two fingers at once (the stick and a button) and the look
//    stick, pauses when its tab goes to the background and stays paused when it comes back,
//    and keeps its progress over a reload;
// 2. the page opened with ?autoplay=all plays the ten days and prints the native bot's table
//    and state line.
//   node tests/web/browser_test.mjs --dir build-web --native build/tendays
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { decodePng } from "./png.mjs";

const options = { dir: "build-web", native: "build/tendays", chromium: "/usr/bin/chromium" };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
const shots = join(options.dir, "screenshots");
mkdirSync(shots, { recursive: true });

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

// The page's server on a free port.
async function serve() {
  const script = fileURLToPath(new URL("../../tools/web/serve.mjs", import.meta.url));
  const server = spawn(process.execPath, [script, "--dir", options.dir, "--port", "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const url = await new Promise((resolve, reject) => {
    server.stdout.on("data", (d) => {
      const m = /http:\/\/\S+/.exec(String(d));
      if (m) resolve(m[0]);
    });
    server.on("exit", () => reject(new Error("the page's server stopped")));
  });
  return { server, url };
}

// Console lines of a page, and waiting for one.
function listen(page) {
  const lines = [];
  const waiters = [];
  page.on("console", (m) => {
    const text = m.text();
    lines.push(text);
    for (const w of [...waiters]) if (w.pattern.test(text)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(text); }
  });
  page.on("pageerror", (e) => lines.push(`pageerror: ${e}`));
  return {
    lines,
    // The first line from `from` on that matches, waiting up to `seconds` for it.
    waitFor(pattern, seconds, from = 0) {
      const seen = lines.slice(from).find((l) => pattern.test(l));
      if (seen) return Promise.resolve(seen);
      return new Promise((resolve) => {
        const w = { pattern, resolve };
        waiters.push(w);
        setTimeout(() => { if (waiters.includes(w)) { waiters.splice(waiters.indexOf(w), 1); resolve(null); } }, seconds * 1000);
      });
    },
  };
}

const probe = (page, fn, type, arg) =>
  page.evaluate((f, t, a) => Module.ccall(f, t, ["string"], [a]), fn, type, arg);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until `fn` gives a truthy value, polling; null after `seconds`.
async function until(fn, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const v = await fn();
    if (v) return v;
    await sleep(50);
  }
  return null;
}

// Waits until the game's own clock has run `seconds` on (a slow software renderer's frames
// take longer than the game time they step).
async function gameSeconds(page, seconds) {
  const clock = () => probe(page, "tendays_clock_milli", "number", "");
  const start = await clock();
  await until(async () => (await clock()) - start >= seconds * 1000, seconds * 20 + 10);
}

// The middle of an element as the last frame drew it, in CSS pixels (null: not on screen).
async function middleOf(page, path) {
  const r = await probe(page, "tendays_ui_rect", "string", path);
  if (!r) return null;
  const [x, y, w, h] = r.split(" ").map(Number);
  return { x: x + w / 2, y: y + h / 2 };
}

// Touches over the DevTools protocol: a start or a move lists every finger down after it,
// an end the fingers it lifts.
class Fingers {
  constructor(cdp) { this.cdp = cdp; this.down = new Map(); }
  points() { return [...this.down].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 })); }
  async send(type, points = this.points()) { await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points }); }
  async put(id, p) { this.down.set(id, p); await this.send("touchStart"); }
  async move(id, p) { this.down.set(id, p); await this.send("touchMove"); }
  async lift(id) {
    const lifted = this.points().filter((p) => p.id === id);
    this.down.delete(id);
    // A touchEnd lists the fingers it lifts; the others stay down.
    await this.send("touchEnd", lifted);
  }
  async tap(p) { await this.put(99, p); await sleep(60); await this.lift(99); }
}

// The simulated ads and the cross promotion open over the game now and then, as on a
// phone: their X closes them (an ad's once its countdown lets it).
const popups = ["AdOverlay/CloseButton", "CrossPromo/PromoDialog/CloseButton"];
async function closePopups(page, fingers) {
  for (let round = 0; round < 100; ++round) {
    let open = false;
    for (const close of popups) {
      const at = await middleOf(page, close);
      if (!at) continue;
      open = true;
      console.log(`     (closing ${close.split("/")[0]})`);
      await fingers.tap(at);
      await sleep(300);
    }
    if (!open) return;
  }
}

async function tapElement(page, fingers, path, seconds = 10) {
  await closePopups(page, fingers);
  const at = await until(() => middleOf(page, path), seconds);
  if (!check(at !== null, `${path} is on screen to be tapped`)) return false;
  await fingers.tap(at);
  return true;
}

// A screenshot kept in build-web/screenshots, read back as pixels.
async function shoot(page, name) {
  const bytes = await page.screenshot({ type: "png" });
  writeFileSync(join(shots, name), bytes);
  return decodePng(Buffer.from(bytes));
}

const pixel = (im, x, y) => {
  const i = (y * im.width + x) * 4;
  return (im.rgba[i] << 16) | (im.rgba[i + 1] << 8) | im.rgba[i + 2];
};
const difference = (a, b) =>
  Math.abs((a >> 16) - (b >> 16)) + Math.abs(((a >> 8) & 255) - ((b >> 8) & 255)) + Math.abs((a & 255) - (b & 255));

// A picture that shows something: many colours, not one flat fill.
function nonTrivial(im) {
  const colours = new Set();
  for (let y = 0; y < im.height; y += 3) for (let x = 0; x < im.width; x += 3) colours.add(pixel(im, x, y));
  return colours.size > 20;
}

// Text drawn in a rectangle (CSS pixels; the shot is at `scale` pixels each): many pixels
// stand out from the rectangle's most common colour, some strongly, as glyph strokes do.
function textIn(im, rect, scale) {
  const [rx, ry, rw, rh] = rect.split(" ").map((v) => Number(v) * scale);
  const x0 = Math.max(0, Math.floor(rx)), y0 = Math.max(0, Math.floor(ry));
  const x1 = Math.min(im.width, Math.floor(rx + rw)), y1 = Math.min(im.height, Math.floor(ry + rh));
  if (x0 >= x1 || y0 >= y1) return false;
  const counts = new Map();
  for (let y = y0; y < y1; ++y) for (let x = x0; x < x1; ++x) counts.set(pixel(im, x, y), (counts.get(pixel(im, x, y)) ?? 0) + 1);
  const background = [...counts].sort((a, b) => b[1] - a[1])[0][0];
  let differing = 0, strong = 0;
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const d = difference(pixel(im, x, y), background);
      differing += d > 60;
      strong += d > 200;
    }
  return differing > ((x1 - x0) * (y1 - y0)) / 100 && strong > 10;
}

const flags = [
  "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-default-apps",
  "--no-first-run", "--no-default-browser-check", "--metrics-recording-only", "--disable-domain-reliability",
  "--disable-client-side-phishing-detection", "--disable-features=Translate,MediaRouter,OptimizationHints",
  "--autoplay-policy=user-gesture-required",
];
if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");

const phone = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36";

async function playByTouch(browser, url) {
  const page = await browser.newPage();
  await page.setUserAgent(phone);
  await page.setViewport({ width: 800, height: 400, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const log = listen(page);
  const cdp = await page.createCDPSession();
  const fingers = new Fingers(cdp);

  const started = Date.now();
  await page.goto(`${url}?fullscreen=off`);
  const home = await log.waitFor(/^scene Home /, 90);
  check(home !== null, "the page comes up on the home screen");
  if (!home) return {};
  const toHome = (Date.now() - started) / 1000;
  console.log(`time from navigation to the home screen: ${toHome.toFixed(2)} s`);
  check(log.lines.includes("platform android"), "an Android phone's browser gets the Android platform");
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { w: c.width, h: c.height, cssW: c.clientWidth, ratio: devicePixelRatio };
  });
  check(canvas.w === canvas.cssW * 2 && canvas.ratio === 2, `the canvas is drawn at the pixel ratio (${canvas.w} pixels over ${canvas.cssW})`);

  await sleep(300);
  const homeShot = await shoot(page, "web-home.png");
  check(nonTrivial(homeShot), "the home screen shows a picture, not one colour");
  const title = await probe(page, "tendays_ui_rect", "string", "Canvas/Title");
  check(title && textIn(homeShot, title, 2), "the home screen shows its title");
  const playLabel = await probe(page, "tendays_ui_rect", "string", "Canvas/PlayButton/Label");
  check(playLabel && textIn(homeShot, playLabel, 2), "the home screen shows PLAY");

  // Into the first day by taps, through its story.
  let from = log.lines.length;
  await tapElement(page, fingers, "Canvas/PlayButton");
  check(await log.waitFor(/^scene LevelSelection_Survival /, 10, from), "PLAY opens the days");
  from = log.lines.length;
  await tapElement(page, fingers, "Canvas/Missions/Mission1");
  check(await log.waitFor(/^scene GamePlay_Surv /, 30, from), "day 1 opens");
  await tapElement(page, fingers, "UI/SkipButton", 20);
  await tapElement(page, fingers, "UI/Toturial/TutorialCancelButton", 20);
  check(await until(() => probe(page, "tendays_active", "number", "UI/ObjectiveDialouge"), 10),
    "after the story and the tutorial the day's objective shows");
  await gameSeconds(page, 4.5);  // the fade from black the skip started
  await shoot(page, "web-objective.png");
  await tapElement(page, fingers, "UI/ObjectiveDialouge/ObjectiveOkButton");
  check(await until(async () => !(await probe(page, "tendays_active", "number", "UI/ObjectiveDialouge")), 5),
    "OK closes the objective");
  await gameSeconds(page, 2.5);  // the fade from black that opens the mission
  await closePopups(page, fingers);

  // Two fingers at once: the stick pushed up with one, the run button held with the other.
  const stick = await middleOf(page, "UI/MainCanves/JoyStick");
  const run = await middleOf(page, "UI/MainCanves/PlayerControls/RunButton");
  const look = await middleOf(page, "UI/MainCanves/PlayerControls/LookStick");
  if (check(stick && run && look, "the stick, the run button and the look stick are on screen")) {
    // Frames come as fast as the software renderer draws them: each check waits for its frame.
    const axis = (name) => probe(page, "tendays_axis_milli", "number", name);
    const runHeld = () => probe(page, "tendays_button_held", "number", "UI/MainCanves/PlayerControls/RunButton");
    await fingers.put(1, stick);
    await fingers.move(1, { x: stick.x, y: stick.y - 45 });
    await fingers.put(2, run);
    const both = await until(async () => (await axis("Vertical")) > 500 && (await runHeld()) === 1, 10);
    check(both, `two fingers at once move and hold a button (Vertical ${(await axis("Vertical")) / 1000}, run held ${await runHeld()})`);
    await sleep(600);
    const play = await shoot(page, "web-gameplay.png");
    check(nonTrivial(play), "the day shows a picture, not one colour");
    await fingers.lift(2);
    const one = await until(async () => (await runHeld()) === 0, 10);
    check(one && (await axis("Vertical")) > 500,
      `the button's finger lifted lets go of it, the other still holds the stick (run held ${await runHeld()}, Vertical ${(await axis("Vertical")) / 1000})`);
    await fingers.lift(1);
    check(await until(async () => (await axis("Vertical")) === 0, 10), "the stick springs back when its finger lifts");
    // The look stick follows a finger dragged up from its middle.
    await fingers.put(3, look);
    await fingers.move(3, { x: look.x, y: look.y - 45 });
    check(await until(async () => (await axis("v1")) > 500, 10), `a finger on the look stick looks up (v1 ${(await axis("v1")) / 1000})`);
    await fingers.lift(3);
    check(await until(async () => (await axis("v1")) === 0, 10), "the look stick springs back");
  }
  const pause = await middleOf(page, "UI/GeneralCanves/PauseButton");
  check(pause !== null, "the day shows its pause button");

  // The tab in the background pauses the game; back in front it waits paused.
  const other = await browser.newPage();
  await other.bringToFront();
  check(await until(() => page.evaluate(() => document.hidden), 5), "the game's tab is in the background");
  check(await until(() => probe(page, "tendays_active", "number", "UI/PauseDialogue"), 5),
    "a tab in the background pauses the game as the pause button does");
  await page.bringToFront();
  await sleep(500);
  check((await probe(page, "tendays_active", "number", "UI/PauseDialogue")) === 1, "back in front the game waits paused");
  await other.close();

  // The engine's HTTP over the browser's fetch: a file the server has, one it has not (a
  // status, not a network error), and a body past the cap (a network error).
  const get = async (path, cap) => {
    await page.evaluate((u, c) => Module.ccall("tendays_http_get", null, ["string", "number"], [u, c]), url + path, cap);
    return until(async () => {
      const r = await probe(page, "tendays_http_result", "string", "");
      return r === "pending" ? null : r;
    }, 20);
  };
  const size = await page.evaluate(() => fetch("index.html").then((r) => r.arrayBuffer()).then((b) => b.byteLength));
  check((await get("index.html", 0)) === `status 200 bytes ${size}`, "a fetch through the engine brings the page's file");
  check((await get("missing.json", 0)) === "status 404 bytes 10", "a missing file is the server's 404, not a network error");
  check((await get("index.wasm", 100000)) === "error the body is larger than 100000 bytes",
    "a body past the cap is a network error named as on the desktop");

  // Saved means synced to IndexedDB; a reload reads it back.
  check(log.lines.includes("saved"), "the saves report back from the browser's storage");
  const tutorial = await probe(page, "tendays_pref_int", "number", "tutorial");
  from = log.lines.length;
  await page.reload();
  check(await log.waitFor(/^scene Home /, 90, from), "the reloaded page comes up on the home screen");
  check(tutorial === 1 && (await probe(page, "tendays_pref_int", "number", "tutorial")) === 1,
    "the reload keeps the progress (the tutorial seen on day 1)");
  await page.close();
  return { toHome };
}

// The table rows and the state line of a bot's run.
function summary(lines) {
  const rows = lines.filter((l) => /^\d+ (won|lost) /.test(l)).map((l) => l.split(" "));
  const state = lines.find((l) => l.startsWith("state "));
  return { rows, state };
}

async function autoplayInPage(browser, url) {
  const page = await browser.newPage();
  const log = listen(page);
  const started = Date.now();
  await page.goto(`${url}?autoplay=all`);
  const done = await log.waitFor(/^autoplay finished /, 600);
  const seconds = (Date.now() - started) / 1000;
  check(done === "autoplay finished 0", `the page's bot finishes (${done})`);
  await page.close();
  const native = execFileSync(options.native, ["autoplay", "--all"], { encoding: "utf8" }).split("\n");
  const web = summary(log.lines), ours = summary(native);
  console.log(log.lines.filter((l) => /^(mission|\d+ |state )/.test(l)).join("\n"));
  check(web.rows.length === 10 && web.rows.every((r) => r[1] === "won"), "the page's bot wins all ten days");
  check(web.state === ours.state, `the page's state line is the native one (${web.state}, native ${ours.state})`);
  // Days, results, cash and days open as the native table has them.
  const key = (rows) => rows.map((r) => [r[0], r[1], r[4], r[5]].join(" ")).join("; ");
  check(key(web.rows) === key(ours.rows), "the page's table has the native days, results, cash and days open");
  const wall = (rows) => rows.reduce((s, r) => s + Number(r[3]), 0);
  console.log(`autoplay --all: page ${seconds.toFixed(1)} s from navigation (${wall(web.rows).toFixed(2)} s of play), native ${wall(ours.rows).toFixed(2)} s of play`);
}

// The native game's time from its start to the home screen in a window (under Xvfb), beside
// the page's: the figure bench/RESULTS.md keeps. Null without xvfb-run.
async function nativeTimeToHome() {
  const started = Date.now();
  const run = spawn("xvfb-run", ["-a", "-s", "-screen 0 800x400x24", options.native, "play", "--seconds", "4",
    "--window-size", "800x400", "--data-dir", join(options.dir, "native-home-data")], {
    stdio: ["ignore", "pipe", "ignore"], env: { ...process.env, SDL_AUDIODRIVER: "dummy" },
  });
  return new Promise((resolve) => {
    let seen = null;
    run.stdout.on("data", (d) => { if (seen === null && /scene Home /.test(String(d))) seen = (Date.now() - started) / 1000; });
    run.on("error", () => resolve(null));
    run.on("exit", () => resolve(seen));
  });
}

const { server, url } = await serve();
const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true, args: flags, protocolTimeout: 600000 });
try {
  const { toHome } = await playByTouch(browser, url);
  const native = await nativeTimeToHome();
  if (native !== null && toHome !== undefined)
    console.log(`time to the home screen: page ${toHome.toFixed(2)} s from navigation, native window ${native.toFixed(2)} s from start`);
  await autoplayInPage(browser, url);
} catch (e) {
  check(false, `the test ran to its end (${e.stack ?? e})`);
} finally {
  await browser.close();
  server.kill();
}
console.log(failures.length ? `${failures.length} checks failed` : "all checks passed");
process.exit(failures.length ? 1 : 0);
