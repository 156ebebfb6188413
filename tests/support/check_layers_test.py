#!/usr/bin/env python3
"""The layer check's scan refuses each kind of planted include and passes clean code."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_layers  # noqa: E402

RULES = ["core=core", "harness=harness,core", "app=app,harness,core", "game:shell=shell,core", "game:stack=stack,shell,core",
         "game:coffee=coffee,shell,core"]


def scan(files):
    """The scan's faults for a tree holding FILES (path: text) and a header in every layer."""
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for folder in ("core", "harness", "app", "shell", "stack", "coffee"):
            (root / folder).mkdir()
            (root / folder / "Own.h").write_text("#pragma once\n")
        for path, text in files.items():
            (root / path).write_text(text)
        rules, game_code = check_layers.parse_rules(RULES)
        return check_layers.scan_tree(root, rules, game_code)


class ScanTest(unittest.TestCase):
    def test_allowed_includes_pass(self):
        self.assertEqual(scan({
            "stack/A.cpp": '#include "core/Game.h"\n#include "core/Registration.h"\n#include "core/Tween.h"\n'
                           '#include "shell/Own.h"\n#include "stack/Own.h"\n',
            "app/A.cpp": '#include "core/EngineHost.h"\n#include "core/UISystem.h"\n#include "harness/Own.h"\n',
            "core/A.cpp": '#include "core/EngineHost.h"\n',
        }), [])

    def test_each_planted_include_is_refused(self):
        cases = {
            '#include "coffee/Own.h"': "stack/ may not use coffee/",
            '#include "app/Own.h"': "stack/ may not use app/",
            '#include "core/Engine.h"': "game code sees the engine through",
            '#include "core/EngineHost.h"': "game code sees the engine through",
            '#include "core/Settings.h"': "game code sees the engine through",
            '#include "core/Registry.h"': "game code sees the engine through",
            '#include "core/Registration.h"': "only a component's source registers it",
            '#include "harness/Own.h"': "stack/ may not use harness/",
            '#include "../coffee/Own.h"': "climbs out of its folder",
        }
        for include, message in cases.items():
            with self.subTest(include=include):
                faults = scan({"stack/Planted.h": include + "\n"})
                self.assertEqual(len(faults), 1, faults)
                self.assertIn("stack/Planted.h", faults[0])
                self.assertIn(message, faults[0])

    def test_front_end_may_not_reach_games(self):
        faults = scan({"app/A.cpp": '#include "shell/Own.h"\n#include "stack/Own.h"\n'})
        self.assertEqual(len(faults), 2, faults)


if __name__ == "__main__":
    unittest.main()
