// What the browser tests share: the page served on 127.0.0.1, Debian's chromium as a phone held in
// portrait with touch, and reading and touching the game through its state dump.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const site = process.env.KOBETA_WEB_SITE || path.join(root, 'build/web/site');
export const design = {width: 320, height: 568};
export const phone = {width: 390, height: 844, deviceScaleFactor: 3};

// Serves the site on a free port of 127.0.0.1; resolves to {url, stop}.
export function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('bash', [path.join(root, 'scripts/serve-web'), '--port', '0', '--dir', site],
                         {stdio: ['ignore', 'pipe', 'inherit']});
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolve({url: m[0], stop: () => server.kill()});
    });
    server.on('exit', (code) => reject(new Error(`serve-web ended (${code}) before serving`)));
  });
}

// A fresh browser profile (its own storage) as a phone: touch, a dense screen, WebGL on SwiftShader.
export async function launchPhone(options = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'kobeta-web-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox cannot start as root; anywhere else it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.KOBETA_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    viewport: {width: phone.width, height: phone.height},
    deviceScaleFactor: options.deviceScaleFactor || phone.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
    locale: options.locale || 'en-US',
  });
  const close = async () => {
    await context.close();
    rmSync(profile, {recursive: true, force: true});
  };
  return {context, close};
}

// Opens the page and collects its console's errors (script errors too) and warnings (the game's
// own lines of what a player or developer must hear of).
export async function openGame(context, url) {
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  const warnings = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
    if (message.type() === 'warning') warnings.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  return {page, errors, warnings};
}

// The game's state dump, or null before the program runs.
export async function state(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun || !Module.ccall) return null;
    return JSON.parse(Module.ccall('kobeta_state', 'string', [], []));
  });
}

// Polls the state until `test` holds; fails with the last state after `timeout` ms.
export async function waitForState(page, test, timeout, what) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  const brief = last && {state: last.state, menu: last.menu && last.menu.class, modal: last.modal && last.modal.class,
                         t: last.t, score: last.score};
  throw new Error(`waited ${timeout} ms for ${what}; last state ${JSON.stringify(brief)}`);
}

// Where a design point shows in the page's CSS pixels: the canvas shows the whole design area,
// scaled uniformly and centred (y up in design points, down on the page).
export async function designToPage(page, point) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height};
  });
  const scale = Math.min(box.width / design.width, box.height / design.height);
  const left = box.x + (box.width - design.width * scale) / 2;
  const top = box.y + (box.height - design.height * scale) / 2;
  return {x: left + point.x * scale, y: top + (design.height - point.y) * scale};
}

export async function tapDesign(page, point) {
  const at = await designToPage(page, point);
  await page.touchscreen.tap(at.x, at.y);
}

// Taps the item of the current dialog, else of the current menu, whose label or tag matches.
export async function tapItem(page, match) {
  const s = await state(page);
  for (const screen of [s.modal, s.menu]) {
    const item = screen && screen.items.find((i) => match(i));
    if (item) {
      await tapDesign(page, item);
      return item;
    }
  }
  throw new Error(`no such item on ${s.menu && s.menu.class} / ${s.modal && s.modal.class}`);
}

// The top menu has slid in and takes taps.
export const topMenuOpen = (s) => s.menu && s.menu.class === 'CTilvMenuTop' && s.menu.state === 'open';
