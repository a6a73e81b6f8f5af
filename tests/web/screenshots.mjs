// Pictures of the web page as a phone shows it, in English and Japanese, for a person to look at:
//   node tests/web/screenshots.mjs OUTPUT_FOLDER
// (the page must be built: scripts/build-web). Not a test: it checks nothing.
import {mkdirSync} from 'node:fs';
import path from 'node:path';

import {launchPhone, serve, tapDesign, waitForState} from './browser.mjs';

const out = path.resolve(process.argv[2] || 'web-shots');
mkdirSync(out, {recursive: true});
const played = JSON.stringify({'kx000.Achievement.00': true, 'kx000.Achievement.01': true,
                               infomationVersionNumber: 124, plusOneLock: true});
const server = await serve();
const open = (s) => s.menu && s.menu.state === 'open';

for (const [lang, locale] of [['en', 'en-US'], ['ja', 'ja-JP']]) {
  const {context, close} = await launchPhone({locale});
  try {
    await context.route('**/kx003.json', (route) => route.fulfill({
      status: 200, contentType: 'application/json', body: JSON.stringify({androidVersion: '99.0.0'}),
      headers: {'Access-Control-Allow-Origin': '*'}}));
    await context.addInitScript((text) => {
      if (localStorage.getItem('kobeta.UserDefault') === null) localStorage.setItem('kobeta.UserDefault', text);
    }, played);
    // The first screen's data held back a moment, to see the loading indicator.
    await context.route('**/kobeta.data', async (route) => {
      await new Promise((resolve) => setTimeout(resolve, 4000));
      await route.continue();
    });
    const page = context.pages()[0] || await context.newPage();
    const shot = (name) => page.screenshot({path: path.join(out, `${lang}-${name}.png`)});
    await page.goto(server.url, {waitUntil: 'domcontentloaded'});
    await page.waitForTimeout(1500);
    await shot('loading');
    await waitForState(page, (s) => s.menu && s.menu.class === 'CTilvMenuTop' && open(s), 30000, 'top');
    await page.waitForTimeout(1500);
    await shot('top-version-notice');
    const top = await waitForState(page, open, 1000, 'top');
    await tapDesign(page, top.menu.items.find((i) => i.locked));
    await page.locator('.kobeta-plus-one').waitFor({timeout: 60000});
    await page.waitForTimeout(1000);
    await shot('plus-one');
    await page.goto(server.url + '?bot=1&start=practice:5&seed=3');
    await waitForState(page, (s) => s.state === 'active', 20000, 'a game');
    await page.waitForTimeout(6000);
    await shot('play');
    await page.keyboard.press('Escape');
    await page.waitForTimeout(1500);
    await shot('pause');
  } finally {
    await close();
  }
}
server.stop();
console.log(`screenshots in ${out}`);
