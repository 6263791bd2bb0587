// The web release zip: one folder holding the page exactly as built, with
// the gzip and brotli forms of each text and program file beside it, the
// notices of what the page links, the nfo and file_id.diz, and the same zip,
// byte for byte, from the same build.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { repo, webDir } from './browser.mjs';

const pageFiles = ['index.html', 'page.js', 'favicon.png', 'Mirravel.js', 'Mirravel.wasm', 'Mirravel-data.tar'];
const compressed = pageFiles.filter((name) => name !== 'favicon.png');
const forms = [['.gz', gunzipSync], ['.br', brotliDecompressSync]];
const releaseTexts = ['LICENSES.txt', 'Mirravel.nfo', 'file_id.diz'];

test('the zip holds the built page in one folder, and packs the same twice', () => {
    const folder = mkdtempSync(join(tmpdir(), 'mirravel-release-'));
    try {
        const pack = (dist) => {
            execFileSync(join(repo, 'platform/web/pack_release.sh'), [webDir, join(folder, dist)],
                { env: { ...process.env, SOURCE_DATE_EPOCH: '1700000000' } });
            return readFileSync(join(folder, dist, 'Mirravel-web.zip'));
        };
        const zip = pack('first');
        assert.ok(zip.equals(pack('second')), 'two packings differ');
        const listed = execFileSync('unzip', ['-Z1', join(folder, 'first/Mirravel-web.zip')],
            { encoding: 'utf8' }).trim().split('\n');
        const expected = [...pageFiles, ...compressed.flatMap((name) => forms.map(([suffix]) => name + suffix)),
            ...releaseTexts];
        assert.deepEqual(listed, expected.map((name) => `Mirravel-web/${name}`));
        execFileSync('unzip', ['-q', join(folder, 'first/Mirravel-web.zip'), '-d', join(folder, 'unpacked')]);
        const unpacked = (name) => readFileSync(join(folder, 'unpacked/Mirravel-web', name));
        for (const name of pageFiles) {
            assert.ok(unpacked(name).equals(readFileSync(join(webDir, name))), `${name} differs from the build's`);
        }
        for (const name of compressed) {
            for (const [suffix, decompress] of forms) {
                assert.ok(decompress(unpacked(name + suffix)).equals(unpacked(name)), `${name}${suffix} is not ${name}`);
            }
        }
        // Throws with the script's findings on standard error.
        execFileSync(join(repo, 'tests/release/check_release_texts.py'), [join(folder, 'unpacked/Mirravel-web'), 'web'],
            { stdio: ['ignore', 'ignore', 'inherit'] });
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
});

test('the notices cover every component the page links', () => {
    // The program linked once more with wasm-ld's trace.
    execFileSync(join(repo, 'tests/release/linked_notices_test.sh'), [join(webDir, 'demo'), 'web'],
        { stdio: ['ignore', 'ignore', 'inherit'] });
});
