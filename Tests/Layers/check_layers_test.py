#!/usr/bin/env python3
"""The layering check passes on a copy of the tree and refuses each wrong-way
include (and each cycle of the stand-in host's services) planted in it.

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
COPIED = ["Platform", "PlatformLibraries", "Source", "StandInHost"]
SOURCES = ("*.h", "*.hpp", "*.cpp", "*.def")

# (file that gets the include, the include, what the check must name)
PLANTED = [
    ("Source/Framework/Base/TXString.h", "Framework/Math/QXPoint2D.h", "(Base -> Math)"),
    ("Source/Framework/HostAccess/HostCalls.h", "Framework/Base/TXString.h", "(HostAccess -> Base)"),
    ("Platform/QXTypes.h", "Framework/HostAccess/HostCalls.h", "(Platform -> HostAccess)"),
    ("Source/Framework/Math/QXPoint2D.cpp", "../Host/Registration.h", "(Math -> Host)"),
    ("Source/Framework/Host/Registration.h", "DialogBuilder/Extensions/CExtTools.h", "(Host -> DialogBuilder/Extensions)"),
    ("Source/DebugListView/Menu.cpp", "DialogBuilder/Extensions/CExtTools.h", "(DebugListView -> DialogBuilder/Extensions)"),
    ("StandInHost/Core/Session.cpp", "Framework/Base/TXString.h", "(StandInHost/Core -> Base)"),
    # A service reaching up to the session that assembles it.
    ("StandInHost/Drawing/Drawing.cpp", "Session/HostSession.h", "(StandInHost/Drawing -> StandInHost/Session)"),
    # The dialog builder's model reaching up to its extensions.
    ("Source/DialogBuilder/Controls/DBControlObj.cpp", "DialogBuilder/Extensions/CExtTools.h",
     "(DialogBuilder/Controls -> DialogBuilder/Extensions)"),
    # The framework reaching into a platform library's control header.
    ("Source/Framework/Base/TXString.cpp", "QXMM/QXMMControl.h", "(Base -> PlatformLibraries)"),
    ("Platform/QXMM.h", "Desktop/DesktopViews.h", "(Platform -> PlatformLibraries)"),
    ("PlatformLibraries/QXMM/QXMM.cpp", "Framework/Base/TXString.h", "(PlatformLibraries -> Base)"),
    ("StandInHost/Core/RoutineTable.h", "Drawing/Drawing.h", "(StandInHost/Core -> StandInHost/Drawing)"),
    ("StandInHost/Session/HostSession.cpp", "Runner/Commands.h", "(StandInHost/Session -> StandInHost/Runner)"),
    ("Source/FunctionReference/Data/Planted.h", "FunctionReference/Export/Planted.h",
     "(FunctionReference/Data -> FunctionReference/Export)"),
    ("Source/FunctionReference/Export/Planted.h", "FunctionReference/UI/CKXFuntionReferenceApp.h",
     "(FunctionReference/Export -> FunctionReference/UI)"),
    # Drawing already includes Memory; Memory including Drawing closes a cycle.
    ("StandInHost/Memory/HandleHeap.cpp", "Drawing/Drawing.h",
     "folders in a cycle: StandInHost/Drawing -> StandInHost/Memory -> StandInHost/Drawing"),
]


def run(root):
    return subprocess.run([sys.executable, str(SCRIPT), "--root", str(root)], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = Path(tempfile.mkdtemp(prefix="check-layers-"))
        keep = shutil.ignore_patterns("*.txt", "*.md", "*.json", "*.py")
        for folder in COPIED:
            shutil.copytree(REPOSITORY / folder, cls.root / folder, ignore=keep)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def test_the_copied_tree_passes_and_refuses_every_planted_include(self):
        result = run(self.root)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        for file, include, _ in PLANTED:
            path = self.root / file
            path.parent.mkdir(parents=True, exist_ok=True)
            with path.open("a") as out:
                out.write(f'\n#include "{include}"\n')
        result = run(self.root)
        self.assertEqual(result.returncode, 1, result.stdout)
        for file, include, named in PLANTED:
            with self.subTest(named=named):
                self.assertIn(named, result.stdout)

    def test_the_repository_passes(self):
        result = run(REPOSITORY)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
