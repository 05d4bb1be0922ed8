#!/usr/bin/env python3
"""Checks every #include between folders of src/ against the layer table of docs/ARCHITECTURE.md.

A folder may include itself, the folders its table row names, and nothing else; a ui/ folder may
include its own folder, what that folder may include, and the ui/ folders of those. Only shell may
include shell. Prints each include that breaks the rule and exits 1 when there is one.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
design = (root / "docs" / "ARCHITECTURE.md").read_text(encoding="utf-8")

# Rows of the table: | `folder` | holds | may include |
allowed = {}
for line in design.splitlines():
    cells = [c.strip() for c in line.strip().strip("|").split("|")]
    if len(cells) == 3 and re.fullmatch(r"`[a-z]+`", cells[0]):
        folder = cells[0].strip("`")
        allowed[folder] = "*" if cells[2] == "every folder" else set(re.findall(r"`([a-z]+)`", cells[2]))
if not allowed:
    sys.exit("no layer table found in docs/ARCHITECTURE.md")


def may_include(source, target):
    """True when code in folder source (like "draw" or "draw/ui") may include folder target."""
    source_top, source_ui = source.split("/")[0], source.endswith("/ui")
    target_top, target_ui = target.split("/")[0], target.endswith("/ui")
    if source_top not in allowed or target_top not in allowed:
        return False
    if target_top == "shell" and source_top != "shell":
        return False
    if target_ui and not source_ui and source_top != "shell":
        return False
    if source_top == target_top:
        return source_ui or not target_ui
    rule = allowed[source_top]
    return rule == "*" or target_top in rule


# The folder of an include: "draw", "draw/ui", "shell/tools" (a subfolder counts as its folder).
include = re.compile(r'^\s*#\s*include\s+"([a-z]+(?:/[a-z]+)*)/[^"/]+"', re.M)
faults = []
for path in sorted((root / "src").rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    folder = path.parent.relative_to(root / "src").as_posix()
    for match in include.finditer(path.read_text(encoding="utf-8", errors="replace")):
        target = match.group(1)
        if not may_include(folder, target):
            line = path.read_text(encoding="utf-8", errors="replace").count("\n", 0, match.start()) + 1
            faults.append(f"{path.relative_to(root)}:{line}: {folder} may not include {target}")

print("\n".join(faults) if faults else f"layers: every include of src/ keeps the rule ({len(allowed)} folders)")
sys.exit(1 if faults else 0)
