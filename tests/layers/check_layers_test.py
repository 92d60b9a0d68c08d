"""The layer check on small trees of its own: it passes a tree whose includes
and imports point down and names each include and import that does not."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).with_name("check_layers.py")
LAYERS = "top\nleft right\nbottom\n"


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        (pathlib.Path(root) / "layers.txt").write_text(LAYERS)
        for path, text in files.items():
            target = pathlib.Path(root) / path
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(text)
        return subprocess.run([sys.executable, CHECK, root, os.path.join(root, "layers.txt")],
                              capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_passes_includes_of_the_own_folder_and_of_folders_below(self):
        result = run_check({
            "top/a.cpp": '#include "top/a.h"\n#include "left/b.h"\n#include "bottom/c.h"\n',
            "left/b.h": '#include <vector>\n#include "bottom/c.h"\n',
            # Files of one folder that include each other one way only.
            "bottom/c.h": '#include "bottom/low.h"\n',
            "bottom/c.cpp": '#include "bottom/c.h"\n#include "bottom/low.h"\n',
            "bottom/low.cpp": '#include "bottom/low.h"\n',
            "bottom/low.h": "",
        })
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_fails_an_include_of_a_folder_above(self):
        result = run_check({"bottom/c.cpp": '#include "top/a.h"\n', "top/a.h": ""})
        self.assertEqual(result.returncode, 1)
        self.assertIn("bottom/c.cpp:1:", result.stdout)

    def test_fails_an_include_of_a_folder_on_the_same_line(self):
        result = run_check({"left/b.cpp": '\n#include "right/d.h"\n', "right/d.h": ""})
        self.assertEqual(result.returncode, 1)
        self.assertIn("left/b.cpp:2:", result.stdout)

    def test_fails_a_folder_that_the_list_does_not_place(self):
        result = run_check({"elsewhere/e.cpp": '#include "bottom/c.h"\n'})
        self.assertEqual(result.returncode, 1)
        self.assertIn("elsewhere/", result.stdout)

    def test_fails_an_include_of_a_folder_that_the_list_does_not_place(self):
        result = run_check({"top/a.cpp": '#include "elsewhere/e.h"\n'})
        self.assertEqual(result.returncode, 1)
        self.assertIn("top/a.cpp:1:", result.stdout)


    def test_passes_python_imports_of_folders_below_of_the_own_folder_and_of_the_library(self):
        result = run_check({
            "top/run.py": "import json\nimport helper\nimport bottom.c\nfrom left import b\n",
            "top/helper.py": "",
            "left/b.py": "from bottom.c import value\nimport os.path\n",
            "bottom/c.py": "from . import d\n",
            "bottom/d.py": "",
        })
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_fails_python_imports_that_reach_up_or_across(self):
        # Each planted import is the only one of its tree.
        cases = [
            ("a package above", {"bottom/c.py": "import top.a\n", "top/a.py": ""}),
            ("from a package above", {"bottom/c.py": "from top import a\n", "top/a.py": ""}),
            ("a module of a folder above by its plain name",
             {"bottom/c.py": "import scenario\n", "top/tests/scenario.py": ""}),
            ("a folder on the same line", {"left/b.py": "from right.d import x\n",
                                           "right/d.py": ""}),
        ]
        for name, files in cases:
            with self.subTest(name):
                result = run_check(files)
                self.assertEqual(result.returncode, 1, result.stdout)
                planted = next(path for path, text in files.items() if text)
                self.assertIn(planted + ":1:", result.stdout)

    def test_fails_a_python_file_in_a_folder_that_the_list_does_not_place(self):
        result = run_check({"elsewhere/e.py": "import bottom.c\n", "bottom/c.py": ""})
        self.assertEqual(result.returncode, 1)
        self.assertIn("elsewhere/", result.stdout)

    def test_fails_files_of_one_folder_that_include_each_other_round(self):
        # A file and its header are one: a header that includes no one still
        # closes a circle through its file.
        cases = [
            ("two headers", {"bottom/a.h": '#include "bottom/b.h"\n',
                             "bottom/b.h": '#include "bottom/a.h"\n'},
             "bottom/a, bottom/b:"),
            ("through a file and its header",
             {"bottom/a.cpp": '#include "bottom/a.h"\n#include "bottom/b.h"\n', "bottom/a.h": "",
              "bottom/b.cpp": '#include "bottom/c.h"\n', "bottom/b.h": "",
              "bottom/c.h": '#include "bottom/a.h"\n'},
             "bottom/a, bottom/b, bottom/c:"),
        ]
        for name, files, named in cases:
            with self.subTest(name):
                result = run_check(files)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(named, result.stdout)


if __name__ == "__main__":
    unittest.main()
