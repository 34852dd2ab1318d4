#!/usr/bin/env python3
"""The source checks against small trees that hold one fault each (or none)."""
import importlib.util
import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "checks"))
import check_sources  # noqa: E402

_scripts = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
_cycles_spec = importlib.util.spec_from_file_location("include_cycles", os.path.join(_scripts, "include-cycles.py"))
include_cycles = importlib.util.module_from_spec(_cycles_spec)
_cycles_spec.loader.exec_module(include_cycles)


def tree(files):
    root = tempfile.TemporaryDirectory()
    for path, text in files.items():
        full = os.path.join(root.name, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(textwrap.dedent(text))
    return root


GAME_TABLE = "hud:\nplayer: hud\nevent: hud player\n"


class Layers(unittest.TestCase):
    def findings(self, files, table=GAME_TABLE):
        with tree(files) as root:
            table_path = os.path.join(root, "layers.txt")
            with open(table_path, "w", encoding="utf-8") as out:
                out.write(table)
            return check_sources.check_layers(root, table_path)

    def test_each_upward_include_is_named_by_file_and_line(self):
        cases = [
            ("engine/core/A.h", '#pragma once\n#include "engine/render/B.h"\n',
             "engine/core/A.h:2: includes engine/render/B.h: engine/core lies below engine/render"),
            ("engine/storage/A.cpp", '#include "engine/app/B.h"\n', "engine/storage/A.cpp:1:"),
            ("platform/os/A.cpp", '#include <cstdint>\n#include "engine/core/B.h"\n',
             "platform/os/A.cpp:2: includes engine/core/B.h: platform/"),
            ("engine/render/A.cpp", '#include "game/framework/work/cWork.h"\n', "the engine never includes the game"),
            ("game/framework/work/cWork.cpp", '#include "game/app/cApp.h"\n', "game/framework lies below game/app"),
            ("game/app/cApp.cpp", '#include "game/hud/cHud.h"\n', "game/app lies below game/hud"),
            ("game/hud/cHud.cpp", '#include "game/player/cPl.h"\n', "game/hud may not include game/player"),
            ("game/menu/cMenu.cpp", '#include "game/hud/cHud.h"\n', "game/menu has no line"),
            ("tools/Qordata.cpp", '#include "game/app/cApp.h"\n', "tools/ includes nothing of game/"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                found = self.findings({path: text})
                self.assertEqual(len(found), 1, found)
                self.assertIn(expected, found[0])

    def test_downward_and_sideways_includes_pass(self):
        found = self.findings({
            "platform/d3d9/Device.cpp": '#include "platform/gpu/Renderer.h"\n',
            "engine/app/A.cpp": '#include "engine/render/B.h"\n#include "platform/os/Clock.h"\n#include "qor_build_settings.h"\n',
            "game/event/cEv.cpp": '#include "game/player/cPl.h"\n#include "game/app/cApp.h"\n#include "engine/app/X.h"\n',
            "game/main/main.cpp": '#include "game/event/cEv.h"\n',
            "tools/Qordata.cpp": '#include "engine/storage/QorMd5.h"\n',
        })
        self.assertEqual(found, [])

    def test_a_table_with_a_cycle_is_refused(self):
        with self.assertRaisesRegex(ValueError, "cycle"):
            self.findings({}, table="hud: player\nplayer: hud\n")


class CoReturn(unittest.TestCase):
    def findings(self, text):
        with tree({"game/player/cPl.cpp": text}) as root:
            return check_sources.check_co_return(root)

    def test_a_guarded_body_that_can_fall_off_its_end_is_found(self):
        found = self.findings("""\
            #include "game/player/cPl.h"
            QorCo cPl::coRun(QorCoArgs&) {
                auto cleanup = co_await qorCleanup([this] { stop(); });
                for (int i = 0; i < 3; ++i) {
                    co_await qorNextFrame();
                }
            }
            """)
        self.assertEqual(found, ["game/player/cPl.cpp:7: a body with a clean-up guard (line 3) must end with co_return;"])

    def test_inline_bodies_of_a_class_template_are_checked(self):
        found = self.findings("""\
            template <class T, class U = Pair<int, int>>
            class cShell : public cWork {
            public:
                QorCo coFly(QorCoArgs&) {
                    auto cleanup = co_await qorCleanup([this] { hide(); });
                    if (ready) { co_return; }
                }
                QorCo coLand(QorCoArgs&) {
                    auto cleanup = co_await qorCleanup([this] { hide(); });
                    co_return;
                }
            };
            """)
        self.assertEqual(len(found), 1, found)
        self.assertTrue(found[0].startswith("game/player/cPl.cpp:7:"), found)

    def test_bodies_that_end_in_co_return_and_unguarded_bodies_pass(self):
        found = self.findings("""\
            namespace Pl {
            // co_await qorCleanup( in a comment is no guard; "co_await qorCleanup(" in a string neither.
            QorCo cPl::coWait(QorCoArgs&) {
                auto cleanup = co_await qorCleanup([this] { stop(); });
                for (;;) co_await qorNextFrame();
                co_return;  // never reached
            }
            QorCo cPl::coIdle(QorCoArgs&) {
                for (;;) co_await qorNextFrame();
            }
            const char* text = "co_await qorCleanup(";
            }  // namespace Pl
            """)
        self.assertEqual(found, [])


class IncludeCycles(unittest.TestCase):
    KNOWN = ["cycle of 2: engine/core/A engine/core/B\n"]

    def found(self, files):
        with tree(files) as root:
            return include_cycles.unknown_cycles(root, self.KNOWN)

    def test_a_known_cycle_passes_and_any_other_is_named(self):
        known = {"engine/core/A.h": '#include "engine/core/B.h"\n', "engine/core/B.cpp": '#include "engine/core/A.h"\n'}
        cases = [
            ("the known cycle", known, [], []),
            ("a new cycle beside it",
             dict(known, **{"game/hud/C.h": '#include "game/hud/D.h"\n', "game/hud/D.h": '#include "game/hud/C.h"\n'}),
             ["cycle of 2: game/hud/C game/hud/D"], []),
            ("the known cycle grown by a member",
             {"engine/core/A.h": '#include "engine/core/B.h"\n', "engine/core/B.cpp": '#include "engine/core/E.h"\n',
              "engine/core/E.h": '#include "engine/core/A.h"\n'},
             ["cycle of 3: engine/core/A engine/core/B engine/core/E"], ["cycle of 2: engine/core/A engine/core/B"]),
            ("the known cycle broken", {"engine/core/A.h": '#include "engine/core/B.h"\n', "engine/core/B.cpp": ""},
             [], ["cycle of 2: engine/core/A engine/core/B"]),
        ]
        for what, files, new, gone in cases:
            with self.subTest(what):
                self.assertEqual(self.found(files), (new, gone))


if __name__ == "__main__":
    unittest.main()
