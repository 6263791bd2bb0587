// The web page in headless chromium, as a visitor meets it: nothing runs
// before the first click or key; then the demo's frames, its picture, its
// key rule and its sound are the desktop demo's; a missing data file ends
// it through the demo's own failure path, shown in the page.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import {
    browserForTests, dataDir, dataFile, dataFiles, dataPackageOf, exitCode, frames, headlessHost, pageState,
    renderModule, shownPicture, waitUntil,
} from './browser.mjs';

const textBandBytes = 10 * 320 * 3;  // rows 0 to 9 carry the scroll text
// The program's clock runs this much faster where a test needs the scenes to
// pass: 101 s of the first scene in about 4 s.
const fastClock = 25;

// Opens the page, waits until it is ready, runs fn(page) and closes it,
// failing on any uncaught error.
const browser = browserForTests();
const withPage = (options, fn) => browser.withPage(options, async (page) => {
    await waitUntil('the page getting ready', async () => (await pageState(page)) === 'ready');
    await fn(page);
});

const shows = async (page, name, from = 0) =>
    (await shownPicture(page)).rgb.subarray(from).equals(dataFile(name).subarray(from));

describe('the gesture and the key', () => {
    test('nothing runs before the gesture; after a click the picture moves and a key ends with 0',
        () => withPage({}, async (page) => {
            await page.waitForTimeout(500);
            assert.equal(await frames(page), 0, 'frames before the gesture');
            assert.equal(await page.evaluate(() => window.audioContextsMade), 0,
                'audio contexts before the gesture');
            assert.equal(await exitCode(page), undefined);

            await page.click('#start');
            await waitUntil('a first frame', async () => (await frames(page)) > 0);
            const earlier = await frames(page);
            await page.waitForTimeout(300);
            assert.ok((await frames(page)) > earlier, 'the frame counter advances');
            await waitUntil('the background picture below the text band',
                () => shows(page, 'Tempel.raw', textBandBytes), 3000);
            assert.equal((await shownPicture(page)).scale, 3, 'a 960x600 window shows scale 3');

            // A window that no whole scale fills: the largest that fits, centred.
            await page.setViewportSize({ width: 1000, height: 700 });
            await waitUntil('the picture at scale 3 in the middle', async () => {
                const box = await page.locator('#canvas').boundingBox();
                return box.x === 20 && box.y === 50 && box.width === 960 &&
                    await shows(page, 'Tempel.raw', textBandBytes);
            }, 3000);

            // Alt+Enter is the page's: fullscreen, and not a key for the demo.
            await page.keyboard.press('Alt+Enter');
            await waitUntil('fullscreen', () => page.evaluate(() => document.fullscreenElement !== null), 3000);
            await page.waitForTimeout(200);
            assert.equal(await exitCode(page), undefined, 'Alt+Enter ended the demo');

            await page.keyboard.press('Space');
            await waitUntil('the end', async () => (await exitCode(page)) !== undefined, 3000);
            assert.equal(await exitCode(page), '0');
            assert.equal(await page.isVisible('#end'), true, 'the end is shown');

            // Play again: a fresh run, with the same rule.
            await page.click('#again');
            await waitUntil('a first frame of the second run', async () => (await frames(page)) > 0);
            assert.equal(await exitCode(page), undefined, 'the exit code of the first run stays');
            await waitUntil('the background picture in the second run',
                () => shows(page, 'Tempel.raw', textBandBytes), 3000);
            await page.keyboard.press('Space');
            await waitUntil('the second end', async () => (await exitCode(page)) !== undefined, 3000);
            assert.equal(await exitCode(page), '0');
        }));

    test('the key that starts the demo is not its key; a key during the logo scene ends with 0',
        () => withPage({ fastClock }, async (page) => {
            await page.keyboard.down('KeyS');
            await waitUntil('a first frame', async () => (await frames(page)) > 0);
            // Held down: its repeats are the page's too.
            for (let repeat = 0; repeat < 5; repeat += 1) {
                await page.keyboard.down('KeyS');
            }
            await page.keyboard.up('KeyS');
            // Fast to the last seconds of the first scene (at most 97.5 of
            // its 101 s), then at the real pace through the logo scene.
            await page.waitForTimeout(3900);
            await page.evaluate(() => window.setClockSpeed(1));
            assert.equal(await exitCode(page), undefined, 'the start key ended the demo');
            await waitUntil('the logo scene', () => shows(page, 'Quorvane.raw'), 8000);

            await page.keyboard.press('Enter');
            await waitUntil('the end', async () => (await exitCode(page)) !== undefined, 3000);
            assert.equal(await exitCode(page), '0');

            // Played again by a key held down on the button: the page's key too.
            await page.keyboard.down('Enter');
            await waitUntil('a first frame of the second run', async () =>
                (await pageState(page)) === 'running' && (await frames(page)) > 0);
            for (let repeat = 0; repeat < 5; repeat += 1) {
                await page.keyboard.down('Enter');
            }
            await page.keyboard.up('Enter');
            await page.waitForTimeout(300);
            assert.equal(await exitCode(page), undefined, 'the key that played again ended the demo');
        }));
});

describe('the sound', () => {
    test('what the page hands to the audio destination is libopenmpt\'s rendering at the context\'s rate',
        () => withPage({ audioTap: true }, async (page) => {
            await page.click('#start');
            await page.waitForTimeout(3000);
            const { rate, samples, connected } = await page.evaluate(() => {
                const buffers = window.tapped;
                const length = buffers.reduce((sum, [left]) => sum + left.length, 0);
                const out = new Int16Array(length * 2);
                let at = 0;
                let exact = true;
                for (const [left, right] of buffers) {
                    for (let i = 0; i < left.length; i += 1) {
                        const l = left[i] * 32768;
                        const r = right[i] * 32768;
                        exact &&= Number.isInteger(l) && Number.isInteger(r);
                        out[at++] = l;
                        out[at++] = r;
                    }
                }
                if (!exact) {
                    return { rate: 0, samples: '', connected: window.tapReachesDestination };
                }
                const bytes = new Uint8Array(out.buffer);
                let text = '';
                for (let i = 0; i < bytes.length; i += 0x8000) {
                    text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
                }
                return { rate: window.lastAudioContext.sampleRate, samples: btoa(text),
                    connected: window.tapReachesDestination };
            });
            assert.ok(connected, 'the page\'s sound is not connected to the audio destination');
            assert.ok(rate > 0, 'the samples that reached the destination are 16-bit samples');
            const received = new Int16Array(new Uint8Array(Buffer.from(samples, 'base64')).buffer);

            const folder = mkdtempSync(join(tmpdir(), 'mirravel-sound-'));
            let expected;
            try {
                execFileSync(renderModule, [join(dataDir, 'Mirravel.xm'), String(rate), '10',
                    join(folder, 'reference.raw')]);
                expected = new Int16Array(new Uint8Array(readFileSync(join(folder, 'reference.raw'))).buffer);
            } finally {
                rmSync(folder, { recursive: true, force: true });
            }
            // The page's buffers from the module's first sound on are the
            // reference's from its first sound on, sample for sample.
            const firstSound = received.findIndex((sample) => sample !== 0);
            assert.ok(firstSound >= 0, 'no sound reached the destination');
            const got = received.subarray(firstSound - (firstSound % 2));
            assert.ok(got.length >= rate * 2, `only ${got.length / 2} frames of sound reached the destination`);
            const referenceSound = expected.findIndex((sample) => sample !== 0);
            const offset = referenceSound - (referenceSound % 2);
            const want = expected.subarray(offset, offset + got.length);
            const mismatch = got.findIndex((sample, i) => sample !== want[i]);
            assert.equal(mismatch, -1,
                `the sound differs from libopenmpt's at frame ${mismatch >> 1} of ${got.length >> 1}`);
        }));
});

// The message the Linux headless host gives for the same missing file.
function desktopMessage(missing) {
    const folder = mkdtempSync(join(tmpdir(), 'mirravel-missing-'));
    try {
        for (const name of dataFiles.filter((file) => file !== missing)) {
            execFileSync('cp', [join(dataDir, name), folder]);
        }
        const run = spawnSync(headlessHost, [], { cwd: folder, encoding: 'utf8',
            env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
        assert.equal(run.status, 42, `the headless host without ${missing}`);
        // The desktop names the folder it looked in; a page has none.
        return run.stderr.trim().split('\n').pop().replace(/^Mirravel: /, '')
            .replace(/ in \S+ \(files are read from the folder the program is started in\)$/, '');
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

describe('a graphics error', () => {
    test('its message in a dialog while the music plays, then 42 with the message in the end',
        () => withPage({ environment: { MIRRAVEL_PRESENTER: 'sideways' } }, async (page) => {
            await page.click('#start');
            await page.waitForSelector('#message', { state: 'visible', timeout: 5000 });
            const message = await page.textContent('#message-text');
            assert.match(message, /^MIRRAVEL_PRESENTER is "sideways"/);
            assert.equal(await exitCode(page), undefined, 'the end came before OK');
            await page.click('#message-ok');
            await waitUntil('the end', async () => (await exitCode(page)) !== undefined, 3000);
            assert.equal(await exitCode(page), '42');
            assert.match(await page.textContent('#end-text'), /MIRRAVEL_PRESENTER is "sideways"/);
            assert.equal(await frames(page), 0, 'frames drawn');
        }));
});

describe('a data package that lacks a file, or is none', () => {
    for (const [what, dataPackage] of [
        ['without Mirravel.xm', () => dataPackageOf(dataFiles.filter((f) => f !== 'Mirravel.xm'))],
        ['that cannot be fetched', () => 404],
        ['that is cut short', () => dataPackageOf(dataFiles).subarray(0, 70000)],
        ['that is no package', () => Buffer.alloc(4096, 0x41)],
    ]) {
        test(`${what}: the sound layer's message in a dialog, then 42 with no frame drawn`,
            () => withPage({ dataPackage: dataPackage() }, async (page) => {
                await page.click('#start');
                await page.waitForSelector('#message', { state: 'visible', timeout: 5000 });
                assert.equal(await page.textContent('#message-caption'), 'Mirravel');
                assert.equal(await page.textContent('#message-text'), desktopMessage('Mirravel.xm'));
                assert.equal(await exitCode(page), undefined, 'the end came before OK');
                await page.click('#message-ok');
                await waitUntil('the end', async () => (await exitCode(page)) !== undefined, 3000);
                assert.equal(await exitCode(page), '42');
                assert.equal(await frames(page), 0, 'frames drawn');
            }));
    }

    test('without Quorvane.raw: the first scene runs, then 42',
        () => withPage({ fastClock, dataPackage: dataPackageOf(dataFiles.filter((f) => f !== 'Quorvane.raw')) },
            async (page) => {
                await page.click('#start');
                await waitUntil('the background picture',
                    () => shows(page, 'Tempel.raw', textBandBytes), 3000);
                await waitUntil('the end', async () => (await exitCode(page)) !== undefined, 10000);
                assert.equal(await exitCode(page), '42');
            }));
});
