#!/usr/bin/env python3
"""Puts the browser build's site together: a folder of static files any web server can serve.

usage: assemble.py SITE PAGE_DIR PROGRAM_DIR ICON_DIR

SITE is made afresh: the page (index.html), the web app manifest, the service worker, Qt's
loader (qtloader.js), the program (zukei.js, zukei.wasm) and the icons. The service worker is
given the list of the files and a version made from their contents, so that a new build
replaces what the browsers keep and an unchanged one keeps it.
"""
import hashlib
import os
import shutil
import sys


def main():
    site, page, program, icons = sys.argv[1:]
    files = {
        "index.html": os.path.join(page, "index.html"),
        "manifest.webmanifest": os.path.join(page, "manifest.webmanifest"),
        "qtloader.js": os.path.join(program, "qtloader.js"),
        "zukei.js": os.path.join(program, "zukei.js"),
        "zukei.wasm": os.path.join(program, "zukei.wasm"),
    }
    for name in sorted(os.listdir(icons)):
        if name.endswith(".png"):
            files[name] = os.path.join(icons, name)

    part = site + ".part"
    shutil.rmtree(part, ignore_errors=True)
    os.makedirs(part)
    version = hashlib.sha256()
    for name, source in sorted(files.items()):
        shutil.copyfile(source, os.path.join(part, name))
        with open(source, "rb") as f:
            version.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())

    with open(os.path.join(page, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    # The page is asked for as ./ as well as by its name.
    listed = ["./"] + [f"./{name}" for name in sorted(files)]
    worker = worker.replace("@VERSION@", version.hexdigest()[:16])
    worker = worker.replace('"@FILES@"', ", ".join(f'"{name}"' for name in listed))
    with open(os.path.join(part, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    shutil.rmtree(site, ignore_errors=True)
    os.rename(part, site)


if __name__ == "__main__":
    main()
