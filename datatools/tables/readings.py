"""Readings of characters and the three reading tables: py.txt, ws.txt and dyjm.txt."""

import re

import pinyin
import sources
from sources import SourceError

# A reading shown in dyjm.txt must end within the look-up's 30-unit window: the character,
# at most 28 units of readings, the line break.
POLYPHONE_UNITS = 28
# A reading must be this many times as frequent in the corpus counts to displace the first
# reading of pinyin-pro's order.
PROMOTION_RATIO = 2
# A common character whose words read it another way this many times as often as in its first
# reading needs its order confirmed by hand: single-character use (particles, verbs) is not in
# the word counts, so the counts alone cannot decide.
REVIEW_RATIO = 2

CRLF = "\r\n"


def _units(text):
    return len(text.encode("utf-16-le")) // 2


class Readings:
    """Every character's readings, most common first.

    For the 8105 standard characters the readings are those of the modern standard dictionary
    (kTGHZ2013) in pinyin-pro's usual order, the corpus counts (kHanyuPinlu) moving a reading to
    the front when it is clearly more frequent, and the hand-written order of
    content/tables/readings.txt last; that list may add a reading the standard leaves out when
    CC-CEDICT gives it. Other characters take kMandarin first, then pinyin-pro.

    word_use: character -> {tone-marked reading: corpus frequency of the dictionary words that
    read it so}, see word_use().
    """

    def __init__(self, unihan, pinyin_pro, standard, overrides_path, word_use):
        self.standard = standard
        self._in_standard = set(standard)
        mandarin = unihan["kMandarin"]
        tghz = unihan["kTGHZ2013"]
        pinlu = unihan["kHanyuPinlu"]
        self.of = {}
        for c in standard:
            if c not in tghz:
                raise SourceError(f"Unihan readings: no kTGHZ2013 for {c}")
            current = _unique(item.split(":")[1] for item in tghz[c].split())
            usual = pinyin_pro.get(c, [])
            ordered = [r for r in _unique(usual) if r in current] + [r for r in current if r not in usual]
            self.of[c] = _promote(ordered, pinlu.get(c, ""))
        self.reviewed = set()
        for n, line in sources.read_lines(overrides_path, "the reading order list"):
            c, *order = line.split()
            added = [r for r in order if r not in self.of.get(c, [])]
            if (c not in self.of or len(set(order)) != len(order)
                    or any(r not in order for r in self.of[c])
                    or any(r not in word_use.get(c, {}) for r in added)):
                raise SourceError(f"{overrides_path}:{n}: not an order of the readings of {c} "
                                  f"({' '.join(self.of.get(c, []))}) with only readings that "
                                  "CC-CEDICT gives it added")
            self.of[c] = order
            self.reviewed.add(c)
        # The look-ups take a character as one unit: characters beyond the BMP are left out.
        others = sorted(c for c in set(mandarin) | set(pinyin_pro)
                        if c not in self._in_standard and len(c) == 1 and ord(c) <= 0xFFFF)
        for c in others:
            self.of[c] = _unique(mandarin.get(c, "").split() + pinyin_pro.get(c, []))
        # Standard characters first, in the table's order: the first-occurrence look-ups then
        # find the common characters early.
        self.order = [c for c in standard if ord(c) <= 0xFFFF] + others
        self.count = len(self.order)
        self.polyphones = 0

    def unreviewed_orders(self, characters, word_use):
        """Characters whose words mostly read them otherwise than their first reading, and whose
        order no line of the list confirms: "c first:count other:count"."""
        out = []
        for c in characters:
            rs = self.of[c]
            use = word_use.get(c, {})
            if len(rs) < 2 or c in self.reviewed:
                continue
            best = max(rs, key=lambda r: use.get(r, 0))
            if use.get(best, 0) > REVIEW_RATIO * max(1, use.get(rs[0], 0)):
                out.append(f"{c} {rs[0]}:{use.get(rs[0], 0)} {best}:{use[best]}")
        return out

    def first(self, c):
        return self.of[c][0] if c in self.of else None

    def tables(self, inventory):
        """(py.txt, ws.txt, dyjm.txt texts, statistics of ws.txt)."""
        # Each entry is preceded by a space (the converter looks for " " + character) and
        # ended by one; neighbours share it. The final line break keeps the last entry inside
        # the look-ups' window, which leaves out the table's very last unit.
        py = [" "]
        ws = []
        dy = []
        stats = {"entries": 0, "missing": [], "next_reading": []}
        for c in self.order:
            rs = self.of[c]
            py.append(c + rs[0] + " ")
            syllable = None
            for i, r in enumerate(rs):
                plain = pinyin.sound_syllable(r)
                if plain and plain[0] in inventory:
                    syllable = plain[0] + str(plain[1])
                    if i > 0:
                        stats["next_reading"].append(f"{c}:{r}")
                    break
            if syllable:
                ws.append(c + syllable + " ")
                stats["entries"] += 1
            else:
                stats["missing"].append(c)
            if c in self._in_standard and len(rs) > 1:
                shown = _fit(rs, POLYPHONE_UNITS)
                if len(shown) > 1:
                    dy.append(c + " ".join(shown) + CRLF)
                    self.polyphones += 1
        for text in py + ws:
            if re.search(r"[\r\n\u2028]", text):
                raise SourceError(f"a reading holds a line break: {text!r}")
        return "".join(py) + CRLF, "".join(ws) + CRLF, "".join(dy), stats


def word_use(entries, frequencies):
    """Character -> {tone-marked reading: summed corpus frequency of the CC-CEDICT words that give
    the character that reading}. A character's own entry counts with frequency 0, so every reading
    CC-CEDICT knows is present."""
    use = {}
    seen = set()
    for _, simplified, numbered, _ in entries:
        syllables = numbered.split()
        # Names read the characters as names; a word whose pinyin does not split by character
        # (letters, erhua spelt in one syllable) cannot say which reading each character has.
        if not numbered[:1].islower() or len(syllables) != len(simplified) or (simplified, numbered) in seen:
            continue
        seen.add((simplified, numbered))
        count = frequencies.get(simplified, 0) if len(simplified) > 1 else 0
        for c, syllable in zip(simplified, syllables):
            reading = pinyin.numbered_to_marked(syllable.lower())
            counts = use.setdefault(c, {})
            counts[reading] = counts.get(reading, 0) + count
    return use


def _unique(items):
    seen = []
    for item in items:
        if item and item not in seen:
            seen.append(item)
    return seen


def _promote(ordered, counts):
    count = {m.group(1): int(m.group(2)) for m in re.finditer(r"(\S+)\((\d+)\)", counts)}
    if len(ordered) < 2 or count.get(ordered[0], 0) == 0:
        return ordered
    best = max(ordered, key=lambda r: count.get(r, 0))
    if count.get(best, 0) >= PROMOTION_RATIO * count[ordered[0]]:
        return [best] + [r for r in ordered if r != best]
    return ordered


def _fit(rs, limit):
    shown = []
    for r in rs:
        if _units(" ".join(shown + [r])) > limit:
            break
        shown.append(r)
    return shown
