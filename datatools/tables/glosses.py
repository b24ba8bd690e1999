"""The English of a character in hzjm.txt: the senses of its own CC-CEDICT entry for its first
reading, cleaned of cross-references and notes, else the Unihan definition cleaned the same way."""

import re

ENGLISH_UNITS = 60
# More senses crowd out the ones a learner needs first.
MOST_SENSES = 4

_HAN = re.compile(r"[\u2e80-\u2fff\u3000-\u303f\u3400-\u9fff\uf900-\ufaff\ud800-\udfff]")
# A sense that only points elsewhere, names, or describes the character instead of meaning.
_POINTER = re.compile(
    r"^(?:(?:old|unofficial|archaic|ancient|erroneous|Japanese|Korean|Taiwan|obsolete|early|"
    r"traditional)\s+)*(?:variant|see\b|used in|used as|surname|abbr\b|abbreviation|CL:|also pr|"
    r"pr\.|Taiwan pr|Kangxi|also written|same as|component|as in|also called|(?:Japanese|Korean) "
    r"(?:kanji|variant)|phonetic|one of the|translit)", re.I)
_POINTER_ANYWHERE = re.compile(r"\bradical\b|\bphonetic\b|semantically|\bsex with\b|translit|\bpr\.?$|"
                               r"\bpr\. |bound form\b(?! ?\))", re.I)
# Senses a learner meets rarely: shown only when a character has no other.
_RARE = re.compile(
    r"\([^()]*\b(?:literary|archaic|old|dialect|Cantonese|Tw|HK|classical|arch\.|historical|former "
    r"times|imperial China|slang|vulgar|ancient|obsolete|Hokkien|Shanghainese|Japanese|Korean|"
    r"Cant\.|derog\.|offensive|onom\.|chemistry|math\.|physics|medicine|botany|zoology|biology|"
    r"anatomy|geology|astronomy|electronics|physiology|TCM|Buddhism|LGBT|Internet)[^()]*\)", re.I)
# Labels that say where a sense belongs, not what it means.
_LABEL = re.compile(
    r"\s*\((?:bound form|coll\.|colloquial|loanword|computing|music|sports?|military|law|finance|"
    r"linguistics|grammar|PRC|fig\.|lit\.|formal|polite|honorific|humble|euphemism|attributive|esp\.|"
    r"economics|religion|agriculture|architecture|neologism|suffix|prefix|not standard)\)\s*", re.I)
_CROSS = re.compile(r"[^\s|\[\]/;,()]+\|([^\s|\[\]/;,()]+)")
_PINYIN = re.compile(r"\s*\[[^\]]*\]")


def units(text):
    return len(text.encode("utf-16-le")) // 2


def problems(text):
    """What makes a finished gloss unfit for the table, or None."""
    if not text:
        return "no English"
    if units(text) > ENGLISH_UNITS:
        return f"longer than {ENGLISH_UNITS} units"
    for what, pattern in (("a digit", r"[0-9]"), ("a sign that is not English", r"[^A-Za-z\u00C0-\u024F ',;:.()?!/&-]"), ("a bracket or bar", r"[\[\]|]"), ("a quote", "\""),
                          ("a character", _HAN.pattern), ("doubled or edge spaces", r"^ | $|  "),
                          ("a cross-reference", r"(?:^|; )(?:see|variant|used in|abbr\.)\b|CL:|also pr")):
        if re.search(pattern, text, re.I):
            return "holds " + what
    return None


def _shorten(item):
    # Remarks in parentheses that point elsewhere go first, then any remark, then clauses.
    item = re.sub(r"\s*\([^()]*(?:CL:|[\u3400-\u9fff])[^()]*\)", "", item)
    if units(item) > ENGLISH_UNITS:
        item = re.sub(r"\s*\([^()]*\)", "", item)
    while units(item) > ENGLISH_UNITS and re.search(r"[,:]", item):
        item = re.split(r"[,:](?=[^,:]*$)", item)[0]
    return item


def _clean(item):
    item = _LABEL.sub(" ", item.replace("\"", "")).strip()
    # A sense given wholly as a remark ("(completed action marker)") is the sense.
    if item.startswith("(") and item.endswith(")") and item.count("(") == 1:
        item = item[1:-1]
    item = _CROSS.sub(r"\1", item)
    item = _PINYIN.sub("", item)
    item = _shorten(item)
    return re.sub(r"\s+", " ", item).strip(" ,;.:")


def _senses(items):
    usual, rare = [], []
    for raw in items:
        raw = raw.strip()
        if _POINTER.match(raw) or _POINTER_ANYWHERE.search(raw) or "..." in raw:
            continue
        item = _clean(_RARE.sub("", raw))
        if problems(item) or _POINTER.match(item) or item in usual or item in rare:
            continue
        (rare if _RARE.search(raw) else usual).append(item)
    return usual or rare


def _fit(senses):
    text = ""
    for sense in senses[:MOST_SENSES]:
        joined = sense if not text else text + "; " + sense
        if units(joined) > ENGLISH_UNITS:
            break
        text = joined
    return text


def from_cedict(entries, reading, marked):
    """entries: [(numbered pinyin, [glosses])] of the character's own CC-CEDICT entries;
    reading: its first reading; marked: numbered pinyin -> tone marks."""
    def senses(proper):
        return _senses([part for numbered, glosses in entries
                        if numbered[:1].isupper() == proper and marked(numbered.lower()) == reading
                        for gloss in glosses for part in gloss.split("; ")])

    # A name (a river, a dynasty) only when the character has no common-noun sense.
    text = _fit(senses(False) or senses(True))
    if not text:
        # A character used only as a name says so.
        for numbered, glosses in entries:
            if numbered[:1].isupper() and re.fullmatch(r"surname [A-Z][a-z]+", glosses[0]):
                return glosses[0]
    return text


def from_unihan(definition):
    return _fit(_senses(definition.split(";")))
