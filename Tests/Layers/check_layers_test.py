#!/usr/bin/env python3
"""The layering check passes on a copy of the bottom of the tree and fails once
one wrong-way include is planted in it.

usage: check_layers_test.py REPOSITORY
"""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPOSITORY = Path(sys.argv.pop(1) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
SCRIPT = REPOSITORY / "Scripts" / "check-layers.py"
COPIED = ["Platform", "Source/Framework/HostAccess", "Source/Framework/Base", "Source/Framework/Math"]

# (file that gets the include, the include, the edge the check must name)
PLANTED = [
    ("Source/Framework/Base/TXString.h", "Framework/Math/QXPoint2D.h", "Base -> Math"),
    ("Source/Framework/HostAccess/HostCalls.h", "Framework/Base/TXString.h", "HostAccess -> Base"),
    ("Platform/QXTypes.h", "Framework/HostAccess/HostCalls.h", "Platform -> HostAccess"),
    ("Source/Framework/Math/QXPoint2D.cpp", "../Host/Registration.h", "Math -> Host"),
    ("Source/Framework/Host/Registration.h", "DialogBuilder/Extensions/CExtTools.h", "Host -> DialogBuilder"),
    ("Source/DebugListView/Menu.cpp", "DialogBuilder/Extensions/CExtTools.h", "DebugListView -> DialogBuilder"),
    ("StandInHost/Core/Session.cpp", "Framework/Base/TXString.h", "StandInHost -> Base"),
]


def run(root):
    return subprocess.run([sys.executable, str(SCRIPT), "--root", str(root)], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(prefix="check-layers-"))
        for folder in COPIED:
            shutil.copytree(REPOSITORY / folder, self.root / folder)
        for header in ["Source/Framework/Host/Registration.h", "Source/DialogBuilder/Extensions/CExtTools.h"]:
            (self.root / header).parent.mkdir(parents=True, exist_ok=True)
            (self.root / header).write_text("#pragma once\n")

    def tearDown(self):
        shutil.rmtree(self.root)

    def test_the_copied_tree_passes(self):
        result = run(self.root)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_planted_wrong_way_include_fails(self):
        for file, include, edge in PLANTED:
            with self.subTest(edge=edge):
                path = self.root / file
                path.parent.mkdir(parents=True, exist_ok=True)
                original = path.read_text() if path.exists() else None
                path.write_text((original or "") + f'#include "{include}"\n')
                result = run(self.root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"({edge})", result.stdout)
                if original is None:
                    path.unlink()
                else:
                    path.write_text(original)

    def test_the_repository_passes(self):
        result = run(REPOSITORY)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
