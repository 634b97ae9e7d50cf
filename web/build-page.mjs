// Makes the page's folder from its modules, with esbuild, the bundler
// that package-lock.json pins:
//   - the served page: every module that main.js imports, as it stands,
//     xterm.js's own ESM build and d3-scale's linear scale beside them,
//     and the page's other files, with the modules it starts with written
//     into start.js;
//   - algebra-practice.html, the same page as one file that works opened
//     straight from a disk: the program's script (with its WebAssembly
//     inside) kept as text, then start.js, which starts the program's
//     worker from it, then the modules bundled into one script, and the
//     style sheets inside it. What only a served page has, its icon, app
//     manifest and service worker, is left out (install.js does nothing
//     there), and its content security policy allows the two scripts inside
//     by their digests and the worker started from the one kept as text;
//   - service-worker.js, with every file the served page needs, the
//     modules among them as the bundle found them
//     (service-worker-release.mjs).
//
//   node build-page.mjs SOURCES NPM_FOLDER PAGE SINGLE_FILE_PROGRAM
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { digest, writeServiceWorker } from './service-worker-release.mjs';

const [sources, npmFolder, page, singleFileProgram] = process.argv.slice(2).map((folder) => path.resolve(folder));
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
// What the build of the program and the icons put in the folder.
const BUILT_FILES = [
    'algebra-practice.js',
    'algebra-practice.wasm',
    'icon-192.png',
    'icon-512.png',
    'icon-maskable-512.png',
];
// The packages the modules import as files beside them, each served as one
// module of its own: xterm.js's ESM build, as xterm.js, since any web server
// gives a .js file the type a module needs, not every one a .mjs; and of
// d3-scale, the linear scale that the drawing's ticks come from, bundled
// with the d3 packages it imports, and nothing else of it.
const d3Scale = path.join(npmFolder, 'node_modules', 'd3-scale', 'dist', 'd3-scale.mjs');
const PACKAGES = {
    'xterm.js': { file: path.join(xterm, 'lib', 'xterm.mjs') },
    'd3-scale.js': { file: d3Scale, contents: `export { scaleLinear } from ${JSON.stringify(d3Scale)};` },
};
const packagesBeside = {
    name: 'the packages beside the modules',
    setup(build) {
        build.onResolve({ filter: /^\.\/[^/]+\.js$/ }, ({ path: name }) =>
            PACKAGES[name.slice(2)] ? { path: PACKAGES[name.slice(2)].file } : undefined,
        );
    },
};
const packageFolders = [xterm, path.join(npmFolder, 'node_modules')];
const inPackage = (file) => packageFolders.some((folder) => file.startsWith(folder + path.sep));

const bundled = await esbuild.build({
    entryPoints: [path.join(sources, 'main.js')],
    bundle: true,
    format: 'iife',
    target: 'es2022',
    charset: 'utf8',
    minify: true,
    legalComments: 'eof',
    write: false,
    metafile: true,
    logLevel: 'warning',
    plugins: [packagesBeside],
});
const modules = Object.keys(bundled.metafile.inputs).map((input) => path.resolve(input));

// ---- The served page -----------------------------------------------------------

// The modules that main.js imports, and they in turn, before the page
// itself, which it imports once it runs: start.js fetches them at once.
function firstModules() {
    const first = new Set();
    const add = (input) => {
        for (const { path: imported, kind } of bundled.metafile.inputs[input].imports) {
            if (kind === 'import-statement' && !first.has(imported)) {
                first.add(imported);
                add(imported);
            }
        }
    };
    const entry = Object.keys(bundled.metafile.inputs).find(
        (input) => path.resolve(input) === path.join(sources, 'main.js'),
    );
    add(entry);
    return [entry, ...first].map((input) => path.relative(sources, path.resolve(input)));
}

const served = [];
for (const module of modules) {
    if (!inPackage(module)) {
        served.push([path.relative(sources, module), module]);
    }
}
served.push(...OTHER_FILES);
for (const [name, from] of served) {
    fs.copyFileSync(from, path.join(page, name));
}
for (const [name, { file, contents }] of Object.entries(PACKAGES)) {
    if (contents === undefined) {
        fs.copyFileSync(file, path.join(page, name));
    } else {
        await esbuild.build({
            stdin: { contents, resolveDir: path.dirname(file), sourcefile: name },
            bundle: true,
            format: 'esm',
            target: 'es2022',
            minify: true,
            legalComments: 'eof',
            outfile: path.join(page, name),
            logLevel: 'warning',
        });
    }
    served.push([name, file]);
}
const start = path.join(page, 'start.js');
fs.writeFileSync(
    start,
    fs.readFileSync(start, 'utf8').replace(
        '/* the first modules */',
        firstModules()
            .map((name) => `'${name}'`)
            .join(', '),
    ),
);
const kept = [...served.map(([name]) => name), ...BUILT_FILES].sort();
writeServiceWorker(page, path.join(sources, 'service-worker.js'), kept);

// ---- The single file -------------------------------------------------------------

// Nothing inside may end the element it stands in.
const inlined = (text) => text.replaceAll('</script', '<\\/script').replaceAll('</style', '<\\/style');
const script = `\n${inlined(bundled.outputFiles[0].text)}`;
// The page's first script, which starts the program's worker before the
// bundle is read.
const firstScript = `\n${inlined(fs.readFileSync(path.join(sources, 'start.js'), 'utf8'))}`;
const policy = [
    "default-src 'none'",
    `script-src 'sha256-${digest(firstScript)}' 'sha256-${digest(script)}' 'wasm-unsafe-eval'`,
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
        `<script type="text/plain" id="program">\n${inlined(fs.readFileSync(singleFileProgram, 'utf8'))}</script>\n<script>${firstScript}</script>\n<script>${script}</script>`,
    ],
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
