// The page around the demo. It loads the program (Mirravel.js and .wasm) and
// the data package, waits for the visitor's click or key (browsers let a
// page make sound only after one; that gesture is not the demo's key), then
// runs the program's main. It keeps the canvas at the largest whole multiple
// of 320x200 that fits the window, toggles fullscreen on Alt+Enter and its
// button, shows the program's message boxes as a dialog, and shows the end
// with its exit code, which it also sets as document.body.dataset.exitCode.
//
// What a test or an embedding page may read: body.dataset.state ("loading",
// "ready", "running", "ended"), body.dataset.exitCode, and window.mirravel:
// .frames, the number of frames the program has presented, and .timings,
// when (performance.now) the page got ready, the run started and its first
// frame was presented.
'use strict';

(() => {
    const pictureWidth = 320;
    const pictureHeight = 200;
    const dataPackage = 'Mirravel-data.tar';

    const body = document.body;
    const element = (id) => document.getElementById(id);
    const page = { frames: 0, timings: {} };
    window.mirravel = page;

    let canvas = element('canvas');
    let lastMessage = '';

    function setState(state) {
        body.dataset.state = state;
    }

    // The largest whole scale that fits the window, at least 1.
    function fitCanvas() {
        const scale = Math.max(1, Math.floor(Math.min(window.innerWidth / pictureWidth,
                                                      window.innerHeight / pictureHeight)));
        canvas.style.width = `${pictureWidth * scale}px`;
        canvas.style.height = `${pictureHeight * scale}px`;
    }

    // The whole page, so that its dialog and its end show in fullscreen too.
    function toggleFullscreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen().catch(() => {});
        } else {
            document.documentElement.requestFullscreen().catch(() => {});
        }
    }

    // The data package is an ustar archive of the data files. A package that
    // cannot be fetched or read gives no files at all: the program then meets
    // the missing files as it would on a desktop, and says so itself.
    function unpack(buffer) {
        const bytes = new Uint8Array(buffer);
        const text = new TextDecoder();
        const files = [];
        for (let at = 0; at + 512 <= bytes.length;) {
            const header = bytes.subarray(at, at + 512);
            if (header.every((byte) => byte === 0)) {
                return files;
            }
            const field = (from, length) => {
                const raw = header.subarray(from, from + length);
                const end = raw.indexOf(0);
                return text.decode(end < 0 ? raw : raw.subarray(0, end)).trim();
            };
            const size = field(124, 12);
            if (field(257, 6) !== 'ustar' || !/^[0-7]{1,11}$/.test(size)) {
                throw new Error(`${dataPackage} is damaged at byte ${at}`);
            }
            const length = parseInt(size, 8);
            const start = at + 512;
            if (start + length > bytes.length) {
                throw new Error(`${dataPackage} is cut short`);
            }
            const name = field(0, 100);
            const type = field(156, 1);
            // Plain files only, each by a plain name: the program opens them by name.
            if ((type === '0' || type === '') && /^[^/]+$/.test(name)) {
                files.push({ name, bytes: bytes.slice(start, start + length) });
            }
            at = start + Math.ceil(length / 512) * 512;
        }
        throw new Error(`${dataPackage} is cut short`);
    }

    const dataFiles = fetch(dataPackage)
        .then((response) => {
            if (!response.ok) {
                throw new Error(`${dataPackage}: ${response.status} ${response.statusText}`);
            }
            return response.arrayBuffer();
        })
        .then(unpack)
        .catch((error) => {
            console.error(`The data package could not be loaded: ${error.message}`);
            return [];
        });

    // A message box: the caption, the text and OK. Settles once OK is pressed.
    function showMessage(caption, text) {
        lastMessage = text;
        element('message-caption').textContent = caption;
        element('message-text').textContent = text;
        const dialog = element('message');
        const ok = element('message-ok');
        dialog.hidden = false;
        ok.focus();
        return new Promise((resolve) => {
            ok.addEventListener('click', () => {
                dialog.hidden = true;
                canvas.focus();
                resolve();
            }, { once: true });
        });
    }

    function showEnd(code) {
        body.dataset.exitCode = String(code);
        element('end-text').textContent = code === 0 ? 'Thank you for watching.' :
            `The demo ended with exit code ${code}${lastMessage ? `: ${lastMessage}` : '.'}`;
        element('end').hidden = false;
        element('again').focus();
        setState('ended');
    }

    // One run of the program: a fresh instance on a fresh canvas, with the
    // data files in its file system, and main once it is ready.
    async function run() {
        const files = await dataFiles;
        const program = await createMirravel({
            canvas,
            print: (line) => console.log(line),
            printErr: (line) => {
                console.error(line);
                // The graphics layer reports its errors as "Mirravel: <message>".
                if (line.startsWith('Mirravel: ')) {
                    lastMessage = line.slice('Mirravel: '.length);
                }
            },
            onFramePresented: () => {
                page.frames += 1;
                if (page.frames === 1) {
                    page.timings.firstFrame = performance.now();
                }
            },
            showMessage,
            onExit: showEnd,
            onAbort: (what) => {
                lastMessage = `the program stopped: ${what}`;
                showEnd(42);
            },
        });
        for (const file of files) {
            program.FS.writeFile(`/${file.name}`, file.bytes);
        }
        return program;
    }

    let program = run();
    // A key pressed while the demo is not running (the one that starts it,
    // or plays it again) is the page's: its repeats, until it is let go, must
    // not reach the demo either.
    let pageKey = null;

    async function start() {
        if (body.dataset.state !== 'ready') {
            return;
        }
        setState('running');
        page.timings.started = performance.now();
        element('start').hidden = true;
        element('fullscreen').hidden = false;
        canvas.focus();
        (await program).callMain([]);
    }

    function playAgain() {
        const fresh = canvas.cloneNode(false);
        canvas.replaceWith(fresh);
        canvas = fresh;
        fitCanvas();
        delete body.dataset.exitCode;
        lastMessage = '';
        page.frames = 0;
        page.timings = {};
        element('end').hidden = true;
        setState('loading');
        program = run();
        program.then(() => {
            setState('ready');
            start();
        });
    }

    window.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && event.altKey) {
            event.preventDefault();
            event.stopImmediatePropagation();
            toggleFullscreen();
        } else if (body.dataset.state !== 'running') {
            pageKey = event.code;
            if (body.dataset.state === 'ready') {
                event.preventDefault();
                event.stopImmediatePropagation();
                start();
            }
        } else if (event.code === pageKey) {
            event.stopImmediatePropagation();
        }
    }, { capture: true });
    window.addEventListener('keyup', (event) => {
        if (event.code === pageKey) {
            pageKey = null;
            event.stopImmediatePropagation();
        }
    }, { capture: true });
    element('start').addEventListener('click', start);
    element('again').addEventListener('click', playAgain);
    element('fullscreen').addEventListener('click', () => {
        toggleFullscreen();
        canvas.focus();
    });
    // Before SDL's own resize handler, which takes the canvas's new size from here.
    window.addEventListener('resize', fitCanvas);
    // The program ends by throwing Emscripten's ExitStatus out of its last
    // callback; the end itself is shown by showEnd.
    window.addEventListener('error', (event) => {
        if (event.error && event.error.name === 'ExitStatus') {
            event.preventDefault();
        }
    });
    fitCanvas();

    program.then(() => {
        element('start-text').textContent = 'click or press a key to start';
        page.timings.ready = performance.now();
        setState('ready');
    }, (error) => {
        element('start-text').textContent = `The demo could not be loaded: ${error}`;
        setState('failed');
    });
})();
