// The page's modules import the packages they use as files beside them,
// which the page's build writes there (web/build-page.mjs). In Node.js they
// are found in the npm folder that NODE_PATH names, as ./check runs the
// tests, or else in the one ./check lint fetches them into, build/lint. A
// test whose modules need one imports this first, and those modules after
// it, with import(): a module's static imports are all found before any of
// them runs.
import { register } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { isMainThread } from 'node:worker_threads';

const PACKAGES = { './d3-scale.js': ['d3-scale', 'dist', 'd3-scale.mjs'] };
const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const page = pathToFileURL(path.join(top, 'web')).href;
const npmFolder = process.env.NODE_PATH?.split(path.delimiter)[0] || path.join(top, 'build', 'lint', 'node_modules');

if (isMainThread) {
    register(import.meta.url);
}

export async function resolve(specifier, context, nextResolve) {
    const file = PACKAGES[specifier];
    if (file && context.parentURL?.startsWith(`${page}/`)) {
        return { url: pathToFileURL(path.join(npmFolder, ...file)).href, shortCircuit: true };
    }
    return nextResolve(specifier, context);
}
