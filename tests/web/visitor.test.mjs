// The page at a visitor's edges: the keys that are the browser's, a phone
// with touch, WebGL in software, many replays, the failures a visitor
// meets (no program, no WebAssembly, a file:// address, no JavaScript, no
// sound, a slow link, an embedding page without a gesture or fullscreen),
// and the captions: off until chosen, reached by Tab and pressed by its keys
// without ending the scene, remembered after a reload, under the picture on
// a phone, and at each moment the cues whose characters the band shows, read
// off the picture itself.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import {
    dataFile, exitCode, frames, browserForTests, pageState, repo, shownPicture, waitUntil, webDir, width,
} from './browser.mjs';

const browser = browserForTests();
const { withPage } = browser;

const ready = (page) => waitUntil('the page getting ready', async () => (await pageState(page)) === 'ready');
const running = async (page) => {
    await waitUntil('a first frame', async () => (await frames(page)) > 0);
};
const visible = (page, selector) => page.isVisible(selector);

// Records, for each key press, whether anything on the page cancelled what
// the browser does with it.
function recordCancelledKeys() {
    window.cancelledKeys = [];
    window.addEventListener('keydown', (event) => {
        setTimeout(() => window.cancelledKeys.push([event.key, event.defaultPrevented]));
    }, { capture: true });
}

describe('keys that are the browser\'s', () => {
    const browserKeys = ['F5', 'F11', 'F1', 'Tab', 'Control+r', 'Control+Shift+i', 'Alt+ArrowLeft', 'Meta+l'];
    test('on the start screen and in the first scene they neither start nor end it, nor are kept from the browser',
        () => withPage({ before: recordCancelledKeys }, async (page) => {
            await ready(page);
            for (const key of ['F5', 'Control+r', 'F12']) {
                await page.keyboard.press(key);
            }
            await page.waitForTimeout(300);
            assert.equal(await pageState(page), 'ready', 'a browser key started the demo');
            assert.equal(await page.evaluate(() => document.activeElement.id), 'start',
                'the start button has the focus');
            await page.keyboard.press('Enter');
            await running(page);
            await page.evaluate(() => {
                window.cancelledKeys = [];
            });
            for (const key of browserKeys) {
                await page.keyboard.press(key);
                await page.waitForTimeout(100);
                assert.equal(await exitCode(page), undefined, `${key} ended the scene`);
            }
            const cancelled = await page.evaluate(() => window.cancelledKeys.filter(([, done]) => done));
            assert.deepEqual(cancelled, [], 'keys taken from the browser');
            // Tab reached the page's own control.
            await page.evaluate(() => document.getElementById('canvas').focus());
            await page.keyboard.press('Tab');
            assert.equal(await page.evaluate(() => document.activeElement.id), 'fullscreen');
            await page.keyboard.press('x');
            await waitUntil('the end', async () => (await exitCode(page)) !== undefined, 3000);
            assert.equal(await exitCode(page), '0');
            assert.equal(await visible(page, '#fullscreen'), false, 'the fullscreen button on the end screen');
        }));
});

// A phone: 390x844 CSS pixels at 3 device pixels each, with touch.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

describe('a phone', () => {
    test('"tap to start", the picture fitted to the width and, turned, to the height; a tap ends the scene',
        () => withPage({ context: phone }, async (page) => {
            await ready(page);
            assert.equal(await page.textContent('#start-text'), 'tap to start');
            await page.tap('#start');
            await running(page);
            const box = async () => page.locator('#canvas').boundingBox();
            await waitUntil('the picture as wide as the screen', async () => (await box()).width === 390, 3000);
            assert.equal((await box()).height, 390 * 200 / 320);
            assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).imageRendering),
                'pixelated');
            await page.screenshot({ path: join(webDir, 'phone-portrait.png') });
            await page.setViewportSize({ width: 844, height: 390 });
            await waitUntil('the picture as high as the screen', async () => (await box()).height === 390, 3000);
            assert.equal((await box()).width, 390 * 320 / 200);
            await page.screenshot({ path: join(webDir, 'phone-landscape.png') });
            await page.tap('#canvas');
            await waitUntil('the end', async () => (await exitCode(page)) !== undefined, 3000);
            assert.equal(await exitCode(page), '0');
        }));

    test('a whole scale of 2 or more stays whole; the title fits a 320-pixel screen', async () => {
        await withPage({ context: { ...phone, viewport: { width: 700, height: 1000 } } }, async (page) => {
            await ready(page);
            assert.equal((await page.locator('#canvas').boundingBox()).width, 640);
        });
        await withPage({ context: { ...phone, viewport: { width: 320, height: 568 } } }, async (page) => {
            await ready(page);
            const title = await page.locator('.title').evaluate((element) => {
                const range = document.createRange();
                range.selectNodeContents(element);
                const { left, right } = range.getBoundingClientRect();
                return { left, right };
            });
            assert.ok(title.left >= 0 && title.right <= 320, `the title spans ${title.left} to ${title.right}`);
            await page.screenshot({ path: join(webDir, 'phone-320-start.png') });
        });
    });
});

describe('WebGL in software', () => {
    test('the frames go onto a 320x200 canvas through a 2D context, scaled by the page', () =>
        withPage({ environment: { MIRRAVEL_PRESENTER_REPORT: '1' } }, async (page) => {
            const lines = [];
            page.on('console', (message) => lines.push(message.text()));
            await ready(page);
            await page.click('#start');
            await running(page);
            assert.ok(lines.some((line) => /^presenter: canvas \(WebGL renders in software: .*SwiftShader/.test(line)),
                lines.join('\n'));
            const canvas = await page.evaluate(() => {
                const element = document.getElementById('canvas');
                return [element.width, element.height, element.getBoundingClientRect().width];
            });
            assert.deepEqual(canvas, [320, 200, 960]);
        }));
});

describe('play again', () => {
    test('ten replays grow the renderer by 10 MB or less', () => withPage({}, async (page, { context }) => {
        const session = await context.newCDPSession(page);
        const measure = async () => {
            for (let pass = 0; pass < 3; pass += 1) {
                await session.send('HeapProfiler.collectGarbage');
                await page.waitForTimeout(200);
            }
            return rendererResident(process.pid);
        };
        await ready(page);
        await page.click('#start');
        const once = async () => {
            await running(page);
            await page.keyboard.press('x');
            await waitUntil('the end', async () => (await exitCode(page)) !== undefined, 3000);
        };
        await once();
        const first = await measure();
        for (let replay = 0; replay < 10; replay += 1) {
            await page.click('#again');
            await once();
        }
        const grown = ((await measure()) - first) / 1e6;
        assert.ok(grown <= 10, `ten replays grew the renderer by ${grown.toFixed(1)} MB`);
    }));
});

// The resident memory of the renderer processes under pid (this test file's
// browser is a child of its process), in bytes.
function rendererResident(pid) {
    const children = new Map();
    for (const name of readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))) {
        try {
            const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
            const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
            children.set(parent, [...(children.get(parent) ?? []), Number(name)]);
        } catch {
            // gone meanwhile
        }
    }
    let total = 0;
    const visit = (pid) => {
        for (const child of children.get(pid) ?? []) {
            try {
                if (readFileSync(`/proc/${child}/cmdline`, 'utf8').includes('--type=renderer')) {
                    const rss = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${child}/status`, 'utf8'));
                    total += Number(rss[1]) * 1024;
                }
            } catch {
                // gone meanwhile
            }
            visit(child);
        }
    };
    visit(pid);
    return total;
}

// Headless chromium lets any page play sound; here sound needs a gesture,
// as in a visitor's browser: a context made or resumed without one stays
// suspended.
function startWithoutGesture() {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
        constructor(...args) {
            super(...args);
            if (!navigator.userActivation.isActive) {
                super.suspend();
            }
        }

        resume() {
            return navigator.userActivation.isActive ? super.resume() :
                Promise.reject(new DOMException('no gesture', 'NotAllowedError'));
        }
    };
    const poll = setInterval(() => {
        if (document.body?.dataset.state === 'ready') {
            clearInterval(poll);
            document.getElementById('start').click();
            setTimeout(() => console.log(`a second later: frames ${window.mirravel.frames}, state ` +
                `${document.body.dataset.state}, sound ${window.lastAudioContext?.state}`), 1000);
        }
    }, 50);
}

describe('failures a visitor understands', () => {
    const failed = async (page) => {
        await waitUntil('the failure screen', async () => (await pageState(page)) === 'failed');
        assert.equal(await visible(page, '#failed'), true);
        for (const other of ['#end', '#again', '#message', '#start', '#fullscreen']) {
            assert.equal(await visible(page, other), false, `${other} is shown too`);
        }
        return page.textContent('#failed-text');
    };
    for (const [what, options, says] of [
        ['a missing Mirravel.wasm', { before: null, routeWasm: 404 }, /could not be downloaded \(Mirravel\.wasm: 404/],
        ['a damaged Mirravel.wasm', { routeWasm: Buffer.from('not a program') }, /could not be started in this browser/],
        ['no WebAssembly', { before: () => { delete window.WebAssembly; } }, /has no WebAssembly/],
    ]) {
        test(`${what}: one screen that says so`, async () => {
            const opened = await browser.open({ before: options.before, url: 'about:blank' });
            try {
                if (options.routeWasm !== undefined) {
                    await opened.page.route('**/Mirravel.wasm', (route) => route.fulfill(
                        typeof options.routeWasm === 'number' ? { status: options.routeWasm } :
                            { body: options.routeWasm, contentType: 'application/wasm' }));
                }
                await opened.page.goto(browser.url);
                assert.match(await failed(opened.page), says);
                await opened.page.screenshot({ path: join(webDir, `failed-${what.replace(/\W+/g, '-')}.png`) });
            } finally {
                await opened.close();
            }
        });
    }

    test('from a file: it says the page must be served, and how', () =>
        withPage({ url: `file://${join(webDir, 'index.html')}` }, async (page) => {
            const text = await failed(page);
            assert.match(text, /served by a web server/);
            assert.match(text, /make serve-web/);
            assert.match(text, /python3 -m http\.server/);
            await page.screenshot({ path: join(webDir, 'failed-file.png') });
        }));

    test('with JavaScript off: a line that says it is needed, and no "loading…"', async () => {
        const context = await browser.browser.newContext({ javaScriptEnabled: false, viewport: { width: 960, height: 600 } });
        try {
            const page = await context.newPage();
            await page.goto(browser.url);
            assert.match(await page.locator('#start').innerText(), /JavaScript, which is off/);
            assert.equal(await page.isVisible('#start-text'), false);
            await page.screenshot({ path: join(webDir, 'failed-noscript.png') });
        } finally {
            await context.close();
        }
    });

    const noSound = () => {
        delete window.AudioContext;
        delete window.webkitAudioContext;
    };
    test('without sound: the choice; declined, 42; without sound, the demo plays', async () => {
        await withPage({ before: noSound }, async (page) => {
            await ready(page);
            await page.click('#start');
            await page.waitForSelector('#sound', { state: 'visible', timeout: 3000 });
            assert.match(await page.textContent('#sound-text'), /cannot play sound/);
            await page.screenshot({ path: join(webDir, 'no-sound.png') });
            await page.click('#sound-decline');
            await waitUntil('the end', async () => (await exitCode(page)) !== undefined, 3000);
            assert.equal(await exitCode(page), '42');
            assert.equal(await frames(page), 0);
        });
        await withPage({ before: noSound }, async (page) => {
            await ready(page);
            await page.click('#start');
            await page.click('#sound-without');
            await running(page);
            const earlier = await frames(page);
            await page.waitForTimeout(500);
            assert.ok((await frames(page)) > earlier, 'the picture stands still');
            await page.keyboard.press('x');
            await waitUntil('the end', async () => (await exitCode(page)) !== undefined, 3000);
            assert.equal(await exitCode(page), '0');
        });
    });

    test('on a slow link: how much has come', () => withPage({ url: 'about:blank' }, async (page, { context }) => {
        const session = await context.newCDPSession(page);
        await session.send('Network.enable');
        await session.send('Network.emulateNetworkConditions',
            { offline: false, latency: 40, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1e5 });
        await page.goto(browser.url);
        const seen = new Set();
        await waitUntil('the start prompt', async () => {
            seen.add(await page.textContent('#start-text'));
            return (await pageState(page)) === 'ready';
        }, 60000);
        const progress = [...seen].filter((text) => /^loading… \d+\.\d of \d+\.\d MB \(\d+%\)$/.test(text));
        assert.ok(progress.length >= 3, `the prompt said: ${[...seen].join(' | ')}`);
    }));

    // The embedding page's own script starts the demo; nothing here touches
    // the page before it reports (an evaluation would count as a gesture).
    test('started by the page without a gesture: nothing runs until the sound does', () =>
        withPage({ before: startWithoutGesture }, async (page) => {
            const report = await page.waitForEvent('console', {
                predicate: (message) => message.text().startsWith('a second later:'), timeout: 15000 });
            assert.equal(report.text(), 'a second later: frames 0, state starting, sound suspended');
            await page.click('#start');
            await running(page);
            assert.equal(await page.evaluate(() => window.lastAudioContext.state), 'running');
        }));

    test('in a frame that may not go fullscreen: no fullscreen button', () =>
        withPage({ url: 'about:blank' }, async (page) => {
            // As another site's page that embeds the demo without
            // allow="fullscreen" does (chromium keeps a page elsewhere from
            // framing 127.0.0.1): a frame whose policy withholds fullscreen.
            await page.route(`${browser.url}embed.html`, (route) => route.fulfill({ contentType: 'text/html',
                body: `<iframe src="${browser.url}" allow="fullscreen 'none'" width="960" height="600"></iframe>` }));
            await page.goto(`${browser.url}embed.html`);
            const frame = page.frames()[1];
            await waitUntil('the page getting ready', async () =>
                (await frame.evaluate(() => document.body.dataset.state)) === 'ready');
            await frame.click('#start');
            await waitUntil('a first frame', async () => (await frame.evaluate(() => window.mirravel.frames)) > 0);
            assert.equal(await frame.evaluate(() => document.fullscreenEnabled), false);
            assert.equal(await frame.isVisible('#fullscreen'), false);
        }));
});

describe('what a host and a reader get', () => {
    test('a labelled picture, a start button, a description and the gold Q as favicon', () =>
        withPage({}, async (page) => {
            await ready(page);
            assert.equal(await page.getAttribute('#canvas', 'role'), 'img');
            assert.equal(await page.getAttribute('#canvas', 'aria-label'),
                'Mirravel: a temple under a night sky with a scrolling text');
            assert.equal(await page.evaluate(() => document.activeElement.tagName), 'BUTTON');
            assert.match(await page.getAttribute('meta[name="description"]', 'content'), /Mirravel/);
            const icon = await page.getAttribute('link[rel="icon"]', 'href');
            const png = readFileSync(join(webDir, icon));
            assert.equal(png.subarray(1, 4).toString(), 'PNG');
            assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [32, 32]);
        }));
});

const captionsClock = 25;
const glyph = 8;
const band = 10;
const characterSet = 'abcdefghijklmnopqrstuvxyzåäö1234567890 ,.';
// The scroll text as the demo's source holds it.
const scrollText = [...readFileSync(join(repo, 'gfx/scroll_text.h'), 'utf8')
    .matchAll(/^\s*u8"([^"]*)"/gm)].map((match) => match[1]).join('');

const startCaptioned = async (page) => {
    await page.click('#start');
    await running(page);
};
const lines = (page) => page.$$eval('#captions p', (all) => all.map((line) => line.textContent));
const switchText = (page) => page.textContent('#captions-switch');
const switchSays = (page, text) => waitUntil(`the switch saying ${text}`,
    async () => (await switchText(page)) === text, 3000);
// Holds the program's clock still: every frame then shows the same moment.
const freeze = async (page) => {
    await page.evaluate(() => window.setClockSpeed(0));
    const now = await frames(page);
    await waitUntil('frames of the moment held', async () => (await frames(page)) > now + 3, 3000);
};

// The columns from which the scroll text draws the band as the picture
// shows it; several only where the band cannot tell them apart.
function textColumns(rgb) {
    const font = dataFile('Dividivor.raw');
    const sky = dataFile('Tempel.raw');
    const fontWidth = characterSet.length * glyph;
    const cells = [...scrollText].map((character) => characterSet.indexOf(character));
    const found = [];
    for (let x = -cells.length * glyph - glyph; x <= width; x += 1) {
        let same = true;
        for (let y = 0; y < band && same; y += 1) {
            for (let column = 0; column < width && same; column += 1) {
                const k = Math.floor((column - x) / glyph);
                const at = (y * width + column) * 3;
                const want = k >= 0 && k < cells.length ?
                    font.subarray((y * fontWidth + cells[k] * glyph + (column - x) % glyph) * 3) :
                    sky.subarray(at);
                same = want[0] === rgb[at] && want[1] === rgb[at + 1] && want[2] === rgb[at + 2];
            }
        }
        if (same) {
            found.push(x);
        }
    }
    return found;
}

// The Swedish lines at a moment held are the cues the band shows: each has a
// character in the band, and every letter the band shows is in one of them.
async function checkSwedishAgainstTheBand(page) {
    const shown = await lines(page);
    const columns = textColumns((await shownPicture(page)).rgb);
    assert.ok(columns.length > 0, 'no column draws the band');
    for (const x of columns) {
        const first = Math.max(0, Math.ceil((-x - glyph + 1) / glyph));
        const last = Math.min(scrollText.length - 1, Math.floor((width - 1 - x) / glyph));
        const spans = shown.map((line) => {
            const at = scrollText.indexOf(line);
            assert.ok(at >= 0 && at === scrollText.lastIndexOf(line), `"${line}" is no one place of the text`);
            return [at, at + line.length - 1];
        });
        for (const [from, to] of spans) {
            assert.ok(from <= last && to >= first, `"${scrollText.slice(from, to + 1)}" is not in the band`);
        }
        for (let k = first; k <= last; k += 1) {
            if (scrollText[k] !== ' ') {
                assert.ok(spans.some(([from, to]) => from <= k && k <= to),
                    `"${scrollText[k]}" at ${k} shows with no caption of its cue`);
            }
        }
        assert.deepEqual(spans, [...spans].sort((a, b) => a[0] - b[0]), 'earlier cues above');
    }
    return shown;
}

describe('captions', () => {
    test('off by default; Tab reaches the switch, whose keys choose Swedish, English and off, not the demo\'s; ' +
        'each moment shows the cues the band shows; remembered after a reload',
    () => withPage({ fastClock: captionsClock }, async (page) => {
        await ready(page);
        assert.equal(await page.getAttribute('#captions', 'aria-live'), 'polite');
        await startCaptioned(page);
        assert.equal(await switchText(page), 'CC off');
        await page.waitForTimeout(400);
        assert.deepEqual(await lines(page), [], 'captions before any was chosen');

        // After the fullscreen button, where that is shown.
        const focused = () => page.evaluate(() => document.activeElement.id);
        for (let tabs = 0; tabs < 2 && (await focused()) !== 'captions-switch'; tabs += 1) {
            await page.keyboard.press('Tab');
        }
        assert.equal(await focused(), 'captions-switch');
        await page.keyboard.press('Enter');
        await switchSays(page, 'CC svenska');
        await page.keyboard.press('Space');
        await switchSays(page, 'CC English');
        assert.equal(await exitCode(page), undefined, 'the switch\'s keys ended the scene');
        assert.equal(await page.evaluate(() => localStorage.getItem('mirravel.captions')), 'en');

        // A few moments of the first scene, each held still: its English lines,
        // then the same moment in Swedish, checked against the band.
        for (const wait of [300, 900, 1500]) {
            await page.evaluate((speed) => window.setClockSpeed(speed), captionsClock);
            await page.waitForTimeout(wait);
            await freeze(page);
            const english = await lines(page);
            assert.ok(english.length > 0, 'no English caption');
            await page.click('#captions-switch');
            assert.deepEqual(await lines(page), [], 'lines with captions off');
            await page.click('#captions-switch');
            assert.equal(await switchText(page), 'CC svenska');
            const swedish = await checkSwedishAgainstTheBand(page);
            assert.equal(swedish.length, english.length, 'as many lines in either language');
            assert.ok(english.every((line, k) => line !== swedish[k] && line.length > 0));
            await page.click('#captions-switch');
            assert.equal(await switchText(page), 'CC English');
        }

        await page.reload();
        await ready(page);
        await startCaptioned(page);
        assert.equal(await switchText(page), 'CC English');
        await waitUntil('an English caption', async () => (await lines(page)).length > 0, 3000);
        await page.keyboard.press('Escape');
        await waitUntil('the end', async () => (await exitCode(page)) !== undefined, 3000);
        assert.equal(await page.isVisible('#captions-switch'), false, 'the switch on the end screen');
        assert.deepEqual(await lines(page), []);
    }));

    test('on a phone, under the picture held upright and over its foot when turned', () => withPage({
        context: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
        before: () => localStorage.setItem('mirravel.captions', 'sv'),
    }, async (page) => {
        await ready(page);
        await page.tap('#start');
        await waitUntil('a caption', async () => (await lines(page)).length > 0, 3000);
        assert.equal(await switchText(page), 'CC svenska');
        const picture = await page.locator('#canvas').boundingBox();
        const captions = await page.locator('#captions').boundingBox();
        assert.ok(captions.y >= picture.y + picture.height, 'the captions are under the picture');
        assert.ok(captions.x >= 0 && captions.x + captions.width <= 390, 'the captions fit the width');
        await page.setViewportSize({ width: 844, height: 390 });
        await page.waitForTimeout(300);
        const turned = await page.locator('#captions').boundingBox();
        assert.ok(turned.y + turned.height <= 390 - 20, 'the captions stay on the screen, above the buttons');
        await page.tap('#canvas');
        await waitUntil('the end', async () => (await exitCode(page)) !== undefined, 3000);
    }));
});
