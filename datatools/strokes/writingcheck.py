#!/usr/bin/env python3
"""Checks the writing lessons (content/writing/xxhz.txt) for what a learner needs of them.

    writingcheck.py --strokes DIR --stop-list FILE --level1 FILE LESSONS_FILE

Every lesson character has stroke data (DIR/<character>.json); the lessons 2 to 5, which a
beginner writes first, hold no character of the stop list (written or formal register); no
character is in two lessons; and every character of the HSK level 1 words is in some lesson,
unless all ten lessons are full. The layout, the counts and the growing stroke averages are the
generator's own checks. Prints "<file>:<line>: <problem>" for each problem, then how many level 1
characters the lessons hold, and exits 1 when there is any problem.
"""

import argparse
import os
import sys

LESSONS = 10
MAX_CHARACTERS = 30
# The lessons a beginner writes first; lesson 1 is the page's own and fixed.
FIRST, LAST_PLAIN = 2, 5


def read_list(path):
    """The characters of a list file, in order, without comments, spaces and repeats."""
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            for ch in line.split("#", 1)[0]:
                if not ch.isspace() and ch not in out:
                    out.append(ch)
    return out


def check(lessons_file, strokes, stop_list, level1):
    """[(line, problem)] and the number of level 1 characters the lessons hold."""
    with open(lessons_file, encoding="utf-8") as f:
        lessons = [line.strip() for line in f.read().rstrip("\n").split("\n")]
    problems = []
    stop = set(stop_list)
    first = {}
    for no, line in enumerate(lessons, 1):
        for ch in line:
            if not os.path.isfile(os.path.join(strokes, ch + ".json")):
                problems.append((no, f"{ch} has no stroke data"))
            if FIRST <= no <= LAST_PLAIN and ch in stop:
                problems.append((no, f"{ch} is on the stop list (lessons {FIRST} to {LAST_PLAIN} hold none)"))
            if ch in first:
                problems.append((no, f"{ch} is in lesson {first[ch]} already"))
            first.setdefault(ch, no)
    held = [ch for ch in level1 if ch in first]
    missing = [ch for ch in level1 if ch not in first]
    full = len(lessons) >= LESSONS and all(len(line) >= MAX_CHARACTERS for line in lessons[FIRST - 1:])
    if missing and not full:
        problems.append((len(lessons), f"{len(missing)} HSK level 1 characters in no lesson although there is room: "
                         + "".join(missing)))
    return problems, len(held), len(level1)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--strokes", required=True, help="the stroke data, one JSON file per character")
    parser.add_argument("--stop-list", required=True)
    parser.add_argument("--level1", required=True, help="the HSK level 1 words")
    parser.add_argument("lessons")
    args = parser.parse_args(argv)
    problems, held, total = check(args.lessons, args.strokes, read_list(args.stop_list), read_list(args.level1))
    name = os.path.basename(args.lessons)
    for line, what in problems:
        print(f"{name}:{line}: {what}")
    print(f"writingcheck: the lessons hold {held} of the {total} HSK level 1 characters", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
