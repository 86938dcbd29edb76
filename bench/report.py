#!/usr/bin/env python3
"""Prints the benchmarks of one ./dev bench run as a single table."""
import json
import re
import statistics
import sys
from pathlib import Path

FRAME_BUDGET_US = 70_000
# Targets in microseconds: at 1920 x 1080, and at 3840 x 2160 or 1920 x 1080 at a pixel ratio
# of 2 (the same number of device pixels), so that a school laptop three times slower than this
# machine keeps the 70 ms pace and follows a drag at 60 Hz.
TARGETS_US = {
    "Frame": {"hd": 3_000, "4k": 10_000},
    "Drag": {"hd": 2_000, "4k": 5_000},
}


def medians(path):
    """name -> median time in microseconds, from Google Benchmark's JSON."""
    data = json.loads(Path(path).read_text())
    out = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            name = b["run_name"].replace("/manual_time", "").replace("/real_time", "")
            out[name] = b["real_time"]
    return out


def size_of(name):
    m = re.search(r"/(\d+)/(\d+)", name)
    return (int(m.group(1)), int(m.group(2))) if m else None


def with_ratio(results, ratio):
    """The same results, each name marked with the pixel ratio it ran at."""
    return {f"{name}@{ratio}": t for name, t in results.items()}


def ratio_of(name):
    return int(name.rsplit("@", 1)[1])


def target_of(name, size, ratio):
    kind = name.removeprefix("BM_").split("_")[0]
    if kind not in TARGETS_US:
        return None
    if size == (1920, 1080) and ratio == 1:
        return TARGETS_US[kind]["hd"]
    if size == (3840, 2160) or (size == (1920, 1080) and ratio == 2):
        return TARGETS_US[kind]["4k"]
    return None


def main(work):
    work = Path(work)
    canvas = with_ratio(medians(work / "canvas.json"), 1) | with_ratio(medians(work / "canvas@2.json"), 2)
    frames = with_ratio(medians(work / "frames.json"), 1) | with_ratio(medians(work / "frames@2.json"), 2)
    floor = {(size_of(n), ratio_of(n)): t for n, t in canvas.items() if n.startswith("BM_Floor_")}

    rows = []
    def row(what, size, value, ratio="", target="", ok=""):
        rows.append((what, size, value, ratio, target, ok))

    for name, t in sorted(canvas.items()):
        if name.startswith("BM_Floor_"):
            w, h = size_of(name)
            row("floor: full overlay erase + drawImage of both layers", f"{w}x{h}@{ratio_of(name)}",
                f"{t:.0f} us", "1.00", "", "")
    for name, t in list(canvas.items()) + list(frames.items()):
        if name.startswith(("BM_Frame_", "BM_Drag_", "BM_OverlayFrame_")):
            size, ratio = size_of(name), ratio_of(name)
            label = name.split("/")[0].removeprefix("BM_").replace("_", " ")
            if re.search(r"/\d+/\d+/1(/|@|$)", name):
                label += ", full screen (scaled)"
            base = floor.get((size, ratio))
            vs_floor = f"{t / base:.2f}" if base else ""
            budget = f"{100 * t / FRAME_BUDGET_US:.2f} % of 70 ms"
            target = ok = ""
            goal = target_of(name, size, ratio)
            if goal:
                target = f"<= {goal} us"
                ok = "yes" if t <= goal else "NO"
            row(label, f"{size[0]}x{size[1]}@{ratio}", f"{t:.0f} us ({budget})", vs_floor, target, ok)

    empty = canvas.get("BM_OverlayClear_EmptyPersistent/1920/1080@1")
    trail = canvas.get("BM_OverlayClear_FullTrail/1920/1080@1")
    if empty and trail:
        row("overlay clear, empty persistent layer", "1920x1080", f"{empty:.1f} us")
        r = trail / empty
        row("overlay clear, full trail on persistent", "1920x1080", f"{trail:.1f} us",
            f"{r:.2f} x empty", "<= 1.10 x", "yes" if r <= 1.10 else "NO")

    startup = {}
    for line in (work / "startup.txt").read_text().splitlines():
        prog, *fields = line.split()
        startup[Path(prog).name] = dict(f.split("=") for f in fields)
    prog, bare = startup["startup_probe"], startup["bare_window"]
    t_ratio = float(prog["first_paint_ms"]) / float(bare["first_paint_ms"])
    m_ratio = float(prog["peak_rss_kb"]) / float(bare["peak_rss_kb"])
    row("start-up to first paint, bare Qt window", "", f"{bare['first_paint_ms']} ms")
    row("start-up to first paint, zukei", "", f"{prog['first_paint_ms']} ms",
        f"{t_ratio:.2f} x bare", "<= 1.30 x", "yes" if t_ratio <= 1.3 else "NO")
    row("peak resident memory, bare Qt window", "", f"{int(bare['peak_rss_kb']) / 1024:.1f} MiB")
    row("peak resident memory, zukei", "", f"{int(prog['peak_rss_kb']) / 1024:.1f} MiB",
        f"{m_ratio:.2f} x bare", "<= 1.30 x", "yes" if m_ratio <= 1.3 else "NO")

    cpu = [dict(f.split("=") for f in line.split()) for line in
           (work / "cpu.txt").read_text().splitlines() if line.strip()]
    def runs(movement):
        return [c for c in cpu if c["movement"] == movement]
    translation = runs("translation")
    wall = statistics.median(float(c["wall_ms"]) for c in translation)
    row("automatic translation, wall time", translation[0]["size"], f"{wall:.0f} ms", "",
        "2100 to 2200 ms", "yes" if 2100 <= wall <= 2200 else "NO")
    for movement, name, target in (("translation", "automatic translation", 0.03),
                                   ("rotation-hatched", "rotation, all three traces hatched", 0.03),
                                   ("rotation-hatched-full-screen",
                                    "rotation, all three traces hatched, full screen", 0.08)):
        measured = runs(movement)
        if not measured:
            continue
        fraction = statistics.median(float(c["cpu_fraction"]) for c in measured)
        row(f"{name}, processor / wall", measured[0]["size"], f"{100 * fraction:.2f} %", "",
            f"<= {100 * target:.0f} %", "yes" if fraction <= target else "NO")

    headers = ("measure", "size", "median", "ratio", "target", "met")
    widths = [max(len(str(r[i])) for r in rows + [headers]) for i in range(len(headers))]
    line = lambda r: "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
    print(line(headers))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))


if __name__ == "__main__":
    main(sys.argv[1])
