"""The include check on small trees: what it refuses, and what it lets pass."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import importlib  # noqa: E402

check = importlib.import_module("check-includes")


class IncludeCheck(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp()
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        return root

    MODULES = {
        "core": ("platform/core", set()),
        "physics": ("platform/physics", {"core"}),
        "bullet": ("platform/physics/bullet", {"physics", "core"}),
        "story": ("story", {"core"}),
        "level": ("level", {"story", "core"}),
    }

    def test_cases(self):
        cases = [
            # (file, its text, the faults expected, each as (line, included module))
            ("story/A.cpp", '#include "story/A.h"\n#include "platform/core/X.h"\n', []),
            ("story/A.cpp", '#include <vector>\n\n#include "level/GameManager.h"\n', [(3, "level")]),
            ("level/B.h", '#pragma once\n  #  include "story/S.h"\n', []),
            # A folder of its own inside another module's belongs to that module alone.
            ("platform/physics/bullet/W.cpp", '#include "platform/physics/P.h"\n', []),
            ("platform/physics/P.cpp", '#include "platform/physics/bullet/W.h"\n', [(1, "bullet")]),
            # Paths outside every module (a library's, a generated header) are not its business.
            ("level/C.cpp", '#include "third/party.h"\n#include "story/S.h"\n#include "platform/physics/P.h"\n',
             [(3, "physics")]),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path, text=text):
                found = check.faults(self.MODULES, self.tree({path: text}))
                self.assertEqual(len(found), len(expected), found)
                for line, (at, module) in zip(found, expected):
                    self.assertTrue(line.startswith("%s:%d: " % (path, at)), line)
                    self.assertIn(" of %s, " % module, line)

    def test_reads_the_configure_steps_file(self):
        root = self.tree({"modules.txt": "core\tplatform/core\t\nlevel\tlevel/\tstory;core\n"})
        self.assertEqual(check.read_modules(os.path.join(root, "modules.txt")),
                         {"core": ("platform/core", set()), "level": ("level", {"story", "core"})})


if __name__ == "__main__":
    unittest.main()
