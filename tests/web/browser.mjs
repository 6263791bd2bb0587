// What the web page's tests and benchmark share: the built page served on
// 127.0.0.1 by a server of their own, Debian's chromium driven headless by
// playwright-core, and ways to look at the page as a visitor would.
//
// Where things are (environment, each with its default from the repository):
//   MIRRAVEL_WEB_DIR          the built page (build-web)
//   MIRRAVEL_RENDER_MODULE    libopenmpt's own rendering (build/tests/windows/render-module)
//   MIRRAVEL_HEADLESS         the Linux headless host (build/mirravel-headless)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { startServer } from '../../platform/web/serve.mjs';

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const dataDir = join(repo, 'data');
export const webDir = process.env.MIRRAVEL_WEB_DIR ?? join(repo, 'build-web');
export const renderModule =
    process.env.MIRRAVEL_RENDER_MODULE ?? join(repo, 'build/tests/windows/render-module');
export const headlessHost = process.env.MIRRAVEL_HEADLESS ?? join(repo, 'build/mirravel-headless');
export const dataFiles = ['Tempel.raw', 'Quorvane.raw', 'Dividivor.raw', 'Mirravel.xm'];
export const width = 320;
export const height = 200;

// Debian's chromium, wherever PATH has it.
function chromiumOnPath() {
    for (const folder of (process.env.PATH ?? '').split(delimiter)) {
        try {
            execFileSync('test', ['-x', join(folder, 'chromium')]);
            return join(folder, 'chromium');
        } catch {
            // not in this folder
        }
    }
    throw new Error('chromium is not on PATH (make test-web installs it)');
}

// The browser for one test file: started before its tests, stopped after
// them. withPage(options, fn) opens a page, runs fn(page, opened) and closes
// it, failing on any uncaught error in the page; open(options), url and
// browser (playwright's) are the started browser's own.
export function browserForTests() {
    let started;
    before(async () => {
        started = await startBrowser();
    });
    after(async () => {
        await started?.stop();
    });
    return {
        get url() {
            return started.url;
        },
        get browser() {
            return started.browser;
        },
        open: (options) => started.open(options),
        async withPage(options, fn) {
            const opened = await started.open(options);
            try {
                await fn(opened.page, opened);
                assert.deepEqual(opened.errors, [], 'the page threw');
            } finally {
                await opened.close();
            }
        },
    };
}

// A browser and the page's server, for one test file: start() once, then
// open() a fresh context for each case; stop() ends both. Playwright gives
// each launch a fresh profile of its own and passes --no-sandbox itself.
export async function startBrowser() {
    const server = await startServer(webDir);
    const browser = await chromium.launch({
        executablePath: chromiumOnPath(),
        // A visitor's autoplay rule: no sound before a gesture. WebGL as a
        // machine without a graphics card has it: SwiftShader.
        args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
            '--disable-sync', '--no-first-run', '--mute-audio', '--autoplay-policy=user-gesture-required'],
    });
    return {
        url: server.url,
        browser,
        // A page in a context of its own, at a viewport of 960x600 (scale 3).
        // Options: fastClock (how many times faster the program's clock runs),
        // audioTap (keep what the page hands to the audio destination), environment
        // (variables set for the program), dataPackage (the bytes served as
        // the data package, or a status code instead), context (options of
        // the browser context: a phone's viewport and touch), before (a
        // script run in the page before its own), url (another address),
        // wait (false: do not wait for the page's load).
        async open({ fastClock = 1, audioTap = false, environment = null, dataPackage, context: options = {},
            before = null, url = server.url } = {}) {
            const context = await browser.newContext({ viewport: { width: 960, height: 600 }, ...options });
            const page = await context.newPage();
            if (before) {
                await page.addInitScript(before);
            }
            const errors = [];
            // The program ends by unwinding, with a throw the page expects.
            page.on('pageerror', (error) => {
                if (error.message !== 'unwind') {
                    errors.push(error);
                }
            });
            await page.addInitScript(pageInstruments, { fastClock, audioTap, environment });
            if (dataPackage !== undefined) {
                await page.route('**/Mirravel-data.tar', (route) => route.fulfill(
                    typeof dataPackage === 'number' ? { status: dataPackage } :
                        { body: dataPackage, contentType: 'application/x-tar' }));
            }
            await page.goto(url);
            return { page, context, errors, close: () => context.close() };
        },
        async stop() {
            await browser.close();
            await server.close();
        },
    };
}

// Runs in the page before its own scripts. Counts the audio contexts made;
// with fastClock, performance.now (the program's clock) runs that many times
// faster, until window.setClockSpeed(speed) changes the pace; with
// audioTap, every buffer a script processor fills is kept in
// window.tapped, and window.tapReachesDestination says whether one was
// connected to the audio destination; with environment, each program the page makes gets those variables.
function pageInstruments({ fastClock, audioTap, environment }) {
    if (environment) {
        let made;
        Object.defineProperty(window, 'createMirravel', {
            configurable: true,
            get: () => made,
            set: (create) => {
                // Before the program's start-up, which reads its environment.
                made = (config) => create({
                    ...config,
                    preRun: [(program) => Object.assign(program.ENV, environment)],
                });
            },
        });
    }
    window.audioContextsMade = 0;
    const RealAudioContext = window.AudioContext;
    if (RealAudioContext) {
        window.AudioContext = class extends RealAudioContext {
            constructor(...args) {
                super(...args);
                window.audioContextsMade += 1;
                window.lastAudioContext = this;
            }
        };
    }
    if (fastClock !== 1) {
        const realNow = performance.now.bind(performance);
        let speed = fastClock;
        let realBase = realNow();
        let base = realBase;
        performance.now = () => base + (realNow() - realBase) * speed;
        window.setClockSpeed = (newSpeed) => {
            base = performance.now();
            realBase = realNow();
            speed = newSpeed;
        };
    }
    if (audioTap) {
        // Kept where the page fills them, not after the destination: there
        // a busy machine's late script processors would show up as gaps.
        window.tapped = [];
        window.tapReachesDestination = false;
        const native = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
        const create = BaseAudioContext.prototype.createScriptProcessor;
        BaseAudioContext.prototype.createScriptProcessor = function (...args) {
            const node = create.apply(this, args);
            Object.defineProperty(node, 'onaudioprocess', {
                get: () => native.get.call(node),
                set: (fill) => native.set.call(node, fill && ((event) => {
                    fill.call(node, event);
                    const out = event.outputBuffer;
                    window.tapped.push([out.getChannelData(0).slice(), out.getChannelData(1).slice()]);
                })),
            });
            const connect = node.connect.bind(node);
            node.connect = (destination, ...rest) => {
                window.tapReachesDestination ||= destination instanceof AudioDestinationNode;
                return connect(destination, ...rest);
            };
            return node;
        };
    }
}

// The canvas as shown, sampled back to 320x200: the RGB bytes of the centre
// of each of its whole-scale blocks, as a raw picture file holds them.
export async function shownPicture(page) {
    const box = await page.locator('#canvas').boundingBox();
    const scale = Math.round(box.width / width);
    if (scale < 1 || box.width !== width * scale || box.height !== height * scale) {
        throw new Error(`the canvas is ${box.width}x${box.height}, no whole multiple of 320x200`);
    }
    // The page's own controls may lie over the picture: they are not in it.
    const png = await page.locator('#canvas').screenshot({
        style: '#fullscreen, #captions-switch, #captions { visibility: hidden; }',
    });
    const rgb = await page.evaluate(async ({ base64, scale: s, w, h }) => {
        const image = new Image();
        image.src = `data:image/png;base64,${base64}`;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, image.width, image.height).data;
        const out = [];
        for (let y = 0; y < h; y += 1) {
            for (let x = 0; x < w; x += 1) {
                const at = ((y * s + (s >> 1)) * image.width + x * s + (s >> 1)) * 4;
                out.push(pixels[at], pixels[at + 1], pixels[at + 2]);
            }
        }
        return out;
    }, { base64: png.toString('base64'), scale, w: width, h: height });
    return { scale, rgb: Buffer.from(rgb), png };
}

export function dataFile(name) {
    return readFileSync(join(dataDir, name));
}

// A data package of the named data files, made as the build makes the real one.
export function dataPackageOf(names) {
    const folder = mkdtempSync(join(tmpdir(), 'mirravel-package-'));
    try {
        const file = join(folder, 'package.tar');
        execFileSync(join(repo, 'platform/web/pack_data.sh'), [file, dataDir, ...names]);
        return readFileSync(file);
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

// Waits until predicate(page) holds, polling; fails after limit milliseconds.
export async function waitUntil(what, predicate, limit = 10000) {
    const end = Date.now() + limit;
    for (;;) {
        if (await predicate()) {
            return;
        }
        if (Date.now() > end) {
            throw new Error(`${what} did not happen within ${limit / 1000} s`);
        }
        await new Promise((done) => setTimeout(done, 100));
    }
}

export const frames = (page) => page.evaluate(() => window.mirravel.frames);
export const exitCode = (page) => page.evaluate(() => document.body.dataset.exitCode);
export const pageState = (page) => page.evaluate(() => document.body.dataset.state);
