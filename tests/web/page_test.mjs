// The page in Debian's headless Chromium, as a user meets it: node page_test.mjs SITE CASE.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { readPng } from './png.mjs';
import { serve } from './serve.mjs';

const [site, caseName] = process.argv.slice(2);
// Long enough that a machine whose every core is busy only makes a case slower.
const waitMs = 60000;
const squares = '10 FOR I=1 TO 3\n20 PRINT I*I\n30 NEXT\nRUN\n';

async function openPage(browser, server, hash = '') {
  const page = await browser.newPage();
  page.errors = [];
  page.on('console', (m) => m.type() === 'error' && page.errors.push(m.text()));
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport({ width: 1200, height: 1400, deviceScaleFactor: 1 });
  await page.goto(server.url + hash);
  await waitForScreen(page, /READY/);
  return page;
}

const screenText = (page) =>
  page.evaluate(() => tolvex.UTF8ToString(tolvex._tolvex_screen_text()));

async function waitForScreen(page, pattern) {
  try {
    await page.waitForFunction(
      (source) => window.tolvex &&
        new RegExp(source).test(tolvex.UTF8ToString(tolvex._tolvex_screen_text())),
      { timeout: waitMs }, pattern.source);
  } catch (error) {
    const screen = await screenText(page).catch(() => '(no page)');
    throw new Error(`the screen never matched ${pattern}:\n${screen}`);
  }
}

// Through the page's "Type text" box, the keyboard simulation.
async function typeText(page, text) {
  await page.$eval('#type-text', (box, value) => { box.value = value; }, text);
  await page.click('#type');
  await page.waitForFunction(() => !tolvex._tolvex_typing(), { timeout: waitMs });
}

async function message(page) {
  await page.waitForSelector('#message:not([hidden])', { timeout: waitMs });
  return page.$eval('#message', (box) => box.textContent);
}

async function downloadsTo(page) {
  const folder = await mkdtemp(join(tmpdir(), 'tolvex-web-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  return folder;
}

async function downloaded(folder, name) {
  const deadline = Date.now() + waitMs;
  while (!(await readdir(folder)).includes(name)) {
    if (Date.now() > deadline) throw new Error(`${name} was not downloaded`);
    await new Promise((done) => setTimeout(done, 50));
  }
  return join(folder, name);
}

async function useEnglish(page) {
  await page.select('#language', '1');
}

const cases = {
  async boots_to_ready(browser, server) {
    const page = await openPage(browser, server);
    assert.match(await screenText(page), /BASIC 14K[\s\S]*BYTES FREE\nREADY/);
    // The screen reader's copy follows the screen.
    await page.waitForFunction(() => /READY/.test(document.getElementById('screen-text').textContent),
                               { timeout: waitMs });
    return page;
  },

  async typed_program_prints_squares(browser, server) {
    const page = await openPage(browser, server);
    await typeText(page, squares);
    await waitForScreen(page, /RUN\n1\n4\n9\nREADY/);
    // What the canvas shows is the frame, each pixel 2 wide and 4 high, nothing smoothed.
    // Paused, so that the cursor's blink cannot come between the frame and the screenshot.
    await page.click('#pause');
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const frame = await page.evaluate(() => {
      const at = tolvex._tolvex_frame();
      return Array.from(tolvex.HEAPU8.subarray(at, at + 560 * 216 * 4));
    });
    const shot = readPng(await (await page.$('#screen')).screenshot());
    assert.equal(shot.width, 1120);
    assert.equal(shot.height, 864);
    let lit = 0;
    for (let y = 0; y < 216; ++y)
      for (let x = 0; x < 560; ++x) {
        const s = ((y * 4 + 2) * shot.width + x * 2 + 1) * shot.channels;
        const f = (y * 560 + x) * 4;
        assert.deepEqual([...shot.pixels.subarray(s, s + 3)], frame.slice(f, f + 3), `pixel ${x},${y}`);
        if (frame[f] !== frame[0]) ++lit;
      }
    assert.ok(lit > 1000, 'the screenshot shows text');
    return page;
  },

  async keys_pressed_are_queued(browser, server) {
    const page = await openPage(browser, server);
    await page.focus('#screen');
    await page.keyboard.type('PRINT 6*7');
    await page.keyboard.press('Enter');
    await waitForScreen(page, /PRINT 6\*7\n42\nREADY/);
    return page;
  },

  async tape_saved_loads_again(browser, server) {
    const page = await openPage(browser, server);
    const folder = await downloadsTo(page);
    await page.click('#tape-new');
    await typeText(page, '10 PRINT "ON TAPE"\nSAVE "DEMO"\n');
    await waitForScreen(page, /SAVE "DEMO"\nREADY/);
    await page.click('#tape-download');
    const tape = await downloaded(folder, 'tape.k7');
    await page.click('#power-on');
    await waitForScreen(page, /^TOLVEX[\s\S]*READY\n*$/);
    await (await page.$('#tape-file')).uploadFile(tape);
    await page.waitForFunction(() => tolvex._tolvex_tape_size() > 0, { timeout: waitMs });
    await typeText(page, 'LOAD "DEMO"\nLIST\nRUN\n');
    await waitForScreen(page, /10 PRINT "ON TAPE"\nREADY\nRUN\nON TAPE\nREADY/);
    // The same tape handed out by a link of the site.
    server.extra['/exercise.k7'] = await readFile(tape);
    await rm(folder, { recursive: true });
    await page.close();
    const linked = await openPage(browser, server, '#tape=exercise.k7');
    await linked.waitForFunction(() => tolvex._tolvex_tape_size() > 0, { timeout: waitMs });
    await typeText(linked, 'LOAD "DEMO"\nRUN\n');
    await waitForScreen(linked, /RUN\nON TAPE\nREADY/);
    return linked;
  },

  async state_saved_continues(browser, server) {
    const page = await openPage(browser, server);
    const folder = await downloadsTo(page);
    await typeText(page, 'A=42\n');
    await page.click('#state-store');
    await page.click('#state-download');
    const state = await downloaded(folder, 'tolvex.tvs');
    await typeText(page, 'A=7\n');
    await page.click('#state-restore');
    await typeText(page, 'PRINT A\n');
    await waitForScreen(page, /PRINT A\n42\nREADY/);
    await typeText(page, 'A=8\n');
    await (await page.$('#state-file')).uploadFile(state);
    assert.match(await message(page), /./);
    await typeText(page, 'PRINT A*2\n');
    await waitForScreen(page, /PRINT A\*2\n84\nREADY/);
    await rm(folder, { recursive: true });
    return page;
  },

  // A state saved by the desktop's runner (a golden picture's) goes on in the page.
  async desktop_state_goes_on(browser, server) {
    const page = await openPage(browser, server);
    const state = new URL('../pictures/cold_start_14k.tvs', import.meta.url).pathname;
    await typeText(page, 'CLS\n');
    await (await page.$('#state-file')).uploadFile(state);
    assert.match(await message(page), /./);
    await typeText(page, 'PRINT 6*7\n');
    await waitForScreen(page, /31231 BYTES FREE\nREADY\nPRINT 6\*7\n42\nREADY/);
    return page;
  },

  async bad_files_give_a_message(browser, server) {
    const page = await openPage(browser, server);
    await useEnglish(page);
    const folder = await mkdtemp(join(tmpdir(), 'tolvex-web-'));
    const bad = join(folder, 'letter.k7');
    await writeFile(bad, 'Dear reader,\n');
    const files = [
      ['#tape-file', /does not start with a tape header/],
      ['#state-file', /./],
    ];
    for (const [input, expected] of files) {
      await page.$eval('#message', (box) => { box.hidden = true; });
      await (await page.$(input)).uploadFile(bad);
      assert.match(await message(page), expected);
    }
    await rm(folder, { recursive: true });
    // The page goes on.
    await typeText(page, 'PRINT 1+1\n');
    await waitForScreen(page, /PRINT 1\+1\n2\nREADY/);
    return page;
  },

  async link_types_a_program(browser, server) {
    const page = await openPage(browser, server, '#type=' + encodeURIComponent(squares.replaceAll('\n', '\r')));
    await waitForScreen(page, /RUN\n1\n4\n9\nREADY/);
    return page;
  },

  async bad_links_give_a_message(browser, server) {
    const links = [
      ['#tape=https://elsewhere.example/x.k7', /relative path/],
      ['#tape=//elsewhere.example/x.k7', /relative path/],
      ['#type=%E0%A4%A', /not properly encoded/],
      ['#run=1', /#type= and #tape=/],
      ['#tape=missing.k7', /could not be loaded/],
    ];
    let page;
    for (const [hash, expected] of links) {
      page = await browser.newPage();
      await page.evaluateOnNewDocument(() => localStorage.setItem('tolvex.language', '1'));
      await page.goto(server.url + hash);
      await waitForScreen(page, /READY/);
      assert.match(await message(page), expected, hash);
      if (hash !== links.at(-1)[0]) await page.close();
    }
    page.errors = []; // the missing tape's 404 is the browser's own report of it
    return page;
  },
};

const server = await serve(site);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--headless=new'],
  timeout: 2 * waitMs, // Chromium's start, slow on a busy machine
});
try {
  const page = await cases[caseName](browser, server);
  assert.deepEqual(page.errors ?? [], [], 'console errors');
} finally {
  await browser.close();
  server.close();
}
