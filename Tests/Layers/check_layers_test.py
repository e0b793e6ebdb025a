#!/usr/bin/env python3
"""The layering check passes on a copy of the tree and refuses each wrong-way
include (and each cycle of the stand-in host's services, or of the folders
inside one layer) planted in it, each file planted where no layer owns it, and
each include it cannot place.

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

# (file that gets the include, the include, what the check must name); an include
# given without its quotes or brackets is written quoted, but a macro's name (in
# capitals) as it stands.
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
    # Folders inside one layer: the dialog builder's exporters include the library's own files,
    # which including an exporter's header closes a circle.
    ("Source/DialogBuilder/Library/ExportChecks.cpp", "DialogBuilder/Library/KXExporter/ScriptText.h",
     "folders in a cycle: Source/DialogBuilder/Library -> Source/DialogBuilder/Library/KXExporter -> "
     "Source/DialogBuilder/Library"),
    # Includes the check cannot place fail it: a file the tree lacks, one no layer owns, a macro.
    ("Source/Framework/Base/TXString.cpp", "Framework/Base/Missing.h",
     "includes Framework/Base/Missing.h (no file of the tree"),
    ("Source/Framework/Math/QXPoint2D.cpp", "../Stray.h",
     "includes ../Stray.h (Source/Framework/Stray.h belongs to no layer)"),
    ("Source/Framework/Math/QXPoint2D.cpp", "QX_PLANTED_HEADER",
     "includes #include QX_PLANTED_HEADER (an include the check cannot read)"),
    # A tool folder nobody listed is a tool all the same, and tools do not include each other.
    ("Source/NewTool/NewTool.cpp", "DialogBuilder/Extensions/CExtTools.h", "(NewTool -> DialogBuilder/Extensions)"),
    # Files where no layer owns them.
    ("Source/Stray.cpp", "Framework/Base/TXString.h", "Source/Stray.cpp: belongs to no layer"),
    ("Source/Framework/Stray.h", "Framework/Base/TXString.h", "Source/Framework/Stray.h: belongs to no layer"),
    ("Source/DialogBuilder/NoFloor/Stray.h", "Framework/Base/TXString.h",
     "Source/DialogBuilder/NoFloor/Stray.h: belongs to no layer"),
    # An angle-bracket include the build resolves inside the tree.
    ("Source/Framework/Base/TXString.cpp", "<Framework/UI/QXDialog.h>", "(Base -> UI)"),
    # An included fragment is read as any other source file.
    ("Source/Framework/Math/Planted.inc", "Framework/Objects/QXObject.h", "Source/Framework/Math/Planted.inc: includes"),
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
            written = include if include.startswith("<") or include.isupper() else f'"{include}"'
            with path.open("a") as out:
                out.write(f"\n#include {written}\n")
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
