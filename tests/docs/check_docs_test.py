#!/usr/bin/env python3
"""Tests of check_docs.py on small repositories made in a scratch folder: the
anchors it makes from headings, the faults it must find (each named by file and
line) and what it must leave alone. The C++ programs' part needs a compiler:
CXX, or c++ on the PATH; without one it is skipped.

  CXX=g++ python3 check_docs_test.py
"""

import contextlib
import io
import os
import shutil
import sys
import tempfile
import textwrap
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_docs  # noqa: E402


def make_repository(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text).lstrip("\n"))


def run_check(root, *arguments):
    """check_docs's exit status and the lines it printed."""
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        status = check_docs.main([root, *arguments])
    return status, out.getvalue().splitlines()


class SlugTest(unittest.TestCase):
    def test_anchors_are_made_as_github_makes_them(self):
        cases = [
            ("Any integer, UTF-8 or UTF-16, a separator of your own",
             "any-integer-utf-8-or-utf-16-a-separator-of-your-own"),
            ("What `kMaxGroupedLength<Int, w>` counts", "what-kmaxgroupedlengthint-w-counts"),
            ("The [program](program.md) and *its* report", "the-program-and-its-report"),
            ("grouped_int_bench: _the_ report", "grouped_int_bench-the-report"),
            ("C++20 & C++23", "c20--c23"),
            ("Größe × 2, U+202F", "größe--2-u202f"),
            ("Closing hashes ##", "closing-hashes"),
            ("Linux &amp; Windows", "linux--windows"),
        ]
        for heading, anchor in cases:
            self.assertEqual(check_docs.slug(heading.removesuffix(" ##")), anchor, heading)


class LinkTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)

    def test_links_that_resolve_pass(self):
        make_repository(self.root, {
            "README.md": """
                # Title
                ## Usage
                ## Usage
                Setext heading
                --------------
                [a page's heading](docs/api.md#the-calls), [the second Usage](#usage-1),
                [setext](#setext-heading), [a folder](docs/), ![a chart](docs/chart.svg),
                [a line](src/a.h#L2), [a named anchor](docs/api.md#kept),
                [an address](https://example.org/nowhere.md#x), [mail](mailto:a@b.c),
                `[in a code span](missing.md)`
                <!-- [in a comment](missing.md) -->
                ```sh
                [in a code block](missing.md)
                ```
                [reference]: docs/api.md
                """,
            "docs/api.md": """
                ## The calls
                <a name="kept"></a>
                Back [home](../README.md#usage).
                """,
            "docs/chart.svg": "<svg/>\n",
            "src/a.h": "// one\n// two\n",
            "build/CMakeCache.txt": "",
            "build/notes.md": "[a build tree's file is not checked](missing.md)\n",
        })
        status, out = run_check(self.root)
        self.assertEqual(status, 0, out)
        self.assertEqual(out[-1], "2 Markdown files, 11 links, 0 programs built and run: 0 faults")

    def test_each_broken_link_is_named_with_its_file_and_line(self):
        make_repository(self.root, {
            "README.md": """
                # Title
                ## Usage
                ## Usage
                """,
            "docs/bad.md": """
                ## Here
                [no file](nothing.md)
                [no such heading](../README.md#usage-2)
                [not in this page](#nowhere)
                [out of the repository](../../outside.md)
                [past the last line](../src/a.h#L1-L9)
                [an anchor on a source file](../src/a.h#main)
                [reference]: missing-reference.md
                [wrong case](#Here)
                """,
            "src/a.h": "// one\n// two\n",
        })
        status, out = run_check(self.root)
        self.assertEqual(status, 1)
        self.assertEqual(out[:-1], [
            "docs/bad.md:2: link 'nothing.md': no such file or folder docs/nothing.md",
            "docs/bad.md:3: link '../README.md#usage-2': no heading in README.md makes the "
            "anchor #usage-2",
            "docs/bad.md:4: link '#nowhere': no heading in docs/bad.md makes the anchor #nowhere",
            "docs/bad.md:5: link '../../outside.md' leads out of the repository",
            "docs/bad.md:6: link '../src/a.h#L1-L9': src/a.h has 2 lines",
            "docs/bad.md:7: link '../src/a.h#main': an anchor other than #L<line> on src/a.h, "
            "which is not Markdown",
            "docs/bad.md:8: link 'missing-reference.md': no such file or folder "
            "docs/missing-reference.md",
            "docs/bad.md:9: link '#Here': no heading in docs/bad.md makes the anchor #Here",
        ])


@unittest.skipUnless(os.environ.get("CXX") or shutil.which("c++"), "no C++ compiler")
class ProgramTest(unittest.TestCase):
    def test_programs_must_build_and_run_and_fragments_are_left_alone(self):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        make_repository(root, {
            "README.md": """
                ```cpp
                int main() { return 0; }
                ```
                A fragment, which is no program:
                ```cpp
                text = not_declared_here;
                ```
                ```c++
                #include <cstdio>
                int main() {
                  return missing;
                }
                ```
                ```cpp
                int main() { return 3; }
                ```
                ```cpp
                #include <grouped_int/fmt.h>
                int main() {}
                ```
                """,
        })
        compiler = os.environ.get("CXX") or shutil.which("c++")
        status, out = run_check(root, "--cxx", compiler, "--flag=-std=c++20")
        self.assertEqual(status, 1)
        text = "\n".join(out)
        self.assertIn("README.md:18: skipped the C++ program of lines 18-19: it needs fmt", text)
        self.assertIn("README.md:9: the C++ program of lines 9-12 does not build:", text)
        # The compiler's message points into the Markdown file.
        self.assertRegex(text, r"README\.md:11:\d+: error: .*missing")
        self.assertIn("return missing;", text)
        self.assertIn("README.md:15: the C++ program of lines 15-15 exits with status 3", text)
        self.assertEqual(out[-1], "1 Markdown files, 0 links, 1 programs built and run: 2 faults")


if __name__ == "__main__":
    unittest.main()
