#!/usr/bin/env python3
"""Checks of the source tree that the compiler does not make.

    check_sources.py layers [ROOT]     every #include "..." points down the table of layers
    check_sources.py coreturn [ROOT]   every coroutine body with a clean-up guard ends in co_return;

Each finding is printed as FILE:LINE: message; the exit status is 1 when there is one.

Layers, lowest first: platform/ (includes nothing of engine/ or game/), engine/core,
engine/storage, engine/render, engine/app; then game/framework, game/app and the other game
folders, whose permitted edges among each other are the table in game-layers.txt; game/main, the
program, may include everything. tools/ may include platform/ and the engine, never the game.
"""
import os
import re
import sys

SOURCE_FOLDERS = ("platform", "engine", "game", "tools")
SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ENGINE_ORDER = ["engine/core", "engine/storage", "engine/render", "engine/app"]
HERE = os.path.dirname(os.path.abspath(__file__))


def source_files(root):
    for top in SOURCE_FOLDERS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SUFFIXES):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/")


# ---- layers -------------------------------------------------------------------------------------

def read_game_table(path):
    table = {}
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            folder, _, allowed = line.partition(":")
            table[folder.strip()] = set(allowed.split())
    for folder, allowed in table.items():
        for target in allowed:
            if target not in table:
                raise ValueError(f"{path}: {folder} may include {target}, which has no line")
    # Acyclic: repeatedly take away a folder that includes nothing left.
    left = dict(table)
    while left:
        free = [f for f, allowed in left.items() if not (allowed & left.keys())]
        if not free:
            raise ValueError(f"{path}: the edges among {' '.join(sorted(left))} form a cycle")
        for f in free:
            del left[f]
    return table


def layer_of(path):
    """(kind, name) of the layer a path lies in, or None outside the checked folders."""
    parts = path.split("/")
    if parts[0] == "platform":
        return ("platform", "platform")
    if parts[0] == "tools":
        return ("tools", "tools")
    if parts[0] == "engine" and len(parts) > 2:
        return ("engine", "/".join(parts[:2]))
    if parts[0] == "game" and len(parts) > 2:
        return ("game", parts[1])
    return None


def include_allowed(source, target, table):
    """None when source may include target, else why not."""
    if source == target:
        return None
    skind, sname = source
    tkind, tname = target
    if skind == "platform":
        return None if tkind == "platform" else "platform/ includes nothing of engine/, game/ or tools/"
    if tkind == "platform":
        return None
    if skind == "tools":
        return None if tkind in ("engine", "tools") else "tools/ includes nothing of game/"
    if tkind == "tools":
        return "only tools/ includes tools/"
    if skind == "engine":
        if tkind != "engine":
            return "the engine never includes the game"
        if ENGINE_ORDER.index(tname) > ENGINE_ORDER.index(sname):
            return f"{sname} lies below {tname}"
        return None
    # The game.
    if tkind == "engine" or sname == "main":
        return None
    if tname == "main":
        return "game/main is the program: nothing includes it"
    if tname == "framework":
        return None
    if sname == "framework":
        return f"game/framework lies below game/{tname}"
    if tname == "app":
        return None
    if sname == "app":
        return f"game/app lies below game/{tname}"
    if sname not in table:
        return f"game/{sname} has no line in game-layers.txt"
    if tname not in table.get(sname, ()):
        return f"game/{sname} may not include game/{tname} (game-layers.txt)"
    return None


def check_layers(root, table_path=os.path.join(HERE, "game-layers.txt")):
    table = read_game_table(table_path)
    findings = []
    for path in source_files(root):
        source = layer_of(path)
        if source is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                found = INCLUDE.match(line)
                if not found:
                    continue
                target = layer_of(found.group(1))
                if target is None:
                    continue
                why = include_allowed(source, target, table)
                if why:
                    findings.append(f"{path}:{number}: includes {found.group(1)}: {why}")
    return findings


# ---- co_return after a clean-up guard -------------------------------------------------------------

def blank_comments_and_literals(text):
    """The text with comments, string and character literals replaced by blanks (newlines kept),
    so that offsets and line numbers stay those of the file."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + c if j - i >= 2 else c)
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


SCOPE_KEYWORD = re.compile(r"(namespace|class|struct|union|enum)\b|extern\s*\"\s*\"\s*$")
LABEL = re.compile(r"\s*(public|protected|private)\s*:(?!:)")


def is_scope_head(head):
    """Whether the text before a brace opens a namespace, a class or a linkage block."""
    head = head.strip()
    while True:
        label = LABEL.match(head)
        if not label:
            break
        head = head[label.end():].strip()
    if head.startswith("template"):
        depth, i = 0, head.find("<")
        while 0 <= i < len(head):
            depth += {"<": 1, ">": -1}.get(head[i], 0)
            i += 1
            if depth == 0:
                break
        head = head[i:].strip()
    return bool(SCOPE_KEYWORD.match(head))


def function_bodies(code):
    """(open, close) offsets of the outermost brace blocks that are not namespace, class or
    linkage scopes: the function bodies."""
    bodies = []
    stack = []  # (offset, is_scope)
    last_boundary = 0
    for i, c in enumerate(code):
        if c == "{":
            head = code[last_boundary:i]
            enclosing_is_scope = all(s for _, s in stack)
            is_scope = enclosing_is_scope and is_scope_head(head)
            stack.append((i, is_scope))
            last_boundary = i + 1
        elif c == "}":
            if stack:
                start, is_scope = stack.pop()
                if not is_scope and all(s for _, s in stack):
                    bodies.append((start, i))
            last_boundary = i + 1
        elif c == ";":
            last_boundary = i + 1
    return bodies


GUARD = re.compile(r"co_await\s+qorCleanup\s*\(")
ENDS_IN_CO_RETURN = re.compile(r"co_return\s*;\s*$")


def check_co_return(root):
    findings = []
    for path in source_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            raw = text.read()
        if "qorCleanup" not in raw:
            continue
        code = blank_comments_and_literals(raw)
        # Preprocessor lines (with their continuations) are neither heads nor bodies.
        code = re.sub(r"^[ \t]*#.*(?:\\\n.*)*", lambda m: re.sub(r"[^\n]", " ", m.group(0)), code, flags=re.M)
        if not GUARD.search(code):
            continue
        for start, end in function_bodies(code):
            guard = GUARD.search(code, start, end)
            if guard is None:
                continue
            if not ENDS_IN_CO_RETURN.search(code[start + 1:end]):
                line = code.count("\n", 0, end) + 1
                findings.append(f"{path}:{line}: a body with a clean-up guard (line "
                                f"{code.count(chr(10), 0, guard.start()) + 1}) must end with co_return;")
    return findings


def main(argv):
    if len(argv) < 2 or argv[1] not in ("layers", "coreturn"):
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[2] if len(argv) > 2 else os.path.dirname(os.path.dirname(HERE))
    findings = check_layers(root) if argv[1] == "layers" else check_co_return(root)
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
