// Emulated MHz of cpu_mix and the BASIC loop in headless Chromium:
//   node bench/web/run_bench.mjs build/web/bench
// (puppeteer-core from tests/web: run `npm ci` there first).
import puppeteer from '../../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js';
import { serve } from '../../tests/web/serve.mjs';

const server = await serve(process.argv[2] ?? 'build/web/bench');
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--headless=new'],
});
try {
  const page = await browser.newPage();
  page.setDefaultTimeout(120000); // the load and the four seconds of work, on a busy machine
  await page.goto(server.url);
  await page.waitForFunction(() => window.results, { polling: 'raf' });
  for (const [name, mhz] of Object.entries(await page.evaluate(() => window.results)))
    console.log(`${name}\t${mhz.toFixed(1)} emulated MHz`);
} finally {
  await browser.close();
  server.close();
}
