'use strict';
// A script run in the page, before the program or after it has started: it notes the page
// time (performance.now) of every WebGL draw call, which is how Qt for WebAssembly puts its
// windows on the page, of every mouse button release, and the start and length of every
// animation-frame callback run after it (Qt composites its windows in one: the upload of
// what they painted and the WebGL draws). Nothing the program does changes.
const source = `(() => {
  if (window.__zukeiWatch) return;
  const watch = { draws: [], releases: [], callbacks: [] };
  window.__zukeiWatch = watch;
  const note = () => {
    const t = performance.now();
    const d = watch.draws;
    // Draws of one frame come together; a frame is noted by its first and last draw.
    if (d.length && t - d[d.length - 1][1] < 8) d[d.length - 1][1] = t;
    else d.push([t, t]);
  };
  for (const name of ['WebGLRenderingContext', 'WebGL2RenderingContext']) {
    const proto = window[name] && window[name].prototype;
    if (!proto) continue;
    for (const call of ['drawArrays', 'drawElements']) {
      const original = proto[call];
      if (typeof original !== 'function') continue;
      proto[call] = function () {
        note();
        return original.apply(this, arguments);
      };
    }
  }
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    try {
      return callback(time);
    } finally {
      watch.callbacks.push([start, performance.now() - start]);
    }
  });
  window.addEventListener('mouseup', (e) => watch.releases.push(performance.now()), true);
  window.addEventListener('pointerup', (e) => watch.releases.push(performance.now()), true);
})();`;

// frameSummary(DRAWS, SINCE): the frames drawn after page time SINCE up to the first pause
// of more than GAP ms: their count, the time from SINCE to the last one's end and the gaps.
function frameSummary(draws, since, gap = 300) {
  const frames = draws.filter(([start]) => start >= since);
  const run = [];
  let last = since;
  for (const f of frames) {
    if (f[0] - last > gap && run.length) break;
    if (f[0] - last > gap) break; // nothing came soon after SINCE
    run.push(f);
    last = f[1];
  }
  return {
    frames: run.length,
    elapsed: run.length ? run[run.length - 1][1] - since : 0,
    firstAfter: run.length ? run[0][0] - since : null,
    run,
  };
}

module.exports = { source, frameSummary };
