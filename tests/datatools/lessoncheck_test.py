#!/usr/bin/env python3
"""The lesson content check: correct Mandarin passes (neutral tones, 一/不 in citation tones,
erhua, names read per character), and each kind of fault is reported on its line.

    lessoncheck_test.py --node-modules DIR [--jieba DIR]
"""

import argparse
import contextlib
import io
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "datatools", "lessons"))
import lessoncheck  # noqa: E402

ARGS = None
CHECKER = None

GOOD = [
    ("你买的东西在哪儿？", "Nǐ mǎi de dōngxi zài nǎr?"),
    ("对不起，我等一会儿再去玩儿。", "Duìbuqǐ, wǒ děng yīhuìr zài qù wánr."),
    ("我们去天安门，然后去西安。", "Wǒmen qù Tiān'ānmén, ránhòu qù Xī'ān."),
    ("他女儿穿绿衣服，很漂亮。", "Tā nǚ'ér chuān lǜ yīfu, hěn piàoliang."),
    ("王先生，这个怎么样？", "Wáng xiānsheng, zhège zěnmeyàng?"),
    ("一共多少钱？一百二十块。", "Yīgòng duōshao qián? Yībǎi èrshí kuài."),
    ("王老师：请大家看一下黑板。", "Wáng lǎoshī: Qǐng dàjiā kàn yīxià hēibǎn."),
    ("这件毛衣有点儿长，有没有短一点儿的？", "Zhè jiàn máoyī yǒudiǎnr cháng, yǒu méiyǒu duǎn yīdiǎnr de?"),
    ("不好意思，我忘了带钱包。", "Bù hǎoyìsi, wǒ wàng le dài qiánbāo."),
    ("李明：明天是星期六，我们去长城吧。", "Lǐ Míng: Míngtiān shì xīngqīliù, wǒmen qù Chángchéng ba."),
]

BAD = [
    ("他在银行工作。", "Tā zài yínxíng gōngzuò.", "银行 yínxíng: the dictionary reads yínháng"),
    ("请等一下。", "Qǐng děng yíxià.", "the dictionary reads děngyīxià"),
    ("我很好。", "Wǒ hěn hǎo hǎo.", "3 characters but 4 syllables"),
    ("你去过中国吗？", "Nǐ qù gùo Zhōngguó ma?", "tone mark misplaced: gùo (write guò)"),
    ("谢谢你。", "Xièxiè nǐ.", "谢谢 xièxiè: the dictionary reads xièxie"),
    ("我有两个。", "wǒ yǒu liǎng gè.", "sentence begins with a small letter"),
    ("我有2个。", "Wǒ yǒu liǎng gè.", "digits in the Chinese line"),
    ("了解", "Lejiě", "了解 lejiě: the dictionary reads liǎojiě"),
    ("他是我朋友", "Tā shì wǒ pengyǒu", "朋友 pengyǒu: the dictionary reads péngyou"),
]


def checker():
    global CHECKER
    if CHECKER is None:
        roots = {"node": ARGS.node_modules, "jieba": ARGS.jieba}
        syllables = os.path.join(HERE, "..", "..", "content", "syllables.txt")
        with open(syllables, encoding="utf-8") as f:
            splitter = lessoncheck.Syllables({line.strip() for line in f if line.strip()})
        CHECKER = lessoncheck.Checker(lessoncheck.Dictionary(roots), splitter, lessoncheck.load_jieba(ARGS.jieba),
                                      {})
    return CHECKER


def problems_of(chinese, pinyin):
    found = lessoncheck.Problems()
    c = checker()
    c.check_chinese_line("x", 1, chinese, found)
    c.check_pinyin_line("x", 1, pinyin, found)
    c.align("x", 1, chinese, pinyin, found)
    return [what for _, _, what in found.items]


LESSON = {
    "1.txt": ["Huàn qián", "换钱", "Lesson 1  Changing Money"] + [
        line for k in range(10) for line in (
            ["Mǎkè: Fùjìn yǒu yínháng ma?", "马克：附近有银行吗？", "Mark: Is there a bank nearby?"] if k % 2 == 0 else
            ["Lǐ Míng: Yǒu, wǒmen yīqǐ qù ba.", "李明：有，我们一起去吧。", "Li Ming: Yes, let's go together."])],
    "1_bj.txt": ["注释 Notes"] + [f"{i}. 注释" for i in range(1, 16)],
    "1_sc.txt": ["生词 shēngcí New Words"] + [
        f"{i}. {w}" for i, w in enumerate(["附近 fùjìn nearby", "银行 yínháng bank", "有 yǒu to have",
                                           "我们 wǒmen we", "一起 yīqǐ together", "去 qù to go", "吧 ba (particle)",
                                           "马克 Mǎkè Mark", "李明 Lǐmíng Li Ming", "吗 ma (question)"], 1)],
}


def run_check(folder, lessons, numbers=()):
    for n, files in lessons.items():
        os.makedirs(os.path.join(folder, str(n)), exist_ok=True)
        for name, lines in files.items():
            with open(os.path.join(folder, str(n), name.replace("1", str(n), 1)), "w", encoding="utf-8",
                      newline="") as f:
                f.write("".join(line + "\n" for line in lines))
    out = io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
        code = lessoncheck.main(["--node-modules", ARGS.node_modules, "--jieba", ARGS.jieba, folder]
                                + [str(n) for n in numbers])
    return code, out.getvalue().splitlines()


class Sentences(unittest.TestCase):
    def test_correct_sentences_pass(self):
        for chinese, pinyin in GOOD:
            with self.subTest(chinese):
                self.assertEqual(problems_of(chinese, pinyin), [])

    def test_each_fault_is_named(self):
        for chinese, pinyin, expected in BAD:
            with self.subTest(chinese):
                found = problems_of(chinese, pinyin)
                self.assertTrue(any(expected in what for what in found), found)


class Lessons(unittest.TestCase):
    def test_a_correct_lesson_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(run_check(folder, {1: LESSON}), (0, []))

    def test_faults_are_reported_on_their_lines(self):
        bad = {name: list(lines) for name, lines in LESSON.items()}
        bad["1.txt"][1] = "换钱 "                                 # trailing space, wrong title
        bad["1.txt"][8] = "Ming: Yes, let's go together."          # another name for 李明
        bad["1_sc.txt"][3] = "3. 有 yǒu  to have"                  # two spaces
        bad["1_sc.txt"][5] = "6. 飞机 fēijī plane"                 # numbered 6 in fifth place, not used
        with tempfile.TemporaryDirectory() as folder:
            code, lines = run_check(folder, {1: bad})
        self.assertEqual(code, 1)
        for expected in ["1.txt:2: trailing space", "1.txt:2: title", "1.txt:9: 李明 is 'Li Ming' in the other turns, here 'Ming'",
                         '1_sc.txt:4: not "<k>.', "1_sc.txt:6: numbered 6, expected 5",
                         "1_sc.txt:6: 飞机 does not occur in the dialogue"]:
            self.assertTrue(any(line.startswith(expected) for line in lines), (expected, lines))

    def test_a_word_reads_the_same_in_every_lesson_and_a_missing_lesson_is_named(self):
        other = {name: list(lines) for name, lines in LESSON.items()}
        other["1.txt"][1] = "吃烤鸭"
        other["1.txt"][2] = "Lesson 2  Roast Duck"
        other["1.txt"][0] = "Chī kǎoyā"
        with tempfile.TemporaryDirectory() as folder:
            code, lines = run_check(folder, {1: LESSON, 2: other}, numbers=(1, 2, 3))
        self.assertEqual(code, 1)
        self.assertIn("3.txt:0: no lesson folder", " ".join(lines))
        self.assertFalse([line for line in lines if not line.startswith("3.txt")], lines)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--node-modules", required=True)
    parser.add_argument("--jieba", default="/usr/lib/python3/dist-packages/jieba")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
