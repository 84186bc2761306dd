// The page: the machine's screen on a canvas, the keyboard, and the controls, all through the
// C API of web_api.cpp (window.tolvex is that module, for tests and tools).
import { readLinkFragment } from './link_fragment.js';

const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const context = canvas.getContext('2d');
const stateKey = 'tolvex.state';
const languageKey = 'tolvex.language';
const screenTextPeriodMs = 300; // the screen reader's copy, a few times a second
const warpShareMs = 12;         // of each frame at full speed, the rest left to the page

let api;
let texts = {};
let language = 0;
let picture;
let lastFrame = 0;
let cyclesOwed = 0;
let pendingType = null;
let ctrlRight = false;
let ctrlLeft = false;

function text(name, value = '') {
  return (texts[name] ?? name).replace('%s', value);
}

function showMessage(message) {
  const box = $('message');
  box.textContent = message;
  box.hidden = message === '';
}

function withString(value, use) {
  const size = new TextEncoder().encode(value).length + 1;
  const pointer = api._malloc(size);
  try {
    api.stringToUTF8(value, pointer, size);
    return use(pointer);
  } finally {
    api._free(pointer);
  }
}

function withBytes(bytes, use) {
  const pointer = api._malloc(Math.max(bytes.length, 1));
  try {
    api.HEAPU8.set(bytes, pointer);
    return use(pointer, bytes.length);
  } finally {
    api._free(pointer);
  }
}

function copyBytes(pointer, size) {
  return api.HEAPU8.slice(pointer, pointer + size);
}

function download(bytes, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

function setLanguage(value) {
  language = value === 1 ? 1 : 0;
  texts = JSON.parse(api.UTF8ToString(api._tolvex_page_texts(language)));
  document.documentElement.lang = language === 1 ? 'en' : 'fr';
  for (const element of document.querySelectorAll('[data-text]'))
    element.textContent = text(element.dataset.text);
  for (const element of document.querySelectorAll('[data-label]'))
    element.setAttribute('aria-label', text(element.dataset.label));
  $('language').value = String(language);
  localStorage.setItem(languageKey, String(language));
}

// --- running -------------------------------------------------------------------------------

function showWarnings() {
  for (let row = api._tolvex_next_warning(); row >= 0; row = api._tolvex_next_warning())
    showMessage(api.UTF8ToString(api._tolvex_text(row, language)));
}

function drawScreen() {
  if (!api._tolvex_frame_update()) return;
  const size = picture.width * picture.height * 4;
  picture.data.set(api.HEAPU8.subarray(api._tolvex_frame(), api._tolvex_frame() + size));
  context.putImageData(picture, 0, 0);
}

function startPendingTyping() {
  if (pendingType === null || !api._tolvex_waits_for_key()) return;
  typeText(pendingType);
  pendingType = null;
}

// At 1 MHz, the cycles of the wall time since the last frame, at most a tick's, so a tab
// that slept does not race to catch up; at full speed, as many ticks as fit in a share.
function runFrame(now) {
  const elapsed = lastFrame === 0 ? 0 : now - lastFrame;
  lastFrame = now;
  if ($('speed').value === 'warp') {
    const end = performance.now() + warpShareMs;
    do api._tolvex_run(api._tolvex_tick_cycles());
    while (performance.now() < end && !api._tolvex_paused());
  } else {
    cyclesOwed = Math.min(cyclesOwed + elapsed * api._tolvex_speed_khz(),
                          api._tolvex_tick_cycles());
    const cycles = Math.floor(cyclesOwed);
    cyclesOwed -= cycles;
    api._tolvex_run(cycles);
  }
  startPendingTyping();
  drawScreen();
  showWarnings();
  requestAnimationFrame(runFrame);
}

let lastScreenText = '';
let lastCycles = 0;
let lastStatusTime = 0;

function mirrorScreen() {
  const screen = api.UTF8ToString(api._tolvex_screen_text()).replace(/\n+$/, '');
  if (screen !== lastScreenText) {
    lastScreenText = screen;
    $('screen-text').textContent = screen;
  }
  const now = performance.now();
  const cycles = api._tolvex_cycles_run();
  if (lastStatusTime !== 0) {
    const mhz = (cycles - lastCycles) / ((now - lastStatusTime) * 1000);
    $('status').textContent = api._tolvex_paused() ? text('paused') : `${mhz.toFixed(2)} MHz`;
  }
  lastCycles = cycles;
  lastStatusTime = now;
}

// --- what the user does --------------------------------------------------------------------

function typeText(value) {
  const leftOut = withString(value, (pointer) => api._tolvex_type_text(pointer));
  if (leftOut > 0) showMessage(text('characters_left_out', String(leftOut)));
}

function modifiers(event) {
  const ctrl = event.ctrlKey ? (ctrlRight ? 2 : 0) + (ctrlLeft || !ctrlRight ? 4 : 0) : 0;
  return (event.shiftKey ? 1 : 0) + ctrl;
}

function keyDown(event) {
  if (event.code === 'ControlRight') ctrlRight = true;
  if (event.code === 'ControlLeft') ctrlLeft = true;
  if (event.altKey || event.metaKey) return; // the browser's own shortcuts
  const characters = [...event.key];
  const typed = characters.length === 1 ? characters[0].codePointAt(0) : 0;
  const taken = withString(event.code, (place) =>
    api._tolvex_key_down(place, typed, modifiers(event), event.repeat, !$('key-places').checked));
  if (taken) event.preventDefault();
}

function keyUp(event) {
  if (event.code === 'ControlRight') ctrlRight = false;
  if (event.code === 'ControlLeft') ctrlLeft = false;
}

function mountTape(bytes, name) {
  if (bytes.length > api._tolvex_tape_size_limit()) {
    showMessage(text('tape_too_large', String(api._tolvex_tape_size_limit())));
    return;
  }
  const mounted = withBytes(bytes, (pointer, size) => api._tolvex_mount_tape(pointer, size));
  $('tape-name').textContent = mounted ? name : text('tape_none');
  showWarnings();
}

// A local file, refused by its size before it is read.
async function readChosenFile(input, limit) {
  const file = input.files[0];
  input.value = '';
  if (file === undefined) return null;
  if (file.size > limit) {
    showMessage(text('file_too_large', String(limit)));
    return null;
  }
  return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
}

// A tape of this site, read no further than the longest tape.
async function fetchTape(url) {
  const limit = api._tolvex_tape_size_limit();
  try {
    const response = await fetch(url, { credentials: 'same-origin', redirect: 'error' });
    if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
    const parts = [];
    let size = 0;
    for (const reader = response.body.getReader();;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > limit) {
        reader.cancel();
        showMessage(text('tape_too_large', String(limit)));
        return;
      }
      parts.push(value);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) bytes.set(part, (at += part.length) - part.length);
    mountTape(bytes, decodeURIComponent(new URL(url).pathname.split('/').pop()));
  } catch (error) {
    showMessage(text('tape_not_fetched', error.message));
  }
}

function saveState() {
  const size = api._tolvex_save_state();
  return copyBytes(api._tolvex_state_bytes(), size);
}

function loadState(bytes) {
  const fault = withBytes(bytes, (pointer, size) => api._tolvex_load_state(pointer, size));
  showMessage(fault < 0 ? text('state_loaded') : api.UTF8ToString(api._tolvex_text(fault, language)));
  $('pause').checked = api._tolvex_paused();
}

function toBase64(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary);
}

function fromBase64(value) {
  return Uint8Array.from(atob(value), (c) => c.charCodeAt(0));
}

function powerOn() {
  api._tolvex_power_on(Number($('rom').value), Number($('ram').value));
  canvas.focus();
}

function bindControls() {
  canvas.addEventListener('keydown', keyDown);
  canvas.addEventListener('keyup', keyUp);
  $('controls').addEventListener('submit', (event) => event.preventDefault());
  $('power-on').addEventListener('click', powerOn);
  $('pause').addEventListener('change', () => api._tolvex_set_paused($('pause').checked));
  $('language').addEventListener('change', () => setLanguage(Number($('language').value)));
  $('type').addEventListener('click', () => {
    typeText($('type-text').value);
    canvas.focus();
  });
  $('tape-file').addEventListener('change', async () => {
    const file = await readChosenFile($('tape-file'), api._tolvex_tape_size_limit());
    if (file !== null) mountTape(file.bytes, file.name);
  });
  $('tape-new').addEventListener('click', () => mountTape(new Uint8Array(0), text('tape_new')));
  $('tape-download').addEventListener('click', () => {
    const size = api._tolvex_tape_size();
    if (size < 0) showMessage(text('tape_none'));
    else download(copyBytes(api._tolvex_tape_bytes(), size), 'tape.k7');
  });
  $('state-store').addEventListener('click', () => {
    try {
      localStorage.setItem(stateKey, toBase64(saveState()));
      showMessage(text('state_saved'));
    } catch (error) {
      showMessage(text('storage_full', error.message));
    }
  });
  $('state-restore').addEventListener('click', () => {
    const kept = localStorage.getItem(stateKey);
    if (kept === null) showMessage(text('state_none_kept'));
    else loadState(fromBase64(kept));
  });
  $('state-download').addEventListener('click', () => download(saveState(), 'tolvex.tvs'));
  $('state-file').addEventListener('change', async () => {
    const file = await readChosenFile($('state-file'), api._tolvex_state_size_limit());
    if (file !== null) loadState(file.bytes);
  });
}

function followLink() {
  const request = readLinkFragment(location.hash, location.href, api._tolvex_typed_text_limit());
  if (request.error !== undefined) {
    showMessage(text('link_bad', text(request.error, request.value)));
    return;
  }
  if (request.type !== undefined) pendingType = request.type;
  if (request.tape !== undefined) fetchTape(request.tape);
}

async function start() {
  // Without WebAssembly the page's one fixed line says what is missing.
  if (typeof WebAssembly !== 'object' || typeof createTolvex !== 'function') return;
  api = await createTolvex();
  $('no-start').hidden = true;
  window.tolvex = api;
  setLanguage(Number(localStorage.getItem(languageKey) ?? 0));
  canvas.width = api._tolvex_frame_width();
  canvas.height = api._tolvex_frame_height();
  picture = context.createImageData(canvas.width, canvas.height);
  bindControls();
  powerOn();
  followLink();
  setInterval(mirrorScreen, screenTextPeriodMs);
  requestAnimationFrame(runFrame);
}

start();
