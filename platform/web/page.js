// The page around the demo. It loads the program (Mirravel.js and .wasm) and
// the data package, showing how much has come, waits for the visitor's
// click, tap or key (browsers let a page make sound only after one; that
// gesture is not the demo's key), then runs the program's main once the
// sound runs. It keeps the canvas at the largest whole multiple of 320x200
// that fits the window (on a small screen, where that is 1, it fits the
// picture to the screen), toggles fullscreen on Alt+Enter and its button,
// shows the program's message boxes as a dialog, and shows the end with its
// exit code, which it also sets as document.body.dataset.exitCode. Keys the
// browser uses (by the demo's own rule, pageKeyEndsScene) stay the
// browser's, and a tap on the picture ends a scene as a key does. Its "CC"
// switch (off, Swedish, English; off until chosen, and remembered) shows
// the scroll text's cues under the picture, as the program says each frame
// shows them.
//
// What a test or an embedding page may read: body.dataset.state ("loading",
// "ready", "running", "ended", or "failed" where the demo cannot run
// here), body.dataset.exitCode, and window.mirravel:
// .frames, the number of frames the program has presented, and .timings,
// when (performance.now) the page got ready, the run started and its first
// frame was presented.
'use strict';

(() => {
    const pictureWidth = 320;
    const pictureHeight = 200;
    const dataPackage = 'Mirravel-data.tar';
    const wasmFile = 'Mirravel.wasm';

    const body = document.body;
    const element = (id) => document.getElementById(id);
    const page = { frames: 0, timings: {} };
    window.mirravel = page;

    let canvas = element('canvas');
    let lastMessage = '';

    function setState(state) {
        body.dataset.state = state;
    }

    // The largest whole scale that fits the window; where that is less than
    // 2 (a phone), the scale that fits the picture to the window, fractions
    // and all: a few pixels one device pixel wider beat a picture the size
    // of a stamp.
    let fitsByFraction = false;
    function fitCanvas() {
        const fit = Math.min(window.innerWidth / pictureWidth, window.innerHeight / pictureHeight);
        fitsByFraction = Math.floor(fit) < 2;
        const scale = fitsByFraction ? fit : Math.floor(fit);
        canvas.style.width = `${pictureWidth * scale}px`;
        canvas.style.height = `${pictureHeight * scale}px`;
        placeCaptions(pictureHeight * scale);
    }

    // The captions go under the picture where two lines and the buttons
    // fit there, else over the picture's foot.
    const captionRoom = 100;
    function placeCaptions(shownHeight) {
        const below = (window.innerHeight + shownHeight) / 2;
        element('captions').style.top = window.innerHeight - below >= captionRoom ?
            `${Math.ceil(below) + 4}px` : 'auto';
    }

    const touchScreen = navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;

    // One screen that says what keeps the demo from running here; nothing
    // on the page can help, so it offers nothing.
    function fail(text) {
        element('start').hidden = true;
        element('end').hidden = true;
        element('fullscreen').hidden = true;
        element('captions-switch').hidden = true;
        clearCaptions();
        element('failed-text').textContent = text;
        element('failed').hidden = false;
        setState('failed');
    }

    const servedHint = 'This page must be served by a web server, not opened as a file: in the ' +
        'source tree run "make serve-web", or in the unzipped Mirravel-web folder run ' +
        '"python3 -m http.server", then open the address it prints.';

    // A file of the page, with the bytes that have come so far reported to
    // progress(received, total); total is 0 where the server does not say
    // (or says it for the compressed bytes).
    async function download(name, progress) {
        const response = await fetch(name);
        if (!response.ok) {
            throw new Error(`${name}: ${response.status} ${response.statusText}`);
        }
        const total = response.headers.get('Content-Encoding') ? 0 :
            Number(response.headers.get('Content-Length')) || 0;
        if (!response.body) {
            return response.arrayBuffer();
        }
        const reader = response.body.getReader();
        const parts = [];
        let received = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done) {
                break;
            }
            parts.push(value);
            received += value.length;
            progress(received, total);
        }
        const bytes = new Uint8Array(received);
        let at = 0;
        for (const part of parts) {
            bytes.set(part, at);
            at += part.length;
        }
        return bytes.buffer;
    }

    // "loading… 1.2 of 4.3 MB": the wasm and the data package together.
    const downloads = {};
    function showProgress(name, received, total) {
        downloads[name] = { received, total };
        const all = Object.values(downloads);
        const got = all.reduce((sum, d) => sum + d.received, 0);
        const expected = all.every((d) => d.total > 0) && all.length === 2 ?
            all.reduce((sum, d) => sum + d.total, 0) : 0;
        const mb = (bytes) => (bytes / 1e6).toFixed(1);
        if (body.dataset.state === 'loading' && !playingAgain) {
            element('start-text').textContent = expected > 0 ?
                `loading… ${mb(got)} of ${mb(expected)} MB (${Math.floor(got * 100 / expected)}%)` :
                `loading… ${mb(got)} MB`;
        }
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

    // The captions: the scroll text's cues in Swedish or English, from the
    // program's own table, those its last frame showed, one a line. Lines
    // that stay are left alone, so that a screen reader hears each cue once.
    const captionChoices = ['off', 'sv', 'en'];
    const captionWords = { off: 'off', sv: 'svenska', en: 'English' };
    const captionTitles = { off: 'Captions off', sv: 'Captions in Swedish', en: 'Captions in English' };
    const captionKey = 'mirravel.captions';
    let captions = 'off';
    try {
        const kept = localStorage.getItem(captionKey);
        captions = captionChoices.includes(kept) ? kept : 'off';
    } catch {
        // no storage here: off, and not remembered
    }
    let cueTexts = { sv: [], en: [] };
    const captionLines = new Map();  // cue number: its line

    function showCaptionChoice() {
        const choice = element('captions-switch');
        choice.textContent = `CC ${captionWords[captions]}`;
        choice.title = `${captionTitles[captions]} (press to change)`;
        choice.classList.toggle('on', captions !== 'off');
    }

    function clearCaptions() {
        captionLines.forEach((line) => line.remove());
        captionLines.clear();
    }

    function updateCaptions() {
        const shown = [];
        if (captions !== 'off' && made && body.dataset.state === 'running') {
            for (let cue = 0; cue < cueTexts[captions].length; cue += 1) {
                if (made._pageCueShown(cue)) {
                    shown.push(cue);
                }
            }
        }
        for (const [cue, line] of captionLines) {
            if (!shown.includes(cue)) {
                line.remove();
                captionLines.delete(cue);
            }
        }
        // Cues come in order, so a new one is the last line.
        for (const cue of shown) {
            if (!captionLines.has(cue)) {
                const line = document.createElement('p');
                line.lang = captions;
                line.textContent = cueTexts[captions][cue];
                element('captions').append(line);
                captionLines.set(cue, line);
            }
        }
    }

    function nextCaptions() {
        captions = captionChoices[(captionChoices.indexOf(captions) + 1) % captionChoices.length];
        try {
            localStorage.setItem(captionKey, captions);
        } catch {
            // kept for this visit only
        }
        showCaptionChoice();
        clearCaptions();
        updateCaptions();
    }

    let playingAgain = false;
    const dataFiles = download(dataPackage, (got, total) => showProgress(dataPackage, got, total))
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
        element('fullscreen').hidden = true;
        element('captions-switch').hidden = true;
        clearCaptions();
        body.dataset.exitCode = String(code);
        element('end-text').textContent = code === 0 ? 'Thank you for watching.' :
            `The demo ended with exit code ${code}${lastMessage ? `: ${lastMessage}` : '.'}`;
        element('end').hidden = false;
        element('again').focus();
        setState('ended');
    }

    // One run of the program: a fresh instance on a fresh canvas, with the
    // data files in its file system, and main once it is ready.
    const wasm = download(wasmFile, (got, total) => showProgress(wasmFile, got, total));
    // Compiled once: each run (Play again) instantiates the same module, and
    // the code is neither compiled nor kept again for every run.
    const compiled = wasm.then((bytes) => WebAssembly.compile(bytes));
    compiled.catch(() => {});  // run() meets the failure
    async function run() {
        const files = await dataFiles;
        const module = await compiled;
        const program = await createMirravel({
            canvas,
            instantiateWasm: (imports, receive) => {
                WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module),
                    loadFailed);
                return {};
            },
            fitsByFraction: () => fitsByFraction,
            print: (line) => console.log(line),
            printErr: (line) => {
                console.error(line);
                // The graphics layer reports its errors as "Mirravel: <message>".
                if (line.startsWith('Mirravel: ')) {
                    lastMessage = line.slice('Mirravel: '.length);
                }
            },
            onFramePresented: () => {
                updateCaptions();
                page.frames += 1;
                if (page.frames === 1) {
                    page.timings.firstFrame = performance.now();
                }
            },
            showMessage,
            onExit: showEnd,
            // The runtime ends the program by throwing its ExitStatus, which
            // holds the whole program (its constructor's scope); the browser
            // keeps an uncaught exception, and so every program played.
            // Emscripten's own word for unwinding holds nothing.
            quit: () => {
                throw 'unwind';
            },
            onAbort: (what) => {
                if (body.dataset.state !== 'running') {
                    loadFailed(new Error(what));
                    return;
                }
                lastMessage = `the program stopped: ${what}`;
                showEnd(42);
            },
        });
        for (const file of files) {
            program.FS.writeFile(`/${file.name}`, file.bytes);
        }
        const cues = Array.from({ length: program._pageCueCount() }, (_, cue) => cue);
        cueTexts = {
            sv: cues.map((cue) => program.UTF8ToString(program._pageCueText(0, cue))),
            en: cues.map((cue) => program.UTF8ToString(program._pageCueText(1, cue))),
        };
        made = program;
        return program;
    }

    // What keeps the program from being made, in a visitor's words.
    function loadFailed(error) {
        if (body.dataset.state === 'failed') {
            return;
        }
        console.error(`The demo could not be loaded: ${error && error.message}`);
        if (location.protocol === 'file:') {
            fail(servedHint);
        } else if (typeof WebAssembly !== 'object') {
            fail('This browser cannot run the demo: it has no WebAssembly, or it is turned off. ' +
                'A current Firefox, Chrome, Edge or Safari runs it.');
        } else if (error instanceof TypeError || /: \d{3}/.test(String(error && error.message))) {
            fail(`The demo could not be downloaded (${error.message}). Check the connection and ` +
                'reload the page; if it stays, the site lacks a file of the demo.');
        } else {
            fail('The demo\'s program could not be started in this browser: its file is damaged ' +
                'or the browser refuses it. Reload the page to try again.');
        }
    }

    function makeProgram() {
        if (typeof WebAssembly !== 'object' || typeof createMirravel !== 'function') {
            return Promise.reject(new Error('no WebAssembly or no Mirravel.js'));
        }
        return run();
    }

    let program = makeProgram();
    // A key pressed while the demo is not running (the one that starts it,
    // or plays it again) is the page's: its repeats, until it is let go, must
    // not reach the demo either.
    let pageKey = null;

    // The sound the program plays into, made and resumed in the visitor's
    // gesture; SDL takes it as its own (Module.SDL2.audioContext) and so
    // leaves no listeners behind to resume it. null where the browser has
    // none.
    function makeAudioContext() {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (typeof Context !== 'function') {
            return null;
        }
        try {
            return new Context();
        } catch (error) {
            console.error(`No sound: ${error.message}`);
            return null;
        }
    }

    // Settles once the context runs. A page that started the demo without
    // the visitor's gesture (one that embeds it) gets a suspended one: the
    // next click, tap or key resumes it.
    function audioRunning(context) {
        return new Promise((resolve) => {
            const check = () => {
                if (context.state === 'running') {
                    for (const type of ['pointerdown', 'keydown', 'touchend']) {
                        window.removeEventListener(type, resume, true);
                    }
                    context.removeEventListener('statechange', check);
                    resolve();
                }
            };
            const resume = () => context.resume().then(check, () => {});
            context.addEventListener('statechange', check);
            for (const type of ['pointerdown', 'keydown', 'touchend']) {
                window.addEventListener(type, resume, true);
            }
            resume();
            check();
        });
    }

    // The visitor's choice where there is no sound: without it (true), or
    // not at all (false, which ends as a sound failure does, with 42).
    function askWithoutSound() {
        const box = element('sound');
        box.hidden = false;
        element('sound-without').focus();
        return new Promise((resolve) => {
            const choose = (without) => () => {
                box.hidden = true;
                resolve(without);
            };
            element('sound-without').onclick = choose(true);
            element('sound-decline').onclick = choose(false);
        });
    }

    // A stand-in for an audio context, for playing without sound: what SDL
    // uses of one (its rate, a script processor connected to the
    // destination, close), with the processor asked for its buffers at the
    // pace a real one would, and what it fills heard by nobody.
    function silentAudioContext() {
        const sampleRate = 44100;
        const timers = new Set();
        return {
            sampleRate,
            state: 'running',
            destination: {},
            createScriptProcessor(frames, inputs, channels) {
                const buffers = Array.from({ length: channels }, () => new Float32Array(frames));
                const outputBuffer = { numberOfChannels: channels, getChannelData: (c) => buffers[c] };
                const node = {
                    onaudioprocess: null,
                    connect() {
                        const timer = setInterval(() => node.onaudioprocess?.({ outputBuffer }),
                            frames * 1000 / sampleRate);
                        timers.add(timer);
                        node.disconnect = () => {
                            clearInterval(timer);
                            timers.delete(timer);
                        };
                    },
                    disconnect() {},
                };
                return node;
            },
            close() {
                timers.forEach(clearInterval);
                timers.clear();
                return Promise.resolve();
            },
        };
    }

    async function start() {
        if (body.dataset.state !== 'ready') {
            return;
        }
        setState('starting');
        const made = await program;
        const context = makeAudioContext();
        if (context) {
            made.SDL2 = { audioContext: context };
            if (context.state !== 'running') {
                element('start-text').textContent = touchScreen ? 'tap to start the sound' :
                    'click or press a key to start the sound';
                element('start').hidden = false;
                await audioRunning(context);
            }
        } else if (await askWithoutSound()) {
            made.SDL2 = { audioContext: silentAudioContext() };
            // SDL's sound looks for the browser's constructor before it takes
            // the context it is given.
            if (typeof window.AudioContext === 'undefined') {
                window.AudioContext = silentAudioContext;
            }
        } else {
            element('start').hidden = true;
            lastMessage = 'this browser cannot play sound, and the demo was not played without it';
            showEnd(42);
            return;
        }
        setState('running');
        page.timings.started = performance.now();
        element('start').hidden = true;
        element('fullscreen').hidden = !document.fullscreenEnabled;
        element('captions-switch').hidden = false;
        canvas.focus();
        made.callMain([]);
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
        playingAgain = true;
        program = run();
        program.then(() => {
            setState('ready');
            start();
        }, loadFailed);
    }

    // The demo's key rule, asked of the program made (pageKeyEndsScene):
    // false for the keys that are the browser's.
    let made = null;
    function keyEndsScene(event) {
        if (!made) {
            return true;
        }
        const modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) |
            (event.metaKey ? 4 : 0) | (event.shiftKey ? 8 : 0);
        return made._pageKeyEndsScene(event.keyCode, modifiers) !== 0;
    }
    const demoStates = ['ready', 'starting', 'running'];

    // Enter and Space on the captions' switch press it, and are no key for the demo.
    const pressesSwitch = (event) => event.target === element('captions-switch') &&
        (event.key === 'Enter' || event.key === ' ') &&
        !(event.altKey || event.ctrlKey || event.metaKey);

    window.addEventListener('keydown', (event) => {
        if (pressesSwitch(event)) {
            event.stopImmediatePropagation();
        } else if (event.key === 'Enter' && event.altKey) {
            event.preventDefault();
            event.stopImmediatePropagation();
            toggleFullscreen();
        } else if (demoStates.includes(body.dataset.state) && !keyEndsScene(event)) {
            // The browser's: kept from SDL, which would cancel what it does.
            event.stopImmediatePropagation();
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
    // The button acts on the keypress (Enter) and the keyup (Space), which SDL
    // would cancel.
    window.addEventListener('keypress', (event) => {
        if (pressesSwitch(event)) {
            event.stopImmediatePropagation();
        }
    }, { capture: true });
    window.addEventListener('keyup', (event) => {
        if (pressesSwitch(event)) {
            event.stopImmediatePropagation();
        } else if (event.code === pageKey) {
            pageKey = null;
            event.stopImmediatePropagation();
        } else if (demoStates.includes(body.dataset.state) && !keyEndsScene(event)) {
            event.stopImmediatePropagation();
        }
    }, { capture: true });
    // A tap on the picture is a key press for the demo.
    element('stage').addEventListener('touchstart', () => {
        if (body.dataset.state === 'running') {
            for (const type of ['keydown', 'keyup']) {
                window.dispatchEvent(new KeyboardEvent(type, { key: ' ', code: 'Space', keyCode: 32 }));
            }
        }
    });
    element('start').addEventListener('click', start);
    element('again').addEventListener('click', playAgain);
    element('captions-switch').addEventListener('click', nextCaptions);
    element('fullscreen').addEventListener('click', () => {
        toggleFullscreen();
        canvas.focus();
    });
    // Before SDL's own resize handler, which takes the canvas's new size from here.
    window.addEventListener('resize', fitCanvas);
    // The program ends by unwinding out of its last callback (quit, above);
    // the end itself is shown by showEnd.
    window.addEventListener('error', (event) => {
        if (event.error === 'unwind') {
            event.preventDefault();
        }
    });
    fitCanvas();
    showCaptionChoice();

    if (location.protocol === 'file:') {
        program.catch(() => {});
        fail(servedHint);
        return;
    }
    program.then(() => {
        element('start-text').textContent = touchScreen ? 'tap to start' : 'click or press a key to start';
        page.timings.ready = performance.now();
        setState('ready');
        element('start').focus();
    }, loadFailed);
})();
