#!/usr/bin/env python3
"""Measures the browser build and prints the figures; it checks nothing.

usage: measure.py SITE [RUNS]

Prints, for the site's files, their size and what a server sends with gzip (level 6, what
servers commonly use), and the time from navigation to the opening screen drawn, from a
server on 127.0.0.1, in headless Chromium with an empty profile each run (median of RUNS, 5
by default). The opening screen counts as drawn when the program marks the page with
data-zukei="started" (app/shell.cpp), just after the window's first paint.

Chromium is driven through its remote debugging pipe (--remote-debugging-pipe), so nothing
beyond Python and Debian's chromium is needed.
"""
import functools
import gzip
import http.server
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

TARGETS = {"transfer": 8 * 1024 * 1024, "start": 3.0}


def sizes(site):
    rows = []
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        rows.append((name, len(data), len(gzip.compress(data, compresslevel=6))))
    return rows


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class Browser:
    """Headless Chromium over the DevTools pipe (file descriptors 3 and 4)."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="zukei-measure-")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        arguments = ["chromium", "--headless", "--disable-gpu", "--enable-unsafe-swiftshader",
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync",
                     f"--user-data-dir={self.profile}", "--remote-debugging-pipe",
                     "--window-size=1280,800", "about:blank"]
        if os.getuid() == 0:
            arguments.insert(1, "--no-sandbox")

        def pipes():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen(arguments, pass_fds=(3, 4), preexec_fn=pipes,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.session = None

    def send(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            reply = self.read()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def read(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError("chromium went away")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def open_page(self):
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = self.send("Target.attachToTarget",
                             {"targetId": target["targetId"], "flatten": True}, session=False)
        self.session = attached["sessionId"]

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return result.get("result", {}).get("value")

    def close(self):
        try:
            self.send("Browser.close", session=False)
            self.process.wait(timeout=10)
        except Exception:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)


def start_time(url, timeout=60.0):
    """Seconds from navigation to the opening screen drawn, in a fresh browser."""
    browser = Browser()
    try:
        browser.open_page()
        browser.send("Page.navigate", {"url": url})
        limit = time.monotonic() + timeout
        while time.monotonic() < limit:
            started = browser.evaluate("window.zukeiStartedMs ?? null")
            if started is not None:
                # performance.now() counts from the navigation's start.
                return started / 1000.0
            time.sleep(0.05)
        return None
    finally:
        browser.close()


def main():
    site = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    rows = sizes(site)
    print(f"{'file':<24} {'bytes':>12} {'gzip -6':>12}")
    for name, size, packed in rows:
        print(f"{name:<24} {size:>12,} {packed:>12,}")
    total, packed_total = sum(r[1] for r in rows), sum(r[2] for r in rows)
    print(f"{'all':<24} {total:>12,} {packed_total:>12,}")
    met = "met" if packed_total <= TARGETS["transfer"] else "not met"
    print(f"transferred with gzip: {packed_total / 1048576:.2f} MiB (target <= 8 MiB: {met})")

    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html?lang=ja"
    try:
        times = [start_time(url) for _ in range(runs)]
    finally:
        server.shutdown()
    drawn = [t for t in times if t is not None]
    print("navigation to the opening screen drawn, s: " +
          ", ".join("timed out" if t is None else f"{t:.2f}" for t in times))
    if drawn:
        median = statistics.median(drawn)
        met = "met" if median <= TARGETS["start"] else "not met"
        print(f"median {median:.2f} s over {len(drawn)} runs (target <= 3 s: {met}; "
              "uncompressed, from a server on this machine)")


if __name__ == "__main__":
    main()
