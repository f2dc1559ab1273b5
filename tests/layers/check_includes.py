#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every include in engine/, game/, host/ and web/ points down the layers of
docs/DESIGN.md, section 1: host -> game -> engine <- engine/platform, the host (and the page in
web/) on the platform too, and the rules between the folders of one layer that no link of the
build can tell apart. Prints each include that breaks a rule as file:line and exits 1.

usage: check_includes.py <source root>
"""
import os
import re
import sys

ROOTS = ("engine", "game", "host", "web")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SDL = r"(SDL2/)?SDL[^/]*$"

# (the including file, what it may not include, why). Both are patterns on paths from the
# source root; the second may name the first's groups ({own}), the include is matched whole.
RULES = [
    (r"engine/(?!platform/)", r"(engine/platform|game|host|web)/.*",
     "the engine knows nothing of its backends, the game or the host"),
    (r"engine/base/", r"engine/(?!base/).*", "engine/base is below the rest of the engine"),
    (r"engine/platform/", r"(game|host|web)/.*", "a backend serves the engine, not the game or the host"),
    (r"engine/platform/(?P<own>[^/]+)/", r"engine/platform/(?!{own}/).*", "a backend includes no other backend"),
    (r"(?!engine/platform/sdl/)", SDL, "only engine/platform/sdl/ includes SDL"),
    (r"game/", r"(host|web|engine/platform)/.*", "the game knows nothing of the host or the platform"),
    (r"game/menus/", r"game/activities/.*", "the menus ask the scene registry or game/app for what an activity does"),
    (r"game/app/(?!scene_registry\.cpp$)", r"game/activities/.*",
     "the scene registry's table is the only place that names the activities"),
    (r"game/app/(?!app_delegate\.cpp$)", r"game/menus/.*",
     "game/app is under the menus; only the start-up (app_delegate.cpp) opens the title screen"),
    (r"game/activities/(?P<own>[^/]+)/", r"game/activities/(?!common/|{own}/).*",
     "activities share only game/activities/common/"),
    (r"host/grownups/", r"host/scripts/.*", "the grown-ups' room and the scripts are apart"),
    (r"host/scripts/", r"host/grownups/.*", "the grown-ups' room and the scripts are apart"),
    (r"host/scripts/", r"host/(?!scripts/).*", "the scripts are a library below the rest of the host"),
    (r"host/", r"web/.*", "the desktop's host knows nothing of the page"),
    (r"", r"(tests|bench|fuzz|tools)/.*", "the program includes no test, benchmark or tool"),
]


def included_path(root, including, name, quoted):
    """The include's path from the source root, as the compiler finds it: a quoted name next to
    the including file first, else (quoted or not) from the root, where every project folder is
    reached from."""
    if quoted:
        beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
        if os.path.isfile(os.path.join(root, beside)):
            return beside.replace(os.sep, "/")
    return os.path.normpath(name).replace(os.sep, "/")


def sources(root):
    for top in ROOTS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def broken(root, path):
    """(line number, the line, why) for each include of the file that breaks a rule."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            found = INCLUDE.match(line)
            if not found:
                continue
            target = included_path(root, path, found.group(2), found.group(1) == '"')
            for source, forbidden, why in RULES:
                own = re.match(source, path)
                if own and re.fullmatch(forbidden.format(**{k: re.escape(v) for k, v in own.groupdict().items()}), target):
                    yield number, line.strip(), why
                    break


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root = argv[1]
    count = 0
    for path in sources(root):
        for number, line, why in broken(root, path):
            print(f"{path}:{number}: {line}  ({why})")
            count += 1
    if count:
        print(f"{count} include(s) against the layers (docs/DESIGN.md, section 1)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
