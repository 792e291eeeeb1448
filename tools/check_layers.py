#!/usr/bin/env python3
"""Fails when a game folder includes a header of a folder above it, when a class's member
function is defined outside the folder of the header that declares the class, or when generation
reads the game data's instance (generation gets the seed and settings from its caller).

The folders' order is the one src/CMakeLists.txt lists them in, bottom to top. The linker
already refuses upward calls; this also catches headers used only inline, and a method whose
body lives in another layer (which lets a lower class quietly call upward)."""
import os
import re
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
src = os.path.join(root, "src")
with open(os.path.join(src, "CMakeLists.txt")) as f:
    folders = re.search(r"set\(KV_GAME_FOLDERS ([^)]*)\)", f.read()).group(1).split() + ["app"]
rank = {folder: i for i, folder in enumerate(folders)}

sources = []
for folder in folders:
    for base, _, files in os.walk(os.path.join(src, folder)):
        for name in files:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(base, name)
                with open(path) as f:
                    sources.append((folder, path, f.read()))

upward = []
for folder, path, text in sources:
    for target in re.findall(r'#include "([^"/]+)/', text):
        if target in rank and rank[target] > rank[folder]:
            upward.append(f"{os.path.relpath(path, root)} includes {target}/")

# Classes declared at namespace level (a definition, not a forward declaration), by the
# directory of their header. A name declared in two headers is left out: it cannot be told apart.
declared = {}
for _, path, text in sources:
    if not path.endswith(".h"):
        continue
    for name in re.findall(r"^(?:class|struct)\s+(\w+)\b[^;{]*\{", text, re.MULTILINE):
        declared.setdefault(name, set()).add(os.path.dirname(path))
homes = {name: dirs.pop() for name, dirs in declared.items() if len(dirs) == 1}

# Definitions start at the first column: "Type Class::Method(" or "Class::Class(".
definition = re.compile(r"^[A-Za-z_][^;(){}=]*?\b(\w+)::~?\w+\s*\([^;]*$", re.MULTILINE)
strays = []
for _, path, text in sources:
    if not path.endswith(".cpp"):
        continue
    here = os.path.dirname(path)
    for match in definition.finditer(text):
        name = match.group(1)
        home = homes.get(name)
        if home is not None and home != here:
            line = text.count("\n", 0, match.start()) + 1
            strays.append(f"{os.path.relpath(path, root)}:{line} defines a member of {name}, "
                          f"declared in {os.path.relpath(home, root)}/")

# Comments may name it; code may not.
seed_reads = []
for folder, path, text in sources:
    if folder != "generation":
        continue
    for number, line in enumerate(text.split("\n"), 1):
        if "GameData::Instance" in line.split("//")[0]:
            seed_reads.append(f"{os.path.relpath(path, root)}:{number} reads GameData::Instance")

for line in upward + strays + seed_reads:
    print(line)
print(f"{len(upward)} upward includes, {len(strays)} member functions outside their class's folder, "
      f"{len(seed_reads)} generation reads of GameData::Instance")
sys.exit(1 if upward or strays or seed_reads else 0)
