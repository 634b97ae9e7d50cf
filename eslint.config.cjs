// The rules the project's JavaScript is held to, as the C++ is held to its
// compilers' warnings: ESLint's recommended rules and a few of the
// project's own, with every finding an error (./check lint).
//
// The page's scripts are ES modules: what each uses of another it imports,
// so that ESLint's own rules fail a name used but never imported
// (no-undef) and one imported or declared but never used (no-unused-vars).
// Three are plain scripts: the worker's side and the service worker, each
// in the global scope its worker gives it, and start.js, which starts the
// modules where a browser runs them.
//
// The code runs where web/package.json says it does, and the lint holds it
// there, so that a built-in newer than those fails in seconds: the tests,
// the build's scripts and the benchmark on the Node.js of its `engines`,
// Debian 12's among them, through eslint-plugin-n; the page in the browsers
// of its `browserslist`, every one of which has all of ES2022, and no later
// language, through eslint-plugin-es-x, which knows a method by its name
// alone (its aggressive mode), since nothing here knows a value's type.
//
// Run with NODE_PATH naming the npm folder that holds ESLint and its
// packages, as ./check does: npm puts them in the build, never in the tree.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');
const n = require('eslint-plugin-n');
const esX = require('eslint-plugin-es-x');
const { engines } = require('./web/package.json');

const inTheBrowsers = {
    plugins: { 'es-x': esX },
    settings: { 'es-x': { aggressive: true } },
    rules: esX.configs['flat/restrict-to-es2022'].rules,
};
const onNode = {
    plugins: { n },
    settings: { n: { version: engines.node } },
    rules: {
        'n/no-unsupported-features/es-builtins': 'error',
        'n/no-unsupported-features/es-syntax': 'error',
        // What Node.js 18 has behind no flag, node:test, fetch and
        // fs.cpSync among them, still marked experimental there, and
        // module.register, which came to it from Node.js 20; the tests'
        // `navigator` is the page's, in functions handed to it.
        'n/no-unsupported-features/node-builtins': [
            'error',
            { allowExperimental: true, ignores: ['module.register', 'navigator'] },
        ],
    },
};

const projectRules = {
    ...js.configs.recommended.rules,
    'no-unused-vars': ['error', { vars: 'all', args: 'after-used', caughtErrors: 'none' }],
    'no-shadow': 'error',
    'prefer-const': 'error',
    'no-var': 'error',
    eqeqeq: 'error',
    strict: ['error', 'global'],
};

module.exports = [
    {
        linterOptions: { reportUnusedDisableDirectives: 'error', reportUnusedInlineConfigs: 'error' },
    },
    {
        files: ['web/**/*.js'],
        ignores: ['web/worker.js', 'web/service-worker.js', 'web/start.js'],
        languageOptions: { sourceType: 'module', globals: globals.browser },
        rules: projectRules,
    },
    { files: ['web/**/*.js'], ...inTheBrowsers },
    { files: ['web/**/*.mjs', 'tests/**/*.js', 'tests/**/*.mjs', 'bench/**/*.js', 'eslint.config.cjs'], ...onNode },
    {
        files: ['web/start.js'],
        languageOptions: { sourceType: 'script', globals: globals.browser },
        rules: projectRules,
    },
    // The page's build runs in Node.js.
    {
        files: ['web/**/*.mjs'],
        languageOptions: { sourceType: 'module', globals: globals.node },
        rules: projectRules,
    },
    // The worker's side stands at the top of Emscripten's own code, which
    // is not strict: its strictness stays inside its function.
    {
        files: ['web/worker.js'],
        languageOptions: { sourceType: 'script', globals: globals.worker },
        rules: { ...projectRules, strict: ['error', 'function'] },
    },
    {
        files: ['web/service-worker.js'],
        languageOptions: { sourceType: 'script', globals: globals.serviceworker },
        rules: projectRules,
    },
    // The page's logic, tested in Node.js.
    {
        files: ['tests/**/*.mjs'],
        languageOptions: { sourceType: 'module', globals: globals.node },
        rules: projectRules,
    },
    // The tests and the benchmark run in Node.js, and hand functions to the
    // page to run there, where the page's recorder (terminal_page.js) gives
    // them its terminal.
    {
        files: ['tests/**/*.js', 'bench/**/*.js', 'eslint.config.cjs'],
        languageOptions: {
            sourceType: 'commonjs',
            globals: { ...globals.node, ...globals.browser, terminal: 'readonly' },
        },
        rules: projectRules,
    },
];
