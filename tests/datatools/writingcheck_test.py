#!/usr/bin/env python3
"""The writing lessons' check: sound lessons pass, and a character without stroke data, a
written-register character in the first lessons, a character in two lessons and a level 1
character left out while there is room are each reported on their line."""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "datatools", "strokes"))
import writingcheck  # noqa: E402

FIRST = "一二三四五六七八九十百千万个上中下左右前后东西南北金木水"
# Nine lessons after the first; 人 and 口 are the level 1 words of the fixture.
PLAIN = ["人口大小", "女子山土", "手心日月", "火田目门", "马车书王", "牛见文贝", "毛气长方", "石白立鸟", "耳米竹羊"]


class WritingCheck(unittest.TestCase):
    def run_check(self, lessons, level1="人 口", stop="则 其 者"):
        with tempfile.TemporaryDirectory() as folder:
            strokes = os.path.join(folder, "strokes")
            os.mkdir(strokes)
            for ch in set("".join(lessons)) - {"鬼"}:
                open(os.path.join(strokes, ch + ".json"), "w").close()
            paths = {}
            for name, text in (("xxhz.txt", "\n".join(lessons) + "\n"), ("stop.txt", "# stop\n" + stop + "\n"),
                               ("level1.txt", "# level 1\n" + level1 + "\n")):
                paths[name] = os.path.join(folder, name)
                with open(paths[name], "w", encoding="utf-8") as f:
                    f.write(text)
            return writingcheck.check(paths["xxhz.txt"], strokes, writingcheck.read_list(paths["stop.txt"]),
                                      writingcheck.read_list(paths["level1.txt"]))

    def test_sound_lessons_pass_and_say_how_much_of_level_1_they_hold(self):
        self.assertEqual(self.run_check([FIRST] + PLAIN), ([], 2, 2))

    def test_each_fault_is_reported_on_its_line(self):
        lessons = [FIRST] + PLAIN
        lessons[2] += "鬼"   # lesson 3: no stroke data
        lessons[4] += "其"   # lesson 5: written register
        lessons[5] += "则"   # lesson 6: allowed after lesson 5
        lessons[7] += "人"   # lesson 8: in lesson 2 already
        problems, held, total = self.run_check(lessons, level1="人 口 你")
        self.assertEqual((held, total), (2, 3))
        self.assertEqual([line for line, _ in problems], [3, 5, 8, 10])
        self.assertIn("鬼 has no stroke data", problems[0][1])
        self.assertIn("其 is on the stop list", problems[1][1])
        self.assertIn("人 is in lesson 2 already", problems[2][1])
        self.assertIn("1 HSK level 1 characters in no lesson although there is room: 你", problems[3][1])

    def test_a_level_1_character_may_miss_only_when_every_lesson_is_full(self):
        full = [FIRST] + ["".join(chr(0x5C00 + 30 * k + i) for i in range(30)) for k in range(9)]
        problems, held, total = self.run_check(full, level1="你", stop="")
        self.assertEqual((problems, held, total), ([], 0, 1))


if __name__ == "__main__":
    unittest.main()
