'use strict';
// Where things are on the program's screens and what their pixels look like: the designed
// places of the controls (twips, 15 to a pixel at the window's scale 1), the world frame of
// a movement screen, the start figures and their images, and probes of a screenshot at world
// points.

// The windows' designed client sizes, twips.
const designed = {
  opening: { w: 7875, h: 4890 },
  translation: { w: 12915, h: 8400 },
  rotation: { w: 13530, h: 8400 },
  reflection: { w: 12690, h: 8400 },
};

// The places a window of designed size SIZE (twips) can have in the Qt canvas CANVAS (page
// pixels): filling the canvas at scale 1 with its controls at their designed places (Qt's own
// page), or the designed window at the largest scale that fits, centred (the fitting of full
// screen). Each is a windowPlace with the client area its canvas fills.
function layouts(canvas, size) {
  const w = size.w / 15;
  const h = size.h / 15;
  const scale = Math.min(canvas.width / w, canvas.height / h);
  const left = canvas.left + (canvas.width - w * scale) / 2;
  const top = canvas.top + (canvas.height - h * scale) / 2;
  return [
    { ...windowPlace(canvas.left, canvas.top, 1), layout: 'filling the page', client: { ...canvas } },
    { ...windowPlace(left, top, scale), layout: `fitted to the page at ${scale.toFixed(3)}`, client: { left, top, width: w * scale, height: h * scale } },
  ];
}

// The opening screen (app/form1.cpp).
const opening = {
  start: { x: 5040, y: 1560, w: 1695, h: 2415 },
  // The three tick boxes, translation, rotation, reflection, each 4335 x 735 at x 360.
  boxes: [1560, 2400, 3240].map((y) => ({ x: 360, y, w: 4335, h: 735 })),
};

// The movement screens' buttons (translation/form2.cpp, rotation/form3.cpp,
// reflection/form4.cpp).
const screens = {
  translation: {
    automatic: { x: 240, y: 1200, w: 2295, h: 375 },
    manual: { x: 2640, y: 1200, w: 2295, h: 375 },
    initial: { x: 240, y: 1680, w: 2295, h: 375 },
    opening: { x: 240, y: 2160, w: 1335, h: 255 },
  },
  rotation: {
    automatic: { x: 240, y: 1320, w: 2415, h: 375 },
    manual: { x: 240, y: 1800, w: 2415, h: 375 },
    traceA: { x: 240, y: 2280, w: 1095, h: 255 },
    initial: { x: 240, y: 3360, w: 1455, h: 375 },
    opening: { x: 240, y: 3840, w: 1335, h: 255 },
  },
  reflection: {
    automatic: { x: 240, y: 1200, w: 1935, h: 375 },
    initial: { x: 240, y: 1680, w: 1455, h: 375 },
    opening: { x: 240, y: 2160, w: 1335, h: 300 },
  },
};

const colors = {
  white: [255, 255, 255],
  red: [255, 0, 0],
  blue: [0, 0, 255],
  green: [0, 255, 0],
  lightGreen: [192, 255, 192],
  orange: [255, 128, 0],
  pink: [255, 192, 192],
};

// The start figures (tests/translation/form2_probe.h, tests/rotation/rotation_pictures.h,
// tests/reflection/form4_probe.h).
const translation = {
  a: [-11, 2], b: [-16, -8], c: [-2, -8], p: [-9, 5], q: [7, 8],
};
const rotation = {
  a: [16, -1], b: [1, -9], c: [14, -9], o: [-2, -5.9], degrees: 45,
};
const reflection = {
  a: [-4, 7], b: [-14, -1], c: [-8, -6],
  // The axis is the y axis: the image of (x, y) is (-x, y).
  image: { a: [4, 7], b: [14, -1], c: [8, -6] },
};

const add = (p, d) => [p[0] + d[0], p[1] + d[1]];
const sub = (p, q) => [p[0] - q[0], p[1] - q[1]];
const lerp = (p, q, t) => [p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])];

// turned(POINT, CENTRE, DEGREES): POINT turned counter-clockwise about CENTRE.
function turned(p, o, degrees) {
  const t = (degrees * Math.PI) / 180;
  const d = sub(p, o);
  return [o[0] + d[0] * Math.cos(t) - d[1] * Math.sin(t), o[1] + d[0] * Math.sin(t) + d[1] * Math.cos(t)];
}

function sides(a, b, c) {
  return [[a, b], [b, c], [c, a]];
}

// A window on the page: its client area's top left in page pixels (CSS) and its scale.
// at(RECT) is the centre of a designed rectangle (twips) in page pixels.
function windowPlace(left, top, scale) {
  return {
    left, top, scale,
    at(r) {
      return [left + ((r.x + r.w / 2) / 15) * scale, top + ((r.y + r.h / 2) / 15) * scale];
    },
    rect(r) {
      return { x: left + (r.x / 15) * scale, y: top + (r.y / 15) * scale, w: (r.w / 15) * scale, h: (r.h / 15) * scale };
    },
  };
}

// The world frame of a movement screen whose client area is CLIENT (page pixels): x from -20
// to 20 across its width, y upwards with square units, 0 at the middle of its height
// (screen/world_frame.h).
function worldFrame(client) {
  const unit = client.width / 40;
  return {
    client,
    unit,
    toPage(p) {
      return [client.left + (p[0] + 20) * unit, client.top + client.height / 2 - p[1] * unit];
    },
  };
}

const near = (px, color, tolerance) =>
  Math.abs(px[0] - color[0]) <= tolerance && Math.abs(px[1] - color[1]) <= tolerance && Math.abs(px[2] - color[2]) <= tolerance;

// A screenshot (decoded PNG) with its device pixel ratio: pixels read at page coordinates.
class Shot {
  constructor(image, ratio) {
    this.image = image;
    this.ratio = ratio;
  }

  pixel(x, y) {
    const { width, height, data } = this.image;
    x = Math.round(x);
    y = Math.round(y);
    if (x < 0 || y < 0 || x >= width || y >= height) return null;
    const i = 4 * (y * width + x);
    return [data[i], data[i + 1], data[i + 2]];
  }

  // Whether a pixel within RADIUS page pixels of (X, Y) is within TOLERANCE of COLOR.
  hasNear(x, y, color, radius = 3, tolerance = 40) {
    const r = Math.ceil(radius * this.ratio);
    const cx = x * this.ratio;
    const cy = y * this.ratio;
    for (let dy = -r; dy <= r; ++dy)
      for (let dx = -r; dx <= r; ++dx) {
        if (dx * dx + dy * dy > r * r) continue;
        const px = this.pixel(cx + dx, cy + dy);
        if (px && near(px, color, tolerance)) return true;
      }
    return false;
  }

  // The share of the pixels of a page rectangle within TOLERANCE of COLOR.
  share(rect, color, tolerance = 24) {
    let hits = 0;
    let all = 0;
    const x0 = Math.round(rect.x * this.ratio);
    const y0 = Math.round(rect.y * this.ratio);
    const x1 = Math.round((rect.x + rect.w) * this.ratio);
    const y1 = Math.round((rect.y + rect.h) * this.ratio);
    for (let y = y0; y < y1; ++y)
      for (let x = x0; x < x1; ++x) {
        const px = this.pixel(x, y);
        ++all;
        if (px && near(px, color, tolerance)) ++hits;
      }
    return all ? hits / all : 0;
  }

  // The bounding box, in page pixels, of the pixels within TOLERANCE of COLOR; null if none.
  boundsOf(color, tolerance = 6) {
    const { width, height } = this.image;
    let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        const px = this.pixel(x, y);
        if (near(px, color, tolerance)) {
          if (x < x0) x0 = x;
          if (x > x1) x1 = x;
          if (y < y0) y0 = y;
          if (y > y1) y1 = y;
        }
      }
    if (x0 === Infinity) return null;
    const r = this.ratio;
    return { x: x0 / r, y: y0 / r, w: (x1 - x0 + 1) / r, h: (y1 - y0 + 1) / r };
  }
}

function distanceToSegment(p, a, b) {
  const ab = sub(b, a);
  const l2 = ab[0] * ab[0] + ab[1] * ab[1];
  let t = l2 === 0 ? 0 : ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1]) / l2;
  t = Math.max(0, Math.min(1, t));
  const f = lerp(a, b, t);
  return Math.hypot(p[0] - f[0], p[1] - f[1]);
}

// The probe points along SEGMENTS (world) at the fractions ALONG, left out where one of
// OTHERS (world segments drawn in a like colour) passes within CLEARANCE page pixels.
function probes(frame, segments, others = [], along = [0.25, 0.5, 0.75], clearance = 10) {
  const points = [];
  for (const [from, to] of segments)
    for (const t of along) {
      const w = lerp(from, to, t);
      const page = frame.toPage(w);
      const crowded = others.some(([a, b]) => distanceToSegment(page, frame.toPage(a), frame.toPage(b)) < clearance);
      if (!crowded) points.push({ world: w, page });
    }
  return points;
}

// missingAlong(SHOT, FRAME, SEGMENTS, COLOR, OTHERS, ALONG): '' when SHOT shows COLOR along
// every one of SEGMENTS (world) at the fractions ALONG, else what is missing.
function missingAlong(shot, frame, segments, color, others = [], along = undefined) {
  const points = probes(frame, segments, others, along);
  if (points.length === 0) return 'no probe point clear of the other lines';
  const missing = points.filter((p) => !shot.hasNear(p.page[0], p.page[1], color, 3));
  return missing.length === 0 ? '' : `no ${name(color)} at world ${missing.map((p) => fmt(p.world)).join(' ')}`;
}

// '' when SHOT shows no COLOR along any of SEGMENTS, else where it does.
function presentAlong(shot, frame, segments, color, others = [], along = undefined) {
  const points = probes(frame, segments, others, along);
  if (points.length === 0) return 'no probe point clear of the other lines';
  const found = points.filter((p) => shot.hasNear(p.page[0], p.page[1], color, 2));
  return found.length === 0 ? '' : `${name(color)} at world ${found.map((p) => fmt(p.world)).join(' ')}`;
}

function name(color) {
  for (const [k, v] of Object.entries(colors)) if (v === color) return k;
  return `rgb(${color.join(',')})`;
}

function fmt(p) {
  return `(${p.map((v) => Math.round(v * 100) / 100).join(', ')})`;
}

module.exports = {
  designed, layouts, opening, screens, colors, translation, rotation, reflection,
  add, sub, lerp, turned, sides, windowPlace, worldFrame, Shot, probes, missingAlong, presentAlong, fmt,
};
