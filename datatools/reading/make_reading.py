#!/usr/bin/env python3
"""Writes the reading corner's data: data/cygs/<i>.txt with the idiom titles, data/Poems/poems.txt
with the poem titles, data/xiaohua/joke.txt with the joke titles; and checks the tongue twisters,
which the page holds itself: each names only sounds its pinyin has, and has its pinyin.

usage: make_reading.py CONTENT_DIR POEMS_JSON OPENCC DATA_DIR

The page cuts poems and jokes at fixed distances from their keys, so the layout below is part
of the format: a poem's text begins 4 units after the start of its key and a joke's 5 units
after its "[", whatever the key's length; the unit just before the next key is never shown;
and the collections end with one more key, so that the last entry is cut like the others.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'lessons'))
import lessoncheck  # noqa: E402

POEM_SKIP = 4
JOKE_SKIP = 5
# The fullwidth forms of the few ASCII marks the anthology mixes into its lines.
FULLWIDTH = str.maketrans({',': '，', '?': '？', '!': '！', ':': '：', ';': '；'})
# "(明年 一作：年年)", "(唯 通：惟)": variant readings and notes, sometimes over two lines.
NOTE = re.compile(r'[（(][^()（）]*?(?:一作|通)[^()（）]*[)）]', re.S)


def fail(message):
    sys.exit('make_reading: ' + message)


def write_text(path, text):
    """UTF-16 with a byte-order mark and CR LF line breaks, as the program reads its texts."""
    path.parent.mkdir(parents=True, exist_ok=True)
    body = text.replace('\r\n', '\n').replace('\n', '\r\n')
    path.write_bytes(b'\xff\xfe' + body.encode('utf-16-le'))


def write_list(path, lines):
    write_text(path, ''.join(line + '\n' for line in lines))


def poem_key(k):
    return '00' + str(k) if k < 10 else str(k)


def idioms(content, data):
    files = sorted((content / 'cygs').glob('*.txt'), key=lambda p: int(p.stem))
    if [int(p.stem) for p in files] != list(range(len(files))):
        fail('the idiom stories must be numbered 0, 1, 2, ... without gaps')
    titles = []
    for i, path in enumerate(files):
        text = path.read_text(encoding='utf-8')
        for section in ('【今译】', '【题解】', '例句Examples：'):
            if section not in text:
                fail(f'{path.name} has no {section}')
        titles.append(text.split('\n', 1)[0].strip())
        write_text(data / 'cygs' / f'{i}.txt', text)
    write_list(data / 'cygs' / 'titles.txt', titles)


def simplified(lines, opencc):
    with tempfile.TemporaryDirectory() as tmp:
        source, target = Path(tmp) / 'in.txt', Path(tmp) / 'out.txt'
        source.write_text('\n'.join(lines) + '\n', encoding='utf-8')
        subprocess.run([opencc, '-c', 't2s.json', '-i', str(source), '-o', str(target)], check=True)
        out = target.read_text(encoding='utf-8').split('\n')[: len(lines)]
    if len(out) != len(lines):
        fail('opencc changed the number of lines')
    return out


# The anthology's second title field adds the number of a poem in its series ("三首·其二") or a
# note ("注") to some titles; that is no part of the title.
SERIES = re.compile(r'[一二三四五六七八九十]+首|注$')


def cut_title(title, poem):
    """The anthology's full title when title is cut short of it, else None. The first title
    field stops short of the full title for some long ones (送李少府贬峡中王少府贬); the second
    field then holds it, or one of its variants separated by "/" does."""
    for full in (poem.get('subchapter') or '').split('/'):
        full = full.strip()
        if len(full) > len(title) and full.startswith(title) and not SERIES.match(full[len(title):]):
            return full
    return None


def poem_title(poem, full_titles):
    """The poem's whole title: given by hand where the anthology shortens it with "…", else
    the second field where the first is cut short of it."""
    title = poem['chapter'].strip()
    return full_titles.get(title) or cut_title(title, poem) or title


def read_full_titles(content):
    """{the anthology's first title field: the full title} for the titles the anthology shortens."""
    out = {}
    path = content / 'poem-titles.txt'
    if path.is_file():
        for line in path.read_text(encoding='utf-8').split('\n'):
            if line.strip() and not line.startswith('#'):
                short, full = line.split('\t')
                out[short.strip()] = full.strip()
    return out


def poems(content, source, opencc, data):
    anthology = json.loads(Path(source).read_text(encoding='utf-8'))
    entries = [p for group in anthology['content'] for p in group['content']]
    full_titles = read_full_titles(content)
    records = []
    for p in entries:
        body = NOTE.sub('', '\n'.join(p['paragraphs'])).translate(FULLWIDTH)
        lines = [line.strip() for line in body.split('\n') if line.strip()]
        title = poem_title(p, full_titles)
        if re.search(r'[()（）0-9]', ''.join(lines) + title + p['author']):
            fail(f'an unremoved note or a digit in {title}')
        if cut_title(title, p) or '…' in title:
            fail(f'the title {title} is cut short; the anthology gives {p.get("subchapter")}')
        records.append((title, p['author'].strip(), lines))
    # One conversion for everything: opencc works line by line, so the lines come back in place.
    flat = [x for title, author, lines in records for x in [title, author, *lines]]
    converted = iter(simplified(flat, opencc))
    records = [(next(converted), next(converted), [next(converted) for _ in lines]) for _, _, lines in records]

    text, titles = [], []
    for k, (title, author, lines) in enumerate(records, 1):
        key = poem_key(k)
        # The space ahead of the key is the unit the cut drops before the next key.
        text.append(' ' + key + ' ' * (POEM_SKIP - len(key)) + title + '\n' + author + '\n\n')
        text.append(''.join(line + '\n' for line in lines))
        titles.append('(' + author + ')' + title)
    text.append(' ' + poem_key(len(records) + 1) + '\n')
    write_text(data / 'Poems' / 'poems.txt', ''.join(text))
    write_list(data / 'Poems' / 'titles.txt', titles)


def jokes(content, data):
    source = (content / 'jokes.txt').read_text(encoding='utf-8')
    entries = []
    for block in re.split(r'^=', source, flags=re.M)[1:]:
        title, _, body = block.partition('\n')
        entries.append((title.strip(), body.strip('\n')))
    text = []
    for j, (title, body) in enumerate(entries):
        if '[' in title + body:
            fail(f'joke {title} holds a "[", which would end it there')
        marker = f'[{j}]'
        text.append(' ' + marker + ' ' * (JOKE_SKIP - len(marker)) + title + '\n' + body + '\n')
    text.append(f' [{len(entries)}]\n')
    write_text(data / 'xiaohua' / 'joke.txt', ''.join(text))
    write_list(data / 'xiaohua' / 'titles.txt', [title for title, _ in entries])


INITIALS = ('zh', 'ch', 'sh', 'b', 'p', 'm', 'f', 'd', 't', 'n', 'l', 'g', 'k', 'h', 'j', 'q', 'x', 'r', 'z', 'c', 's')
# The finals as a syllable spelled with y or w writes them: ya is ia, wei is ui, yu is ü.
Y_W = {'yi': 'i', 'yin': 'in', 'ying': 'ing', 'wu': 'u', 'yu': 'ü', 'yue': 'üe', 'yuan': 'üan', 'yun': 'ün',
       'you': 'iu', 'wei': 'ui', 'wen': 'un'}


def sounds(letters):
    """(initial, final) of a syllable in plain letters, the final as pinyin names it. The i of
    zhi, chi, shi, ri, zi, ci, si is no final i, and names none."""
    letters = letters.replace('v', 'ü')
    initial = next((i for i in INITIALS if letters.startswith(i) and len(letters) > len(i)), '')
    final = letters[len(initial):]
    if not initial and final[:1] in ('y', 'w'):
        final = Y_W.get(final) or ('i' if final[0] == 'y' else 'u') + final[1:]
    if initial in ('j', 'q', 'x') and final.startswith('u'):
        final = 'ü' + final[1:]
    if initial in ('zh', 'ch', 'sh', 'r', 'z', 'c', 's') and final == 'i':
        final = ''
    return initial, final


def syllables(content):
    with open(content.parent / 'syllables.txt', encoding='utf-8') as f:
        return lessoncheck.Syllables({line.strip() for line in f if line.strip()})


def twister_problems(text, splitter):
    """What is wrong with the tongue twisters: each entry line "sounds：twister《title》" is
    followed by the twister's pinyin, a syllable for each character, and every sound it names
    is an initial or a final of that pinyin."""
    lines = [line.strip() for line in text.split('\n') if line.strip()]
    problems = []
    for no, line in enumerate(lines):
        m = re.fullmatch(r'([a-zü、]+)：(.+)《.+》', line)
        if not m:
            continue
        named, twister = m.group(1).split('、'), m.group(2)
        pinyin = lines[no + 1] if no + 1 < len(lines) else ''
        if lessoncheck.HAN.search(pinyin):
            pinyin = ''
        found, split = [], []
        for word in lessoncheck.LETTERS.findall(pinyin):
            parts = splitter.split(word)
            if parts is None:
                problems.append(f'{twister[:8]}…: not pinyin: {word}')
                break
            split += [letters for _, (letters, _) in parts]
        han = [ch for ch in twister if lessoncheck.is_han(ch)]
        if len(split) != len(han):
            problems.append(f'{twister[:8]}…: {len(han)} characters but {len(split)} syllables of pinyin under it')
        for letters in split:
            found += sounds(letters)
        for sound in named:
            if sound not in found:
                problems.append(f'{twister[:8]}… names {sound}, which its pinyin does not have')
    return problems


def main():
    if len(sys.argv) != 5:
        fail(__doc__)
    content, source, opencc, data = Path(sys.argv[1]), sys.argv[2], sys.argv[3], Path(sys.argv[4])
    idioms(content, data)
    poems(content, source, opencc, data)
    jokes(content, data)
    problems = twister_problems((content / 'twisters.txt').read_text(encoding='utf-8'), syllables(content))
    if problems:
        fail('the tongue twisters: ' + '; '.join(problems))


if __name__ == '__main__':
    main()
