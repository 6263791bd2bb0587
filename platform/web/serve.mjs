// A static file server for the web page, on 127.0.0.1 only: the files of one
// folder, for a quick look (make serve-web) and for the tests in a browser.
//   node serve.mjs FOLDER [PORT]    serves until stopped; prints the address
// As a module: startServer(folder, port) resolves to { url, close() }; port 0
// takes any free one.
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, resolve, sep } from 'node:path';
import { argv } from 'node:process';
import { fileURLToPath } from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.tar': 'application/x-tar',
};

export function startServer(folder, port = 0) {
    const root = resolve(folder);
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
        const found = type ? await stat(file).catch(() => null) : null;
        if (!found || !found.isFile()) {
            return fail(404);
        }
        response.writeHead(200, {
            'Content-Type': type,
            'Content-Length': found.size,
            'Cache-Control': 'no-cache',
        });
        if (request.method === 'HEAD') {
            return response.end();
        }
        createReadStream(file).pipe(response);
    });
    return new Promise((done, failed) => {
        server.once('error', failed);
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
    const folder = argv[2];
    if (!folder) {
        console.error('usage: node serve.mjs FOLDER [PORT]');
        process.exit(2);
    }
    const { url } = await startServer(folder, Number(argv[3] ?? 8000));
    console.log(`Serving ${folder} at ${url} (Ctrl+C stops)`);
}
