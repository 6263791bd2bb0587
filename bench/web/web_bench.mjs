// The web page in headless chromium, measured: how long a visitor waits
// (page load until the start prompt, and the gesture until the first
// frame), how many frames a second the demo presents against how many the
// browser paints, and what the page weighs gzipped. Prints one table.
//   node bench/web/web_bench.mjs     (make bench-web; needs make web first)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { startBrowser, waitUntil, webDir } from '../../tests/web/browser.mjs';

const pageFiles = ['index.html', 'page.js', 'Mirravel.js', 'Mirravel.wasm', 'Mirravel-data.tar'];
const runs = 3;
const measureSeconds = 5;
const rows = [];
const row = (measure, value, target = '') => rows.push([measure, value, target]);

const gzipped = Object.fromEntries(pageFiles.map((name) =>
    [name, gzipSync(readFileSync(join(webDir, name)), { level: 9 }).length]));
const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

const browser = await startBrowser();
try {
    const ready = [];
    const firstFrame = [];
    let presented = 0;
    let painted = 0;
    for (let run = 0; run < runs; run += 1) {
        const { page, close } = await browser.open();
        await page.evaluate(() => {
            window.painted = 0;
            const count = () => {
                window.painted += 1;
                requestAnimationFrame(count);
            };
            requestAnimationFrame(count);
        });
        await waitUntil('the start prompt', () => page.evaluate(() => document.body.dataset.state === 'ready'));
        await page.click('#start');
        await waitUntil('the first frame', () => page.evaluate(() => window.mirravel.frames > 0));
        const timings = await page.evaluate(() => window.mirravel.timings);
        ready.push(timings.ready);
        firstFrame.push(timings.firstFrame - timings.started);
        const before = await page.evaluate(() => [window.mirravel.frames, window.painted]);
        await page.waitForTimeout(measureSeconds * 1000);
        const afterwards = await page.evaluate(() => [window.mirravel.frames, window.painted]);
        presented += afterwards[0] - before[0];
        painted += afterwards[1] - before[1];
        await close();
    }
    const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
    const ms = (value) => `${value.toFixed(0)} ms`;
    row('page load -> start prompt (median of 3)', ms(median(ready)));
    row('gesture -> first frame (median of 3)', ms(median(firstFrame)));
    row('page load -> first frame, less the visitor', ms(median(ready) + median(firstFrame)), '<= 1000 ms');
    const seconds = runs * measureSeconds;
    row('frames presented per second', (presented / seconds).toFixed(1));
    row('frames the browser painted per second', (painted / seconds).toFixed(1), 'the same');
} finally {
    await browser.stop();
}
row('Mirravel.wasm gzipped', kib(gzipped['Mirravel.wasm']));
row('Mirravel-data.tar gzipped', kib(gzipped['Mirravel-data.tar']));
row('Mirravel.js, index.html, page.js gzipped',
    kib(gzipped['Mirravel.js'] + gzipped['index.html'] + gzipped['page.js']));
const total = Object.values(gzipped).reduce((sum, size) => sum + size, 0);
row('the whole page gzipped', kib(total), '<= 1536 KiB');

const widths = [0, 1, 2].map((column) => Math.max(...rows.map((r) => r[column].length)));
for (const [measure, value, target] of rows) {
    console.log(`${measure.padEnd(widths[0])}  ${value.padStart(widths[1])}  ${target}`);
}
