'use strict';
// The page in headless Chromium (Debian's chromium), driven with puppeteer-core over the
// DevTools protocol. No browser is downloaded: the one on the machine is started.
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { Shot } = require('./figure');
const png = require('./png');
const hook = require('./page_hook');

const candidates = [process.env.ZUKEI_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'].filter(Boolean);

function chromiumPath() {
  return candidates.find((p) => fs.existsSync(p)) || null;
}

// The program speaks Japanese unless the browser's first language is English; the page is
// shown as a Japanese pupil's browser would show it.
const japanese = `(() => {
  const languages = ['ja-JP', 'ja'];
  Object.defineProperty(Navigator.prototype, 'languages', { get: () => languages.slice(), configurable: true });
  Object.defineProperty(Navigator.prototype, 'language', { get: () => languages[0], configurable: true });
})();`;

// open(URL, OPTIONS): the browser started and URL loading; gives the driver of lib/visit.js
// and what else the tests and the measurements need (page, browser, close()).
async function open(url, { width = 1280, height = 800, ratio = 1, log = () => {} } = {}) {
  const executablePath = chromiumPath();
  if (!executablePath) throw new Error(`no Chromium at ${candidates.join(' or ')} (Debian package chromium)`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zukei-chromium-'));
  const args = [
    '--disable-gpu', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--lang=ja', `--window-size=${width},${height}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath, headless: true, args,
      defaultViewport: { width, height, deviceScaleFactor: ratio },
      handleSIGINT: false, handleSIGTERM: false, handleSIGHUP: false,
      protocolTimeout: 120000,
    });
  } catch (e) {
    fs.rmSync(profile, { recursive: true, force: true });
    throw e;
  }
  const browserPid = browser.process() && browser.process().pid;
  const errors = [];
  const page = await browser.newPage();
  page.on('pageerror', (e) => errors.push(String(e && e.message ? e.message : e)));
  page.on('console', (m) => {
    if (m.type() === 'error' && !/favicon/.test(m.location && m.location().url ? m.location().url : '')) log(`  console error: ${m.text()}`);
  });
  await page.evaluateOnNewDocument(japanese);
  await page.evaluateOnNewDocument(hook.source);
  const navigationStarted = Date.now();
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });

  const driver = {
    name: 'chromium',
    async shot() {
      const buffer = await page.screenshot({ type: 'png' });
      return new Shot(png.decode(Buffer.from(buffer)), ratio);
    },
    async canvas() {
      return page.evaluate(canvasRectSource);
    },
    async click(x, y) {
      await page.mouse.move(x, y);
      await page.mouse.down();
      await new Promise((r) => setTimeout(r, 40));
      await page.mouse.up();
    },
    async drag(points) {
      await page.mouse.move(points[0][0], points[0][1]);
      await page.mouse.down();
      for (const p of points.slice(1)) {
        await page.mouse.move(p[0], p[1]);
        await new Promise((r) => setTimeout(r, 15));
      }
      await page.mouse.up();
    },
    async run(source) {
      return page.evaluate(source);
    },
    async savePicture(file) {
      await page.screenshot({ path: file, type: 'png' });
    },
    // Presses the keys together, in order, and lets them go in the other order.
    async keys(names) {
      for (const k of names) await page.keyboard.down(k);
      for (const k of [...names].reverse()) await page.keyboard.up(k);
    },
    downloads: {
      // Downloads go to a fresh folder inside the profile; gives the folder.
      async start() {
        const folder = fs.mkdtempSync(path.join(profile, 'downloads-'));
        const cdp = await browser.target().createCDPSession();
        await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: false });
        return folder;
      },
    },
  };

  const close = async () => {
    try {
      await browser.close();
    } catch (e) {
      // Gone already; the process is checked below.
    }
    if (browserPid) {
      try {
        process.kill(browserPid, 0);
        process.kill(browserPid, 'SIGKILL');
      } catch (e) {
        // Ended.
      }
    }
    fs.rmSync(profile, { recursive: true, force: true });
  };

  return { driver, page, browser, browserPid, errors, close, navigationStarted };
}

// The Qt canvas element's rectangle: the element Qt's loader was given (#qtcanvas in Qt's
// page), one of class QtCanvas, else the largest canvas of the page.
const canvasRectSource = `(() => {
  const all = [...document.querySelectorAll('canvas')];
  const c = document.querySelector('#qtcanvas') || document.querySelector('canvas.QtCanvas') ||
    all.sort((a, b) => b.clientWidth * b.clientHeight - a.clientWidth * a.clientHeight)[0];
  if (!c) return null;
  const r = c.getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height };
})()`;

module.exports = { open, chromiumPath, canvasRectSource };
