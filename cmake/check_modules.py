#!/usr/bin/env python3
"""Checks that a module includes only modules above it in the layering order."""
import pathlib
import re
import sys

ORDER = ["base", "engine", "core", "data", "resources", "gamedata", "ui", "sdk", "launcher", "helpers", "effects"]
INCLUDE = re.compile(r'#\s*include\s+"hull/([a-z]+)/')
root = pathlib.Path(__file__).resolve().parent.parent / "src" / "hull"
errors = []
for path in sorted(root.rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    module = path.relative_to(root).parts[0]
    if module not in ORDER:
        errors.append(f"{path}: unknown module '{module}'")
        continue
    rank = ORDER.index(module)
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.search(line)
        if match and match.group(1) in ORDER and ORDER.index(match.group(1)) > rank:
            errors.append(f"{path}:{number}: '{module}' may not include '{match.group(1)}'")
        if "SDL" in line and "#include" in line:
            errors.append(f"{path}:{number}: only apps/player may include SDL")
for error in errors:
    print(error)
sys.exit(1 if errors else 0)
