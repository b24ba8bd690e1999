#!/usr/bin/env python3
"""The reading corner generator's checks: a poem title cut short of the anthology's full title
is taken whole (and a cut one is caught), and a tongue twister may name only sounds its pinyin
has and must carry that pinyin."""

import os
import sys
import unittest
from pathlib import Path

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "datatools", "reading"))
import make_reading  # noqa: E402

CONTENT = Path(HERE, "..", "..", "content", "reading")


class PoemTitles(unittest.TestCase):
    def test_the_whole_title_is_taken(self):
        cases = [
            # (first field, second field, whole titles given by hand, the title wanted)
            ("送李少府贬峡中王少府贬", "送李少府贬峡中王少府贬长沙", {}, "送李少府贬峡中王少府贬长沙"),
            ("走马川行奉送封大夫出师", "走马川行奉送出师西征 / 走马川行奉送封大夫出师西征", {},
             "走马川行奉送封大夫出师西征"),
            # The number in a series, a note mark and another title are no part of the title.
            ("杂诗", "杂诗三首·其二", {}, "杂诗"),
            ("寄韩谏议", "寄韩谏议注", {}, "寄韩谏议"),
            ("登黄鹤楼", "黄鹤楼 / 登黄鹤楼", {}, "登黄鹤楼"),
            ("至德二载", "至德二载甫自京…有悲往事", {"至德二载": "至德二载甫自京金光门有悲往事"},
             "至德二载甫自京金光门有悲往事"),
        ]
        for chapter, subchapter, full, wanted in cases:
            with self.subTest(chapter):
                poem = {"chapter": chapter, "subchapter": subchapter}
                title = make_reading.poem_title(poem, full)
                self.assertEqual(title, wanted)
                self.assertIsNone(make_reading.cut_title(title, poem))

    def test_a_cut_title_is_caught(self):
        poem = {"chapter": "九日登望仙台呈刘明府", "subchapter": "九日登望仙台呈刘明府容"}
        self.assertEqual(make_reading.cut_title(poem["chapter"], poem), "九日登望仙台呈刘明府容")


class TongueTwisters(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.splitter = make_reading.syllables(CONTENT)

    def problems(self, text):
        return make_reading.twister_problems(text, self.splitter)

    def test_the_shipped_twisters_pass(self):
        self.assertEqual(self.problems((CONTENT / "twisters.txt").read_text(encoding="utf-8")), [])

    def test_sounds_are_read_as_pinyin_names_them(self):
        # ü is written u after j, q, x and y; yi is i and wei ui; the i of shi and si names nothing.
        good = ("【韵母】\nün、üe、i、ui：军学一位。《甲》\nJūn xué yī wèi.\n\n"
                "sh、s：石四。《乙》\nShí sì.\n")
        self.assertEqual(self.problems(good), [])
        for text, sound in [("i：四是四。《丙》\nSì shì sì.\n", "i"),
                            ("x：七加一。《丁》\nQī jiā yī.\n", "x"),
                            ("in、ing：星和丁。《戊》\nXīng hé dīng.\n", "in")]:
            with self.subTest(sound):
                found = self.problems(text)
                self.assertEqual(len(found), 1, found)
                self.assertIn(f"names {sound}, which its pinyin does not have", found[0])

    def test_the_pinyin_must_be_there_and_whole(self):
        for text, expected in [("b：八百。《甲》\n\nm：妈妈。《乙》\nMāma.\n", "2 characters but 0 syllables"),
                               ("m：妈妈骑马。《乙》\nMāma qí.\n", "4 characters but 3 syllables"),
                               ("m：妈妈。《乙》\nMāmǎx.\n", "not pinyin")]:
            with self.subTest(expected):
                self.assertTrue(any(expected in p for p in self.problems(text)), self.problems(text))


if __name__ == "__main__":
    unittest.main()
