// The web build in Debian's chromium as a phone held in portrait with touch: it loads cleanly,
// plays from a tap, plays a bot game to the results, shares, keeps its saved data, survives a
// blocked storage, and answers the browser's back gesture, the version check and "+1" as a phone
// would.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {designToPage, launchPhone, openGame, root, serve, state, tapDesign, tapItem, topMenuOpen,
  waitForState} from './browser.mjs';

const storageKey = 'kobeta.UserDefault';
// Waits only bound a failure: where the CPU draws WebGL (SwiftShader) on a busy machine, frames come
// slower than the game's steps and the game runs behind the clock.
const kWait = 90000;
// A player who has finished the tutorial and played once, and has read the one-time notice of
// Japanese players: the full top menu, no greeting.
const played = {'kx000.Achievement.00': true, 'kx000.Achievement.01': true, infomationVersionNumber: 124};
const remoteDocument = {androidVersion: '1.0.0', reviewCheckCountBoderFirst: 10};

let server;
before(async () => { server = await serve(); });
after(() => server && server.stop());

// Runs `body` with a phone whose storage starts as `saved` (written once, not on every reload)
// and whose remote configuration document is `doc` (null: none, the address refuses).
async function withPhone({saved = null, doc = remoteDocument, locale = 'en-US', init = null, deviceScaleFactor}, body) {
  const {context, close} = await launchPhone({locale, deviceScaleFactor});
  try {
    if (doc) {
      await context.route('**/kx003.json', (route) => route.fulfill({
        status: 200, contentType: 'application/json', body: JSON.stringify(doc),
        headers: {'Access-Control-Allow-Origin': '*'},
      }));
    }
    if (saved) {
      await context.addInitScript(([key, text]) => {
        try {
          if (window.localStorage.getItem(key) === null) window.localStorage.setItem(key, text);
        } catch (e) { /* a test that blocks the storage seeds nothing */ }
      }, [storageKey, JSON.stringify(saved)]);
    }
    if (init) await context.addInitScript(init);
    await body(context);
  } finally {
    await close();
  }
}


// The same bot game on the desktop build, headless: its score once the results show. The web loop
// steps the game in the same fixed steps, so the same seed and bot give the same game.
function nativeBotScore(seed, stage) {
  const exe = process.env.KOBETA_NATIVE_EXE ||
    ['asan', 'dev', 'release'].map((p) => path.join(root, 'build', p, 'game/kobeta')).find(existsSync);
  assert.ok(exe && existsSync(exe), 'a native build of the game to compare with (KOBETA_NATIVE_EXE)');
  const dir = mkdtempSync(path.join(tmpdir(), 'kobeta-native-'));
  try {
    const script = path.join(dir, 'end.txt');
    writeFileSync(script, 'at 70 dump\nat 70.1 quit\n');
    const run = spawnSync(exe, ['--headless', '--seed', String(seed), '--start', `practice:${stage}`, '--bot',
                                '--script', script, '--dump-state', '-', '--data-dir', dir],
                          {encoding: 'utf8', timeout: 300000});
    assert.equal(run.status, 0, run.stderr);
    const dump = JSON.parse(run.stdout.split('\n')[0]);
    assert.equal(dump.menu && dump.menu.class, 'CTilvMenuGameOver');
    return dump.score;
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

const menuIs = (name) => (s) => s.menu && s.menu.class === name && s.menu.state === 'open';
const labelled = (text) => (item) => item.label === text;

describe('the web page', {concurrency: false}, () => {
  test('loads without console errors, draws sharp, and a tap on Practice Mode reaches a game', async () => {
    await withPhone({saved: played}, async (context) => {
      const {page, errors} = await openGame(context, server.url);
      await waitForState(page, topMenuOpen, kWait, 'the top menu');
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return {width: c.width, height: c.height, css: c.getBoundingClientRect().width,
                loading: !!document.getElementById('loading'), scrollable: document.scrollingElement.scrollHeight > innerHeight};
      });
      assert.equal(canvas.width, Math.round(canvas.css * 3), 'the drawing buffer follows the pixel ratio');
      assert.equal(canvas.loading, false, 'the loading indicator has gone');
      assert.equal(canvas.scrollable, false, 'the page does not scroll');

      await tapItem(page, (i) => i.tag === 400);  // Practice Mode
      await waitForState(page, menuIs('CTilvMenuMode'), kWait, 'the stage grid');
      await tapItem(page, (i) => i.tag === 401);  // stage 1-1
      await waitForState(page, menuIs('CTilvMenuSound'), kWait, 'the music menu');
      await tapItem(page, (i) => i.tag === 401);  // START!
      const playing = await waitForState(page, (s) => s.state === 'active', kWait, 'a game in play');
      assert.equal(playing.stage, 0);
      assert.ok(playing.enemies.length >= 0 && playing.keys.length === 11, 'the keypad is up');
      assert.deepEqual(errors, []);
    });
  });

  test('a file of the first screen that does not arrive says the game could not be loaded', async () => {
    const failures = {network: (route) => route.abort('internetdisconnected'),
                      missing: (route) => route.fulfill({status: 404, body: 'not found'})};
    const wrong = [];
    for (const file of ['kobeta.js', 'kobeta.wasm', 'kobeta-data.js', 'kobeta.data']) {
      for (const [how, answer] of Object.entries(failures)) {
        await withPhone({saved: played}, async (context) => {
          await context.route('**/' + file, answer);
          const page = context.pages()[0] || await context.newPage();
          await page.goto(server.url, {waitUntil: 'domcontentloaded'});
          const failed = page.locator('#loading.failed');
          await failed.waitFor({timeout: 15000}).catch(() => {});
          await page.waitForTimeout(2000);  // what did arrive runs on: the message must stay
          const shown = await page.evaluate(() => {
            const loading = document.getElementById('loading');
            return loading ? loading.innerText.replace(/\s+/g, ' ') : 'no loading screen';
          });
          if (!(await failed.count()) || !/could not be loaded/.test(shown)) wrong.push(`${file} ${how}: ${shown}`);
        });
      }
    }
    assert.deepEqual(wrong, []);
  });

  test('a game started before the music arrives gets its music once it does', async () => {
    await withPhone({saved: played, deviceScaleFactor: 1}, async (context) => {
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      await context.route('**/kobeta-music.data', async (route) => {
        await held;
        await route.continue();
      });
      const {page, errors} = await openGame(context, server.url + '?start=practice:0');
      const early = await waitForState(page, (x) => x.state === 'active', kWait, 'a game in play');
      assert.ok(early.sound.bgm >= 0, 'the game asked for its track');
      assert.equal(early.sound.heard, false, 'no music before it arrives');
      release();
      const late = await waitForState(page, (x) => x.sound.heard, kWait, 'the music playing');
      assert.equal(late.state, 'active', 'in the same game');
      assert.deepEqual(errors, []);
    });
  });

  test('music that does not arrive says so in a notice, and the game plays on', async () => {
    const failures = {network: (route) => route.abort('internetdisconnected'),
                      missing: (route) => route.fulfill({status: 404, body: 'not found'})};
    const wrong = [];
    for (const file of ['kobeta-music.data', 'kobeta-music.js']) {
      for (const [how, answer] of Object.entries(failures)) {
        await withPhone({saved: played, deviceScaleFactor: 1}, async (context) => {
          await context.route('**/' + file, answer);
          const {page} = await openGame(context, server.url);
          await waitForState(page, topMenuOpen, kWait, 'the top menu');
          const notice = page.locator('.kobeta-notice');
          await notice.waitFor({timeout: 15000}).catch(() => {});
          const shown = (await notice.count()) ? (await notice.innerText()).replace(/\s+/g, ' ') : 'no notice';
          if (!/^The music could not be downloaded\. Reload the page to hear it\. ?Reload ?Later$/.test(shown)) {
            wrong.push(`${file} ${how}: ${shown}`);
          }
          await tapItem(page, (item) => item.tag === 400);  // Practice Mode still opens
          await waitForState(page, (x) => x.menu && x.menu.class !== 'CTilvMenuTop', kWait, 'the next menu');
        });
      }
    }
    assert.deepEqual(wrong, []);
  });

  test('the loading screen speaks the game\'s language: the address\'s ?lang= first, else the browser\'s', async () => {
    const cases = [['en-US', '?lang=ja', 'ja'], ['ja-JP', '', 'ja'], ['ja-JP', '?lang=en', 'en'], ['fr-FR', '', 'en']];
    const texts = {ja: {loading: /^読み込み中… \d+ %$/, failed: /^ゲームを読み込めませんでした。/},
                   en: {loading: /^Loading… \d+ %$/, failed: /^The game could not be loaded\./}};
    for (const [locale, query, lang] of cases) {
      await withPhone({saved: played, locale}, async (context) => {
        let release;
        const held = new Promise((resolve) => { release = resolve; });
        await context.route('**/kobeta.data', async (route) => {
          await held;
          await route.abort('internetdisconnected');
        });
        const page = context.pages()[0] || await context.newPage();
        await page.goto(server.url + query, {waitUntil: 'domcontentloaded'});
        const status = page.locator('#loading .status');
        const what = `${locale} ${query}`;
        assert.match(await status.innerText(), texts[lang].loading, what);
        assert.equal(await page.evaluate(() => document.documentElement.lang), lang, what);
        release();
        await page.locator('#loading.failed').waitFor({timeout: 15000});
        assert.match(await status.innerText(), texts[lang].failed, what);
      });
    }
  });

  test('speaks the browser\'s language: Japanese for ja-JP, English for anything else', async () => {
    for (const [locale, practice] of [['ja-JP', '練習モード'], ['fr-FR', 'Practice Mode']]) {
      await withPhone({saved: played, locale}, async (context) => {
        const {page, errors} = await openGame(context, server.url);
        const top = await waitForState(page, topMenuOpen, kWait, 'the top menu');
        assert.equal(top.menu.items.find((i) => i.tag === 400).label.replace(/\s+/g, ' '), practice, locale);
        assert.deepEqual(errors, []);
      });
    }
  });

  test('a bot game plays to the results (the same game as on the desktop), shares through the share sheet or the clipboard, and its score survives a reload', async () => {
    const stubs = () => {
      window.shared = [];
      window.copied = [];
      Object.defineProperty(navigator, 'share', {configurable: true, value: (data) => {
        window.shared.push(data.text);
        return Promise.resolve();
      }});
      Object.defineProperty(navigator, 'clipboard', {configurable: true, value: {writeText: (text) => {
        window.copied.push(text);
        return Promise.resolve();
      }}});
    };
    // One pixel per CSS pixel: here the CPU draws WebGL (SwiftShader), and at three a whole game
    // would take minutes of frames slower than the game's steps.
    await withPhone({saved: played, init: stubs, deviceScaleFactor: 1}, async (context) => {
      const {page, errors} = await openGame(context, server.url + '?bot=1&start=practice:0&seed=7');
      const results = await waitForState(page, menuIs('CTilvMenuGameOver'), 300000, 'the results');
      assert.ok(results.score > 0, `the bot scored (${results.score})`);
      assert.equal(results.score, nativeBotScore(7, 0), 'the same game as the desktop build plays');

      await tapItem(page, labelled('Share'));
      await page.waitForFunction(() => window.shared.length === 1 && Module.kobetaHost.share === 1,
                                 null, {timeout: 15000});
      const message = await page.evaluate(() => window.shared[0]);
      assert.match(message, /\nandroid:.+\niOS:.+\n/, 'the whole share message goes to the sheet');

      // Without a share sheet the clipboard takes it, and a notice says so.
      await page.evaluate(() => { delete navigator.share; Object.defineProperty(navigator, 'share', {value: undefined}); });
      await tapItem(page, labelled('Share'));
      await page.waitForFunction(() => window.copied.length === 1 && Module.kobetaHost.share === 1,
                                 null, {timeout: 15000});
      assert.equal(await page.locator('.kobeta-notice').count(), 1);
      assert.equal(await page.evaluate(() => window.shared.length), 1, 'the sheet was not asked again');

      const before = await page.evaluate((key) => JSON.parse(localStorage.getItem(key)), storageKey);
      assert.equal(before['highScore_0_1'] ?? before['highScore_0_0'], results.score, 'the best score was saved');
      await page.goto(server.url);
      await waitForState(page, topMenuOpen, kWait, 'the top menu after the reload');
      const afterReload = await page.evaluate((key) => JSON.parse(localStorage.getItem(key)), storageKey);
      assert.equal(afterReload.playCount, before.playCount + 1, 'the reloaded game read the saved launch count');
      assert.equal(afterReload['highScore_0_1'] ?? afterReload['highScore_0_0'], results.score);
      assert.deepEqual(errors, []);
    });
  });

  test('a blocked storage still plays, and says so once', async () => {
    const block = () => {
      Object.defineProperty(window, 'localStorage', {configurable: true, get() {
        throw new DOMException('blocked', 'SecurityError');
      }});
    };
    await withPhone({init: block}, async (context) => {
      const {page, errors, warnings} = await openGame(context, server.url);
      await waitForState(page, topMenuOpen, kWait, 'the top menu');
      await tapItem(page, (i) => i.tag === 400);  // How to Play: a new player
      await waitForState(page, (s) => s.tutorial.running, kWait, 'the tutorial');
      assert.deepEqual(errors, []);
      assert.equal(warnings.filter((w) => /storage cannot be read/.test(w)).length, 1, warnings.join('\n'));
    });
  });

  test('the back gesture and Escape pause a game instead of leaving the page', async () => {
    await withPhone({saved: played}, async (context) => {
      const {page, errors} = await openGame(context, server.url + '?start=practice:0');
      await waitForState(page, (s) => s.state === 'active', kWait, 'a game in play');
      await tapDesign(page, {x: 160, y: 560});  // a touch: the page may now catch the gesture
      await page.goBack();
      const paused = await waitForState(page, (s) => s.modal && s.modal.class === 'CTilvModalPause', kWait,
                                        'the pause dialog');
      assert.equal(paused.paused, true);
      assert.equal(new URL(page.url()).origin + '/', server.url, 'the page stayed');
      await page.keyboard.press('Escape');  // Back again: goes on
      await waitForState(page, (s) => !s.modal && s.state === 'active', kWait, 'the game going on');
      await page.keyboard.press('Escape');
      await waitForState(page, (s) => s.modal && s.modal.class === 'CTilvModalPause', kWait, 'Escape pausing');
      assert.deepEqual(errors, []);
    });
  });

  test('Back on the top menu leaves for the page the player came from, after any number of reloads', async () => {
    await withPhone({saved: played}, async (context) => {
      const page = context.pages()[0] || await context.newPage();
      const cases = [[0, 'gesture'], [1, 'gesture'], [1, 'Escape'], [3, 'gesture']];
      for (const [index, [reloads, how]] of cases.entries()) {
        const cameFrom = `${server.url}icon.svg?from=${index}`;
        await page.goto(cameFrom);
        await page.goto(server.url);
        for (let done = 0; ; done++) {
          await waitForState(page, topMenuOpen, kWait, `the top menu after ${done} reloads`);
          await tapDesign(page, {x: 160, y: 20});  // a touch: the page may now catch the gesture
          if (done === reloads) break;
          await page.reload();
        }
        if (how === 'gesture') await page.goBack(); else await page.keyboard.press('Escape');
        await page.waitForURL(cameFrom, {timeout: 15000}).catch(() => {});
        assert.equal(page.url(), cameFrom, `one ${how} after ${reloads} reloads`);
      }
    });
  });

  test('a hidden page is the background: the game stops where it stands and goes on when shown', async () => {
    await withPhone({saved: played}, async (context) => {
      const {page, errors} = await openGame(context, server.url + '?start=practice:0');
      await waitForState(page, (s) => s.state === 'active' && s.time < 59, kWait, 'a game in play');
      const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      const away = await state(page);
      await page.waitForTimeout(2000);
      const still = await state(page);
      assert.equal(still.frame, away.frame, 'no frame runs in the background');
      assert.equal(still.time, away.time);
      await setHidden(false);
      const back = await waitForState(page, (s) => s.frame > away.frame + 10, kWait, 'frames again');
      assert.equal(back.state, 'active');
      assert.ok(back.time < away.time && back.time > away.time - 2, 'the game kept its time');
      assert.deepEqual(errors, []);
    });
  });

  test('a newer version in the remote document shows the HTML notice, which reloads the page', async () => {
    await withPhone({saved: played, doc: {androidVersion: '99.0.0'}}, async (context) => {
      const {page, errors} = await openGame(context, server.url);
      await waitForState(page, topMenuOpen, kWait, 'the top menu');
      const notice = page.locator('.kobeta-notice');
      await notice.waitFor({timeout: 30000});
      assert.match(await notice.innerText(), /new version/);
      const loads = [];
      page.on('load', () => loads.push(Date.now()));
      await notice.getByRole('button', {name: 'Reload'}).click();
      await waitForState(page, topMenuOpen, kWait, 'the top menu after reloading');
      assert.equal(loads.length, 1, 'the page reloaded');
      assert.deepEqual(errors, []);
    });
  });

  test('an unanswered version notice waits, hidden, through a game: an enemy where it stood is shot, and it comes back after', async () => {
    await withPhone({saved: played, doc: {androidVersion: '99.0.0'}}, async (context) => {
      const {page, errors} = await openGame(context, server.url);
      await waitForState(page, topMenuOpen, kWait, 'the top menu');
      const notice = page.locator('.kobeta-notice');
      await notice.waitFor({timeout: 30000});
      const box = await notice.boundingBox();
      await tapItem(page, (i) => i.tag === 400);  // Practice Mode, beside the notice
      await waitForState(page, menuIs('CTilvMenuMode'), kWait, 'the stage grid');
      await tapItem(page, (i) => i.tag === 401);  // stage 1-1
      await waitForState(page, menuIs('CTilvMenuSound'), kWait, 'the music menu');
      await tapItem(page, (i) => i.tag === 401);  // START!

      // Enemies enter high up and fall: find one where the notice stood.
      const inBox = (p) => p.x > box.x && p.x < box.x + box.width && p.y > box.y && p.y < box.y + box.height;
      let target = null;
      for (const end = Date.now() + kWait; !target && Date.now() < end; await page.waitForTimeout(100)) {
        const s = await state(page);
        for (const enemy of (s && s.state === 'active' ? s.enemies : [])) {
          if (!enemy.broken && inBox(await designToPage(page, enemy))) target = enemy;
        }
      }
      assert.ok(target, 'an enemy came where the notice stood');
      assert.equal(await notice.isVisible(), false, 'no notice over the game');

      let s = await state(page);
      for (const digit of String(target.answer)) {
        await tapDesign(page, s.keys.find((k) => k.tag === 100 + Number(digit)));
      }
      s = await waitForState(page, (now) => now.typed === target.answer, kWait, 'the answer typed');
      await tapDesign(page, s.enemies.find((e) => e.answer === target.answer && !e.broken));
      await waitForState(page, (now) => now.score > 0, kWait, 'the enemy shot');

      // Finishing the game from the pause dialog: the results are idle, and the notice is back.
      await page.keyboard.press('Escape');
      await waitForState(page, (now) => now.modal && now.modal.class === 'CTilvModalPause' && now.modal.state === 'open',
                         kWait, 'the pause dialog');
      await tapItem(page, (i) => i.tag === 401);  // the game finished
      await waitForState(page, menuIs('CTilvMenuGameOver'), kWait, 'the results');
      await notice.waitFor({state: 'visible', timeout: 15000});
      await notice.getByRole('button', {name: 'Later'}).click();
      assert.equal(await notice.count(), 0, 'Later closed it');
      assert.deepEqual(errors, []);
    });
  });

  test('once its service worker has kept the page, it starts offline', async () => {
    await withPhone({saved: played, doc: null}, async (context) => {
      const {page} = await openGame(context, server.url);
      await waitForState(page, topMenuOpen, kWait, 'the top menu');
      await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.ready;
        const cache = await caches.open('kobeta-v1');
        return registration.active && (await cache.keys()).length >= 10;
      }, null, {timeout: 30000, polling: 500});
      await context.setOffline(true);
      await page.reload();
      await waitForState(page, topMenuOpen, kWait, 'the top menu with no network');
      await context.setOffline(false);
    });
  });

  test('the settings open their web pages in a new tab that cannot reach back into the game', async () => {
    const recordOpens = () => {
      window.opened = [];
      window.open = (url, target, features) => { window.opened.push({url, target, features}); return null; };
    };
    await withPhone({saved: played, init: recordOpens}, async (context) => {
      const {page, errors} = await openGame(context, server.url);
      await waitForState(page, topMenuOpen, kWait, 'the top menu');
      await tapItem(page, (i) => i.tag === 403);  // Preferences
      await waitForState(page, menuIs('CTilvMenuSetting'), kWait, 'the settings');
      await tapItem(page, (i) => i.tag === 408);  // the credits page
      await page.waitForFunction(() => window.opened.length === 1, null, {timeout: 15000});
      const opened = await page.evaluate(() => window.opened[0]);
      assert.match(opened.url, /^https?:\/\//);
      assert.equal(opened.target, '_blank');
      assert.match(opened.features, /noopener/);
      assert.deepEqual(errors, []);
    });
  });

  test('"+1" opens Try Mode from an HTML button over the dialog', async () => {
    await withPhone({saved: {...played, plusOneLock: true}}, async (context) => {
      const {page, errors} = await openGame(context, server.url);
      const top = await waitForState(page, topMenuOpen, kWait, 'the top menu');
      const tryItem = top.menu.items.find((i) => i.locked);
      assert.ok(tryItem, 'Try Mode is locked');
      await tapDesign(page, tryItem);
      await page.locator('.kobeta-plus-one').click({timeout: 30000});
      await waitForState(page, (s) => topMenuOpen(s) && !s.modal && s.menu.items.every((i) => !i.locked), kWait,
                         'a top menu with Try Mode open');
      assert.equal(await page.locator('.kobeta-plus-one').count(), 0, 'the button went with the dialog');
      assert.deepEqual(errors, []);
    });
  });
});
