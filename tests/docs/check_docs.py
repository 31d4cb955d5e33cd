#!/usr/bin/env python3
"""Checks the repository's Markdown files (README.md, docs/ and any other).

  check_docs.py ROOT [--readme-only] [--cxx COMPILER [--flag F]... [--link L]... [--fmt L]...
                [--work DIR]]

1. Every relative link and image resolves: the file or folder exists inside
   ROOT, and an anchor (#name) is one that GitHub makes from a heading of the
   Markdown file it points to (or an <a name> or id there); #L10 or #L10-L20 on
   another file must lie within it. Links in code blocks and code spans are
   left alone, and so are addresses with a scheme (https:, mailto:).
2. With --cxx, every C++ code block (```cpp) that is a complete program (it has
   a main) is compiled with the flags given, linked with the --link arguments
   and run: it must compile, link and exit with status 0. A block that includes
   fmt also gets the --fmt arguments, and is skipped when there are none.

Each fault is reported as FILE:LINE and what is wrong; the exit status is 1
when there is any, 0 otherwise.
"""

import argparse
import html
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
import urllib.parse

FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})\s*([^`\s]*)")
ATX_HEADING = re.compile(r"^ {0,3}#{1,6}(?:[ \t]+(.*?))?(?:[ \t]+#+)?[ \t]*$")
SETEXT_UNDERLINE = re.compile(r"^ {0,3}(=+|-+)[ \t]*$")
CODE_SPAN = re.compile(r"(`+)(.+?)(?<!`)\1(?!`)")
# [text](target "title") and ![alt](target); the text may hold one level of brackets.
INLINE_LINK = re.compile(
    r"!?\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(\s*(<[^>\n]*>|[^\s()]*(?:\([^\s()]*\)[^\s()]*)*)"
    r"(?:\s+(?:\"[^\"]*\"|'[^']*'|\([^)]*\)))?\s*\)")
REFERENCE_DEFINITION = re.compile(r"^ {0,3}\[[^\]]+\]:\s*(<[^>\n]*>|\S+)")
HTML_COMMENT = re.compile(r"<!--.*?-->", re.S)
HTML_ANCHOR = re.compile(r"<a\s[^>]*\b(?:name|id)\s*=\s*[\"']([^\"']+)[\"']", re.I)
LINE_ANCHOR = re.compile(r"L(\d+)(?:-L(\d+))?")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:|^//")
CXX_INFO = {"cpp", "c++", "cxx", "cc"}
MAIN = re.compile(r"\bint\s+main\s*\(")
USES_FMT = re.compile(r"#\s*include\s*[<\"](?:fmt/|grouped_int/fmt\.h)")


def heading_text(markdown):
    """The text GitHub renders for a heading's Markdown: code spans' content,
    links' text, no HTML tags, no emphasis or escapes."""
    parts = []
    last = 0
    for span in CODE_SPAN.finditer(markdown):
        parts.append(inline_text(markdown[last:span.start()]))
        parts.append(span.group(2))
        last = span.end()
    parts.append(inline_text(markdown[last:]))
    return "".join(parts)


def inline_text(markdown):
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", markdown)  # links: their text
    text = re.sub(r"<[^>]+>", "", text)  # HTML tags
    # _emphasis_ and __strong__ at word boundaries; an underscore inside a word stays.
    text = re.sub(r"(?<!\w)(_{1,2})(?=\S)(.+?)(?<=\S)\1(?!\w)", r"\2", text)
    text = re.sub(r"\\([!-/:-@\[-`{-~])", r"\1", text)  # backslash escapes
    return html.unescape(text)


def slug(heading_markdown):
    """The anchor GitHub makes from a heading, before duplicates are numbered:
    lower case, letters, marks, digits, '_', '-' and spaces kept, each space a '-'."""
    kept = []
    for ch in heading_text(heading_markdown).strip().lower():
        if ch in " -_" or unicodedata.category(ch)[0] in "LMN":
            kept.append(ch)
    return "".join(kept).replace(" ", "-")


class MarkdownFile:
    """A Markdown file's headings' anchors, its links and its code blocks."""

    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8") as f:
            self.lines = f.read().split("\n")
        self.anchors = set()
        self.links = []  # (line number, target)
        self.code_blocks = []  # (first line number of the code, info word, code)
        self._parse()

    def _add_heading(self, markdown, counts):
        base = slug(markdown)
        anchor = base
        while anchor in self.anchors:
            counts[base] = counts.get(base, 0) + 1
            anchor = f"{base}-{counts[base]}"
        self.anchors.add(anchor)

    def _parse(self):
        counts = {}
        fence = None  # the opening fence while inside a code block
        info = ""
        code = []
        code_start = 0
        previous = ""  # the previous line of text, for setext headings
        in_comment = False
        for number, line in enumerate(self.lines, start=1):
            if fence:
                stripped = line.strip()
                if stripped.startswith(fence) and set(stripped) == {fence[0]}:
                    self.code_blocks.append((code_start, info, "\n".join(code)))
                    fence = None
                else:
                    code.append(line)
                continue
            opening = FENCE.match(line)
            if opening and not in_comment:
                fence, info = opening.group(1), opening.group(2).lower()
                code, code_start = [], number + 1
                previous = ""
                continue
            # HTML comments, also over several lines, are not rendered.
            if in_comment:
                if "-->" not in line:
                    continue
                line = line[line.index("-->") + 3:]
                in_comment = False
            line = HTML_COMMENT.sub("", line)
            if "<!--" in line:
                line = line[:line.index("<!--")]
                in_comment = True

            for anchor in HTML_ANCHOR.findall(line):
                self.anchors.add(anchor)
            heading = ATX_HEADING.match(line)
            if heading:
                self._add_heading(heading.group(1) or "", counts)
            elif SETEXT_UNDERLINE.match(line) and previous.strip() and \
                    not previous.lstrip().startswith(("|", "-", "*", "+", ">")):
                self._add_heading(previous.strip(), counts)
            without_code = CODE_SPAN.sub(lambda m: " " * len(m.group(0)), line)
            for link in INLINE_LINK.finditer(without_code):
                self.links.append((number, link.group(1)))
            definition = REFERENCE_DEFINITION.match(without_code)
            if definition:
                self.links.append((number, definition.group(1)))
            previous = line
        if fence:
            self.code_blocks.append((code_start, info, "\n".join(code)))


def markdown_files(root):
    """Every .md file under root, but not in hidden folders or build trees."""
    found = []
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(
            d for d in subfolders
            if not d.startswith(".") and not d.startswith("build")
            and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        found.extend(os.path.join(folder, f) for f in sorted(files) if f.endswith(".md"))
    return found


class Checker:
    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.parsed = {}
        self.faults = []

    def where(self, path, line):
        return f"{os.path.relpath(path, self.root)}:{line}"

    def fault(self, path, line, message):
        self.faults.append(f"{self.where(path, line)}: {message}")

    def markdown(self, path):
        if path not in self.parsed:
            self.parsed[path] = MarkdownFile(path)
        return self.parsed[path]

    def check_link(self, page, line, raw):
        target = raw[1:-1] if raw.startswith("<") and raw.endswith(">") else raw
        if not target or SCHEME.match(target):
            return
        path_part, _, anchor = target.partition("#")
        path_part = urllib.parse.unquote(path_part.partition("?")[0])
        anchor = urllib.parse.unquote(anchor)
        if path_part:
            if path_part.startswith("/"):
                resolved = os.path.join(self.root, path_part.lstrip("/"))
            else:
                resolved = os.path.join(os.path.dirname(page.path), path_part)
            resolved = os.path.realpath(resolved)
            if os.path.commonpath([resolved, self.root]) != self.root:
                self.fault(page.path, line, f"link '{raw}' leads out of the repository")
                return
            if not os.path.exists(resolved):
                self.fault(page.path, line, f"link '{raw}': no such file or folder "
                           f"{os.path.relpath(resolved, self.root)}")
                return
        else:
            resolved = page.path
        if not anchor:
            return
        shown = os.path.relpath(resolved, self.root)
        if resolved.endswith(".md"):
            if anchor not in self.markdown(resolved).anchors:
                self.fault(page.path, line, f"link '{raw}': no heading in {shown} makes the "
                           f"anchor #{anchor}")
        elif os.path.isfile(resolved) and LINE_ANCHOR.fullmatch(anchor):
            with open(resolved, encoding="utf-8", errors="replace") as f:
                length = sum(1 for _ in f)
            last = max(int(n) for n in LINE_ANCHOR.fullmatch(anchor).groups() if n)
            if last > length:
                self.fault(page.path, line, f"link '{raw}': {shown} has {length} lines")
        else:
            self.fault(page.path, line, f"link '{raw}': an anchor other than #L<line> on "
                       f"{shown}, which is not Markdown")

    def check_links(self, paths):
        count = 0
        for path in paths:
            page = self.markdown(path)
            for line, raw in page.links:
                self.check_link(page, line, raw)
                count += 1
        return count

    def check_programs(self, paths, args, work):
        compiled = 0
        for path in paths:
            page = self.markdown(path)
            for start, info, code in page.code_blocks:
                if info not in CXX_INFO or not MAIN.search(code):
                    continue
                end = start + code.count("\n")
                block = f"the C++ program of lines {start}-{end}"
                extra = []
                if USES_FMT.search(code):
                    if not args.fmt:
                        print(f"{self.where(path, start)}: skipped {block}: it needs fmt")
                        continue
                    extra = args.fmt
                name = re.sub(r"\W", "_", os.path.relpath(path, self.root)) + f"_{start}"
                source = os.path.join(work, name + ".cpp")
                program = os.path.join(work, name)
                with open(source, "w", encoding="utf-8") as f:
                    # Errors then name the Markdown file and its lines.
                    f.write(f'#line {start} "{os.path.relpath(path, self.root)}"\n{code}\n')
                command = [args.cxx, *args.flag, source, "-o", program, *args.link, *extra]
                # Run in the repository, so that the compiler shows the Markdown lines it names.
                built = subprocess.run(command, capture_output=True, text=True, cwd=self.root)
                if built.returncode != 0:
                    self.fault(path, start, f"{block} does not build:\n  " + " ".join(command) +
                               "\n" + indented(built.stdout + built.stderr))
                    continue
                try:
                    ran = subprocess.run([program], capture_output=True, text=True, timeout=60,
                                         stdin=subprocess.DEVNULL, errors="replace")
                except subprocess.TimeoutExpired:
                    self.fault(path, start, f"{block} did not end within 60 s")
                    continue
                if ran.returncode != 0:
                    output = ran.stdout + ran.stderr
                    self.fault(path, start, f"{block} exits with status {ran.returncode}" +
                               (":\n" + indented(output) if output.strip() else ""))
                    continue
                compiled += 1
        return compiled


def indented(text, limit=40):
    lines = text.rstrip().split("\n")
    if len(lines) > limit:
        lines = lines[:limit] + [f"... ({len(lines) - limit} more lines)"]
    return "\n".join("    " + line for line in lines)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("root", help="the repository")
    parser.add_argument("--cxx", help="the compiler of the C++ programs; none: links only")
    parser.add_argument("--flag", action="append", default=[], help="a compiler flag")
    parser.add_argument("--link", action="append", default=[],
                        help="a linker argument after the source (the library)")
    parser.add_argument("--fmt", action="append", default=[],
                        help="a further argument for programs that include fmt")
    parser.add_argument("--work", help="where the programs are built (a scratch folder)")
    parser.add_argument("--readme-only", action="store_true",
                        help="README.md alone (against an installed package, say)")
    args = parser.parse_args(argv)

    checker = Checker(args.root)
    paths = markdown_files(checker.root)
    if args.readme_only:
        paths = [path for path in paths if os.path.relpath(path, checker.root) == "README.md"]
    links = checker.check_links(paths)
    programs = 0
    if args.cxx:
        if args.work:
            os.makedirs(args.work, exist_ok=True)
            programs = checker.check_programs(paths, args, args.work)
        else:
            with tempfile.TemporaryDirectory() as work:
                programs = checker.check_programs(paths, args, work)

    for fault in checker.faults:
        print(fault)
    print(f"{len(paths)} Markdown files, {links} links, {programs} programs built and run: "
          f"{len(checker.faults)} faults")
    return 1 if checker.faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
