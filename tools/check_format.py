#!/usr/bin/env python3
"""Fails when a C++ file of the tree differs from what clang-format makes of it.

Run `clang-format -i` on the files it lists."""
import os
import re
import subprocess
import sys

root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
folders = ["engine", "src", "tests", "tools", "bench"]

files = []
for folder in folders:
    for base, dirs, names in os.walk(os.path.join(root, folder)):
        files += [os.path.join(base, n) for n in names if n.endswith((".h", ".cpp"))]
files.sort()

unformatted = set()
for i in range(0, len(files), 100):
    result = subprocess.run(["clang-format", "--dry-run", "-Werror", *files[i:i + 100]],
                            capture_output=True, text=True)
    for line in result.stderr.splitlines():
        match = re.match(r"(/[^:]+):\d+:\d+: error", line)
        if match:
            unformatted.add(os.path.relpath(match.group(1), root))
for path in sorted(unformatted):
    print(f"{path} is not formatted")
print(f"{len(unformatted)} of {len(files)} files not formatted")
sys.exit(1 if unformatted else 0)
