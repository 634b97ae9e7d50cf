// The page's modules import the packages they use as files beside them,
// which the page's build writes there (web/build-page.mjs). In Node.js they
// are found in the npm folder that NODE_PATH names, as ./check runs it:
//   NODE_PATH=NPM_FOLDER/node_modules node --import ./tests/web/logic/packages.mjs --test ...
import { register } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { isMainThread } from 'node:worker_threads';

const PACKAGES = { './d3-scale.js': ['d3-scale', 'dist', 'd3-scale.mjs'] };
const page = pathToFileURL(path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../../web/')).href;

if (isMainThread) {
    register(import.meta.url);
}

export async function resolve(specifier, context, nextResolve) {
    const file = PACKAGES[specifier];
    if (file && context.parentURL?.startsWith(`${page}/`)) {
        const folder = (process.env.NODE_PATH ?? '').split(path.delimiter)[0];
        return { url: pathToFileURL(path.join(folder, ...file)).href, shortCircuit: true };
    }
    return nextResolve(specifier, context);
}
