"""The layer check names every include against the README's order of folders, and only those."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import check_layers  # noqa: E402

README = """# A game

Engine folders, bottom to top:

    core render

Game folders, bottom to top:

    common vehicle
    hud
"""


class LayerCheckTest(unittest.TestCase):
    def tree(self, files, readme=README):
        root = tempfile.mkdtemp()
        self.addCleanup(lambda: __import__("shutil").rmtree(root))
        with open(os.path.join(root, "README.md"), "w") as f:
            f.write(readme)
        for path, text in files.items():
            full = os.path.join(root, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        return root

    def test_includes_down_and_within_a_folder_pass(self):
        root = self.tree({
            "platform/core/Object.h": "#pragma once\n",
            "platform/render/Mesh.h": '#include "platform/core/Object.h"\n#include <vector>\n',
            "platform/Engine.cpp": '#include "platform/render/Mesh.h"\n',
            "common/Names.h": '#include "platform/render/Mesh.h"\n',
            "vehicle/Car.h": '#include "common/Names.h"\n#include "vehicle/Wheel.h"\n',
            "vehicle/Wheel.h": "#pragma once\n",
            "hud/Speed.cpp": '#include "vehicle/Car.h"\n#include "platform/core/Object.h"\n',
            "main.cpp": '#include "hud/Speed.h"\n',
        })
        self.assertEqual(check_layers.check(root), [])

    def test_each_include_against_the_order_is_named_with_its_file_line_and_folders(self):
        root = self.tree({
            "platform/core/Object.h": '#include "platform/render/Mesh.h"\n',
            "platform/render/Mesh.h": "#pragma once\n",
            "platform/render/Draw.cpp": '\n#include <vehicle/Car.h>\n',
            "common/Names.h": '// a comment\n  #  include "hud/Speed.h"\n',
            "vehicle/Car.h": '#include "main.cpp"\n',
            "hud/Speed.h": "#pragma once\n",
            "main.cpp": "",
        })
        self.assertEqual(check_layers.check(root), [
            "src/common/Names.h:2: common includes hud/Speed.h: hud stands above common in the README's order of folders",
            "src/platform/core/Object.h:1: platform/core includes platform/render/Mesh.h: "
            "platform/render stands above platform/core in the README's order of folders",
            "src/platform/render/Draw.cpp:2: platform/render includes vehicle/Car.h: the engine never includes game code (vehicle)",
            "src/vehicle/Car.h:1: vehicle includes main.cpp: <main> stands above vehicle in the README's order of folders",
        ])

    def test_a_folder_missing_from_the_order_is_a_fault(self):
        root = self.tree({"gadgets/Ramp.h": '#include "vehicle/Car.h"\n', "platform/audio/Clip.h": ""})
        self.assertEqual(check_layers.check(root), [
            "src/gadgets/: the folder is not in the README's order of folders",
            "src/platform/audio/: the folder is not in the README's order of folders",
        ])

    def test_a_readme_without_the_order_or_with_a_folder_twice_is_refused(self):
        self.assertEqual(len(check_layers.check(self.tree({}, "# A game\n"))), 1)
        twice = README.replace("hud\n", "hud common\n")
        self.assertIn("listed twice", check_layers.check(self.tree({}, twice))[0])


if __name__ == "__main__":
    unittest.main()
