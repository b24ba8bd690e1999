#!/usr/bin/env python3
"""Writes the reading corner's data: data/cygs/<i>.txt with the idiom titles, data/Poems/poems.txt
with the poem titles, data/xiaohua/joke.txt with the joke titles.

usage: make_reading.py CONTENT_DIR POEMS_JSON OPENCC DATA_DIR

The page cuts poems and jokes at fixed distances from their keys, so the layout below is part
of the format: a poem's text begins 4 units after the start of its key and a joke's 5 units
after its "[", whatever the key's length; the unit just before the next key is never shown;
and the collections end with one more key, so that the last entry is cut like the others.
"""
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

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


def poems(source, opencc, data):
    anthology = json.loads(Path(source).read_text(encoding='utf-8'))
    entries = [p for group in anthology['content'] for p in group['content']]
    records = []
    for p in entries:
        body = NOTE.sub('', '\n'.join(p['paragraphs'])).translate(FULLWIDTH)
        lines = [line.strip() for line in body.split('\n') if line.strip()]
        if re.search(r'[()（）0-9]', ''.join(lines) + p['chapter'] + p['author']):
            fail(f'an unremoved note or a digit in {p["chapter"]}')
        records.append((p['chapter'].strip(), p['author'].strip(), lines))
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


def main():
    if len(sys.argv) != 5:
        fail(__doc__)
    content, source, opencc, data = Path(sys.argv[1]), sys.argv[2], sys.argv[3], Path(sys.argv[4])
    idioms(content, data)
    poems(source, opencc, data)
    jokes(content, data)


if __name__ == '__main__':
    main()
