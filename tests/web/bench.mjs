// The web build's figures, as TSV rows: name, value, unit, target, holds (yes/no). Run by
// scripts/bench-web: the download before the first screen (gzip), the time to the first top-menu
// frame that takes taps, and a bot game's frame times, in headless chromium as a phone.
import {gzipSync} from 'node:zlib';
import {readFileSync} from 'node:fs';
import path from 'node:path';

import {launchPhone, serve, site, waitForState} from './browser.mjs';

const kMB = 1024 * 1024;
// What the page loads before its first screen; the music comes after it.
const firstScreenFiles = ['index.html', 'kobeta.js', 'kobeta.wasm', 'kobeta-data.js', 'kobeta.data'];
const runs = 3;
const botSeconds = 20;

const rows = [];
const row = (name, value, unit, target, holds) =>
  rows.push([name, value, unit, target, holds ? 'yes' : 'no'].join('\t'));
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
};

const gzipBytes = firstScreenFiles.reduce(
  (sum, name) => sum + gzipSync(readFileSync(path.join(site, name)), {level: 9}).length, 0);
row('web_first_screen_download_gzip', (gzipBytes / kMB).toFixed(2), 'MB', 8, gzipBytes < 8 * kMB);

const server = await serve();
try {
  // A fresh profile each time: nothing cached, no service worker yet.
  const firstFrames = [];
  for (let i = 0; i < runs; ++i) {
    const {context, close} = await launchPhone();
    try {
      // Looks at the game's state in every display frame from the start of navigation and notes
      // the time of the first that shows the top menu (its taps are taken from then on).
      await context.addInitScript(() => {
        const look = () => {
          if (window.Module && Module.calledRun && Module.ccall) {
            const s = JSON.parse(Module.ccall('kobeta_state', 'string', [], []));
            if (s && s.menu && s.menu.class === 'CTilvMenuTop') {
              window.topMenuAt = performance.now();
              return;
            }
          }
          requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
      });
      const page = context.pages()[0] || await context.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => window.topMenuAt !== undefined, null, {timeout: 30000});
      firstFrames.push(await page.evaluate(() => window.topMenuAt));
    } finally {
      await close();
    }
  }
  const firstFrame = percentile(firstFrames, 0.5);
  row('web_first_top_menu_frame', firstFrame.toFixed(0), 'ms', 2000, firstFrame < 2000);

  const {context, close} = await launchPhone();
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(server.url + '?bot=1&start=practice:5&seed=1');
    await waitForState(page, (x) => x.state === 'active', 30000, 'a game in play');
    await page.evaluate(() => { Module.frameTimes = []; window.frameStarts = []; });
    await page.evaluate(() => {
      const tick = (t) => { window.frameStarts.push(t); requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    await page.waitForTimeout(botSeconds * 1000);
    const {work, starts} = await page.evaluate(() => ({work: Module.frameTimes, starts: window.frameStarts}));
    const intervals = starts.slice(1).map((t, i) => t - starts[i]);
    const median = percentile(work, 0.5);
    const p95 = percentile(work, 0.95);
    row('web_bot_frame_work_median', median.toFixed(2), 'ms', 16.7, median < 16.7);
    row('web_bot_frame_work_p95', p95.toFixed(2), 'ms', 16.7, p95 < 16.7);
    // Held to what a window's bot game is: 60 frames a second, and at most one frame in twenty
    // later than half a frame. A display's own beat puts every interval a little on either side
    // of 16.7 ms, so that is no line for the 95th percentile of them.
    const fps = intervals.length / (intervals.reduce((a, b) => a + b, 0) / 1000);
    row('web_bot_frames_a_second', fps.toFixed(1), 'fps', 59, fps >= 59);
    const intervalP95 = percentile(intervals, 0.95);
    row('web_bot_frame_interval_p95', intervalP95.toFixed(1), 'ms', 25, intervalP95 < 25);
  } finally {
    await close();
  }
} finally {
  server.stop();
}
console.log(rows.join('\n'));
