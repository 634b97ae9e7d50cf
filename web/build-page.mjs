// Makes the page's folder from its modules, with esbuild, the bundler
// that package-lock.json pins:
//   - the served page: its modules bundled into three scripts, main.js,
//     page.js with xterm.js and d3-scale's linear scale inside, and
//     chunk.js; the program's WebAssembly beside them and its script kept
//     as text inside index.html; and the page's other files, with the
//     scripts it starts with written into start.js;
//   - algebra-practice.html, the same page as one file that works opened
//     straight from a disk: the program's script and its WebAssembly, in
//     base64, kept as text, then start.js, which starts the program's
//     worker from them, then the first modules bundled into a module
//     script, which the engine runs only once the page is read, and the
//     rest of the page bundled and kept as text, run as main.js imports
//     page.js, so that the worker's start waits for neither; and the style
//     sheets inside it. What only a served page has, its icon, app
//     manifest and service worker, is left out (install.js does nothing
//     there), and its content security policy allows the three scripts
//     inside by their digests and the worker started from the one kept as
//     text;
//   - service-worker.js, with every file the served page needs
//     (service-worker-release.mjs).
//
//   node build-page.mjs SOURCES NPM_FOLDER PAGE PROGRAM
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { digest, writeServiceWorker } from './service-worker-release.mjs';

const [sources, npmFolder, page, program] = process.argv.slice(2).map((folder) => path.resolve(folder));
const esbuild = createRequire(path.join(npmFolder, 'node_modules', '/'))('esbuild');
const xterm = path.join(npmFolder, 'node_modules', '@xterm', 'xterm');

// The page's files that no module imports.
const OTHER_FILES = [
    ['index.html', path.join(sources, 'index.html')],
    ['start.js', path.join(sources, 'start.js')],
    ['terminal.css', path.join(sources, 'terminal.css')],
    ['manifest.webmanifest', path.join(sources, 'manifest.webmanifest')],
    ['xterm.css', path.join(xterm, 'css', 'xterm.css')],
];
// What the build of the icons puts in the folder.
const BUILT_FILES = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
// The packages the modules import as if they stood beside them:
// xterm.js's ESM build, and d3-scale, of which the bundles keep only the
// linear scale that the drawing's ticks come from, with the d3 packages
// it imports.
const PACKAGES = {
    'xterm.js': path.join(xterm, 'lib', 'xterm.mjs'),
    'd3-scale.js': path.join(npmFolder, 'node_modules', 'd3-scale', 'dist', 'd3-scale.mjs'),
};
const packagesBeside = {
    name: 'the packages beside the modules',
    setup(build) {
        build.onResolve({ filter: /^\.\/[^/]+\.js$/ }, ({ path: name }) =>
            PACKAGES[name.slice(2)] ? { path: PACKAGES[name.slice(2)] } : undefined,
        );
    },
};

// How every script the page's modules become is bundled, served or in the
// single file.
const BUNDLED = {
    bundle: true,
    target: 'es2022',
    charset: 'utf8',
    minify: true,
    legalComments: 'eof',
    logLevel: 'warning',
};

// ---- The served page -----------------------------------------------------------

// The modules as three scripts: main.js, with everything it imports; page.js,
// the rest of the page, xterm.js and d3-scale's linear scale inside it,
// which main.js imports once the program's first screen is written; and
// chunk.js, esbuild's name for what the two of them share. Each of some thirty modules
// fetched on its own cost a slow machine more than the program's whole
// start.
const split = await esbuild.build({
    ...BUNDLED,
    entryPoints: [path.join(sources, 'main.js')],
    format: 'esm',
    splitting: true,
    outdir: page,
    entryNames: '[name]',
    chunkNames: '[name]',
    metafile: true,
    plugins: [packagesBeside],
});
const scripts = Object.keys(split.metafile.outputs).map((output) => path.basename(output));
if (!scripts.includes('main.js') || !scripts.includes('page.js')) {
    throw new Error(`build-page.mjs: the modules became ${scripts.join(', ')}, not main.js and page.js`);
}
// What main.js itself imports, fetched beside it.
const [mainOutput] = Object.entries(split.metafile.outputs).filter(([output]) => path.basename(output) === 'main.js');
const firstModules = [
    'main.js',
    ...mainOutput[1].imports
        .filter(({ kind }) => kind === 'import-statement')
        .map(({ path: imported }) => path.basename(imported)),
];

// Nothing inside may end the element it stands in.
const inlined = (text) => text.replaceAll('</script', '<\\/script').replaceAll('</style', '<\\/style');
// The program's script inside the page, as text, which start.js starts the
// program's worker from before it asks for anything else, with `more`
// among its attributes. Fetched on its own, it came only after the page's
// first script, and on a slow machine its fetch stood between the page and
// its first menu.
const programScript = inlined(fs.readFileSync(program, 'utf8'));
const programInside = (more) => `<script type="text/plain" id="program"${more}>\n${programScript}</script>`;
const wasm = program.replace(/\.js$/u, '.wasm');

const served = scripts.map((name) => [name, path.join(page, name)]);
for (const [name, from] of OTHER_FILES) {
    fs.copyFileSync(from, path.join(page, name));
    served.push([name, from]);
}
fs.copyFileSync(wasm, path.join(page, 'algebra-practice.wasm'));
served.push(['algebra-practice.wasm', wasm]);
const index = path.join(page, 'index.html');
const firstScriptTag = '<script src="start.js"></script>';
fs.writeFileSync(
    index,
    fs
        .readFileSync(index, 'utf8')
        .replace(firstScriptTag, () => `${programInside(' data-wasm="algebra-practice.wasm"')}\n${firstScriptTag}`),
);
const start = path.join(page, 'start.js');
fs.writeFileSync(
    start,
    fs
        .readFileSync(start, 'utf8')
        .replace('/* the first modules */', firstModules.map((name) => `'${name}'`).join(', ')),
);
const kept = [...served.map(([name]) => name), ...BUILT_FILES].sort();
writeServiceWorker(page, path.join(sources, 'service-worker.js'), kept);

// ---- The single file -------------------------------------------------------------

// The modules as the served page has them, in two scripts: the first
// modules, main.js with what it imports, as a module script, which the
// engine runs only once the page is read; and the rest of the page,
// xterm.js inside, kept as text and run only once main.js imports page.js.
// Read as a script, the rest's 400 KB were compiled on the page's thread
// as soon as the parser came to them, just as Firefox started the
// program's worker, which needs that thread too: it started 10 ms later.
// The rest takes the first modules it imports from the first script, not
// copies of its own, since they hold the page's state (the program, the
// keys, the first screen), and hands back its own exports.
const FIRST_MODULES = 'algebraPracticeFirstModules';
const REST_OF_THE_PAGE = 'algebraPracticePage';
const pageOutput = Object.keys(split.metafile.outputs).find((output) => path.basename(output) === 'page.js');
const mainModule = path.join(sources, 'main.js');
const firstSources = Object.entries(split.metafile.outputs)
    .filter(([output]) => output !== pageOutput)
    .flatMap(([, { inputs }]) => Object.keys(inputs).map((input) => path.resolve(input)))
    .filter((module) => module !== mainModule);
const bundledForTheFile = { ...BUNDLED, format: 'iife', write: false };
const handedOver = `\
${firstSources.map((module, at) => `import * as m${at} from ${JSON.stringify(module)};`).join('\n')}
self.${FIRST_MODULES} = { ${firstSources.map((module, at) => `${JSON.stringify(path.relative(sources, module))}: m${at}`).join(', ')} };
`;
// Run by its insertion, at once: one refused, as a file cut off within it
// is, for its digest, leaves nothing in its place, and the import of
// page.js fails, which main.js says in words.
const restRunFromText = `\
const script = document.createElement('script');
script.textContent = document.getElementById('page-script').textContent;
document.head.append(script);
if (!self.${REST_OF_THE_PAGE}) {
    throw new Error('page.js did not run');
}
module.exports = self.${REST_OF_THE_PAGE};
`;
const first = await esbuild.build({
    ...bundledForTheFile,
    // The first modules are handed over before main.js runs: it may import
    // page.js at once.
    stdin: { contents: "import 'the first modules';\nimport './main.js';\n", resolveDir: sources },
    plugins: [
        {
            name: 'the first modules handed over, and page.js run from the text',
            setup(build) {
                build.onResolve({ filter: /^the first modules$/ }, () => ({
                    path: 'handed over',
                    namespace: 'single',
                }));
                build.onResolve({ filter: /^\.\/page\.js$/ }, ({ importer }) =>
                    importer === mainModule ? { path: 'run from the text', namespace: 'single' } : undefined,
                );
                build.onLoad({ filter: /^handed over$/, namespace: 'single' }, () => ({
                    contents: handedOver,
                    resolveDir: sources,
                }));
                build.onLoad({ filter: /^run from the text$/, namespace: 'single' }, () => ({
                    contents: restRunFromText,
                }));
            },
        },
    ],
});
const rest = await esbuild.build({
    ...bundledForTheFile,
    entryPoints: [path.join(sources, 'page.js')],
    globalName: REST_OF_THE_PAGE,
    plugins: [
        packagesBeside,
        {
            name: 'the first modules taken from the first script',
            setup(build) {
                build.onResolve({ filter: /^\.\/[^/]+\.js$/ }, ({ path: name, resolveDir }) => {
                    const module = path.join(resolveDir, name);
                    return firstSources.includes(module) ? { path: module, namespace: 'first' } : undefined;
                });
                // The bundle reads a CommonJS module's exports at each use,
                // as it reads an import's.
                build.onLoad({ filter: /.*/, namespace: 'first' }, ({ path: module }) => ({
                    contents: `module.exports = self.${FIRST_MODULES}[${JSON.stringify(path.relative(sources, module))}];`,
                }));
            },
        },
    ],
});

const firstScript = `\n${inlined(first.outputFiles[0].text)}`;
const restScript = `\n${inlined(rest.outputFiles[0].text)}`;
// The page's first script, which starts the program's worker before the
// modules are read.
const startScript = `\n${inlined(fs.readFileSync(path.join(sources, 'start.js'), 'utf8'))}`;
const policy = [
    "default-src 'none'",
    `script-src ${[startScript, firstScript, restScript].map((text) => `'sha256-${digest(text)}'`).join(' ')} 'wasm-unsafe-eval'`,
    'worker-src blob:',
    "style-src 'unsafe-inline'",
    "base-uri 'none'",
    "form-action 'none'",
].join('; ');

let html = fs.readFileSync(path.join(sources, 'index.html'), 'utf8');
// Each piece of the served page that the single file holds otherwise, with
// what stands in its place.
const replacements = [
    [
        /<!--[^>]*-->\n<meta http-equiv="Content-Security-Policy" content="[^"]*">/u,
        `<meta http-equiv="Content-Security-Policy" content="${policy}">`,
    ],
    [/<link rel="icon" href="[^"]*">\n/u, ''],
    [
        /<script src="start.js"><\/script>/u,
        `${programInside('')}\n<script type="text/plain" id="program-wasm">${fs
            .readFileSync(wasm)
            .toString(
                'base64',
            )}</script>\n<script>${startScript}</script>\n<script type="module">${firstScript}</script>`,
    ],
    // Last, so that a file cut off within it still has the page's words
    // that the program could not start.
    [/<\/body>/u, `<script type="text/plain" id="page-script">${restScript}</script>\n</body>`],
    ...OTHER_FILES.filter(([name]) => name.endsWith('.css')).map(([name, from]) => [
        new RegExp(`<link rel="stylesheet" href="${name.replace('.', '\\.')}">`, 'u'),
        `<style>\n${inlined(fs.readFileSync(from, 'utf8'))}</style>`,
    ]),
];
for (const [pattern, replacement] of replacements) {
    if (!pattern.test(html)) {
        throw new Error(`build-page.mjs: index.html has no ${pattern}`);
    }
    html = html.replace(pattern, () => replacement);
}
fs.writeFileSync(path.join(page, 'algebra-practice.html'), html);

// The folder holds the page and nothing else: no module that an earlier
// build had and this one's graph no longer has.
const made = new Set([...kept, 'service-worker.js', 'algebra-practice.html', 'LICENSE']);
for (const name of fs.readdirSync(page)) {
    if (!made.has(name)) {
        fs.rmSync(path.join(page, name), { recursive: true });
    }
}
