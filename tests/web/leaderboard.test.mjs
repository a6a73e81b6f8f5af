// The web page against the real ranking service, built natively and started on a loopback port
// with a fresh SQLite store: a Try Mode game the bot plays in the browser at a person's pace is
// sent through fetch (cross-origin, answered by the service's CORS), replayed by the native game
// and ranked with the score the browser showed; the next visit shows the rank on the top menu,
// and a visit that names another service registers there without touching this one's token.
// A page without a service, or with an address that is not http or https, shows no rank.
// With KOBETA_SHOT_DIR set, the top menu with its rank is written there in English and Japanese.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {existsSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {launchPhone, openGame, root, serve, tapItem, topMenuOpen, waitForState} from './browser.mjs';

const storageKey = 'kobeta.UserDefault';
const tokenKeyPrefix = 'kobeta.leaderboard-token ';
// The tutorial done and the one-time notice read: the full top menu, Try Mode open.
const played = {'kx000.Achievement.00': true, 'kx000.Achievement.01': true, infomationVersionNumber: 124};
const remoteDocument = {androidVersion: '1.0.0', reviewCheckCountBoderFirst: 10};
const kSeed = 11;
// Waits only bound a failure (a whole game on SwiftShader, then its replay on a busy machine).
const kGameWait = 300000;
const kWait = 90000;

function built(envName, relative) {
  const given = process.env[envName];
  const exe = given || ['asan', 'dev', 'release'].map((p) => path.join(root, 'build', p, relative)).find(existsSync);
  assert.ok(exe && existsSync(exe), `${relative} is built (or named by ${envName})`);
  return exe;
}

// The service on a free loopback port, answering CORS for `origin`; resolves to {url, stop}.
function startService(origin, folder) {
  const args = ['--listen', '127.0.0.1:0', '--db', path.join(folder, 'board.db'),
                '--game', built('KOBETA_NATIVE_EXE', 'game/kobeta'), '--allow-origin', origin, '--verifiers', '1'];
  return new Promise((resolve, reject) => {
    const service = spawn(built('KOBETA_LEADERBOARD_EXE', 'server/kobeta-leaderboard'), args,
                          {stdio: ['ignore', 'pipe', 'inherit']});
    let out = '';
    service.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /serving on (http:\/\/127\.0\.0\.1:\d+)\//.exec(out);
      if (m) resolve({url: m[1], stop: () => service.kill()});
    });
    service.on('exit', (code) => reject(new Error(`kobeta-leaderboard ended (${code}) before serving`)));
  });
}

async function getJson(url) {
  const response = await fetch(url);
  assert.equal(response.status, 200, url);
  return response.json();
}

async function waitFor(check, timeout, what) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`waited ${timeout} ms for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

// A player who has played before, with the remote document served as the other tests do.
async function asPlayer(context) {
  await context.route('**/kx003.json', (route) => route.fulfill({
    status: 200, contentType: 'application/json', body: JSON.stringify(remoteDocument),
    headers: {'Access-Control-Allow-Origin': '*'},
  }));
  await context.addInitScript(([key, text]) => {
    if (window.localStorage.getItem(key) === null) window.localStorage.setItem(key, text);
  }, [storageKey, JSON.stringify(played)]);
}

const stored = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);
const hasRank = (s) => /RANK:\d+/.test(s.menu.letters || '');

let site;
let service;
let dir;
before(async () => {
  site = await serve();
  dir = mkdtempSync(path.join(tmpdir(), 'kobeta-web-board-'));
  service = await startService(new URL(site.url).origin, dir);
});
after(() => {
  if (service) service.stop();
  if (site) site.stop();
  if (dir) rmSync(dir, {recursive: true, force: true});
});

describe('the web page\'s leaderboard', {concurrency: false}, () => {
  test('a Try game played in the browser verifies on the native service, and the next visit shows its rank', async () => {
    // One pixel per CSS pixel: the CPU draws WebGL here, and a whole game at three would crawl.
    const {context, close} = await launchPhone({deviceScaleFactor: 1});
    try {
      await asPlayer(context);
      await context.addInitScript(() => {
        window.opened = [];
        window.open = (...args) => { window.opened.push(args); return null; };
      });
      const board = encodeURIComponent(service.url);
      const {page, errors} = await openGame(
        context, `${site.url}?start=try&bot=1&botPace=human&seed=${kSeed}&leaderboard=${board}`);
      const results = await waitForState(page, (s) => s.menu && s.menu.class === 'CTilvMenuGameOver',
                                         kGameWait, 'the results of the Try game');
      assert.ok(results.score > 0, `the bot scored (${results.score})`);

      // Accepted only once the native game replayed the browser's touches to the same score.
      const top = await waitFor(async () => {
        const rows = (await getJson(`${service.url}/v1/top?limit=10`)).rows || [];
        return rows.length > 0 && rows;
      }, kWait, 'the score on the board');
      const saved = JSON.parse(await stored(page, storageKey));
      assert.deepEqual(top, [{rank: 1, player: saved.leaderboardPlayer, score: results.score}]);
      await waitFor(async () => !JSON.parse(await stored(page, storageKey)).leaderboardPending,
                    kWait, 'the submission to leave the pending list');

      // The token lives under its own key for this service, not in the saved data.
      const token = await stored(page, tokenKeyPrefix + service.url);
      assert.match(token || '', /^[0-9a-f]{64}$/);
      assert.ok(!JSON.stringify(saved).includes(token), 'the token is not in the saved data');

      // The results show the rank the submission's answer carried. The answer can come while the
      // results are still opening, when a tap would only hurry the opening along: the tap below
      // waits for them to be open.
      await waitForState(page, (s) => s.menu && s.menu.class === 'CTilvMenuGameOver' &&
                                      s.menu.state === 'open' && hasRank(s),
                         kWait, 'the rank on the open results');

      // Its leaderboard item opens the service's ranking page, around this player, in a new tab.
      await tapItem(page, (i) => i.tag === 403);
      await page.waitForFunction(() => window.opened.length === 1, null, {timeout: 15000});
      assert.deepEqual(await page.evaluate(() => window.opened[0]),
                       [`${service.url}/?player=${saved.leaderboardPlayer}`, '_blank', 'noopener,noreferrer']);

      // A reload keeps the registration: the top menu asks for the rank and shows it.
      await page.goto(`${site.url}?leaderboard=${board}`);
      const home = await waitForState(page, (s) => topMenuOpen(s) && hasRank(s), kWait, 'the rank on the top menu');
      assert.match(home.menu.letters, /RANK:1\b/);
      assert.equal(await stored(page, tokenKeyPrefix + service.url), token, 'the same token after the reload');
      const rank = await getJson(`${service.url}/v1/rank?player=${saved.leaderboardPlayer}`);
      assert.equal(rank.players, 1, 'the reload registered nobody new');
      assert.deepEqual(errors, []);

      // For a person to look at: the top menu with its rank, in both languages.
      const shots = process.env.KOBETA_SHOT_DIR;
      if (shots) {
        for (const lang of ['en', 'ja']) {
          await page.goto(`${site.url}?leaderboard=${board}&lang=${lang}`);
          await waitForState(page, (s) => topMenuOpen(s) && hasRank(s), kWait, `the rank on the top menu (${lang})`);
          await page.waitForTimeout(1500);
          await page.screenshot({path: path.join(shots, `web-top-rank-${lang}.png`)});
        }
      }

      // An address naming another service: that one gets a registration of its own, and this
      // service's token stays where it was, under this service's key.
      const other = await startService(new URL(site.url).origin, mkdtempSync(path.join(dir, 'other-')));
      try {
        // A submission left unsent, written from a page of the site where the game is not
        // running (it would write its own saved data over it).
        await page.goto(`${site.url}manifest.webmanifest`);
        const game = {version: 'x', seed: 1, score: 1, settings: {}, replay: ''};
        await page.evaluate(([key, pending]) => {
          const data = JSON.parse(localStorage.getItem(key));
          data.leaderboardPending = pending;
          localStorage.setItem(key, JSON.stringify(data));
        }, [storageKey, JSON.stringify([game])]);
        await page.goto(`${site.url}?leaderboard=${encodeURIComponent(other.url)}`);
        const otherToken = await waitFor(() => stored(page, tokenKeyPrefix + other.url), kWait,
                                         'a registration with the other service');
        assert.match(otherToken, /^[0-9a-f]{64}$/);
        assert.notEqual(otherToken, token);
        assert.equal(await stored(page, tokenKeyPrefix + service.url), token);
      } finally {
        other.stop();
      }
    } finally {
      await close();
    }
  });

  test('without a service, or with an address that is not http or https, the top menu shows no rank', async () => {
    const {context, close} = await launchPhone({deviceScaleFactor: 1});
    try {
      await asPlayer(context);
      for (const query of ['', '?leaderboard=' + encodeURIComponent('javascript:alert(1)')]) {
        const {page, warnings} = await openGame(context, site.url + query);
        const home = await waitForState(page, topMenuOpen, kWait, 'the top menu');
        // Past the moment a known rank would show.
        await page.waitForTimeout(3000);
        const later = await waitForState(page, topMenuOpen, kWait, 'the top menu');
        assert.ok(!hasRank(home) && !hasRank(later), `no rank (${query || 'no service'})`);
        if (query) {
          assert.ok(warnings.some((line) => /leaderboard address is not http or https/.test(line)), warnings.join('\n'));
        }
        page.removeAllListeners('console');
      }
    } finally {
      await close();
    }
  });
});
