// axe-core, the accessibility checker, run on a page as it stands, with the
// rules of WCAG 2.2 A and AA and axe's best practices.
'use strict';

/* global axe */

const fs = require('node:fs');
const path = require('node:path');

// Each fault as its rule and the elements it was found in; none is none.
async function checkerFaults(page, npmFolder) {
    const source = fs.readFileSync(path.join(npmFolder, 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');
    await page.evaluate(source);
    return page.evaluate(async () => {
        const result = await axe.run(document, {
            runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
        });
        return result.violations.map(
            (violation) => `${violation.id}: ${violation.nodes.map((node) => node.html).join(' ')}`,
        );
    });
}

module.exports = { checkerFaults };
