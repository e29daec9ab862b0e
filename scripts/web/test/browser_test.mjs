// The page in a real browser: Debian's Chromium, headless, driven by playwright-core. Checks that
// the page loads and draws the start screen, that a tap starts a run, that a tilt of the
// emulated accelerometer moves the character to that side, that a reload keeps the purse of a
// finished run, that a recording made by the desktop program plays the same game on the page
// (when NIMBORA names that program), and that the page's console shows no error. Prints
// "N passed, N failed".
// Run: node browser_test.mjs WEB_FOLDER SHOTS_FOLDER, with PLAYWRIGHT_MODULES naming the
// node_modules folder that holds playwright-core (scripts/web.sh --test installs it there).
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { createRequire } from "node:module";
import { join } from "node:path";
import { inflateSync } from "node:zlib";
import { serve } from "../serve.mjs";

const { chromium } = createRequire(join(process.env.PLAYWRIGHT_MODULES || "node_modules", "x.js"))("playwright-core");

const [webFolder = "build/web", shots = "build/web-test/shots"] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });

const results = [];
const skipped = [];
function check(name, ok, detail = "") {
  results.push({ name, ok });
  console.log(`${ok ? "PASS" : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

// A PNG's pixels, enough of the format for a browser's screenshots (8-bit RGB or RGBA).
function decodePng(buffer) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const data = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString("ascii", pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") data.push(body);
    pos += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (value + predictor) & 255;
    }
  }
  return { width, height, channels, pixels };
}

// How much of a picture is not its most common colour, and how many colours it has.
function variety(png) {
  const counts = new Map();
  for (let i = 0; i < png.pixels.length; i += png.channels) {
    const key = (png.pixels[i] << 16) | (png.pixels[i + 1] << 8) | png.pixels[i + 2];
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const total = png.width * png.height;
  return { colours: counts.size, otherShare: 1 - Math.max(...counts.values()) / total };
}

const server = await serve(webFolder);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"],
});
const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true });
const page = await context.newPage();
const errors = [];
page.on("console", (message) => {
  if (message.type() === "error") errors.push(message.text());
});
page.on("pageerror", (error) => errors.push(String(error)));

const probe = () => page.evaluate(() => JSON.parse(Module.ccall("nimbora_probe", "string", [], [])));
const started = () =>
  page.waitForFunction(() => document.getElementById("cover").style.display === "none", null, { timeout: 60000 });
// An interface object as the player sees it: its centre on the page, whether it shows, its text.
async function place(path) {
  return page.evaluate((p) => {
    const at = JSON.parse(Module.ccall("nimbora_place", "string", ["string"], [p]));
    const canvas = document.getElementById("canvas").getBoundingClientRect();
    return { ...at, x: at.x + canvas.left, y: at.y + canvas.top };
  }, path);
}
async function waitForPlace(path, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const at = await place(path);
    if (test(at) || Date.now() > until) return at;
    await page.waitForTimeout(100);
  }
}
async function tapShown(path) {
  const at = await waitForPlace(path, (p) => p.shown, 10);
  if (!at.shown) throw new Error(`${path} does not show`);
  await page.touchscreen.tap(at.x, at.y);
}
async function waitFor(test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const state = await probe();
    if (test(state) || Date.now() > until) return state;
    await page.waitForTimeout(100);
  }
}

// The emulated accelerometer: a phone held upright in portrait, its right edge lowered by `lean`
// (a fraction of g; negative lowers the left). devicemotion reads +9.81 along an axis pointing up.
const cdp = await context.newCDPSession(page);
let sensor = "cdp";
try {
  await cdp.send("Emulation.setSensorOverrideEnabled", { enabled: true, type: "accelerometer" });
} catch {
  sensor = "event";
}
async function tilt(lean) {
  const g = 9.80665;
  const reading = { x: -lean * g, y: 0, z: Math.sqrt(Math.max(0, 1 - lean * lean)) * g };
  if (sensor === "cdp")
    await cdp.send("Emulation.setSensorOverrideReadings", { type: "accelerometer", reading: { xyz: reading } });
  else
    await page.evaluate((r) => window.dispatchEvent(new DeviceMotionEvent("devicemotion", {
      accelerationIncludingGravity: r, interval: 16 })), reading);
}
// Steady readings while the game steps (a real sensor reports many times a second).
async function holdTilt(lean, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    await tilt(lean);
    await page.waitForTimeout(50);
  }
}

try {
  // Each run ends after 8 s of diving, as --run-seconds does, so a run finishes within the test;
  // no hit ends it sooner, so that it lasts long enough to pick up something for the purse to keep.
  const opened = Date.now();
  await page.goto(address + "?seed=7&run-seconds=8&invincible=1");
  await started();
  check("the page starts the game", true, `${Date.now() - opened} ms to the start screen`);
  await waitFor((s) => s.frames > 90, 20);
  const startShot = join(shots, "start_screen.png");
  const look = variety(decodePng(await page.screenshot({ path: startShot })));
  check("the start screen is drawn", look.colours > 50 && look.otherShare > 0.2,
        `${look.colours} colours, ${(look.otherShare * 100).toFixed(0)}% off the background (${startShot})`);

  const before = await probe();
  await page.touchscreen.tap(270, 854);
  const inRun = await waitFor((s) => s.moving, 20);
  check("a tap starts a run", inRun.moving, `in a run after ${inRun.frames - before.frames} frames`);
  await page.screenshot({ path: join(shots, "dive.png") });

  await holdTilt(0, 0.5);
  const level = (await probe()).x;
  await holdTilt(0.6, 1.0);
  const right = (await probe()).x;
  await page.screenshot({ path: join(shots, "tilt_right.png") });
  await holdTilt(-0.6, 1.0);
  const left = (await probe()).x;
  check("a tilt to the right moves the character right", right > level + 1, `x ${level} -> ${right} (${sensor})`);
  check("a tilt to the left moves it back left", left < right - 1, `x ${right} -> ${left}`);
  // Then from wall to wall until the run ends, so the dive crosses every column its parts fill
  // with halos: held still by a wall, as the tilt left it, it may pass them all by.
  for (let lean = 0.6, now = await probe(); now.inRun; now = await probe()) {
    if (now.x > 9) lean = -0.6;
    else if (now.x < -9) lean = 0.6;
    await holdTilt(lean, 0.1);
  }

  const ended = await waitFor((s) => s.runs >= 1 && !s.inRun, 30);
  check("the run ends", ended.runs >= 1, `purse ${ended.coins} coins, ${ended.premium} premium`);
  await page.waitForTimeout(1500);  // the save, and its copy into the browser's storage
  await page.screenshot({ path: join(shots, "game_over.png") });
  await page.reload();
  await started();
  const reloaded = await waitFor((s) => s.frames > 30, 20);
  check("a reload keeps the purse", reloaded.coins === ended.coins && reloaded.premium === ended.premium &&
        ended.coins > before.coins,
        `${before.coins} before the run, ${ended.coins} after it, ${reloaded.coins} after the reload`);
  await page.screenshot({ path: join(shots, "after_reload.png") });

  // A hidden page (another tab, the phone's home screen) pauses the run.
  await page.touchscreen.tap(270, 854);
  const again = await waitFor((s) => s.moving, 20);
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  const hidden = await waitFor((s) => !s.moving, 5);
  check("a hidden page pauses the run", again.moving && !hidden.moving);
  await page.screenshot({ path: join(shots, "paused.png") });
  // The settings' fullscreen switch asks the browser for fullscreen from the tap, and shows what
  // the page is: on once granted, off when the browser leaves it (Esc) or refuses it. A phone's
  // page (this one has a touch screen) asks at its first tap, while its player has not chosen.
  await page.reload();
  await started();
  await waitFor((s) => s.frames > 30, 20);
  const label = "Loadout Canvas/Controls/Window/Fullscreen/Label";
  const fullscreenSwitch = "Loadout Canvas/Controls/Window/Fullscreen";
  // The switch's text and the page's fullscreen once both have settled as expected (or after 5 s).
  async function settled(on) {
    const want = on ? "Fullscreen: On" : "Fullscreen: Off";
    const until = Date.now() + 5000;
    for (;;) {
      const text = (await place(label)).text;
      const full = await page.evaluate(() => document.fullscreenElement !== null);
      const kept = (await probe()).fullscreen;
      if ((text === want && full === on && kept === on) || Date.now() > until)
        return { ok: text === want && full === on && kept === on, said: `"${text}", page fullscreen ${full}` };
      await page.waitForTimeout(100);
    }
  }
  await tapShown("Loadout Canvas/Top Bar/Settings");
  await tapShown("Loadout Canvas/Settings Popup/Window/Controls");
  const first = await settled(true);
  check("a phone's page fills the screen at its first tap, and the switch says so", first.ok, first.said);
  await tapShown(fullscreenSwitch);
  const switchedOff = await settled(false);
  await tapShown(fullscreenSwitch);
  const switchedOn = await settled(true);
  await page.screenshot({ path: join(shots, "fullscreen_on.png") });
  check("the fullscreen switch leaves and enters fullscreen", switchedOff.ok && switchedOn.ok,
        `off: ${switchedOff.said}; on: ${switchedOn.said}`);
  await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
  const browserLeft = await settled(false);
  check("leaving fullscreen through the browser turns the switch off", browserLeft.ok, browserLeft.said);
  await page.evaluate(() => {
    Element.prototype.requestFullscreen = () => Promise.reject(new TypeError("Permissions check failed"));
  });
  await tapShown(fullscreenSwitch);
  const notice = await page.waitForFunction(() => {
    const box = document.getElementById("notice");
    return getComputedStyle(box).display !== "none" && box.textContent;
  }, null, { timeout: 5000 }).then((text) => text.jsonValue()).catch(() => "");
  const refused = await settled(false);
  await page.screenshot({ path: join(shots, "fullscreen_refused.png") });
  check("a refused fullscreen leaves the switch off and says so", refused.ok && notice.includes("fullscreen"),
        `${refused.said}, notice "${notice}"`);

  // The desktop's own recording of an autopilot game, played on the page frame by frame: the page
  // checks its results and its trace against the recording's, as "nimbora replay" does.
  if (process.env.NIMBORA) {
    const scratch = mkdtempSync(join(tmpdir(), "nimbora-web-replay-"));
    const recording = join(webFolder, "test-recording.replay");
    try {
      execFileSync(process.env.NIMBORA, ["--headless", "--autopilot", "--runs", "1", "--seed", "11", "--run-seconds",
                                         "8", "--data-dir", scratch, "--device-id", "web-test", "--record", recording]);
      await page.goto(address + "?replay=test-recording.replay");
      await started();
      const replayed = await waitFor((s) => s.replayStatus >= 0, 120);
      check("a desktop recording plays the same game on the page", replayed.replayStatus === 0,
            `status ${replayed.replayStatus} after ${replayed.frames} frames`);
    } finally {
      rmSync(scratch, { recursive: true, force: true });
      rmSync(recording, { force: true });
    }
  } else {
    skipped.push("a desktop recording plays the same game on the page (NIMBORA names no desktop program)");
  }
  // A browser without WebAssembly, or without storage for the page, is told so on the page.
  for (const [what, hide, expect] of [
    ["WebAssembly", () => { delete window.WebAssembly; }, "#message"],
    ["storage", () => { Object.defineProperty(window, "indexedDB", { value: undefined }); }, "#notice"],
  ]) {
    const bare = await context.newPage();
    await bare.addInitScript(hide);
    await bare.goto(address);
    await bare.waitForFunction((id) => getComputedStyle(document.querySelector(id)).display !== "none", expect,
                               { timeout: 20000 }).catch(() => {});
    const said = await bare.evaluate((id) => {
      const box = document.querySelector(id);
      return getComputedStyle(box).display !== "none" ? box.textContent : "";
    }, expect);
    await bare.screenshot({ path: join(shots, `without_${what.toLowerCase()}.png`) });
    check(`a browser without ${what} is told so`, said.length > 20, said);
    await bare.close();
  }
} catch (error) {
  check("the browser session", false, String(error));
}
check("the console shows no error", errors.length === 0, errors.slice(0, 5).join(" | "));

await browser.close();
server.close();
const failed = results.filter((r) => !r.ok).length;
for (const what of skipped) console.log(`SKIP ${what}`);
console.log(`${results.length - failed} passed, ${failed} failed${skipped.length ? `, ${skipped.length} skipped` : ""}`);
process.exit(failed ? 1 : 0);
