#!/usr/bin/env node
'use strict';
// Measures the browser build in headless Chromium and prints the figures; checks nothing.
//   - the size of the page's files as they travel gzipped (aim: at most 8 MB)
//   - the time from navigation to the opening screen drawn (aim: at most 3 s)
//   - the automatic translation's wall time (30 frames at 70 ms: 2.1 to 2.2 s)
//   - the page's processor time per frame of it (Chrome's trace of the page's main thread)
//   - the page's processor time during it over its wall time (aim: at most 10 %), from
//     DevTools' Performance.getMetrics and from /proc for Chromium's processes
//   - what each frame of it and each move of a drag costs inside the page (aim: at most
//     10 ms at 1920 x 1080): the program's own share, as it notes it (window.zukeiFrameCosts():
//     the frame drawn into the canvas's layers and the window painted into its backing
//     store), apart from Qt's compositing in the page's animation-frame callbacks (the upload
//     of what was painted and the WebGL draws) and from the browser's GPU process, which
//     carries the draws out
//
// usage: node tests/web/measure.js [--root DIR] [--runs N] [--size WIDTHxHEIGHT]
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('./lib/server');
const { repo, findPage } = require('./lib/page_files');
const { open } = require('./lib/chromium');
const F = require('./lib/figure');
const hook = require('./lib/page_hook');

const options = { root: path.join(repo, 'build', 'web'), runs: 4, width: 1920, height: 1080 };
for (let i = 2; i < process.argv.length; ++i) {
  const size = process.argv[i] === '--size' && i + 1 < process.argv.length ? /^(\d+)x(\d+)$/.exec(process.argv[i + 1]) : null;
  if (process.argv[i] === '--root' && i + 1 < process.argv.length) options.root = path.resolve(process.argv[++i]);
  else if (process.argv[i] === '--runs' && i + 1 < process.argv.length) options.runs = Math.max(1, parseInt(process.argv[++i], 10) || 1);
  else if (size) {
    [options.width, options.height] = [Number(size[1]), Number(size[2])];
    ++i;
  } else {
    console.error('usage: node tests/web/measure.js [--root DIR] [--runs N] [--size WIDTHxHEIGHT]');
    process.exit(2);
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

async function until(probe, what, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const v = await probe();
    if (v) return v;
    if (Date.now() > end) throw new Error(what);
    await sleep(50);
  }
}

// The processor time (user and system, seconds) of process PID and of each process below it,
// by kind (Chromium's --type=, "browser" for the first).
const ticks = 100; // USER_HZ on Linux
function processTree(root) {
  const children = new Map();
  const stat = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const text = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      const ppid = Number(fields[1]);
      stat.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / ticks);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch (e) {
      // Ended meanwhile.
    }
  }
  const kinds = {};
  const visit = (pid, depth) => {
    let kind = 'browser';
    if (depth > 0) {
      try {
        const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
        const m = /--type=([a-z-]+)/.exec(cmd);
        kind = m ? m[1] : 'other';
      } catch (e) {
        kind = 'other';
      }
    }
    kinds[kind] = (kinds[kind] || 0) + (stat.get(pid) || 0);
    for (const c of children.get(pid) || []) visit(c, depth + 1);
  };
  visit(root, 0);
  return kinds;
}

// The program's own costs from page time SINCE to UNTIL (window.zukeiFrameCosts()), grouped
// into the frames they made: a step of an animation or a move of a drag opens a frame, and
// the paints after it belong to it. Gives each frame's total and its parts, in ms.
function programFrames(costs, since, until) {
  const frames = [];
  for (const c of costs) {
    if (c.start < since || c.start > until) continue;
    if (c.work === 'step' || c.work === 'drag' || !frames.length) frames.push({ work: 0, paint: 0, paints: 0, pixels: 0, total: 0 });
    const f = frames[frames.length - 1];
    if (c.work === 'paint') {
      f.paint += c.ms;
      ++f.paints;
      f.pixels += c.pixels;
    } else {
      f.work += c.ms;
    }
    f.total += c.ms;
  }
  return frames;
}

// One line of a list of milliseconds: median and largest.
const spread = (values) => (values.length ? `median ${median(values).toFixed(2)} ms, largest ${Math.max(...values).toFixed(2)} ms` : 'none');

// Prints the in-page costs of what happened from page time SINCE to UNTIL: the program's own
// per frame (WHAT: "a frame", "a move") and Qt's compositing in the animation-frame callbacks.
function printPageCosts(costs, callbacks, since, until, what) {
  if (!costs) {
    console.log('  in the page: the page has no window.zukeiFrameCosts(); the program notes no costs');
    return;
  }
  const frames = programFrames(costs, since, until);
  const composited = callbacks.filter(([start]) => start >= since && start <= until).map(([, ms]) => ms);
  const pixels = frames.filter((f) => f.paints).map((f) => f.pixels);
  console.log(`  in the page, the program's own cost of ${what} (${frames.length}): ${spread(frames.map((f) => f.total))}; aim at most 10 ms`);
  console.log(`    of it drawing into the layers ${spread(frames.map((f) => f.work))}, painting the window ${spread(frames.map((f) => f.paint))}` +
    (pixels.length ? `, ${Math.round(median(pixels))} canvas pixels repainted (median)` : ''));
  console.log(`  in the page, Qt's compositing (${composited.length} animation-frame callbacks): ${spread(composited)}`);
}

async function main() {
  const found = findPage(options.root);
  if (!found) throw new Error(`no page in ${options.root}; ./dev web builds it`);
  const server = await serve(found.root);
  const url = server.url + found.page;
  console.log(`measure: ${url} (served from ${path.relative(process.cwd(), found.root) || '.'})`);
  let session;
  try {
    session = await open(url, { width: options.width, height: options.height });
    console.log(`measure: ${await session.browser.version()}, headless, software WebGL (SwiftShader), ${options.width} x ${options.height}`);
    const { driver, page } = session;

    // The opening screen drawn: the first screenshot with スタート's green on it, and the
    // first frame the page drew (its page time counts from the start of the navigation).
    const seen = await until(async () => {
      const shot = await driver.shot();
      return shot.boundsOf(F.colors.lightGreen, 4) ? Date.now() : null;
    }, 'the opening screen was not drawn within 30 s');
    const timing = await page.evaluate(() => {
      const n = performance.getEntriesByType('navigation')[0];
      const d = window.__zukeiWatch.draws;
      return {
        responseEnd: n ? n.responseEnd : null,
        load: n ? n.loadEventEnd : null,
        firstDraw: d.length ? d[0][0] : null,
        // The site's page notes when the program marked it started (data-zukei="started").
        started: typeof window.zukeiStartedMs === 'number' ? window.zukeiStartedMs : null,
        now: performance.now(),
      };
    });
    const seenAt = timing.now - (Date.now() - seen);

    // The page's files as they travel, gzipped as a web server would (level 6), with the
    // smallest (level 9) beside it.
    // A folder asked for is served as its index.html.
    const fileOf = (p) => (p.endsWith('/') ? `${p}index.html` : p);
    const files = [...new Set(server.requests.filter((r) => r.status === 200).map((r) => fileOf(r.path)))];
    let raw = 0, gz6 = 0, gz9 = 0;
    const rows = [];
    for (const f of files) {
      const data = fs.readFileSync(path.join(found.root, f));
      const a = zlib.gzipSync(data, { level: 6 }).length;
      const b = zlib.gzipSync(data, { level: 9 }).length;
      raw += data.length; gz6 += a; gz9 += b;
      rows.push(`    ${f}: ${mb(data.length)}, gzipped ${mb(a)}`);
    }
    console.log(`size: ${files.length} files, ${mb(raw)}; gzipped ${mb(gz6)} (level 9: ${mb(gz9)}); aim at most 8 MB`);
    rows.forEach((r) => console.log(r));
    console.log(`start: opening screen's first frame ${(timing.firstDraw / 1000).toFixed(2)} s after the navigation began ` +
      (timing.started !== null ? `(the program marked the page started at ${(timing.started / 1000).toFixed(2)} s) ` : '') +
      `(seen on a screenshot by ${(seenAt / 1000).toFixed(2)} s; files all received by ${(timing.responseEnd / 1000).toFixed(2)} s, ` +
      `load event ${(timing.load / 1000).toFixed(2)} s); aim at most 3 s. Files come over the loopback here: no network time.`);

    // Through the opening screen to the translation screen.
    const c = await driver.canvas();
    const first = await driver.shot();
    const opening = F.layouts(c, F.designed.opening).find((p) => first.share(p.rect(F.opening.start), F.colors.lightGreen) > 0.6);
    if (!opening) throw new Error('スタート is at its place in no layout');
    const box = opening.rect(F.opening.boxes[0]);
    await driver.click(box.x + 12 * opening.scale, box.y + box.h / 2);
    await sleep(300);
    await driver.click(...opening.at(F.opening.start));
    const screen = await until(async () => {
      const s = await driver.shot();
      return F.layouts(c, F.designed.translation).find((p) => s.share(p.rect(F.screens.translation.automatic), F.colors.orange) > 0.4);
    }, 'the translation screen did not open');

    const cdp = await page.target().createCDPSession();
    await cdp.send('Performance.enable');
    const metrics = async () => {
      const { metrics: list } = await cdp.send('Performance.getMetrics');
      return Object.fromEntries(list.map((m) => [m.name, m.value]));
    };
    const quiet = async () => {
      for (;;) {
        const r = await page.evaluate(() => {
          const d = window.__zukeiWatch.draws;
          return [performance.now(), d.length ? d[d.length - 1][1] : 0];
        });
        if (r[0] - r[1] >= 500) return;
        await sleep(100);
      }
    };
    const results = [];
    for (let run = 1; run <= options.runs; ++run) {
      await driver.click(...screen.at(F.screens.translation.initial));
      await quiet();
      const releases = await page.evaluate(() => window.__zukeiWatch.releases.length);
      // Tracing costs the page time of its own: only the last run is traced.
      const traced = run === options.runs;
      if (traced) await page.tracing.start({ categories: ['toplevel', 'devtools.timeline', '__metadata'] });
      const m0 = await metrics();
      const cpu0 = processTree(session.browserPid);
      const wall0 = process.hrtime.bigint();
      await driver.click(...screen.at(F.screens.translation.automatic));
      await quiet();
      const wall = Number(process.hrtime.bigint() - wall0) / 1e9;
      const cpu1 = processTree(session.browserPid);
      const m1 = await metrics();
      const traceText = traced ? Buffer.from(await page.tracing.stop()).toString('utf8') : '{"traceEvents":[]}'; if (process.env.ZUKEI_TRACE_FILE) fs.writeFileSync(process.env.ZUKEI_TRACE_FILE, traceText); const trace = JSON.parse(traceText);
      const watch = await page.evaluate(() => window.__zukeiWatch);
      const release = watch.releases[releases];
      const f = hook.frameSummary(watch.draws, release);
      // The page's main thread in the trace (of the renderers, the one that worked most):
      // the tasks it ran from the click until the page had been quiet for half a second, and
      // of them the program's timers and its frames drawn.
      const events = trace.traceEvents || trace;
      const names = new Map();
      for (const e of events)
        if (e.ph === 'M' && e.name === 'thread_name' && e.args && e.args.name === 'CrRendererMain') names.set(`${e.pid}:${e.tid}`, true);
      const busy = new Map();
      for (const e of events) {
        const key = `${e.pid}:${e.tid}`;
        if (e.ph !== 'X' || !names.has(key)) continue;
        const b = busy.get(key) || { tasks: 0, taskTime: 0, longest: 0, timers: 0, frames: 0 };
        if (e.name === 'ThreadControllerImpl::RunTask' || e.name === 'RunTask') {
          ++b.tasks;
          b.taskTime += e.dur / 1000;
          b.longest = Math.max(b.longest, e.dur / 1000);
        } else if (e.name === 'TimerFire') b.timers += e.dur / 1000;
        else if (e.name === 'FireAnimationFrame') b.frames += e.dur / 1000;
        busy.set(key, b);
      }
      const { tasks, taskTime, longest, timers, frames: drawing } =
        [...busy.values()].sort((x, y) => y.taskTime - x.taskTime)[0] || { tasks: 0, taskTime: 0, longest: 0, timers: 0, frames: 0 };
      const window = (m1.Timestamp - m0.Timestamp);
      const taskShare = (m1.TaskDuration - m0.TaskDuration) / window;
      const scriptShare = (m1.ScriptDuration - m0.ScriptDuration) / window;
      const processes = Object.keys(cpu1).map((k) => [k, (cpu1[k] - (cpu0[k] || 0)) / wall]);
      const inPage = await page.evaluate(() => ({
        costs: window.zukeiFrameCosts ? window.zukeiFrameCosts() : null,
        callbacks: window.__zukeiWatch.callbacks,
        now: performance.now(),
      }));
      results.push({ elapsed: f.elapsed, frames: f.frames, taskShare, scriptShare, traced });
      console.log(`translation ${run}${traced ? ' (traced)' : ''}: ${f.frames} frames, ${(f.elapsed / 1000).toFixed(3)} s from the click to the last frame (30 x 70 ms = 2.1 s)`);
      const each = (ms) => (f.frames ? (ms / f.frames).toFixed(2) : '-');
      if (traced) console.log(`  page's main thread (trace): ${tasks} tasks, ${taskTime.toFixed(0)} ms, ${each(taskTime)} ms a frame, longest task ${longest.toFixed(1)} ms; ` +
        `of it timers ${each(timers)} ms and animation frames ${each(drawing)} ms a frame`);
      console.log(`  tab's processor time over wall time: ${(100 * taskShare).toFixed(1)} % (DevTools TaskDuration; script ${(100 * scriptShare).toFixed(1)} %) over ${window.toFixed(2)} s; aim at most 10 %`);
      console.log(`  Chromium's processes (/proc) over ${wall.toFixed(2)} s: ${processes.map(([k, v]) => `${k} ${(100 * v).toFixed(1)} %`).join(', ')}`);
      printPageCosts(inPage.costs, inPage.callbacks, release, inPage.now, 'a frame');
    }

    // A drag of A across the canvas, one move every 30 ms, as a hand moves the mouse.
    await driver.click(...screen.at(F.screens.translation.initial));
    await quiet();
    const frame = F.worldFrame(screen.client);
    const from = F.translation.a;
    const to = [from[0] + 8, from[1] - 6];
    const moves = 60;
    const dragStart = await page.evaluate(() => performance.now());
    const dragCpu0 = processTree(session.browserPid);
    const dragWall0 = process.hrtime.bigint();
    await page.mouse.move(...frame.toPage(from));
    await page.mouse.down();
    for (let i = 1; i <= moves; ++i) {
      const t = i / moves;
      await page.mouse.move(...frame.toPage([from[0] + t * (to[0] - from[0]), from[1] + t * (to[1] - from[1])]));
      await sleep(30);
    }
    await page.mouse.up();
    await quiet();
    const dragWall = Number(process.hrtime.bigint() - dragWall0) / 1e9;
    const dragCpu1 = processTree(session.browserPid);
    const afterDrag = await page.evaluate(() => ({
      costs: window.zukeiFrameCosts ? window.zukeiFrameCosts() : null,
      callbacks: window.__zukeiWatch.callbacks,
      now: performance.now(),
    }));
    console.log(`drag of A: ${moves} moves, 30 ms apart, over ${dragWall.toFixed(2)} s`);
    console.log(`  Chromium's processes (/proc): ${Object.keys(dragCpu1).map((k) => `${k} ${(100 * (dragCpu1[k] - (dragCpu0[k] || 0)) / dragWall).toFixed(1)} %`).join(', ')}`);
    printPageCosts(afterDrag.costs, afterDrag.callbacks, dragStart, afterDrag.now, 'a move');
    const untraced = results.filter((r) => !r.traced);
    if (untraced.length > 1) {
      console.log(`translation, median of the ${untraced.length} untraced runs: ${(median(untraced.map((r) => r.elapsed)) / 1000).toFixed(3)} s, ` +
        `tab ${(100 * median(untraced.map((r) => r.taskShare))).toFixed(1)} % of the wall time`);
    }
    const [load] = fs.readFileSync('/proc/loadavg', 'utf8').split(' ');
    console.log(`measure: the machine's load average was ${load} over ${require('os').cpus().length} processors`);
  } finally {
    if (session) await session.close();
    await server.close();
  }
}

main().catch((e) => {
  console.error(`measure: ${e.stack || e}`);
  process.exitCode = 1;
});
