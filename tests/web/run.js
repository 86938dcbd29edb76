#!/usr/bin/env node
'use strict';
// The browser build in real browser engines: headless Chromium and WebKitGTK (the engine of
// Safari). Serves build/web on 127.0.0.1, visits the page in each engine as a pupil would
// (lib/visit.js) and ends with the line "N passed, N failed".
//
// usage: node tests/web/run.js [--engine chromium|webkit|all] [--root DIR]
//                              [--screenshots DIR]   also keeps web_*.png of each screen
//                                                    (from Chromium) in DIR
const fs = require('fs');
const path = require('path');
const { serve } = require('./lib/server');
const { repo, findPage } = require('./lib/page_files');
const visit = require('./lib/visit');

const options = { engine: 'all', root: path.join(repo, 'build', 'web'), screenshots: null };
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i];
  const value = () => {
    if (i + 1 >= process.argv.length) usage();
    return process.argv[++i];
  };
  if (a === '--engine') options.engine = value();
  else if (a === '--root') options.root = path.resolve(value());
  else if (a === '--screenshots') options.screenshots = path.resolve(value());
  else usage();
}
if (!['chromium', 'webkit', 'all'].includes(options.engine)) usage();

function usage() {
  console.error('usage: node tests/web/run.js [--engine chromium|webkit|all] [--root DIR] [--screenshots DIR]');
  process.exit(2);
}

const log = (line) => console.log(line);
// Screens of failed steps, for a look afterwards; the build tree is not part of the sources.
const failures = path.join(repo, 'build', 'web-tests');

let pageName = null;
const totals = { passed: 0, failed: 0, skipped: 0, notRun: 0 };
const cleanups = [];

async function cleanUp() {
  while (cleanups.length) {
    const c = cleanups.pop();
    try {
      await c();
    } catch (e) {
      console.error(`web: cleaning up: ${e.message}`);
    }
  }
}

function count(result) {
  totals.passed += result.passed;
  totals.failed += result.failed;
  totals.notRun += result.notRun || 0;
  totals.skipped += result.skipped || 0;
}

function pass(label, name) {
  ++totals.passed;
  log(`ok       ${label}: ${name}`);
}

function fail(label, name, why) {
  ++totals.failed;
  log(`FAIL     ${label}: ${name}: ${why}`);
}

function skip(label, why) {
  ++totals.skipped;
  log(`skip     ${label}: ${why}`);
}

// A visit in Chromium with a viewport of WIDTH x HEIGHT CSS pixels at device pixel ratio
// RATIO; SCREENSHOTS, where given, is the folder for web_*.png.
async function chromium(url, server, { label, width, height, ratio, screenshots }) {
  const { open } = require('./lib/chromium');
  let session;
  const first = server.requests.length;
  try {
    session = await open(url, { log, width, height, ratio });
  } catch (e) {
    fail(label, 'Chromium starts and loads the page', e.message);
    return;
  }
  cleanups.push(session.close);
  log(`${label}: ${await session.browser.version()}, page ${url}, ${width} x ${height} at device pixel ratio ${ratio}`);
  const result = await visit.run({
    driver: session.driver, log, label, page: pageName,
    screenshots,
    onFailure: (step) => keepFailure(session.driver, label, step),
  });
  count(result);
  // Whatever the page asked for was there (the browser's own request for a site icon aside),
  // and no script error went uncaught.
  const asked = server.requests.slice(first);
  const missing = asked.filter((r) => r.status !== 200 && r.path !== '/favicon.ico');
  if (missing.length) fail(label, 'every file the page asks for is served', missing.map((r) => `${r.path} ${r.status}`).join(', '));
  else pass(label, `every file the page asked for was served (${asked.length} requests)`);
  if (session.errors.length) fail(label, 'no uncaught script error on the page', session.errors.join(' | '));
  else pass(label, 'no uncaught script error on the page');
  await session.close();
  cleanups.splice(cleanups.indexOf(session.close), 1);
}

async function webkit(url) {
  const label = 'webkit';
  const wk = require('./lib/webkit');
  const missing = wk.missing();
  if (missing) {
    skip(label, missing);
    return;
  }
  let session;
  try {
    session = await wk.open(url, { log });
  } catch (e) {
    if (e instanceof wk.Unavailable) skip(label, e.message);
    else fail(label, 'WebKitGTK starts and loads the page', e.message);
    return;
  }
  cleanups.push(session.close);
  log(`webkit: ${session.version}, page ${url}`);
  const result = await visit.run({
    driver: session.driver, log, label, page: pageName,
    screenshots: null,
    onFailure: (step) => keepFailure(session.driver, label, step),
  });
  count(result);
  await session.close();
  cleanups.splice(cleanups.indexOf(session.close), 1);
}

async function keepFailure(driver, label, step) {
  fs.mkdirSync(failures, { recursive: true });
  const file = path.join(failures, `${label}-${step.replace(/[^A-Za-z0-9]+/g, '_').replace(/^_|_$/g, '') || 'step'}.png`);
  await driver.savePicture(file);
  log(`  the page at the failure: ${path.relative(process.cwd(), file)}`);
}

async function main() {
  const found = findPage(options.root);
  if (!found) {
    log(`FAIL     web: no page in ${options.root} (index.html or app/zukei.html); ./dev web builds it`);
    log('0 passed, 1 failed');
    return 1;
  }
  const server = await serve(found.root);
  cleanups.push(server.close);
  const url = server.url + found.page;
  pageName = found.page;
  log(`web: serving ${path.relative(process.cwd(), found.root) || '.'} at ${server.url}`);
  if (options.engine !== 'webkit') {
    await chromium(url, server, { label: 'chromium', width: 1280, height: 800, ratio: 1, screenshots: options.screenshots });
    // The size of an iPad's screen held sideways, at its two device pixels to a CSS pixel.
    await chromium(url, server, { label: 'chromium 1024x768@2x', width: 1024, height: 768, ratio: 2, screenshots: null });
  }
  if (options.engine !== 'chromium') await webkit(url);
  await cleanUp();
  if (totals.skipped) log(`${totals.skipped} skipped`);
  if (totals.notRun) log(`${totals.notRun} not run after a failure`);
  log(`${totals.passed} passed, ${totals.failed + totals.notRun} failed`);
  return totals.failed + totals.notRun ? 1 : 0;
}

// Nothing of this run outlives it: a run that hangs is ended, its browsers with it.
const watchdog = setTimeout(async () => {
  log('FAIL     web: the browser tests did not end within 15 minutes');
  await cleanUp();
  log(`${totals.passed} passed, ${totals.failed + totals.notRun + 1} failed`);
  process.exit(1);
}, 15 * 60 * 1000);
watchdog.unref();
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP'])
  process.on(signal, async () => {
    await cleanUp();
    process.exit(1);
  });

main().then(
  (status) => {
    clearTimeout(watchdog);
    process.exitCode = status;
  },
  async (e) => {
    console.error(e.stack || e);
    await cleanUp();
    log(`${totals.passed} passed, ${totals.failed + totals.notRun + 1} failed`);
    process.exitCode = 1;
  },
);
