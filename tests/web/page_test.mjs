// The page in Debian's headless Chromium, as a user meets it: node page_test.mjs SITE CASE.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { readPng } from './png.mjs';
import { serve } from './serve.mjs';

const [site, caseName] = process.argv.slice(2);
// Every wait is on an event (a frame, a change of the page, a report of the browser), bounded
// so generously that a machine whose every core is busy only makes a case slower.
const waitMs = 60000;
const squares = '10 FOR I=1 TO 3\n20 PRINT I*I\n30 NEXT\nRUN\n';

async function newPage(browser) {
  const page = await browser.newPage();
  page.setDefaultTimeout(waitMs); // the page's load, and every waitFor
  return page;
}

async function openPage(browser, server, hash = '') {
  const page = await newPage(browser);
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
      { polling: 'raf' }, pattern.source);
  } catch (error) {
    const screen = await screenText(page).catch(() => '(no page)');
    throw new Error(`the screen never matched ${pattern}:\n${screen}`);
  }
}

// Through the page's "Type text" box, the keyboard simulation.
async function typeText(page, text) {
  await page.$eval('#type-text', (box, value) => { box.value = value; }, text);
  await page.click('#type');
  await page.waitForFunction(() => !tolvex._tolvex_typing(), { polling: 'raf' });
}

async function message(page) {
  await page.waitForSelector('#message:not([hidden])');
  return page.$eval('#message', (box) => box.textContent);
}

// A file read by the page is read after the input's change: its message, a new one, says when.
async function upload(page, input, file) {
  await page.$eval('#message', (box) => { box.hidden = true; });
  await (await page.$(input)).uploadFile(file);
  return message(page);
}

async function waitForTapeName(page, name) {
  await page.waitForFunction((name) => document.getElementById('tape-name').textContent === name,
                             { polling: 'mutation' }, name);
}

// Downloads into a folder of their own, each reported by the browser when it is complete.
async function downloadsTo(page) {
  const folder = await mkdtemp(join(tmpdir(), 'tolvex-web-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior',
                     { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  return { folder, session };
}

// Clicks what downloads the file and waits for the browser's report that it is on disk.
async function download(page, { folder, session }, button, name) {
  let guid;
  let stop;
  const complete = new Promise((resolve, reject) => {
    const bound = setTimeout(() => reject(new Error(`${button} never downloaded ${name}`)), waitMs);
    const begin = (event) => {
      if (event.suggestedFilename === name) guid = event.guid;
    };
    const progress = (event) => {
      if (event.guid !== guid) return;
      if (event.state === 'completed') resolve(join(folder, name));
      if (event.state === 'canceled') reject(new Error(`the download of ${name} was canceled`));
    };
    session.on('Browser.downloadWillBegin', begin);
    session.on('Browser.downloadProgress', progress);
    stop = () => {
      clearTimeout(bound);
      session.off('Browser.downloadWillBegin', begin);
      session.off('Browser.downloadProgress', progress);
    };
  });
  try {
    await page.click(button);
    return await complete;
  } finally {
    stop();
  }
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
                               { polling: 'mutation' });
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
    const downloads = await downloadsTo(page);
    await page.click('#tape-new');
    await typeText(page, '10 PRINT "ON TAPE"\nSAVE "DEMO"\n');
    await waitForScreen(page, /SAVE "DEMO"\nREADY/);
    const tape = await download(page, downloads, '#tape-download', 'tape.k7');
    await page.click('#power-on');
    await waitForScreen(page, /^TOLVEX[\s\S]*READY\n*$/);
    // The saved tape stays in the deck through the power-on: the file's name says it is read.
    await (await page.$('#tape-file')).uploadFile(tape);
    await waitForTapeName(page, 'tape.k7');
    await typeText(page, 'LOAD "DEMO"\nLIST\nRUN\n');
    await waitForScreen(page, /10 PRINT "ON TAPE"\nREADY\nRUN\nON TAPE\nREADY/);
    // The same tape handed out by a link of the site.
    server.extra['/exercise.k7'] = await readFile(tape);
    await rm(downloads.folder, { recursive: true });
    await page.close();
    const linked = await openPage(browser, server, '#tape=exercise.k7');
    await waitForTapeName(linked, 'exercise.k7');
    await typeText(linked, 'LOAD "DEMO"\nRUN\n');
    await waitForScreen(linked, /RUN\nON TAPE\nREADY/);
    return linked;
  },

  async state_saved_continues(browser, server) {
    const page = await openPage(browser, server);
    const downloads = await downloadsTo(page);
    await typeText(page, 'A=42\n');
    await page.click('#state-store');
    const state = await download(page, downloads, '#state-download', 'tolvex.tvs');
    await typeText(page, 'A=7\n');
    await page.click('#state-restore');
    await typeText(page, 'PRINT A\n');
    await waitForScreen(page, /PRINT A\n42\nREADY/);
    await typeText(page, 'A=8\n');
    assert.match(await upload(page, '#state-file', state), /./);
    await typeText(page, 'PRINT A*2\n');
    await waitForScreen(page, /PRINT A\*2\n84\nREADY/);
    await rm(downloads.folder, { recursive: true });
    return page;
  },

  // A state saved by the desktop's runner (a golden picture's) goes on in the page.
  async desktop_state_goes_on(browser, server) {
    const page = await openPage(browser, server);
    const state = new URL('../pictures/cold_start_14k.tvs', import.meta.url).pathname;
    await typeText(page, 'CLS\n');
    assert.match(await upload(page, '#state-file', state), /./);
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
    for (const [input, expected] of files) assert.match(await upload(page, input, bad), expected);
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
      page = await newPage(browser);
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
