'use strict';
// The page in WebKitGTK, the engine of Safari, driven through W3C WebDriver: Debian's
// WebKitWebDriver starts WebKitGTK's MiniBrowser in automation mode on an X display of its
// own (Xvfb), and is spoken to with plain HTTP requests on 127.0.0.1.
const fs = require('fs');
const os = require('os');
const path = require('path');
const net = require('net');
const http = require('http');
const { spawn } = require('child_process');
const { Shot } = require('./figure');
const png = require('./png');
const hook = require('./page_hook');
const { canvasRectSource } = require('./chromium');

class Unavailable extends Error {}

function which(name) {
  for (const dir of (process.env.PATH || '/usr/bin:/bin').split(':')) {
    const p = path.join(dir, name);
    try {
      fs.accessSync(p, fs.constants.X_OK);
      return p;
    } catch (e) {
      // Not here.
    }
  }
  return null;
}

function miniBrowser() {
  if (process.env.ZUKEI_MINIBROWSER) return process.env.ZUKEI_MINIBROWSER;
  for (const lib of ['/usr/lib', '/usr/libexec']) {
    let entries = [];
    try {
      entries = fs.readdirSync(lib);
    } catch (e) {
      continue;
    }
    for (const dir of [lib, ...entries.map((e) => path.join(lib, e))]) {
      for (const api of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
        const p = path.join(dir, api, 'MiniBrowser');
        if (fs.existsSync(p)) return p;
      }
    }
  }
  return null;
}

// Why WebKit cannot be run here, or null when it can.
function missing() {
  if (!which('WebKitWebDriver')) return 'WebKitWebDriver is not installed (Debian package webkit2gtk-driver)';
  if (!miniBrowser()) return "WebKitGTK's MiniBrowser is not installed (Debian package libwebkit2gtk-4.1-0)";
  if (!which('Xvfb')) return 'Xvfb is not installed (Debian package xvfb), and WebKitGTK needs an X display';
  return null;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// An Xvfb on a display it picks itself (-displayfd), its own process.
function startXvfb(work) {
  return new Promise((resolve, reject) => {
    const log = fs.openSync(path.join(work, 'xvfb.log'), 'w');
    const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
      stdio: ['ignore', log, log, 'pipe'],
    });
    fs.closeSync(log);
    let text = '';
    const timer = setTimeout(() => {
      x.kill('SIGKILL');
      reject(new Unavailable('Xvfb gave no display within 10 s'));
    }, 10000);
    x.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve({ process: x, display: `:${text.trim()}` });
      }
    });
    x.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Unavailable(`Xvfb ended with status ${code}`));
    });
  });
}

function request(port, method, route, body) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? null : Buffer.from(JSON.stringify(body));
    const req = http.request({
      host: '127.0.0.1', port, method, path: route,
      headers: data ? { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': data.length } : {},
      timeout: 120000,
    }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        let value;
        try {
          value = JSON.parse(Buffer.concat(chunks).toString('utf8'));
        } catch (e) {
          reject(new Error(`WebDriver ${method} ${route}: status ${res.statusCode}, not JSON`));
          return;
        }
        if (res.statusCode >= 400 || (value.value && value.value.error))
          reject(new Error(`WebDriver ${method} ${route}: ${value.value ? `${value.value.error}: ${value.value.message}` : res.statusCode}`));
        else resolve(value.value);
      });
    });
    req.on('timeout', () => req.destroy(new Error(`WebDriver ${method} ${route}: no answer`)));
    req.on('error', reject);
    if (data) req.write(data);
    req.end();
  });
}

// Ends PROCESS's whole process group (it was started as the group's leader), first asking,
// then, after WAIT ms, telling.
async function endGroup(child, wait = 3000) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((r) => child.once('exit', r));
  try {
    process.kill(-child.pid, 'SIGTERM');
  } catch (e) {
    return;
  }
  const timer = sleep(wait).then(() => 'late');
  if ((await Promise.race([gone, timer])) === 'late') {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch (e) {
      // Ended meanwhile.
    }
    await gone;
  }
}

async function open(url, { width = 1280, height = 800, log = () => {} } = {}) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zukei-webkit-'));
  let xvfb = null;
  let driverProcess = null;
  let session = null;
  let port = null;
  const close = async () => {
    if (session) {
      try {
        await request(port, 'DELETE', `/session/${session}`);
      } catch (e) {
        // The browser is ended with the driver's process group below.
      }
      session = null;
    }
    await endGroup(driverProcess);
    if (xvfb) {
      const gone = new Promise((r) => xvfb.process.once('exit', r));
      if (xvfb.process.exitCode === null) {
        xvfb.process.kill('SIGTERM');
        await gone;
      }
      xvfb = null;
    }
    fs.rmSync(work, { recursive: true, force: true });
  };
  try {
    xvfb = await startXvfb(work);
    port = await freePort();
    for (const d of ['config', 'data', 'cache', 'runtime']) fs.mkdirSync(path.join(work, d), { mode: 0o700 });
    const env = {
      ...process.env,
      DISPLAY: xvfb.display,
      XDG_CONFIG_HOME: path.join(work, 'config'),
      XDG_DATA_HOME: path.join(work, 'data'),
      XDG_CACHE_HOME: path.join(work, 'cache'),
      XDG_RUNTIME_DIR: path.join(work, 'runtime'),
      // No session bus or accessibility bus is started for the browser: nothing would be
      // left of the run once it ends.
      DBUS_SESSION_BUS_ADDRESS: 'disabled:',
      NO_AT_BRIDGE: '1',
      GTK_A11Y: 'none',
      LANG: 'ja_JP.UTF-8',
      LANGUAGE: 'ja',
    };
    delete env.WAYLAND_DISPLAY;
    const logFile = fs.openSync(path.join(work, 'webdriver.log'), 'w');
    driverProcess = spawn(which('WebKitWebDriver'), [`--port=${port}`], {
      env, stdio: ['ignore', logFile, logFile], detached: true,
    });
    fs.closeSync(logFile);
    // The driver listens soon after it starts.
    const ready = Date.now() + 15000;
    for (;;) {
      try {
        const status = await request(port, 'GET', '/status');
        if (status && status.ready !== false) break;
      } catch (e) {
        if (driverProcess.exitCode !== null) throw new Unavailable(`WebKitWebDriver ended with status ${driverProcess.exitCode}`);
      }
      if (Date.now() > ready) throw new Unavailable('WebKitWebDriver did not answer within 15 s');
      await sleep(100);
    }
    let created;
    try {
      created = await request(port, 'POST', '/session', {
        capabilities: {
          alwaysMatch: {
            'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] },
          },
        },
      });
    } catch (e) {
      const text = fs.readFileSync(path.join(work, 'webdriver.log'), 'utf8').trim().split('\n').slice(-5).join(' | ');
      throw new Unavailable(`WebKitGTK's browser did not start: ${e.message}${text ? ` (${text})` : ''}`);
    }
    session = created.sessionId;
    const version = `${created.capabilities.browserName} ${created.capabilities.browserVersion}`;
    const s = `/session/${session}`;
    await request(port, 'POST', `${s}/window/rect`, { x: 0, y: 0, width, height });
    await request(port, 'POST', `${s}/url`, { url });
    const run = (source) => request(port, 'POST', `${s}/execute/sync`, { script: 'return eval(arguments[0]);', args: [source] });
    // Whether the page can draw with WebGL at all: Qt for WebAssembly cannot draw without it.
    const webgl = await run(`!!document.createElement('canvas').getContext('webgl')`);
    if (!webgl) throw new Unavailable('WebKitGTK here gives the page no WebGL context, without which Qt for WebAssembly draws nothing');
    const ratio = await run('window.devicePixelRatio || 1');
    const languages = await run('JSON.stringify(navigator.languages)');
    log(`  webkit: display ${xvfb.display}, device pixel ratio ${ratio}, languages ${languages}`);
    const pointer = (actions) => request(port, 'POST', `${s}/actions`, {
      actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }],
    });
    const move = (p, duration = 0) => ({ type: 'pointerMove', duration, origin: 'viewport', x: Math.round(p[0]), y: Math.round(p[1]) });
    const screenshot = async () => Buffer.from(await request(port, 'GET', `${s}/screenshot`), 'base64');
    const driver = {
      name: 'webkit',
      async shot() {
        return new Shot(png.decode(await screenshot()), ratio);
      },
      canvas: () => run(canvasRectSource),
      async click(x, y) {
        await pointer([move([x, y]), { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 40 }, { type: 'pointerUp', button: 0 }]);
      },
      async drag(points) {
        const actions = [move(points[0]), { type: 'pointerDown', button: 0 }];
        for (const p of points.slice(1)) actions.push(move(p, 15));
        actions.push({ type: 'pointerUp', button: 0 });
        await pointer(actions);
      },
      run,
      async savePicture(file) {
        fs.writeFileSync(file, await screenshot());
      },
    };
    // The page's draws and releases are noted from here on.
    await run(hook.source);
    return { driver, close, version };
  } catch (e) {
    await close();
    throw e;
  }
}

module.exports = { Unavailable, missing, open };
