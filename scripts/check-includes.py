#!/usr/bin/env python3
"""Fails when a module's file includes a header of a module that its CMake target does not
list in USES (cmake/Modules.cmake): the include root is shared, so only this keeps the layers.

Usage: check-includes.py MODULES_FILE [SOURCE_DIR]
MODULES_FILE is what the configure step writes: one line per module, "name<TAB>dir<TAB>uses"
with the uses separated by ";"."""
import os
import re
import sys

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"]+)"', re.M)
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def read_modules(path):
    modules = {}
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            name, folder, uses = (line.split("\t") + ["", ""])[:3]
            modules[name] = (folder.rstrip("/"), set(u for u in uses.split(";") if u))
    return modules


def owner(path, folders):
    """The module whose folder holds `path` most closely, or None."""
    best = None
    for name, folder in folders.items():
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(folders[best]):
                best = name
    return best


def faults(modules, root):
    folders = {name: folder for name, (folder, _) in modules.items()}
    found = []
    for name, (folder, uses) in sorted(modules.items()):
        for base, _, files in os.walk(os.path.join(root, folder)):
            for file in sorted(files):
                if not file.endswith(SOURCES):
                    continue
                full = os.path.join(base, file)
                rel = os.path.relpath(full, root)
                if owner(rel, folders) != name:
                    continue  # a module of its own inside this one's folder
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    target = owner(m.group(1), folders)
                    if target and target != name and target not in uses:
                        line = text.count("\n", 0, m.start()) + 1
                        found.append("%s:%d: includes %s of %s, which %s does not list in USES" %
                                     (rel, line, m.group(1), target, name))
    return found


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    root = argv[2] if len(argv) == 3 else "."
    found = faults(read_modules(argv[1]), root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
