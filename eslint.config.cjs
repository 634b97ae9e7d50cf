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
// Run with NODE_PATH naming the npm folder that holds ESLint and its
// packages, as ./check does: npm puts them in the build, never in the tree.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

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
