#!/usr/bin/env python3
"""Writes docs/object-index.md: each numbered enemy, boss, gimmick and event of the game with the
classes its headers declare, its source files and the test files that name one of those classes.

  scripts/object-index.py            print the index
  scripts/object-index.py --write    write it to docs/object-index.md
  scripts/object-index.py --check    fail when docs/object-index.md is not what --write writes
"""
import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INDEX = ROOT / "docs" / "object-index.md"
# A top-level definition of a header: a class, a struct or a namespace at the start of a line
# (forward declarations end in a semicolon and are left out).
DECLARATION = re.compile(r"^(class|struct|namespace)\s+(\w+)\s*(?:final\b|[:{]|$)", re.MULTILINE)
IDENTIFIER = re.compile(r"\b[A-Za-z_]\w*\b")


def relative(path):
    return path.relative_to(ROOT).as_posix()


def declared(headers, number):
    """The classes the headers define, and their namespaces that carry the object's number (the
    others, such as a family's shared namespace, say nothing of this object)."""
    names = []
    for header in headers:
        for kind, name in DECLARATION.findall(header.read_text(encoding="utf-8", errors="replace")):
            if kind == "namespace" and number not in name:
                continue
            if name not in names:
                names.append(name)
    return names


class Tests:
    """Every test source, read once; which of them name a class."""

    def __init__(self):
        self.words = {}
        for path in sorted((ROOT / "tests").rglob("*.cpp")):
            if path.is_file():
                words = set(IDENTIFIER.findall(path.read_text(encoding="utf-8", errors="replace")))
                self.words[relative(path)] = " ".join(sorted(words))

    def naming(self, names, number):
        """The test files with a word that holds one of the names that carry the object's number
        (createEm12 names Em12; a nested class such as cBody is named by the tests of every object
        that has one, and says nothing)."""
        wanted = [n for n in names if number in n]
        if not wanted:
            return []
        # Not followed by a digit: Bs01 is not named by the label demo_Bs010_end.
        pattern = re.compile("(?:" + "|".join(map(re.escape, wanted)) + r")(?!\d)")
        return [path for path, words in self.words.items() if pattern.search(words)]


def row(number, sources, tests):
    headers = [s for s in sources if s.suffix == ".h"]
    names = declared(headers, number)
    files = ", ".join(f"`{relative(s)}`" for s in sources)
    found = tests.naming(names, number)
    named = ", ".join(f"`{n}`" for n in names) or "-"
    covered = ", ".join(f"`{t}`" for t in found) or "-"
    return f"| {number} | {named} | {files} | {covered} |"


def numbered_files(folder, pattern, deep=False):
    """Groups the files of a folder (deep: and of its folders) whose names match pattern by the
    number the pattern captures."""
    groups = {}
    for path in sorted(folder.rglob("*") if deep else folder.iterdir()):
        match = re.fullmatch(pattern, path.name)
        if match and path.suffix in (".cpp", ".h"):
            groups.setdefault(match.group(1), []).append(path)
    return groups


def section(title, what, rows):
    lines = [f"## {title}", "", what, "", "| number | classes and namespaces | files | tests naming them |",
             "|---|---|---|---|"]
    return lines + rows + [""]


def build():
    tests = Tests()
    out = ["# Where each numbered object lives", "",
           "Written by `scripts/object-index.py --write` (a source check fails when it is out of date):",
           "the numbered enemies, bosses, gimmicks and events of the game, with the classes their",
           "headers declare, their files and the test files that name one of those classes.", ""]

    enemy_rows = []
    for folder in sorted((ROOT / "game" / "enemy").glob("em*")):
        number = folder.name[2:]
        sources = sorted(p for p in folder.iterdir() if p.suffix in (".cpp", ".h"))
        enemy_rows.append(row(number, sources, tests))
    out += section("Enemies", "One folder `game/enemy/emNN` per enemy number (`emdebug`: the test enemies); the "
                   "catalogue `game/enemy/EnemyCatalogue.cpp` makes them from placed objects.", enemy_rows)

    boss_rows = []
    for folder in sorted((ROOT / "game" / "boss").glob("bs[0-9]*")):
        sources = sorted(p for p in folder.rglob("*") if p.suffix in (".cpp", ".h"))
        boss_rows.append(row(folder.name[2:], sources, tests))
    room = numbered_files(ROOT / "game" / "gimmick" / "bossroom", r"cGmkBs(\d+)\w*\.(?:cpp|h)", deep=True)
    room_rows = [row(number, sources, tests) for number, sources in sorted(room.items())]
    out += section("Bosses", "One folder `game/boss/bsNN` per boss number.", boss_rows)
    out += section("Boss-room gimmicks", "The gimmicks of a boss's room, by the boss's number "
                   "(`game/gimmick/bossroom/bsNN/cGmkBsNN*`).", room_rows)

    gimmicks = numbered_files(ROOT / "game" / "gimmick" / "stage", r"Gmk(\d+)\w*\.(?:cpp|h)")
    out += section("Stage gimmicks", "The numbered gimmicks `game/gimmick/stage/GmkNN*`; the catalogue "
                   "`game/gimmick/GimmickCatalogue.cpp` makes them from placed objects.",
                   [row(number, sources, tests) for number, sources in sorted(gimmicks.items())])

    event = ROOT / "game" / "event"
    stages = numbered_files(event, r"EventStage(\d+)\.(?:cpp|h)")
    out += section("Stage events", "The stage events with a file of their own (`game/event/EventStageNN`); "
                   "the short ones share `EventStageShort`.",
                   [row(number, sources, tests) for number, sources in sorted(stages.items())])
    bosses = numbered_files(event, r"cEvBoss(\d+)\w*\.(?:cpp|h)")
    out += section("Boss events", "The events that stage each boss's fight (`game/event/cEvBossNN*`).",
                   [row(number, sources, tests) for number, sources in sorted(bosses.items())])
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--write", action="store_true")
    group.add_argument("--check", action="store_true")
    args = parser.parse_args()
    text = build()
    if args.write:
        INDEX.write_text(text, encoding="utf-8")
        return 0
    if args.check:
        if not INDEX.exists() or INDEX.read_text(encoding="utf-8") != text:
            print(f"{relative(INDEX)} is out of date: run scripts/object-index.py --write", file=sys.stderr)
            return 1
        return 0
    print(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
