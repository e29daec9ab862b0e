// Figures of the page in headless Chromium on this machine: what it downloads (compressed), the
// time from opening it to the start screen, and what a dive costs per frame (the game's own step,
// the drawing, and the frames later than a 60 Hz screen's). Measures only: it asserts nothing.
// Run: node figures.mjs WEB_FOLDER [DIVE_SECONDS], with PLAYWRIGHT_MODULES as for browser_test.mjs.
import { createRequire } from "node:module";
import { join } from "node:path";
import { serve } from "../serve.mjs";

const { chromium } = createRequire(join(process.env.PLAYWRIGHT_MODULES || "node_modules", "x.js"))("playwright-core");
const [webFolder = "build/web", diveSeconds = "20"] = process.argv.slice(2);

const server = await serve(webFolder);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--enable-unsafe-swiftshader"],
});
const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true });
const page = await context.newPage();
const probe = () => page.evaluate(() => JSON.parse(Module.ccall("nimbora_probe", "string", [], [])));

const opened = Date.now();
await page.goto(address + "?seed=7&invincible=1");
await page.waitForFunction(() => document.getElementById("cover").style.display === "none", null, { timeout: 60000 });
const startMs = Date.now() - opened;
const loaded = await page.evaluate(() =>
  performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"))
    .map((r) => ({ name: r.entryType === "navigation" ? "index.html" : r.name.split("/").pop(), bytes: r.encodedBodySize })));

await page.touchscreen.tap(270, 854);
await page.waitForFunction(() => JSON.parse(Module.ccall("nimbora_probe", "string", [], [])).moving, null, { timeout: 20000 });
const before = (await probe()).dive;
await page.waitForTimeout(Number(diveSeconds) * 1000);
const after = (await probe()).dive;
await browser.close();
server.close();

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
console.log(`  frames later than 16.7 ms: ${after.late - before.late} of ${frames}`);
