'use strict';
// Where the browser build's page is: build/web/index.html once the page has its own folder,
// else the page Qt writes beside the program, build/web/app/zukei.html.
const fs = require('fs');
const path = require('path');

const repo = path.resolve(__dirname, '..', '..', '..');

function findPage(root = path.join(repo, 'build', 'web')) {
  for (const candidate of ['index.html', path.join('app', 'zukei.html')]) {
    if (fs.existsSync(path.join(root, candidate)))
      return { root, page: candidate.split(path.sep).join('/') };
  }
  return null;
}

module.exports = { repo, findPage };
