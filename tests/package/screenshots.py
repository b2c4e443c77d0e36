#!/usr/bin/env python3
"""Checks the store listing's pictures against the listing: every <screenshot> image names a
picture of packaging/screenshots/ (the folder the project's site publishes under /screenshots/),
at the width and height the listing states, and every picture there is listed.
    tests/package/screenshots.py METAINFO SCREENSHOT_DIR"""
import os
import struct
import sys
import urllib.parse
import xml.etree.ElementTree as ET


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    return struct.unpack(">II", head[16:24])


def main(metainfo, folder):
    problems = []
    listed = set()
    images = ET.parse(metainfo).getroot().findall("./screenshots/screenshot/image")
    if not images:
        problems.append(f"{metainfo}: no screenshot")
    for image in images:
        url = urllib.parse.urlparse(image.text.strip())
        name = os.path.basename(url.path)
        listed.add(name)
        if url.scheme != "https" or not url.path.startswith("/screenshots/"):
            problems.append(f"{image.text.strip()}: not under https://…/screenshots/")
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            problems.append(f"{name}: listed but not in {folder}")
            continue
        size = png_size(path)
        stated = (int(image.get("width", 0)), int(image.get("height", 0)))
        if size != stated:
            problems.append(f"{name}: listed as {stated[0]}x{stated[1]}, is {size[0]}x{size[1]}")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".png") and name not in listed:
            problems.append(f"{name}: in {folder} but not listed")
    for p in problems:
        print(f"screenshots: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
