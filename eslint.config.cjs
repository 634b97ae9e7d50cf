// The rules the project's JavaScript is held to, as the C++ is held to its
// compilers' warnings: ESLint's recommended rules and a few of the
// project's own, with every finding an error (./check lint).
//
// The page's scripts are plain scripts sharing one global scope, in the
// order web/index.html runs them. Each says what it offers the scripts
// after it with `/* exported name */` and what it uses of those before it
// with `/* global name */`; the rule `page/contract` holds each script to
// what the others say: a name used must be offered by an earlier script, and
// a name offered must be used by a later one. ESLint's own rules then fail a
// name used but never declared (no-undef), and a name declared or defined
// but never used (no-unused-vars).
//
// Run with NODE_PATH naming the npm folder that holds ESLint and its
// packages, as ./check does: npm puts them in the build, never in the tree.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const js = require('@eslint/js');
const globals = require('globals');

const WEB = path.join(__dirname, 'web');
// What the one script not of the project's own offers the page.
const OFFERED_BY_LIBRARIES = { 'xterm.js': ['Terminal'] };

function pageScripts() {
    const page = fs.readFileSync(path.join(WEB, 'index.html'), 'utf8');
    return [...page.matchAll(/<script src="([^"]+)"/g)].map(([, script]) => script);
}

// The names of a script's `/* global … */` or `/* exported … */` comments.
function namesSaid(text, word) {
    const names = [];
    for (const [, list] of text.matchAll(new RegExp(`/\\*\\s*${word}\\s([^*]*)\\*/`, 'g'))) {
        for (const name of list.split(',')) {
            names.push(name.split(':')[0].trim());
        }
    }
    return names.filter((name) => name !== '');
}

function offeredBy(script) {
    if (OFFERED_BY_LIBRARIES[script]) {
        return OFFERED_BY_LIBRARIES[script];
    }
    return namesSaid(fs.readFileSync(path.join(WEB, script), 'utf8'), 'exported');
}

function usedBy(script) {
    if (OFFERED_BY_LIBRARIES[script]) {
        return [];
    }
    return namesSaid(fs.readFileSync(path.join(WEB, script), 'utf8'), 'global');
}

const contract = {
    meta: {
        type: 'problem',
        docs: { description: "a page script's globals, as the scripts before and after it offer and use them" },
        schema: [],
    },
    create(context) {
        const scripts = pageScripts();
        const at = scripts.indexOf(path.basename(context.filename));
        if (path.dirname(context.filename) !== WEB || at < 0) {
            return {};
        }
        const offeredBefore = new Set(scripts.slice(0, at).flatMap(offeredBy));
        const usedAfter = new Set(scripts.slice(at + 1).flatMap(usedBy));
        return {
            Program(program) {
                const text = context.sourceCode.getText();
                for (const name of namesSaid(text, 'global')) {
                    if (!offeredBefore.has(name)) {
                        context.report({ node: program, message: `'${name}' is offered by no script before this one` });
                    }
                }
                for (const name of namesSaid(text, 'exported')) {
                    if (!usedAfter.has(name)) {
                        context.report({ node: program, message: `'${name}' is offered, and no later script uses it` });
                    }
                }
            },
        };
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
        ignores: ['web/worker.js', 'web/service-worker.js'],
        languageOptions: { sourceType: 'script', globals: globals.browser },
        plugins: { page: { rules: { contract } } },
        rules: { ...projectRules, 'page/contract': 'error' },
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
    // The tests and the benchmark run in Node.js, and hand functions to the
    // page to run there, among the page's own names.
    {
        files: ['tests/**/*.js', 'bench/**/*.js', 'eslint.config.cjs'],
        languageOptions: {
            sourceType: 'commonjs',
            globals: {
                ...globals.node,
                ...globals.browser,
                ...Object.fromEntries(
                    pageScripts()
                        .flatMap(offeredBy)
                        .map((name) => [name, 'readonly']),
                ),
            },
        },
        rules: projectRules,
    },
];
