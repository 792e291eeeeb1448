#!/usr/bin/env python3
"""Fails when a game folder includes a header of a folder above it, or when generation reads the
game data's instance (generation gets the seed and settings from its caller).

The folders' order is the one src/CMakeLists.txt lists them in, bottom to top. The linker
already refuses upward calls; this also catches headers used only inline."""
import os
import re
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
src = os.path.join(root, "src")
with open(os.path.join(src, "CMakeLists.txt")) as f:
    folders = re.search(r"set\(KV_GAME_FOLDERS ([^)]*)\)", f.read()).group(1).split() + ["app"]
rank = {folder: i for i, folder in enumerate(folders)}

upward = []
for folder in folders:
    for base, _, files in os.walk(os.path.join(src, folder)):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(base, name)
            with open(path) as f:
                for target in re.findall(r'#include "([^"/]+)/', f.read()):
                    if target in rank and rank[target] > rank[folder]:
                        upward.append(f"{os.path.relpath(path, root)} includes {target}/")
for line in upward:
    print(line)
print(f"{len(upward)} upward includes")

# Comments may name it; code may not.
seed_reads = []
for base, _, files in os.walk(os.path.join(src, "generation")):
    for name in sorted(files):
        if not name.endswith((".h", ".cpp")):
            continue
        path = os.path.join(base, name)
        with open(path) as f:
            for number, line in enumerate(f, 1):
                if "GameData::Instance" in line.split("//")[0]:
                    seed_reads.append(f"{os.path.relpath(path, root)}:{number} reads GameData::Instance")
for line in seed_reads:
    print(line)
print(f"{len(seed_reads)} generation reads of GameData::Instance")
sys.exit(1 if upward or seed_reads else 0)
