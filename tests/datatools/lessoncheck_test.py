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
                                           "马克 Mǎkè Mark", "李明 Lǐ Míng Li Ming", "吗 ma (question)"], 1)],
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

    def test_a_missing_lesson_is_named(self):
        with tempfile.TemporaryDirectory() as folder:
            code, lines = run_check(folder, {1: LESSON, 2: course_lesson(2, DUCK, DUCK_WORDS)}, numbers=(1, 2, 3))
        self.assertEqual(code, 1)
        self.assertIn("3.txt:0: no lesson folder", " ".join(lines))
        self.assertFalse([line for line in lines if not line.startswith("3.txt")], lines)


# A course of two lessons whose every word is a name, an HSK word or taught by then. Lesson 1 also
# holds what the course check must not take for a new word: a name (马克, 上海), the title of a
# work, a repeated verb (看看), a potential complement (听不懂), a counted time (下个月), a place
# after a noun (家里); lesson 2 a word the lesson teaches as one that jieba cuts in two (扫码).
BANK = [
    ("Mǎkè: Fùjìn yǒu yínháng ma?", "马克：附近有银行吗？", "Mark: Is there a bank nearby?"),
    ("Lǐ Míng: Yǒu, wǒmen yīqǐ qù kànkan ba.", "李明：有，我们一起去看看吧。", "Li Ming: Yes, let's go and look."),
    ("Mǎkè: Xià ge yuè wǒ qù Shànghǎi, bù zài jiā lǐ.", "马克：下个月我去上海，不在家里。",
     "Mark: Next month I'm going to Shanghai; I won't be at home."),
    ("Lǐ Míng: Kěshì wǒ pà tīngbudǒng.", "李明：可是我怕听不懂。", "Li Ming: But I'm afraid I won't understand."),
    ('Mǎkè: Wǒmen qù kàn "Dà Nào Tiāngōng" ba.', "马克：我们去看《大闹天宫》吧。", "Mark: Let's go and see the opera."),
]
BANK_WORDS = ["附近 fùjìn nearby", "银行 yínháng bank", "一起 yīqǐ together", "看 kàn to look", "吧 ba (particle)",
              "可是 kěshì but", "怕 pà to fear", "听 tīng to listen", "懂 dǒng to understand", "去 qù to go"]
DUCK = [
    ("Lǐ Míng: Jīntiān tiānqì hěn hǎo, wǒmen qù chī kǎoyā.", "李明：今天天气很好，我们去吃烤鸭。",
     "Li Ming: The weather is fine today; let's go and eat roast duck."),
    ("Mǎkè: Hǎo, wǒ yǒu shíjiān. Wǒ sǎomǎ.", "马克：好，我有时间。我扫码。", "Mark: Good, I have time. I'll scan the code."),
    ("Lǐ Míng: Míngtiān wǒmen zài lái.", "李明：明天我们再来。", "Li Ming: We'll come again tomorrow."),
]
DUCK_WORDS = ["今天 jīntiān today", "天气 tiānqì weather", "很 hěn very", "好 hǎo good", "吃 chī to eat",
              "烤鸭 kǎoyā roast duck", "时间 shíjiān time", "扫码 sǎomǎ to scan a code", "明天 míngtiān tomorrow",
              "再 zài again", "来 lái to come"]
TITLES = {1: ("Huàn qián", "换钱"), 2: ("Chī kǎoyā", "吃烤鸭")}


def course_lesson(n, sentences, words):
    """Lesson n with ten turns taken in turn from sentences, and its new words."""
    return {
        "1.txt": [*TITLES[n], f"Lesson {n}  Title"] + [line for k in range(10) for line in sentences[k % len(sentences)]],
        "1_bj.txt": LESSON["1_bj.txt"],
        "1_sc.txt": ["生词 shēngcí New Words"] + [f"{i}. {w}" for i, w in enumerate(words, 1)],
    }


def course_problems(lessons):
    """The check's exit code and problems, with 个 chosen unstressed."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "spellings.txt"), "w", encoding="utf-8") as f:
            f.write("# chosen\n个 ge\n")
        return run_check(folder, lessons)


class Course(unittest.TestCase):
    def test_a_course_that_teaches_every_word_passes(self):
        code, lines = course_problems({1: course_lesson(1, BANK, BANK_WORDS), 2: course_lesson(2, DUCK, DUCK_WORDS)})
        self.assertEqual((code, lines), (0, []))

    def test_words_used_before_they_are_taught_or_never_taught(self):
        early = BANK + [("Mǎkè: Wǒ xiǎng chī kǎoyā. Zhèr yǒu zuòwèi ma?", "马克：我想吃烤鸭。这儿有座位吗？",
                         "Mark: I'd like roast duck. Are there seats here?")]
        code, lines = course_problems({1: course_lesson(1, early, BANK_WORDS), 2: course_lesson(2, DUCK, DUCK_WORDS)})
        self.assertEqual(code, 1)
        # Both words of 座位 are in the HSK list, as measure words: together they are a new word.
        for expected in ["1.txt:20: 烤鸭 used before it is taught (new word of lesson 2)",
                         "1.txt:20: 座位 not taught", "2_sc.txt:6: 吃 is used in lesson 1 already"]:
            self.assertTrue(any(line.startswith(expected) for line in lines), (expected, lines))

    def test_a_new_word_is_new_once(self):
        again = DUCK + [("Mǎkè: Yínháng zài nǎr?", "马克：银行在哪儿？", "Mark: Where is the bank?")]
        code, lines = course_problems({1: course_lesson(1, BANK, BANK_WORDS),
                                       2: course_lesson(2, again, DUCK_WORDS + ["银行 yínháng bank", "来 lái to come"])})
        self.assertEqual(code, 1)
        for expected in ["2_sc.txt:13: 银行 was a new word of lesson 1 already", "2_sc.txt:14: 来 is listed twice"]:
            self.assertTrue(any(line.startswith(expected) for line in lines), (expected, lines))

    def test_one_spelling_for_one_word(self):
        # 个 is chosen unstressed; 东西 is written two ways that the dictionary both allows; the new
        # word 一起 is spaced unlike the dialogue.
        first = BANK + [("Mǎkè: Wǒ mǎi sān gè dōngxi.", "马克：我买三个东西。", "Mark: I'm buying three things.")]
        second = DUCK + [("Lǐ Míng: Dōngxī hěn yuǎn.", "李明：东西很远。", "Li Ming: East to west is far.")]
        words = [w if not w.startswith("一起") else "一起 yī qǐ together" for w in BANK_WORDS]
        code, lines = course_problems({1: course_lesson(1, first, words), 2: course_lesson(2, second, DUCK_WORDS)})
        self.assertEqual(code, 1)
        for expected in ["1.txt:20: 个 gè: written ge by the chosen spellings", "一起 yī qǐ: the dialogue writes it yīqǐ"]:
            self.assertTrue(any(expected in line for line in lines), (expected, lines))
        self.assertTrue(any("东西" in line and "one spelling for one word" in line for line in lines), lines)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--node-modules", required=True)
    parser.add_argument("--jieba", default="/usr/lib/python3/dist-packages/jieba")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
