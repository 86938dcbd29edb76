'use strict';
// A pupil's visit to the browser build, the same in every browser: the opening screen, each
// movement screen reached through it, each automatic movement run to its end, the manual step
// and a drag of a point, checked by the pixels of screenshots at world points.
//
// DRIVER is what a browser engine offers (lib/chromium.js, lib/webkit.js):
//   shot()             a Shot of the page as it is now (lib/figure.js)
//   canvas()           the Qt canvas element's rectangle on the page, CSS pixels
//   click(x, y)        a left click at page pixels
//   drag(points)       a left press at the first point, moves through the others, a release
//                      at the last
//   run(source)        runs a script in the page and gives its value
//   savePicture(file)  writes the page as it is now as a PNG file
const fs = require('fs');
const path = require('path');
const F = require('./figure');
const hook = require('./page_hook');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Failure extends Error {}
const check = (condition, what) => {
  if (!condition) throw new Failure(what);
};
const checkEmpty = (problem, what) => {
  if (problem) throw new Failure(`${what}: ${problem}`);
};

// waitFor(PROBE, WHAT, TIMEOUT): calls PROBE (async, giving a value or a falsy one) until it
// gives a value; fails with WHAT after TIMEOUT ms.
async function waitFor(probe, what, timeout = 20000, every = 200) {
  const until = Date.now() + timeout;
  let last;
  for (;;) {
    last = await probe();
    if (last) return last;
    if (Date.now() > until) throw new Failure(`${what} (waited ${timeout / 1000} s)`);
    await sleep(every);
  }
}

// The steps of the visit, in order; each is { name, run(state) }. A step that fails leaves
// the following ones not run.
function steps(options) {
  const { driver, log, screenshots } = options;
  const state = {};

  const keepPicture = async (name) => {
    if (!screenshots) return;
    const file = path.join(screenshots, name);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    await driver.savePicture(file);
    log(`  screenshot ${path.relative(process.cwd(), file)}`);
  };

  // The opening screen, where it is drawn: the place (lib/figure.js layouts) at which
  // スタート's green face fills its designed rectangle; null while there is none.
  const openingShown = async () => {
    const shot = await driver.shot();
    const c = await driver.canvas();
    if (!c) return null;
    for (const place of F.layouts(c, F.designed.opening))
      if (shot.share(place.rect(F.opening.start), F.colors.lightGreen) > 0.6) return { shot, place };
    return null;
  };

  const boxTicked = (shot, place, i) => shot.share(place.rect(F.opening.boxes[i]), F.colors.green) > 0.4;

  // What the program says its shown window is: window.zukeiScreen(), which the browser build
  // defines on the page (its form, the scene's mode, its controls' texts).
  const screenState = () => driver.run('window.zukeiScreen ? window.zukeiScreen() : null');
  // The texts the program shows in the language it speaks on this browser (Japanese, or
  // English where the browser's first language is), as translations/zukei_en.ts has them.
  const wording = {
    start: { ja: 'スタート', en: 'Start' },
    translateAuto: { ja: '平行移動(自動)', en: 'Translate (auto)' },
    translateSteps: { ja: '平行移動（手動）', en: 'Translate step by step' },
    undoMove: { ja: '移動前に戻す', en: 'Undo the move' },
    checkTranslated: { ja: '矢印を移動し、平行に移動したか確かめましょう。', en: 'Move the arrow and check that the triangle was translated.' },
    undo: { ja: '元に戻す', en: 'Undo' },
  };
  const say = (name) => wording[name][state.language];
  // Fails unless the program shows FORM in MODE (null: no mode, the opening screen) with its
  // controls as TEXTS says: designer name to its text, or to { text, shown, checked }.
  const expectScreen = async (form, mode, texts = {}) => {
    const s = await screenState();
    check(s, 'the page has no window.zukeiScreen() to read the screen from');
    check(s.form === form, `the program shows ${s.form}, not ${form}`);
    check((s.mode === undefined ? null : s.mode) === mode, `${form} is in mode ${s.mode}, not ${mode}`);
    check(!s.animating, `${form} is still animating`);
    for (const [name, want] of Object.entries(texts)) {
      const control = s.controls[name];
      check(control, `${form} has no control ${name}`);
      const expected = typeof want === 'string' ? { text: want } : want;
      for (const [key, value] of Object.entries(expected))
        check(control[key] === value, `${form}'s ${name}: ${key} is ${JSON.stringify(control[key])}, not ${JSON.stringify(value)}`);
    }
    return s;
  };
  // Waits until the shown screen runs no animation.
  const animationOver = () => waitFor(async () => {
    const s = await screenState();
    return s && !s.animating ? s : null;
  }, 'the animation did not end', 25000, 100);

  // The opening screen with box I ticked and the others not; ticks it if it is not.
  const tick = async (i) => {
    const place = state.opening;
    let shot = await driver.shot();
    if (!boxTicked(shot, place, i)) {
      const r = place.rect(F.opening.boxes[i]);
      await driver.click(r.x + 12 * place.scale, r.y + r.h / 2);
      shot = await waitFor(async () => {
        const s = await driver.shot();
        return boxTicked(s, place, i) ? s : null;
      }, `box ${i + 1} did not turn green when clicked`, 5000);
    }
    for (let j = 0; j < 3; ++j)
      if (j !== i) check(!boxTicked(shot, place, j), `box ${j + 1} is still ticked after box ${i + 1} was ticked`);
    await expectScreen('Form1', null, Object.fromEntries([0, 1, 2].map((j) => [`Check${j + 1}`, { checked: j === i }])));
    return shot;
  };

  // Presses スタート and waits for the movement screen NAME: the place at which its automatic
  // button is orange and its start figure (FIGURE: the world segments of it, in red) is drawn.
  // Gives the world frame of its canvas.
  const start = async (name, figure) => {
    const [x, y] = state.opening.at(F.opening.start);
    await driver.click(x, y);
    const found = await waitFor(async () => {
      const s = await driver.shot();
      const c = await driver.canvas();
      for (const place of F.layouts(c, F.designed[name])) {
        if (s.share(place.rect(F.screens[name].automatic), F.colors.orange) < 0.4) continue;
        const frame = F.worldFrame(place.client);
        if (F.missingAlong(s, frame, figure, F.colors.red) === '') return { s, place, frame };
      }
      return null;
    }, `スタート did not open the ${name} screen: no orange automatic button with the red start triangle at their places in any layout`, 15000);
    state.screen = found.place;
    log(`  ${name} screen ${found.place.layout}: client (${found.place.client.left.toFixed(1)}, ${found.place.client.top.toFixed(1)}) ` +
      `${found.place.client.width.toFixed(1)} x ${found.place.client.height.toFixed(1)}`);
    // The opening screen's big green スタート is gone.
    const startRect = state.opening.rect(F.opening.start);
    check(found.s.share(startRect, F.colors.lightGreen) < 0.3, 'the opening screen is still shown over the movement screen');
    return found.frame;
  };

  const press = async (name, button) => {
    const [x, y] = state.screen.at(F.screens[name][button]);
    await driver.click(x, y);
  };

  // Waits until the page has drawn nothing for QUIET ms (a running animation draws every
  // 70 ms); gives the page time of the end.
  const settle = async (quiet = 350, timeout = 20000) => {
    const until = Date.now() + timeout;
    for (;;) {
      const r = await driver.run(`(() => { const d = window.__zukeiWatch.draws; return [performance.now(), d.length ? d[d.length - 1][1] : 0]; })()`);
      if (r[0] - r[1] >= quiet) return r[1];
      if (Date.now() > until) throw new Failure(`the page kept drawing for ${timeout / 1000} s`);
      await sleep(100);
    }
  };

  // Clicks the automatic button of screen NAME and waits until SHOWN(shot) holds and the
  // page has stopped drawing. Prints the frames seen and the time from the click to the
  // last of them.
  const runAutomatic = async (name, frames, shown, what) => {
    const before = await driver.run('window.__zukeiWatch.releases.length');
    await press(name, 'automatic');
    await animationOver();
    const shot = await waitFor(async () => {
      const s = await driver.shot();
      return shown(s) ? s : null;
    }, what, 10000, 250);
    await settle();
    const watch = await driver.run('window.__zukeiWatch');
    const release = watch.releases[before];
    if (release !== undefined) {
      const f = hook.frameSummary(watch.draws, release);
      log(`  ${name}: ${f.frames} frames drawn, ${Math.round(f.elapsed)} ms from the click to the last (${frames} x 70 ms = ${frames * 70} ms)`);
    }
    return shot;
  };

  const T = F.translation;
  const d = F.sub(T.q, T.p);
  const abc = (a, b, c) => F.sides(a, b, c);

  return [
    {
      name: 'the page loads and draws the opening screen',
      async run() {
        const found = await waitFor(openingShown, 'no スタート button (light green) at its place on the page', 60000, 250);
        await driver.run(hook.source);
        state.opening = found.place;
        const c = await driver.canvas();
        const marked = await driver.run('document.documentElement.dataset.zukei || null');
        log(`  opening screen ${found.place.layout}, top left (${found.place.left.toFixed(1)}, ${found.place.top.toFixed(1)}), ` +
          `canvas ${c.width} x ${c.height}${marked ? `, page marked data-zukei=${marked}` : ''}`);
        for (let i = 0; i < 3; ++i)
          check(!boxTicked(found.shot, state.opening, i), `box ${i + 1} is ticked before any click`);
        const opening = await expectScreen('Form1', null, { Check1: { checked: false }, Check2: { checked: false }, Check3: { checked: false } });
        state.language = Object.keys(wording.start).find((l) => wording.start[l] === opening.controls.Command1.text);
        check(state.language, `the opening screen's Command1 says ${JSON.stringify(opening.controls.Command1.text)}, neither スタート nor Start`);
        log(`  the program speaks ${state.language === 'ja' ? 'Japanese' : 'English'} here`);
      },
    },
    {
      name: '平行移動 ticked: its box turns green; スタート opens the translation screen with ABC and PQ',
      async run() {
        await tick(0);
        await keepPicture('web_opening.png');
        const frame = await start('translation', abc(T.a, T.b, T.c));
        state.frame = frame;
        await expectScreen('Form2', 'Editing', { Command1: say('translateAuto'), Command2: { text: say('translateSteps'), shown: true } });
        const shot = await driver.shot();
        checkEmpty(F.missingAlong(shot, frame, [[T.p, T.q]], F.colors.blue), 'arrow PQ');
        checkEmpty(F.presentAlong(shot, frame, abc(F.add(T.a, d), F.add(T.b, d), F.add(T.c, d)), F.colors.red, abc(T.a, T.b, T.c)),
          'an image A\'B\'C\' before any movement');
      },
    },
    {
      name: 'the automatic translation carries ABC along PQ to A\'B\'C\'',
      async run() {
        const frame = state.frame;
        const image = abc(F.add(T.a, d), F.add(T.b, d), F.add(T.c, d));
        const shot = await runAutomatic('translation', 30,
          (s) => F.missingAlong(s, frame, image, F.colors.red) === '',
          'no red image A\'B\'C\' at (5, 5), (0, -5), (14, -5) after the automatic translation');
        const end = await driver.shot();
        checkEmpty(F.missingAlong(end, frame, image, F.colors.red), 'the image A\'B\'C\' once the translation has ended');
        checkEmpty(F.missingAlong(end, frame, abc(T.a, T.b, T.c), F.colors.red, image), 'triangle ABC once the translation has ended');
        // The arrow, either side of the green point at its middle.
        checkEmpty(F.missingAlong(end, frame, [[T.p, T.q]], F.colors.blue, [], [0.2, 0.35, 0.65, 0.8]), 'arrow PQ once the translation has ended');
        // The green handle of the arrow's copy at the middle of PQ.
        const middle = frame.toPage(F.lerp(T.p, T.q, 0.5));
        check(end.hasNear(middle[0], middle[1], F.colors.green, 2, 30), 'no green point at the middle of PQ');
        await expectScreen('Form2', 'Moved', {
          Command1: say('undoMove'), Command2: { shown: false }, Label2: say('checkTranslated'),
        });
        void shot;
        await keepPicture('web_translation.png');
      },
    },
    {
      name: '初期画面 takes the image away; 15 manual steps carry ABC halfway along PQ',
      async run() {
        const frame = state.frame;
        const image = abc(F.add(T.a, d), F.add(T.b, d), F.add(T.c, d));
        await press('translation', 'initial');
        await waitFor(async () => {
          const s = await driver.shot();
          return F.presentAlong(s, frame, image, F.colors.red, abc(T.a, T.b, T.c)) === '' ? s : null;
        }, '初期画面 left the image A\'B\'C\' on the screen', 10000);
        const half = F.lerp([0, 0], d, 0.5);
        const halfway = abc(F.add(T.a, half), F.add(T.b, half), F.add(T.c, half));
        await expectScreen('Form2', 'Editing', { Command2: { shown: true } });
        for (let i = 0; i < 15; ++i) {
          await press('translation', 'manual');
          await sleep(60);
        }
        await settle();
        await expectScreen('Form2', 'Stepping', { Command2: { shown: true } });
        const shot = await driver.shot();
        checkEmpty(F.missingAlong(shot, frame, halfway, F.colors.red, abc(T.a, T.b, T.c)), 'the triangle after 15 of 30 steps');
        checkEmpty(F.presentAlong(shot, frame, image, F.colors.red, [...abc(T.a, T.b, T.c), ...halfway]), 'the image after 15 of 30 steps');
        checkEmpty(F.missingAlong(shot, frame, abc(T.a, T.b, T.c), F.colors.red, halfway), 'triangle ABC after 15 steps');
      },
    },
    {
      name: 'A dragged to (-6, 1): the translation carries the new triangle',
      async run() {
        const frame = state.frame;
        await press('translation', 'initial');
        await settle();
        const a = [-6, 1];
        const path = [];
        for (let i = 0; i <= 20; ++i) path.push(frame.toPage(F.lerp(T.a, a, i / 20)));
        await driver.drag(path);
        await settle();
        const dragged = await expectScreen('Form2', 'Editing');
        check(!dragged.dragging, 'the drag of A is still under way after the release');
        const moved = abc(a, T.b, T.c);
        let shot = await driver.shot();
        checkEmpty(F.missingAlong(shot, frame, [[a, T.b], [T.c, a]], F.colors.red, [[T.b, T.c]]), 'the sides of the dragged A');
        checkEmpty(F.presentAlong(shot, frame, [[T.a, T.b], [T.c, T.a]], F.colors.red, moved), 'the sides of A where it was');
        const image = abc(F.add(a, d), F.add(T.b, d), F.add(T.c, d));
        shot = await runAutomatic('translation', 30,
          (s) => F.missingAlong(s, frame, image, F.colors.red) === '',
          'no image of the reshaped triangle at (10, 4), (0, -5), (14, -5)');
        const end = await driver.shot();
        checkEmpty(F.missingAlong(end, frame, image, F.colors.red, moved), 'the image of the reshaped triangle');
        const old = abc(F.add(T.a, d), F.add(T.b, d), F.add(T.c, d));
        checkEmpty(F.presentAlong(end, frame, [old[0], old[2]], F.colors.red, [...image, ...moved]), 'the image of the start figure');
        void shot;
      },
    },
    {
      name: 'オープニングへ, 回転移動, スタート: the rotation screen with ABC and O',
      async run() {
        await press('translation', 'opening');
        await waitFor(openingShown, 'オープニングへ did not bring back the opening screen', 10000);
        await tick(1);
        const R = F.rotation;
        const frame = await start('rotation', abc(R.a, R.b, R.c));
        state.frame = frame;
        const shot = await driver.shot();
        const o = frame.toPage(R.o);
        check(shot.hasNear(o[0], o[1], [0, 0, 0], 2, 60), 'no black centre O at (-2, -5.9)');
        const image = abc(...[R.a, R.b, R.c].map((p) => F.turned(p, R.o, R.degrees)));
        checkEmpty(F.presentAlong(shot, frame, image, F.colors.red, abc(R.a, R.b, R.c)), 'a turned image before any movement');
      },
    },
    {
      name: 'the automatic rotation turns ABC by 45° about O',
      async run() {
        const frame = state.frame;
        const R = F.rotation;
        const image = abc(...[R.a, R.b, R.c].map((p) => F.turned(p, R.o, R.degrees)));
        await runAutomatic('rotation', 30,
          (s) => F.missingAlong(s, frame, image, F.colors.red, abc(R.a, R.b, R.c)) === '',
          'no red image of ABC turned by 45° about O');
        const end = await driver.shot();
        checkEmpty(F.missingAlong(end, frame, image, F.colors.red, abc(R.a, R.b, R.c)), 'the turned image A\'B\'C\'');
        checkEmpty(F.missingAlong(end, frame, abc(R.a, R.b, R.c), F.colors.red, image), 'triangle ABC after the rotation');
        // Not turned the other way.
        const other = abc(...[R.a, R.b, R.c].map((p) => F.turned(p, R.o, -R.degrees)));
        checkEmpty(F.presentAlong(end, frame, other, F.colors.red, [...image, ...abc(R.a, R.b, R.c)]), 'an image turned clockwise');
        await expectScreen('Form3', 'Rotated', { Command1: say('undo') });
        await keepPicture('web_rotation.png');
      },
    },
    {
      name: 'with OAの軌跡 ticked, the next rotation hatches the sector OA sweeps',
      async run() {
        const frame = state.frame;
        const R = F.rotation;
        const image = abc(...[R.a, R.b, R.c].map((p) => F.turned(p, R.o, R.degrees)));
        // Halfway out along the sector's middle, clear of both triangles' sides.
        const middle = F.lerp(R.o, F.turned(R.a, R.o, R.degrees / 2), 0.5);
        const [x, y] = frame.toPage(middle);
        const box = { x: x - frame.unit / 2, y: y - frame.unit / 2, w: frame.unit, h: frame.unit };
        const hatched = (s) => s.share(box, F.colors.blue, 60);
        check(hatched(await driver.shot()) < 0.01, 'a hatch in the sector before OAの軌跡 was ticked');
        await press('rotation', 'traceA');
        await press('rotation', 'automatic'); // 元に戻す
        await settle();
        await runAutomatic('rotation', 30,
          (s) => F.missingAlong(s, frame, image, F.colors.red, abc(R.a, R.b, R.c)) === '',
          'no red image of ABC turned by 45° about O with the trace ticked');
        const share = hatched(await driver.shot());
        log(`  the sector's middle: ${(100 * share).toFixed(1)} % its hatch`);
        // The hatch's lines take about one pixel in eight.
        check(share > 0.04 && share < 0.4, `the sector OA sweeps is ${(100 * share).toFixed(1)} % its hatch`);
        await keepPicture('web_rotation_hatched.png');
        await press('rotation', 'traceA');
      },
    },
    {
      name: 'オープニングへ, 対称移動, スタート: the automatic reflection mirrors ABC in the axis, in blue',
      async run() {
        await press('rotation', 'opening');
        await waitFor(openingShown, 'オープニングへ did not bring back the opening screen', 10000);
        await tick(2);
        const M = F.reflection;
        const triangle = abc(M.a, M.b, M.c);
        const image = abc(M.image.a, M.image.b, M.image.c);
        const frame = await start('reflection', triangle);
        state.frame = frame;
        const shot = await driver.shot();
        checkEmpty(F.presentAlong(shot, frame, image, F.colors.blue), 'a blue image before any movement');
        await runAutomatic('reflection', 41,
          (s) => F.missingAlong(s, frame, image, F.colors.blue) === '',
          'no blue image at (4, 7), (14, -1), (8, -6) after the automatic reflection');
        const end = await driver.shot();
        checkEmpty(F.missingAlong(end, frame, image, F.colors.blue), 'the mirror image A\'B\'C\'');
        checkEmpty(F.missingAlong(end, frame, triangle, F.colors.red), 'triangle ABC after the reflection');
        checkEmpty(F.missingAlong(end, frame, [[[0, -9], [0, 9]]], [0, 0, 0]), 'the axis along x = 0');
        await expectScreen('Form4', 'Reflected', { Command1: say('undo') });
        await keepPicture('web_reflection.png');
      },
    },
    {
      name: '図を保存 (Ctrl+S), PNG: the picture downloads as a PNG with the figure in it',
      skip() {
        if (!driver.downloads) return `${driver.name}: no downloads through this driver`;
        // Qt's own page saves through a file dialog inside the page, not as a download; the
        // site (index.html) offers the formats and hands the file to the browser.
        if (options.page !== 'index.html') return `${options.page} saves through a file dialog inside the page, not as a download`;
        return null;
      },
      async run() {
        const folder = await driver.downloads.start();
        await driver.run(`(document.querySelector('#qtcanvas') || document.querySelector('canvas')).focus()`);
        await driver.keys(['Control', 's']);
        await sleep(700);
        // The formats' menu: the first entry is PNG.
        await driver.keys(['ArrowDown']);
        await sleep(200);
        await driver.keys(['Enter']);
        const file = await waitFor(async () => {
          const names = fs.readdirSync(folder).filter((n) => !n.endsWith('.crdownload'));
          return names.length ? path.join(folder, names[0]) : null;
        }, 'no file was downloaded after Ctrl+S and the PNG entry', 15000);
        check(/\.png$/i.test(file), `the download is ${path.basename(file)}, not a .png`);
        const image = require('./png').decode(fs.readFileSync(file));
        const shot = new F.Shot(image, 1);
        const red = shot.boundsOf(F.colors.red, 30);
        const blue = shot.boundsOf(F.colors.blue, 30);
        check(red && blue, `the downloaded ${image.width} x ${image.height} picture has ${red ? '' : 'no red triangle'}${!red && !blue ? ' and ' : ''}${blue ? '' : 'no blue image'}`);
        // ABC lies left of the axis, its image right of it.
        check(red.x + red.w / 2 < blue.x + blue.w / 2, 'in the downloaded picture the red triangle is not left of the blue image');
        log(`  downloaded ${path.basename(file)}: ${image.width} x ${image.height}`);
      },
    },
    {
      name: 'a link with a figure (#f=…): the page opens the rotation screen with it, and turns it by its 90°',
      async run() {
        // A teacher's figure: a triangle, the centre O at the origin and a quarter turn, as
        // 図形のリンクをコピー writes it (the figure file's JSON in base64url).
        const a = [6, 1];
        const b = [2, -4];
        const c = [9, -5];
        const figure = {
          format: 'zukei-figure', version: 1, screen: 'rotation',
          points: { A: a, B: b, C: c, O: [0, 0] }, angle: 90,
        };
        const link = Buffer.from(JSON.stringify(figure)).toString('base64url');
        // Only the fragment changes: the page starts again with it. The old page carries a mark
        // the new one lacks; pictures are taken once the new one says the program has started,
        // not while it compiles the program.
        await driver.run(`(() => { window.__zukeiBeforeLink = true; location.hash = 'f=${link}'; return true; })()`);
        await waitFor(() => driver.run(`!window.__zukeiBeforeLink && document.documentElement.dataset.zukei === 'started'`).catch(() => false),
          'the page did not start again with the link', 60000, 500);
        const triangle = abc(a, b, c);
        const found = await waitFor(async () => {
          const s = await driver.shot();
          const canvas = await driver.canvas();
          if (!canvas) return null;
          for (const place of F.layouts(canvas, F.designed.rotation)) {
            if (s.share(place.rect(F.screens.rotation.automatic), F.colors.orange) < 0.4) continue;
            const frame = F.worldFrame(place.client);
            if (F.missingAlong(s, frame, triangle, F.colors.red) === '') return { s, place, frame };
          }
          return null;
        }, 'the link did not open the rotation screen with its triangle (6, 1), (2, -4), (9, -5)', 60000, 250);
        await driver.run(hook.source);
        state.screen = found.place;
        const frame = found.frame;
        const o = frame.toPage([0, 0]);
        check(found.s.hasNear(o[0], o[1], [0, 0, 0], 2, 60), 'no black centre O at the origin');
        const image = abc(...[a, b, c].map((p) => F.turned(p, [0, 0], 90)));
        await runAutomatic('rotation', 30,
          (s) => F.missingAlong(s, frame, image, F.colors.red, triangle) === '',
          'no red image of the link\'s triangle turned by 90° about O');
      },
    },
  ];
}

// run(OPTIONS): runs the steps, printing each; gives { passed, failed, notRun }.
async function run(options) {
  const { log, label } = options;
  const list = steps(options);
  const result = { passed: 0, failed: 0, notRun: 0, skipped: 0 };
  let broken = null;
  for (const step of list) {
    const skip = step.skip ? step.skip() : null;
    if (skip) {
      log(`skip     ${label}: ${step.name}: ${skip}`);
      ++result.skipped;
      continue;
    }
    if (broken) {
      log(`not run  ${label}: ${step.name} (after: ${broken})`);
      ++result.notRun;
      continue;
    }
    const started = Date.now();
    try {
      await step.run();
      ++result.passed;
      log(`ok       ${label}: ${step.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      ++result.failed;
      broken = step.name;
      log(`FAIL     ${label}: ${step.name}: ${e instanceof Failure ? e.message : e.stack || e}`);
      if (options.onFailure) await options.onFailure(step.name).catch(() => {});
    }
  }
  return result;
}

module.exports = { run, sleep, waitFor, Failure };
