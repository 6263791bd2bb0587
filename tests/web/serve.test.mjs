// The page's server as a host and as a command: precompressed files with
// their encoding, answers a reload can cache, an unreadable file, clients
// that go away mid-download, and the mistakes a user makes on its command
// line.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { chmodSync, copyFileSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { gzipSync, brotliCompressSync } from 'node:zlib';

import { repo } from './browser.mjs';

const serve = join(repo, 'platform/web/serve.mjs');
const big = Buffer.alloc(8 << 20, 0x5a);
let folder;
let serverFolder;
before(() => {
    serverFolder = mkdtempSync(join(tmpdir(), 'mirravel-server-'));
    chmodSync(serverFolder, 0o755);
    copyFileSync(serve, join(serverFolder, 'serve.mjs'));
    chmodSync(join(serverFolder, 'serve.mjs'), 0o644);
    folder = mkdtempSync(join(tmpdir(), 'mirravel-serve-'));
    chmodSync(folder, 0o755);
    writeFileSync(join(folder, 'page.js'), 'plain');
    writeFileSync(join(folder, 'page.js.gz'), gzipSync('plain'));
    writeFileSync(join(folder, 'page.js.br'), brotliCompressSync('plain'));
    writeFileSync(join(folder, 'index.html'), '<!doctype html>');
    writeFileSync(join(folder, 'Mirravel.wasm'), big);
    writeFileSync(join(folder, 'locked.js'), 'secret');
    chmodSync(join(folder, 'locked.js'), 0o000);
});
after(() => {
    rmSync(folder, { recursive: true, force: true });
    rmSync(serverFolder, { recursive: true, force: true });
});

// The command, as a user who cannot read locked.js (root reads anything),
// with at most 64 files open; resolves to { url, pid, child }. That user
// runs a copy of the server beside the files, since the checkout may lie in
// a folder only its owner reads (root's home, for one).
function startCommand() {
    const asUser = process.getuid() === 0 ? { uid: 65534, gid: 65534 } : {};
    const script = join(serverFolder, 'serve.mjs');
    const child = spawn('prlimit', ['--nofile=64:64', process.execPath, script, folder, '0'],
        { ...asUser, stdio: ['ignore', 'pipe', 'pipe'] });
    return new Promise((done, failed) => {
        let out = '';
        child.stdout.on('data', (chunk) => {
            out += chunk;
            const url = /at (http:\S+)/.exec(out);
            if (url) {
                done({ url: url[1], pid: child.pid, child });
            }
        });
        child.on('exit', (code) => failed(new Error(`serve.mjs ended with ${code}`)));
    });
}

function get(url, headers = {}) {
    return new Promise((done, failed) => {
        request(url, { headers }, (response) => {
            const parts = [];
            response.on('data', (part) => parts.push(part));
            response.on('end', () => done({ status: response.statusCode, headers: response.headers,
                body: Buffer.concat(parts) }));
        }).on('error', failed).end();
    });
}

describe('as a host', () => {
    let server;
    before(async () => {
        server = await startCommand();
    });
    after(() => server?.child.kill());

    for (const [accept, encoding] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['', undefined]]) {
        test(`Accept-Encoding "${accept}" gets ${encoding ?? 'the file itself'}, and a reload 304`, async () => {
            const first = await get(`${server.url}page.js`, { 'Accept-Encoding': accept });
            assert.equal(first.status, 200);
            assert.equal(first.headers['content-encoding'], encoding);
            assert.equal(first.headers['content-type'], 'text/javascript; charset=utf-8');
            assert.equal(first.headers.vary, 'Accept-Encoding');
            assert.equal(Number(first.headers['content-length']), first.body.length);
            assert.ok(first.headers['last-modified']);
            for (const asked of [{ 'If-None-Match': first.headers.etag },
                { 'If-Modified-Since': first.headers['last-modified'] }]) {
                const again = await get(`${server.url}page.js`, { 'Accept-Encoding': accept, ...asked });
                assert.equal(again.status, 304, JSON.stringify(asked));
                assert.equal(again.body.length, 0);
            }
        });
    }

    test('an unreadable file is a 500, and the server serves on', async () => {
        assert.equal((await get(`${server.url}locked.js`)).status, 500);
        assert.equal((await get(`${server.url}index.html`)).status, 200);
    });

    test('a hundred downloads given up half way leave no file open', async () => {
        for (let at = 0; at < 100; at += 1) {
            await new Promise((done) => {
                const asked = request(`${server.url}Mirravel.wasm`, (response) => {
                    response.once('data', () => {
                        asked.destroy();
                        done();
                    });
                });
                asked.on('error', done).end();
            });
        }
        const whole = await get(`${server.url}Mirravel.wasm`);
        assert.equal(whole.status, 200);
        assert.ok(whole.body.equals(big));
        await new Promise((done) => setTimeout(done, 300));
        const open = readdirSync(`/proc/${server.pid}/fd`).length;
        assert.ok(open < 30, `${open} files open`);
    });
});

describe('its command line', () => {
    let taken;
    before(async () => {
        taken = createServer();
        await new Promise((done) => taken.listen(0, '127.0.0.1', done));
    });
    after(() => taken?.close());

    for (const [what, args, says] of [
        ['a port in use', () => [folder, String(taken.address().port)], /^serve\.mjs: port \d+ is in use$/],
        ['a port that is no number', () => [folder, 'abc'], /^serve\.mjs: the port is "abc": give a number/],
        ['a port out of range', () => [folder, '99999'], /^serve\.mjs: the port is "99999": give a number/],
        ['a folder that is not there', () => [join(folder, 'nowhere'), '0'], /^serve\.mjs: .*nowhere is no folder/],
        ['no folder', () => [], /^serve\.mjs: usage: /],
    ]) {
        test(`${what}: one line and exit 2`, () => {
            const run = spawnSync(process.execPath, [serve, ...args()], { encoding: 'utf8', timeout: 10000 });
            assert.equal(run.status, 2, run.stderr);
            assert.match(run.stderr.trim(), says);
            assert.equal(run.stderr.trim().split('\n').length, 1, run.stderr);
        });
    }
});

