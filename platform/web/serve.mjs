// A static file server for the web page, on 127.0.0.1 only: the files of one
// folder, for a quick look (make serve-web) and for the tests in a browser.
//   node serve.mjs FOLDER [PORT]    serves until stopped; prints the address
// As a module: startServer(folder, port) resolves to { url, close() }; port 0
// takes any free one. It rejects, with a message fit for one line, for a
// folder that is not there and for a port in use.
//
// As demo sites host the release: where FILE.br or FILE.gz lies beside FILE
// (the release zip has them) and the browser accepts that encoding, that
// file is sent, with Content-Encoding; every answer has an ETag and a
// Last-Modified, so that a reload asks and gets 304 rather than the page
// again.
import { open, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, resolve, sep } from 'node:path';
import { argv } from 'node:process';
import { pipeline } from 'node:stream/promises';
import { fileURLToPath } from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.tar': 'application/x-tar',
    '.png': 'image/png',
};
// The precompressed forms, best first.
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The file to send for a request of file: a precompressed form the browser
// accepts where there is one, else file itself. Opened here, so that an
// unreadable file is known before anything is sent.
async function openBest(file, acceptEncoding) {
    const accepted = new Set(acceptEncoding.split(',').map((part) => part.split(';')[0].trim()));
    for (const [encoding, suffix] of encodings) {
        if (accepted.has(encoding)) {
            const handle = await open(file + suffix, 'r').catch(() => null);
            if (handle) {
                return { handle, encoding };
            }
        }
    }
    return { handle: await open(file, 'r'), encoding: null };
}

export async function startServer(folder, port = 0) {
    const root = resolve(folder);
    const found = await stat(root).catch(() => null);
    if (!found || !found.isDirectory()) {
        throw new Error(`${folder} is no folder (make web builds build-web)`);
    }
    const server = createServer(async (request, response) => {
        const fail = (status) => {
            response.writeHead(status, { 'Content-Type': 'text/plain' });
            response.end(`${status}\n`);
        };
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            return fail(405);
        }
        let path;
        try {
            path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        } catch {
            return fail(400);
        }
        const file = resolve(root, `.${path.endsWith('/') ? `${path}index.html` : path}`);
        if (file !== root && !file.startsWith(root + sep)) {
            return fail(404);
        }
        const type = types[extname(file)];
        const info = type ? await stat(file).catch(() => null) : null;
        if (!info || !info.isFile()) {
            return fail(404);
        }
        let opened;
        try {
            opened = await openBest(file, request.headers['accept-encoding'] ?? '');
        } catch {
            return fail(500);  // there but unreadable
        }
        const { handle, encoding } = opened;
        try {
            const sent = await handle.stat();
            const tag = `"${sent.size.toString(16)}-${Math.floor(sent.mtimeMs).toString(16)}` +
                `${encoding ? `-${encoding}` : ''}"`;
            const modified = new Date(Math.floor(sent.mtimeMs / 1000) * 1000);
            const headers = {
                'Content-Type': type,
                'Cache-Control': 'no-cache',
                'ETag': tag,
                'Last-Modified': modified.toUTCString(),
                'Vary': 'Accept-Encoding',
            };
            const since = Date.parse(request.headers['if-modified-since'] ?? '');
            const match = request.headers['if-none-match'];
            if (match !== undefined ? match.split(',').some((t) => t.trim() === tag) :
                !Number.isNaN(since) && modified.getTime() <= since) {
                response.writeHead(304, headers);
                return response.end();
            }
            if (encoding) {
                headers['Content-Encoding'] = encoding;
            }
            headers['Content-Length'] = sent.size;
            response.writeHead(200, headers);
            if (request.method === 'HEAD') {
                return response.end();
            }
            // Destroys the stream, and so closes the file, when the client
            // goes away before the end, or the file fails to read.
            await pipeline(handle.createReadStream({ autoClose: true }), response);
        } catch {
            if (!response.headersSent) {
                fail(500);
            } else {
                response.destroy();
            }
        } finally {
            await handle.close().catch(() => {});
        }
    });
    return new Promise((done, failed) => {
        server.once('error', (error) => {
            failed(error.code === 'EADDRINUSE' ? new Error(`port ${port} is in use`) :
                error.code === 'EACCES' ? new Error(`port ${port} is not open to this user`) : error);
        });
        server.listen(port, '127.0.0.1', () => {
            done({
                url: `http://127.0.0.1:${server.address().port}/`,
                close: () => new Promise((closed) => {
                    server.closeAllConnections();
                    server.close(closed);
                }),
            });
        });
    });
}

if (argv[1] && resolve(argv[1]) === fileURLToPath(import.meta.url)) {
    const [folder, portText = '8000'] = argv.slice(2);
    const refuse = (message) => {
        console.error(`serve.mjs: ${message}`);
        process.exit(2);
    };
    if (!folder || argv.length > 4) {
        refuse('usage: node serve.mjs FOLDER [PORT]');
    }
    const port = /^[0-9]{1,5}$/.test(portText) ? Number(portText) : -1;
    if (port < 0 || port > 65535) {
        refuse(`the port is "${portText}": give a number from 0 to 65535`);
    }
    try {
        const { url } = await startServer(folder, port);
        console.log(`Serving ${folder} at ${url} (Ctrl+C stops)`);
    } catch (error) {
        refuse(error.message);
    }
}
