#!/usr/bin/env python3
"""Reads include-what-you-use's report (iwyu_tool's output) on standard input
and lists the includes our files lack: headers of the C++ standard library and
of this tree. Exits 1 if there is any.

    iwyu_tool -p BUILD_DIR -- ARGS... | missing_includes.py SOURCE_DIR

IWYU's other advice is left out on purpose. Its removals judge one platform
only (code for Windows or the browser uses what Linux does not), and what it
asks of SDL, GoogleTest, libopenmpt and Xlib names their internal headers
where their documentation names one header to include.
"""

import re
import sys

# A C++ standard header, such as <algorithm> or <cstdint>.
STANDARD = re.compile(r"#include <[a-z_]+>")
# One of ours, such as "gfx/screen.h".
OURS = re.compile(r'#include "(bench|demo|gfx|music|platform|tests|tools)/[^"]+"')

ADD = re.compile(r"(\S+) should add these lines:")
CORRECT = re.compile(r"\((\S+) has correct #includes/fwd-decls\)")


def wanted(line):
    include, _, uses = line.partition("// for ")
    include = include.strip()
    # IWYU 0.18 asks for <memory> wherever a std::string is built implicitly,
    # for its default allocator; the header of the function that takes the
    # string is the one to include <string>, and does.
    if uses.strip() == "allocator":
        return False
    return STANDARD.fullmatch(include) is not None or OURS.fullmatch(include) is not None


def main():
    source_dir = sys.argv[1].rstrip("/") + "/"
    # A header is reported by every file that includes it, each report naming
    # what that file's use of it needs: all of them count, once.
    missing = {}  # path: {include: line}
    reports = 0
    adding = None  # the file whose additions are being read
    for line in sys.stdin.read().splitlines():
        if match := ADD.fullmatch(line):
            reports += 1
            adding = match[1]
        elif CORRECT.fullmatch(line):
            reports += 1
        elif not line.strip():
            adding = None  # an empty line ends the additions
        elif adding is not None and adding.startswith(source_dir) and wanted(line):
            include = line.split("//")[0].strip()
            missing.setdefault(adding[len(source_dir):], {}).setdefault(include, line)

    if reports == 0:
        print("include-what-you-use reported on no file", file=sys.stderr)
        return 1
    count = 0
    for path, lines in sorted(missing.items()):
        for line in lines.values():
            print(f"{path}: missing {line}", file=sys.stderr)
            count += 1
    print(f"include-what-you-use: {reports} reports, {count} missing includes", file=sys.stderr)
    return 1 if count else 0


if __name__ == "__main__":
    sys.exit(main())
