#!/usr/bin/env python3
"""Lists the include cycles of the source tree.

A file pair (Name.h with Name.cpp) is one unit: the unit includes what either file includes. A
cycle is a set of units that reach each other through their #include "..." lines; each is printed
as one line of unit names. With folders given, only cycles with a unit inside them are listed.
The exit status is 1 when a cycle is listed.

With --known FILE (a file of such lines, as this script prints them) only the cycles that are not
in it are listed: a new cycle, or a known one that has grown or changed its members. Cycles of the
file that are gone are named too, so that the file can be shortened; they do not fail.

    scripts/include-cycles.py                      # the whole tree
    scripts/include-cycles.py engine/app engine/render
    scripts/include-cycles.py --known scripts/checks/known-include-cycles.txt
"""
import os
import re
import sys

SOURCE_FOLDERS = ("platform", "engine", "game", "tools")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def units(root):
    graph = {}
    for top in SOURCE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                unit = os.path.splitext(os.path.relpath(path, root))[0]
                edges = graph.setdefault(unit, set())
                with open(path, encoding="utf-8", errors="replace") as text:
                    for line in text:
                        found = INCLUDE.match(line)
                        if found:
                            target = os.path.splitext(found.group(1))[0]
                            if target != unit:
                                edges.add(target)
    return {unit: {t for t in edges if t in graph} for unit, edges in graph.items()}


def strongly_connected(graph):
    # Tarjan's algorithm, iterative so that deep trees need no recursion limit.
    index, low, on_stack, stack, result, counter = {}, {}, set(), [], [], [0]
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    result.append(sorted(component))
    return result


def cycle_line(cycle):
    return f"cycle of {len(cycle)}: " + " ".join(cycle)


def unknown_cycles(root, known_lines):
    """The cycles of the tree at root whose lines are not among known_lines, and the known lines
    that no cycle of the tree has any more."""
    known = {line.strip() for line in known_lines if line.strip() and not line.startswith("#")}
    lines = [cycle_line(c) for c in strongly_connected(units(root))]
    return [line for line in lines if line not in known], sorted(known - set(lines))


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    args = argv[1:]
    if args[:1] == ["--known"] and len(args) == 2:
        with open(args[1], encoding="utf-8") as text:
            new, gone = unknown_cycles(root, text)
        for line in new:
            print("new " + line)
        for line in gone:
            print("no longer a cycle (shorten the list): " + line)
        return 1 if new else 0
    folders = [f.rstrip("/") + "/" for f in args]
    cycles = [c for c in strongly_connected(units(root))
              if not folders or any(u.startswith(tuple(folders)) for u in c)]
    for cycle in cycles:
        print(cycle_line(cycle))
    if not cycles:
        print("no include cycles" + (" in " + " ".join(args) if folders else ""))
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
