#!/usr/bin/env python3
"""Draws the graph between src/'s libraries from the includes, and checks it against the table.

The table between the `layers` markers of CONTRIBUTING.md names each library, its folders and what
it may link. Every `#include "folder/..."` of a file in src/ is an edge from the file's library to
the folder's library; an edge that the table does not allow (directly or through what the allowed
libraries link in turn), and a Qt include in the recogniser, fail the check.

    python3 tools/layers.py [--dot]    prints the edges (or a Graphviz graph) and the verdict
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)
QT_INCLUDE = re.compile(r"^(Q[A-Za-z]+|Qt[A-Za-z]*/.*)$")


def read_table():
    text = open(os.path.join(ROOT, "CONTRIBUTING.md"), encoding="utf-8").read()
    block = text.split("<!-- layers:", 1)[1].split("<!-- /layers -->", 1)[0]
    libraries = {}
    for row in block.splitlines():
        cells = [c.strip() for c in row.strip().strip("|").split("|")]
        if len(cells) < 3 or not cells[0].startswith("`"):
            continue
        name = cells[0].strip("`")
        folders = re.findall(r"`([^`]+)/`", cells[1])
        links = re.findall(r"`(sseugi_[a-z_]+)`", cells[2])
        libraries[name] = {"folders": folders, "links": links, "qt": "no Qt" not in cells[2]}
    return libraries


def library_of(path, libraries):
    """The library whose folder holds path (relative to src/), the longest folder winning."""
    best, best_len = None, -1
    for name, lib in libraries.items():
        for folder in lib["folders"]:
            if (path + "/").startswith(folder + "/") and len(folder) > best_len:
                best, best_len = name, len(folder)
    return best


def reachable(name, libraries):
    seen, todo = set(), [name]
    while todo:
        for link in libraries[todo.pop()]["links"]:
            if link not in seen:
                seen.add(link)
                todo.append(link)
    return seen


def main():
    libraries = read_table()
    if not libraries:
        print("layers: no table between the layers markers of CONTRIBUTING.md")
        return 1
    edges, faults = {}, []
    for folder, _, files in os.walk(SRC):
        for file in sorted(files):
            if not file.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(folder, file), SRC)
            own = library_of(os.path.dirname(path), libraries)
            if own is None:
                continue  # main.cpp: the executable, which links everything
            allowed = reachable(own, libraries) | {own}
            text = open(os.path.join(folder, file), encoding="utf-8").read()
            for target in INCLUDE.findall(text):
                if not libraries[own]["qt"] and QT_INCLUDE.match(target):
                    faults.append(f"{path}: includes <{target}>, but {own} links no Qt")
                if "/" not in target:
                    continue
                other = library_of(os.path.dirname(target), libraries)
                if other is None or other == own:
                    continue
                edges.setdefault((own, other), []).append(path)
                if other not in allowed:
                    faults.append(f"{path}: includes {target} ({other}), which {own} may not link")
    if "--dot" in sys.argv:
        print("digraph layers {")
        for (a, b), files in sorted(edges.items()):
            print(f'  "{a}" -> "{b}" [label="{len(files)}"];')
        print("}")
    else:
        for (a, b), files in sorted(edges.items()):
            print(f"{a} -> {b} ({len(files)} files)")
    for fault in faults:
        print("layers: " + fault)
    print("layers: " + ("ok" if not faults else f"{len(faults)} includes break the table"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
