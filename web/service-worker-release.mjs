// The page's service worker made from its source (service-worker.js), with
// the name and digest of every file the served page needs, and the release
// named by them. The page's build uses it, and so does the app's test, for
// a second release.

import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

// A SHA-256 digest in the base64 form that a content security policy's
// script hashes and a request's integrity take.
export const digest = (bytes) => createHash('sha256').update(bytes).digest('base64');

export function writeServiceWorker(page, source, names) {
    const named = names.map((name) => [name, digest(fs.readFileSync(path.join(page, name)))]);
    const release = createHash('sha256')
        .update(named.map(([name, sha]) => `${name} ${sha}\n`).join(''))
        .digest('hex')
        .slice(0, 16);
    const worker = fs
        .readFileSync(source, 'utf8')
        .replace('@RELEASE@', release)
        .replace(
            "/* the page's files */",
            `\n${named.map(([name, sha]) => `    ['${name}', 'sha256-${sha}'],\n`).join('')}`,
        );
    fs.writeFileSync(path.join(page, 'service-worker.js'), worker);
}
