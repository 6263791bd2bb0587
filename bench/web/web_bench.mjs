// The web page in headless chromium, measured: how long a visitor waits
// (page load until the start prompt, and the gesture until the first
// frame), how many frames a second the demo presents against how many the
// browser paints, what the page weighs gzipped, the CPU that all of
// chromium's processes spend at 1920x1080 with WebGL in software (the
// page's 2D canvas, SDL's renderer on that WebGL as the page had it before,
// and a bare page that puts a static 320x200 picture on a canvas the same
// way, all in the same run), and how much ten replays grow the renderer.
// Prints one table.
//   node bench/web/web_bench.mjs     (make bench-web; needs make web first)
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { dataFile, startBrowser, waitUntil, webDir } from '../../tests/web/browser.mjs';

const pageFiles = ['index.html', 'page.js', 'Mirravel.js', 'Mirravel.wasm', 'Mirravel-data.tar'];
const cpuSeconds = 10;
const fullHd = { viewport: { width: 1920, height: 1080 } };

// The processes under this one (the browser and all of its own), read
// from /proc: their pid to [parent, command line, CPU ticks, resident kB].
function processes() {
    const found = new Map();
    for (const name of readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))) {
        try {
            const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            const rss = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${name}/status`, 'utf8'));
            found.set(Number(name), [Number(fields[1]), readFileSync(`/proc/${name}/cmdline`, 'utf8'),
                Number(fields[11]) + Number(fields[12]), rss ? Number(rss[1]) : 0]);
        } catch {
            // gone meanwhile
        }
    }
    const mine = new Map();
    const visit = (pid) => {
        for (const [child, info] of found) {
            if (info[0] === pid && !mine.has(child)) {
                mine.set(child, info);
                visit(child);
            }
        }
    };
    visit(process.pid);
    return mine;
}
const ticks = () => [...processes().values()].reduce((sum, [, , cpu]) => sum + cpu, 0);
const rendererKb = () => [...processes().values()]
    .filter(([, command]) => command.includes('--type=renderer'))
    .reduce((sum, [, , , rss]) => sum + rss, 0);

// The share of one core that chromium spends, all processes, over cpuSeconds.
async function cpuShare(page) {
    await page.waitForTimeout(1000);
    const before = ticks();
    await page.waitForTimeout(cpuSeconds * 1000);
    return (ticks() - before) / 100 / cpuSeconds;
}

// The bare page: the same canvas, the same CSS scaling, the same
// putImageData of a 320x200 picture every animation frame, nothing else.
function barePage() {
    const rgb = dataFile('Tempel.raw');
    return `<!doctype html><body style="margin:0;background:#000">
<canvas id="c" width="320" height="200" style="width:1600px;height:1000px;image-rendering:pixelated"></canvas>
<script>
const rgb = Uint8Array.from(atob('${rgb.toString('base64')}'), (c) => c.charCodeAt(0));
const pixels = new ImageData(320, 200);
for (let i = 0; i < 64000; i += 1) {
    pixels.data.set([rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 255], i * 4);
}
const context = document.getElementById('c').getContext('2d', { alpha: false });
const draw = () => { context.putImageData(pixels, 0, 0); requestAnimationFrame(draw); };
requestAnimationFrame(draw);
</script>`;
}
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
    // The CPU at 1920x1080 with WebGL in software.
    const shares = {};
    for (const [name, environment] of [['page', null], ['renderer', { MIRRAVEL_PRESENTER: 'renderer' }]]) {
        const { page, close } = await browser.open({ context: fullHd, environment });
        await waitUntil('the start prompt', () => page.evaluate(() => document.body.dataset.state === 'ready'));
        await page.click('#start');
        await waitUntil('the first frame', () => page.evaluate(() => window.mirravel.frames > 0));
        shares[name] = await cpuShare(page);
        await close();
    }
    {
        const { page, close } = await browser.open({ context: fullHd, url: 'about:blank' });
        await page.route(`${browser.url}bare.html`, (route) => route.fulfill({ contentType: 'text/html',
            body: barePage() }));
        await page.goto(`${browser.url}bare.html`);
        shares.bare = await cpuShare(page);
        await close();
    }
    const percent = (share) => `${(share * 100).toFixed(0)}% of a core`;
    row('CPU, 1920x1080, WebGL in software: the page (2D canvas)', percent(shares.page));
    row('CPU, the same: SDL\'s renderer on WebGL (before)', percent(shares.renderer));
    row('CPU, the same: a bare page putting a static picture', percent(shares.bare));
    row('CPU, the page against the bare page', `${(shares.page / shares.bare).toFixed(2)}x`, '<= 1.5x');

    // Ten replays, and what the renderer keeps of them.
    {
        const { page, context, close } = await browser.open({ fastClock: 25 });
        const session = await context.newCDPSession(page);
        const settled = async () => {
            for (let pass = 0; pass < 3; pass += 1) {
                await session.send('HeapProfiler.collectGarbage');
                await page.waitForTimeout(200);
            }
            return rendererKb();
        };
        const once = async () => {
            await waitUntil('a first frame', () => page.evaluate(() => window.mirravel.frames > 0));
            await page.keyboard.press('x');
            await waitUntil('the end', () => page.evaluate(() => document.body.dataset.exitCode !== undefined));
        };
        await waitUntil('the start prompt', () => page.evaluate(() => document.body.dataset.state === 'ready'));
        await page.click('#start');
        await once();
        const first = await settled();
        for (let replay = 0; replay < 10; replay += 1) {
            await page.click('#again');
            await once();
        }
        const last = await settled();
        row('renderer after the first run', `${(first / 1024).toFixed(0)} MB`);
        row('renderer grown by ten replays', `${((last - first) / 1024).toFixed(1)} MB`, '<= 10 MB (before: 124 MB)');
        await close();
    }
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
