// Figures of the page in headless Chromium on this machine: what it downloads (compressed), the
// time from opening it to the start screen, what a dive costs per frame (the game's own step, the
// drawing, and the frames later than a 60 Hz screen's, set beside the same browser's pacing of an
// empty page and of a bare WebGL canvas), and, when NIMBORA names a desktop program, the game's
// step per frame on the same recording on the page and in that program headless. Measures only:
// it asserts nothing.
// Run: node figures.mjs WEB_FOLDER [DIVE_SECONDS], with PLAYWRIGHT_MODULES as for browser_test.mjs.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../serve.mjs";

const { chromium } = createRequire(join(process.env.PLAYWRIGHT_MODULES || "node_modules", "x.js"))("playwright-core");
const [webFolder = "build/web", diveSeconds = "20"] = process.argv.slice(2);
const frameMs = 1000 / 60;

const server = await serve(webFolder);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--enable-unsafe-swiftshader"],
});
const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true });
const probeOf = (page) => page.evaluate(() => JSON.parse(Module.ccall("nimbora_probe", "string", [], [])));
const started = (page) =>
  page.waitForFunction(() => document.getElementById("cover").style.display === "none", null, { timeout: 60000 });

// The gaps between a page's animation frames for `seconds`, as the page's clock sees them in the
// callbacks (as the game's loop does).
function frameGaps(page, seconds) {
  return page.evaluate((ms) => new Promise((done) => {
    const gaps = [];
    let last = 0;
    const end = performance.now() + ms;
    function frame() {
      const now = performance.now();
      if (last) gaps.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(frame); else done(gaps);
    }
    requestAnimationFrame(frame);
  }), seconds * 1000);
}
function describeGaps(gaps) {
  const sorted = [...gaps].sort((a, b) => a - b);
  const late = gaps.filter((g) => g > frameMs + 1).length;
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(1);
  return `${late} of ${gaps.length} frames later than 16.7 ms; gaps median ${at(0.5)} ms, 90% ${at(0.9)} ms, ` +
         `worst ${sorted[sorted.length - 1].toFixed(1)} ms`;
}

// The same browser's pacing with nothing to do, and with a bare WebGL canvas of the game's size
// cleared and drawn every frame (the page's drawing goes through WebGL on SwiftShader here).
const bare = await context.newPage();
await bare.setContent("<!doctype html><title>empty</title>");
const emptyGaps = await frameGaps(bare, Number(diveSeconds) / 2);
await bare.setContent(`<!doctype html><canvas id="c" width="540" height="960"></canvas><script>
  const gl = document.getElementById("c").getContext("webgl");
  let n = 0;
  (function frame() {
    gl.clearColor((n++ % 60) / 60, 0.3, 0.5, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    requestAnimationFrame(frame);
  })();
</script>`);
const webglGaps = await frameGaps(bare, Number(diveSeconds) / 2);
await bare.close();

const page = await context.newPage();
const opened = Date.now();
await page.goto(address + "?seed=7&invincible=1");
await started(page);
const startMs = Date.now() - opened;
const loaded = await page.evaluate(() =>
  performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"))
    .map((r) => ({ name: r.entryType === "navigation" ? "index.html" : r.name.split("/").pop(), bytes: r.encodedBodySize })));

await page.touchscreen.tap(270, 854);
await page.waitForFunction(() => JSON.parse(Module.ccall("nimbora_probe", "string", [], [])).moving, null, { timeout: 20000 });
const before = (await probeOf(page)).dive;
const diveGaps = await frameGaps(page, Number(diveSeconds));
const after = (await probeOf(page)).dive;
await page.close();

const frames = after.frames - before.frames;
const total = loaded.reduce((sum, r) => sum + r.bytes, 0);
console.log("downloads (gzip as served):");
for (const r of loaded) console.log(`  ${r.name.padEnd(14)} ${(r.bytes / 1e6).toFixed(2)} MB`);
console.log(`  total          ${(total / 1e6).toFixed(2)} MB`);
console.log(`opening to the start screen: ${startMs} ms`);
console.log(`dive of ${diveSeconds} s (invincible, seed 7, 540x960): ${frames} frames`);
console.log(`  game step   ${((after.stepMs - before.stepMs) / frames).toFixed(2)} ms a frame on average, ` +
            `${after.maxStepMs.toFixed(1)} ms at most`);
console.log(`  drawing     ${((after.drawMs - before.drawMs) / frames).toFixed(2)} ms a frame on average`);
console.log(`  the page's own work around them ${((after.aroundMs - before.aroundMs) / frames).toFixed(2)} ms a frame ` +
            "on average (events, screen size, settings, presenting)");
console.log(`  whole frame in the program at most ${after.maxWorkMs.toFixed(1)} ms`);
console.log(`  frames later than 16.7 ms: ${after.late - before.late} of ${frames}, of which ` +
            `${after.lateAfterLongWork - before.lateAfterLongWork} followed a frame whose own work took longer`);
console.log(`  page's frame gaps: ${describeGaps(diveGaps)}`);
console.log("the same browser's pacing:");
console.log(`  an empty page:         ${describeGaps(emptyGaps)}`);
console.log(`  a bare WebGL canvas:   ${describeGaps(webglGaps)}`);

// The game's own step on one recording, on the page and in the desktop program headless: the
// same frames of the same content, each frame's step without its drawing (headless draws nothing).
if (process.env.NIMBORA) {
  const scratch = mkdtempSync(join(tmpdir(), "nimbora-web-figures-"));
  const recording = join(webFolder, "figures-recording.replay");
  try {
    execFileSync(process.env.NIMBORA, ["--headless", "--autopilot", "--runs", "1", "--seed", "11", "--run-seconds",
                                       diveSeconds, "--data-dir", scratch, "--device-id", "web-figures",
                                       "--record", recording], { stdio: "ignore" });
    const native = [];
    for (let i = 0; i < 5; ++i) {
      const report = JSON.parse(execFileSync(process.env.NIMBORA, ["replay", recording, "--report", "-"],
                                             { stdio: ["ignore", "pipe", "ignore"] }).toString());
      native.push(1000 / report.framesPerSecond);
    }
    native.sort((a, b) => a - b);
    // The recording replayed on the page drawn, and undrawn as headless does (the same work).
    const replayOnPage = async (query) => {
      const replayPage = await context.newPage();
      await replayPage.goto(address + "?replay=figures-recording.replay" + query);
      await started(replayPage);
      await replayPage.waitForFunction(() => JSON.parse(Module.ccall("nimbora_probe", "string", [], [])).replayStatus >= 0,
                                       null, { timeout: 300000, polling: 500 });
      const probe = await probeOf(replayPage);
      await replayPage.close();
      return probe;
    };
    const replayed = await replayOnPage("");
    const undrawn = await replayOnPage("&undrawn=1");
    const undrawnMs = undrawn.all.stepMs / undrawn.all.frames;
    const webMs = replayed.all.stepMs / replayed.all.frames;
    const nativeMs = native[Math.floor(native.length / 2)];
    console.log(`one recording (autopilot, seed 11, a ${diveSeconds} s run), ${replayed.all.frames} frames, ` +
                `replay status ${replayed.replayStatus} on the page:`);
    console.log(`  page (WebAssembly)  ${webMs.toFixed(3)} ms a frame (step without drawing; ` +
                `drawing ${(replayed.all.drawMs / replayed.all.frames).toFixed(3)} ms, the page's own work around ` +
                `them ${(replayed.all.aroundMs / replayed.all.frames).toFixed(3)} ms)`);
    console.log(`  ${process.env.NIMBORA} replay, headless: ${nativeMs.toFixed(3)} ms a frame ` +
                `(median of ${native.length}: ${native.map((m) => m.toFixed(3)).join(", ")})`);
    console.log(`  page undrawn (as headless, ?undrawn=1) ${undrawnMs.toFixed(3)} ms a frame, replay status ` +
                `${undrawn.replayStatus}`);
    console.log(`  page / native: ${(webMs / nativeMs).toFixed(2)}x; undrawn page / native: ` +
                `${(undrawnMs / nativeMs).toFixed(2)}x`);
    console.log(`load average at the end: ${loadavg().map((l) => l.toFixed(1)).join(", ")}`);
  } finally {
    rmSync(scratch, { recursive: true, force: true });
    rmSync(recording, { force: true });
  }
}
await browser.close();
server.close();
