"""hzjm.txt: radical, stroke count, structure, English and compound words of each character."""

import os
import re

import glosses
import pinyin
import sources
from sources import SourceError

STRUCTURES = ("独体", "左右", "上下", "左中右", "上中下", "半包围", "全包围", "品字")
# The look-up reads 200 units from the radical on and needs the line break inside them.
LINE_UNITS = 198
COMPOUND_CHOICE = 20
# Characters with fewer words a learner meets take other dictionary words up to this many.
COMPOUND_MINIMUM = 6
# Names are compound words only when they are among the very frequent words, and never when they
# name a person; a character used only in names (沪) shows a few of the others. Frequent names of
# small places and of companies are in the stop list.
PROPER_NOUN_MIN = 10000
_PERSON = re.compile(r"\([0-9]{0,4} ?[-–] ?[0-9]{0,4}\)|\b(?:Emperor|Empress|general|hero|poet|writer|"
                     r"leader|president|statesman|philosopher)\b")
# Words seen fewer times than this in the corpus are barely attested (its floor is 3).
WORD_MIN = 10
# Loanwords below this corpus frequency are transliterations a learner rarely meets (培根, 安培).
LOANWORD_MIN = 300

# A word whose main sense is crude, sexual or insulting is never a compound word, however frequent
# (the dictionary marks some; prostitution and the like it does not, nor the crude idioms and
# swearing of the body: 掇臀捧屁, 狗屁, 拉屎).
_UNFIT = re.compile(
    r"\((?:vulgar|offensive|taboo|derog\.)[^)]*\)|prostitut|porn|sexual|erotic|obscen|brothel|"
    r"genital|penis|vagin|\brap(?:e|ed|ing)\b|fuck|whore|masturbat|orgasm|pimp|adulter|lewd|"
    r"\bfart\b|bullshit|\bshit\b|\bcrap\b|excrement|(?:one|sb)['’]s ass\b|make love|sex partner|illicit sex|"
    r"goddamn", re.I)
# Specialist words: a domain label on the main sense, or a chemical formula.
_TECHNICAL = re.compile(
    r"\((?:chemistry|biochemistry|pharmacology|medicine|anatomy|botany|zoology|biology|genetics|"
    r"physiology|physics|particle physics|math\.|geometry|statistics|geology|mineralogy|astronomy|"
    r"electronics|mechanics|mining|taxonomy|TCM|bird species of China)\)", re.I)
_FORMULA = re.compile(r"\b[A-Z][a-z]?[0-9]+(?:[A-Z][a-z]?[0-9]*)+")
_LOANWORD = re.compile(r"\(loanword\)|transliteration", re.I)
HEADER = "hzjm: character, radical, strokes, structure, English [compound words\r\n"

# The shapes a radical takes inside characters besides its own (by Kangxi number): learners'
# dictionaries show the radical as the character writes it, 氵 in 江, 月 in 脑, 艹 in 花.
RADICAL_FORMS = {
    "9": "亻", "12": "丷", "18": "刂⺈", "26": "㔾⺋", "42": "⺌⺍", "47": "川巜", "58": "彑⺕",
    "61": "忄⺗㣺", "63": "户", "64": "扌龵", "66": "攵⺙", "71": "旡", "78": "歺", "80": "母毌",
    "85": "氵氺", "86": "灬", "87": "爫", "93": "牜", "94": "犭", "96": "王", "113": "礻",
    "118": "⺮", "122": "罒罓⺲⺳", "123": "⺶⺷", "125": "耂", "130": "月⺼", "140": "艹⺾", "145": "衤",
    "146": "覀西", "157": "⻊", "162": "辶⻌⻍", "163": "阝", "170": "阝", "173": "⻗", "174": "青",
    "201": "黄",
}
# Radical-supplement forms that have a unified ideograph of the same shape.
RADICAL_AS_IDEOGRAPH = {"⺙": "攵", "⺾": "艹", "⻌": "辶", "⻍": "辶", "⺼": "月"}

# Components that stand in one place only: a character set side by side or stacked that holds one
# of them as its first or last part must have the structure that place gives.
_LEFT_FORMS = set("亻氵扌忄犭礻衤讠钅饣纟⻊彳冫丬牜")
_RIGHT_FORMS = set("刂攵⺙卩")
_TOP_FORMS = set("艹⺾⺮宀罒⻗爫耂覀癶")
_BOTTOM_FORMS = set("灬")
_WRAPPING_FORMS = set("辶⻌⻍廴")
# A block of four or three repeated shapes beside or above another part interleaves with it (噩).
_INTERLEAVING_BLOCKS = set("㗊㸚")

# Single strokes: a component that is one of them means the parts are strokes of one shape.
_STROKES = set("一丨丿丶亅") | {chr(c) for c in range(0x31C0, 0x31F0)}


def _units(text):
    return len(text.encode("utf-16-le")) // 2


def _is_han(c):
    return 0x3400 <= ord(c) <= 0x9FFF or 0xF900 <= ord(c) <= 0xFAFF


class CharacterInfo:
    def __init__(self, unihan, irg, radicals, decompositions, cedict, frequencies, content, first_reading,
                 common, learner_words):
        """common: the common characters, whose words should be made of common characters too;
        learner_words: the words of the learner's word list, preferred to any other."""
        self.definition = unihan["kDefinition"]
        self.first_reading = first_reading
        self.radical_strokes = irg["kRSUnicode"]
        self.strokes = irg["kTotalStrokes"]
        self.radicals = radicals
        self.decompositions = decompositions
        self.frequencies = frequencies
        self.content = content
        self.lines = 0
        self.corrections = 0
        self.corrections_common = 0
        self.common = set(common)
        self.learner_words = set(learner_words)
        self.stop_words = self._load_stop_words()
        self._index_words(cedict)

    def _index_words(self, cedict):
        self.word_pinyin = {}
        self.char_entries = {}
        main_senses = {}
        name_senses = {}
        for _, simplified, numbered, senses in cedict:
            if len(simplified) == 1:
                self.char_entries.setdefault(simplified, []).append((numbered, senses))
            # The common-noun reading of a word if it has one, else its first.
            if simplified not in self.word_pinyin or (
                    numbered[:1].islower() and not self.word_pinyin[simplified][:1].islower()):
                self.word_pinyin[simplified] = numbered
            if numbered[:1].islower():
                main_senses.setdefault(simplified, []).append(senses[0])
            else:
                name_senses.setdefault(simplified, []).append(senses[0])

        unknown = sorted(self.stop_words - set(self.word_pinyin))
        if unknown:
            raise SourceError(f"stopwords.txt: not CC-CEDICT words: {' '.join(unknown)}")
        candidates = [w for w in self.word_pinyin if 2 <= len(w) <= 4 and all(_is_han(c) for c in w)]
        self.unfit = {w for w in candidates if w in self.stop_words or any(
            _UNFIT.search(sense) for sense in main_senses.get(w, []))}
        # The learner's words first, then the most frequent, so that each list comes out ranked.
        ranked = sorted((w for w in candidates if w not in self.unfit),
                        key=lambda w: (w not in self.learner_words, -self.frequencies.get(w, 0),
                                       pinyin.sort_key(self.word_pinyin[w]), w))
        self.words_with = {}
        self.other_words_with = {}
        self.people_with = {}
        for word in ranked:
            senses = main_senses.get(word, [])
            if not senses and any(_PERSON.search(n) for n in name_senses.get(word, [])):
                for c in set(word):
                    self.people_with.setdefault(c, []).append(word)
                continue
            for c in set(word):
                learner = self._learner_word(word, senses, c)
                lists = self.words_with if learner else self.other_words_with
                lists.setdefault(c, []).append(word)

    def _learner_word(self, word, senses, c):
        """A word a learner meets: frequent, not a minor name, not a specialist or transliterated
        word, and, for a common character, made of common characters."""
        if word in self.learner_words:
            return True
        frequency = self.frequencies.get(word, 0)
        if not senses:
            return frequency >= PROPER_NOUN_MIN
        if frequency < WORD_MIN or (c in self.common and any(x not in self.common for x in word)):
            return False
        if all(_TECHNICAL.search(s) or _FORMULA.search(s) for s in senses):
            return False
        return frequency >= LOANWORD_MIN or not all(_LOANWORD.search(s) for s in senses)

    def dictionary_radical(self, c):
        """The radical as the radical tables give it (水 for 江) and its Kangxi number."""
        value = self.radical_strokes.get(c)
        if not value:
            raise SourceError(f"Unihan IRG sources: no kRSUnicode for {c}")
        number = value.split()[0].split(".")[0]
        return self.radicals.get(number) or self.radicals[number.rstrip("'")], number.rstrip("'")

    def radical(self, c):
        """The radical as the character writes it: the first of its shapes found in the
        decomposition, searching the outer components before their parts, so that the 刀 of 剪
        wins over the 刂 inside its 前; the dictionary form when no shape is found (九 under 乙)."""
        standard, number = self.dictionary_radical(c)
        forms = {standard, self.radicals[number]} | set(RADICAL_FORMS.get(number, ""))
        level, seen = [c], set()
        while level:
            for part in level:
                if part in forms:
                    return RADICAL_AS_IDEOGRAPH.get(part, part)
            seen.update(level)
            level = [p for part in level for p in self.decompositions.get(part, ("", []))[1]
                     if p not in seen]
        return standard

    def stroke_count(self, c):
        value = self.strokes.get(c)
        if not value:
            raise SourceError(f"Unihan IRG sources: no kTotalStrokes for {c}")
        return value.split()[0]

    def structure(self, c):
        """The structure read from the decomposition's top-level configuration."""
        code, parts = self.decompositions.get(c, ("c", []))
        kind, _, join = code.partition("/")
        # Parts that touch, mould or overlap, parts locked or built together, a part within
        # another, a modified or reflected single part, and parts that are bare strokes all make
        # one indivisible shape.
        if (join or kind in ("c", "lock", "built", "split", "refh", "refv", "rot", "rrefl", "rrefr")
                or kind[:1] in ("m", "w") or any(p in _STROKES for p in parts)):
            return "独体"
        repeated = {"r3tr": "品字", "ra": "左右", "rd": "上下", "r3a": "左中右", "r3d": "上中下",
                    "rs": "全包围"}
        if kind in repeated:
            return repeated[kind]
        if kind == "s":
            return "全包围"
        if kind[:1] == "s":
            return "半包围"
        if kind == "a":
            return "左中右" if len(parts) == 3 else "左右"
        if kind == "d":
            return "上中下" if len(parts) == 3 else "上下"
        return "独体"

    def structure_rule(self, c):
        """The structures the placed components of the decomposition allow, or None."""
        code, parts = self.decompositions.get(c, ("c", []))
        kind = code.partition("/")[0]
        if any(p in _WRAPPING_FORMS for p in parts):
            return ("半包围",)
        if kind not in ("a", "d") or not parts:
            return None
        if len(parts) == 2 and any(p in _INTERLEAVING_BLOCKS for p in parts):
            return ("独体", "上中下")
        if parts[0] in _LEFT_FORMS or (kind == "a" and parts[-1] in _RIGHT_FORMS):
            return ("左右", "左中右")
        if parts[0] in _TOP_FORMS or (kind == "d" and parts[-1] in _BOTTOM_FORMS):
            return ("上下", "上中下")
        return None

    def english(self, c):
        """The automatic gloss and where it came from."""
        text = glosses.from_cedict(self.char_entries.get(c, []), self.first_reading(c),
                                   pinyin.numbered_to_marked)
        if text:
            return text, "cedict"
        return glosses.from_unihan(self.definition.get(c, "")), "unihan"

    def compound_choice(self, c):
        """The learner's words and the most frequent words holding the character; other dictionary
        words (names only when they are frequent) only to make up a few."""
        words = self.words_with.get(c, [])[:COMPOUND_CHOICE]
        others = [w for w in self.other_words_with.get(c, []) if self.word_pinyin[w][:1].islower()]
        if not words and not others:
            others = self.other_words_with.get(c, []) or self.people_with.get(c, [])
        return words + others[:max(0, COMPOUND_MINIMUM - len(words))]

    def compound_order(self, c, words):
        """Words that begin with the character first, each group in pinyin order."""
        return sorted(words, key=lambda w: (not w.startswith(c), pinyin.sort_key(self.word_pinyin[w]), w))

    def _load_corrections(self, standard):
        path = os.path.join(self.content, "structure.txt")
        corrections = {}
        for n, line in sources.read_lines(path, "the structure corrections"):
            parts = line.split()
            if len(parts) != 2 or parts[0] not in standard or parts[1] not in STRUCTURES:
                raise SourceError(f"{path}:{n}: expected a standard character and one of "
                                  f"{' '.join(STRUCTURES)}")
            if self.structure(parts[0]) == parts[1] or parts[0] in corrections:
                raise SourceError(f"{path}:{n}: {parts[0]} needs no correction to {parts[1]}")
            corrections[parts[0]] = parts[1]
        return corrections

    def _load_stop_words(self):
        path = os.path.join(self.content, "stopwords.txt")
        words = set()
        for n, line in sources.read_lines(path, "the compound words never shown"):
            for word in line.split():
                if not all(_is_han(c) for c in word) or len(word) < 2:
                    raise SourceError(f"{path}:{n}: {word} is not a word of Chinese characters")
                words.add(word)
        return words

    def _load_english(self, standard):
        path = os.path.join(self.content, "english.txt")
        chosen = {}
        for n, line in sources.read_lines(path, "the English chosen by hand"):
            c, _, text = line.partition(" ")
            text = text.strip()
            problem = glosses.problems(text)
            if c not in standard or c in chosen or problem:
                raise SourceError(f"{path}:{n}: expected a standard character, a space and its "
                                  f"English: {problem or 'not a standard character or listed twice'}")
            if text == self.english(c)[0]:
                raise SourceError(f"{path}:{n}: {c} already has this English")
            chosen[c] = text
        return chosen

    def _load_compounds(self, standard):
        path = os.path.join(self.content, "compounds.txt")
        chosen = {}
        for n, line in sources.read_lines(path, "the compound word choices"):
            c, _, words = line.partition(":")
            words = words.split()
            if c not in standard or not words or any(c not in w for w in words) or c in chosen:
                raise SourceError(f"{path}:{n}: expected a standard character, \":\" and words "
                                  "that hold it")
            chosen[c] = words
        return chosen

    def table(self, characters, common):
        """One line per character; common: the characters whose corrections are counted apart."""
        standard = set(characters)
        corrections = self._load_corrections(standard)
        chosen = self._load_compounds(standard)
        english = self._load_english(standard)
        self.english_sources = {"hand": 0, "cedict": 0, "unihan": 0}
        self.radicals_as_written = 0
        self.corrections = len(corrections)
        self.corrections_common = len(set(corrections) & set(common))
        common_set = set(common)
        lines = [HEADER]
        misplaced = []
        for c in characters:
            structure = corrections.get(c) or self.structure(c)
            allowed = self.structure_rule(c)
            if allowed and structure not in allowed:
                misplaced.append(f"{c} {structure} (one of {' '.join(allowed)})")
            text, source = (english[c], "hand") if c in english else self.english(c)
            # Characters beyond the common ones may lack English: neither source gives them any.
            problem = glosses.problems(text) if text or c in common_set else None
            if problem:
                raise SourceError(f"the English of {c} {problem}: {text!r}; give it in english.txt")
            self.english_sources[source] += 1
            radical = self.radical(c)
            if radical != self.dictionary_radical(c)[0]:
                self.radicals_as_written += 1
            head = f"{radical} {self.stroke_count(c)} {structure} {c} {text} ["
            if _units(head) > LINE_UNITS:
                raise SourceError(f"hzjm line of {c} is too long: {head}")
            if c in chosen:
                if _units(head + " ".join(chosen[c])) > LINE_UNITS:
                    raise SourceError(f"the chosen compound words of {c} make its hzjm line too long")
                words = chosen[c]
            else:
                words = self.compound_order(c, self.compound_choice(c))
            # The least frequent words give way until the line fits.
            while words and _units(head + " ".join(words)) > LINE_UNITS:
                weakest = min(words, key=lambda w: (self.frequencies.get(w, 0), -len(w)))
                words.remove(weakest)
            lines.append(f"{c} {head}{' '.join(words)}\r\n")
        if misplaced:
            raise SourceError("structures that the placed components contradict; correct them in "
                              "structure.txt: " + "; ".join(misplaced))
        self.lines = len(lines) - 1
        return "".join(lines)
