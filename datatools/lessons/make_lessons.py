#!/usr/bin/env python3
"""Writes the dialogue lessons of content/lessons into the data folder and records them.

    make_lessons.py --content DIR --out DATA/lesson --work DIR [--require-all] [--jobs N]

Each lesson folder n of the content becomes data/lesson/n/ with n.txt, n_bj.txt and n_sc.txt as
UTF-16LE with a byte-order mark and CR LF line ends, and the recordings n-0.mp3 (title),
n-k.mp3 (sentence k, without the speaker) and n-ci.mp3 (line i of the new words). The content is
checked by lessoncheck.py before this runs.

The recordings are spoken from numbered pinyin, not from characters: read from characters, the
synthesiser misreads words (银行 yin2 xing2, 了解 le jie3); from pinyin it reads what the lesson
writes and applies the third-tone change itself. The lesson writes 一 and 不 in their citation
tones, so their spoken tones are given here. A variant with a wider pitch range than the voice's
own makes the tones stand out: measured on "ma1, ma2, ma3, ma4" with Praat, the voice's own range
rises 3.3 semitones in tone 2 and falls 3.7 in tone 4; this variant 8.9 and 10.3, near the shapes
of the syllable recordings (6.3 and 11.5). Every recording is brought to the syllables' loudness.

Each output carries a key (recipe, tool versions, text) in the work folder and the machine's
recordings cache, as the syllable recordings do, so a rebuild synthesises only what changed.
"""

import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "recordings"))
sys.path.insert(0, os.path.join(HERE, "..", "tables"))
import lessoncheck  # noqa: E402
import make_recordings as rec  # noqa: E402

RECIPE = "lesson 1"  # raise to make every lesson recording again
VARIANT_NAME = "pelodar-lesson"
VARIANT_TEXT = "name pelodar-lesson\npitch 90 260\n"
SPEED = "135"  # words a minute; the voice's own 175 is quick for a learner
PAD_SECONDS = "0.2"
MIN_SECONDS = 0.3
LESSONS = 34

# 一 keeps its first tone as a number inside a larger number, an ordinal or a date.
YI_KEEPS_BEFORE = set("月号日")
YI_KEEPS_AFTER = set("第十期初周")


def read_utf8_lines(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return text[:-1].split("\n") if text.endswith("\n") else text.split("\n")


def write_data_text(path, lines):
    """UTF-16LE with a byte-order mark and CR LF after every line; unchanged files are kept."""
    data = b"\xff\xfe" + "".join(line + "\r\n" for line in lines).encode("utf-16-le")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path + ".partial", "wb") as f:
        f.write(data)
    os.replace(path + ".partial", path)


def spoken_tones(chinese, syllables):
    """The tones as spoken: 不 rises before a fourth tone, 一 rises before a fourth tone and
    falls before the others, where it stands in a word or phrase."""
    han = [ch for ch in chinese if lessoncheck.is_han(ch)]
    tones = [tone for _, tone in syllables]
    for i, ch in enumerate(han):
        if i + 1 >= len(han) or tones[i] != (4 if ch == "不" else 1) or ch not in "一不":
            continue
        after = tones[i + 1]
        if ch == "不" and after == 4:
            tones[i] = 2
        elif ch == "一" and han[i + 1] not in YI_KEEPS_BEFORE and (i == 0 or han[i - 1] not in YI_KEEPS_AFTER):
            tones[i] = 2 if after == 4 else (4 if after in (1, 2, 3) else 1)
    return tones


def espeak_text(pinyin, chinese, splitter):
    """The pinyin line as numbered syllables for the synthesiser: a word's syllables written
    together, punctuation kept for the pauses, ü as v, the neutral tone as 5, erhua as r after
    the syllable's tone."""
    pieces = []
    for m in re.finditer(r"([^\W\d_]+(?:'[^\W\d_]+)*)|([,.?!;:])", pinyin):
        if m.group(2):
            pieces.append(("p", m.group(2)))
        else:
            split = splitter.split(m.group(1))
            if split is None:
                raise ValueError(f"not pinyin: {m.group(1)}")
            pieces.append(("w", [s for _, s in split]))
    syllables = [s for kind, value in pieces if kind == "w" for s in value]
    tones = spoken_tones(chinese, syllables)
    out, at = [], 0
    for kind, value in pieces:
        if kind == "p":
            if out:
                out[-1] += value
            continue
        word = ""
        for letters, _ in value:
            if letters == "r":
                word += "r"
            else:
                word += f"{letters}{tones[at]}"
            at += 1
        out.append(word)
    return " ".join(out)


def without_speaker(line, chinese):
    return re.sub(r"^[^:]{1,30}: ", "", line), re.sub(r"^[^：]{1,8}：", "", chinese)


def plan_lesson(folder, n, splitter):
    """[(file name, espeak text)] of lesson n, and its three text files' lines."""
    text = read_utf8_lines(os.path.join(folder, f"{n}.txt"))
    notes = read_utf8_lines(os.path.join(folder, f"{n}_bj.txt"))
    words = read_utf8_lines(os.path.join(folder, f"{n}_sc.txt"))
    jobs = [(f"{n}-0.mp3", espeak_text(text[0], text[1], splitter))]
    for k in range(1, len(text) // 3):
        pinyin, chinese = without_speaker(text[3 * k], text[3 * k + 1])
        jobs.append((f"{n}-{k}.mp3", espeak_text(pinyin, chinese, splitter)))
    for i, line in enumerate(words):
        m = re.fullmatch(r"\d+\. (\S+) (.*)", line)
        parsed = m and lessoncheck.split_word_pinyin(m.group(2), len(m.group(1)), splitter)
        if parsed:
            spoken = espeak_text(parsed[0], m.group(1), splitter)
        else:
            # A heading: its pinyin words, those with a tone mark.
            marked = [w for w in line.split() if splitter.split(w) and any(t < 5 for _, (_, t) in splitter.split(w))
                      and not lessoncheck.HAN.search(w)]
            han = "".join(ch for ch in line if lessoncheck.is_han(ch))
            spoken = espeak_text(" ".join(marked), han, splitter) if marked else ""
        if spoken:
            jobs.append((f"{n}-c{i}.mp3", spoken))
    return jobs, {f"{n}.txt": text, f"{n}_bj.txt": notes, f"{n}_sc.txt": words}


def speak(text, dest, espeak_root, scratch):
    raw, trimmed, level = (os.path.join(scratch, name) for name in ("raw.wav", "trimmed.wav", "level.wav"))
    rec.run(["espeak-ng", f"--path={espeak_root}", "-v", f"cmn-latn-pinyin+{VARIANT_NAME}", "-s", SPEED,
             "-w", raw, text])
    rec.run(["sox", "-R", "-D", raw, "-b", "16", trimmed,
             "silence", "1", "0.01", "0.1%", "reverse", "silence", "1", "0.01", "0.1%", "reverse"])
    gain = rec.LOUDNESS_TARGET - rec.voiced_loudness(trimmed)
    rec.run(["sox", "-R", "-D", trimmed, "-b", "16", level, "gain", f"{gain:.2f}",
             "pad", PAD_SECONDS, PAD_SECONDS])
    if rec.wav_seconds(level) < MIN_SECONDS:
        raise RuntimeError(f"{text}: too short")
    rec.run(["lame", "--quiet", "-m", "m", "-b", "64", level, dest])


def shadow_espeak_data(work):
    return rec.shadow_espeak_data(work, VARIANT_NAME, VARIANT_TEXT)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", required=True, help="content/lessons")
    parser.add_argument("--out", required=True, help="the data/lesson folder")
    parser.add_argument("--work", required=True)
    parser.add_argument("--require-all", action="store_true", help=f"every lesson 1 to {LESSONS} must be there")
    parser.add_argument("--cache", default=os.environ.get("PELODAR_CACHE_DIR", os.path.join(
        os.path.expanduser("~"), ".cache", "pelodar")))
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--stamp")
    opts = parser.parse_args()

    started = time.monotonic()
    lessons = lessoncheck.lesson_numbers(opts.content)
    if opts.require_all and lessons != list(range(1, LESSONS + 1)):
        missing = sorted(set(range(1, LESSONS + 1)) - set(lessons))
        sys.exit(f"make_lessons: lessons missing from {opts.content}: {missing}")
    with open(os.path.join(HERE, "..", "..", "content", "syllables.txt"), encoding="utf-8") as f:
        splitter = lessoncheck.Syllables({line.strip() for line in f if line.strip()})

    versions = rec.tool_versions()
    jobs = []  # (lesson, name, text, key)
    wanted = {}
    for n in lessons:
        folder = os.path.join(opts.content, str(n))
        planned, texts = plan_lesson(folder, n, splitter)
        out = os.path.join(opts.out, str(n))
        os.makedirs(out, exist_ok=True)
        for name, lines in texts.items():
            write_data_text(os.path.join(out, name), lines)
        wanted[str(n)] = set(texts)
        for name, text in planned:
            key = hashlib.sha256("\n".join([RECIPE, versions, VARIANT_TEXT, SPEED, text]).encode()).hexdigest()
            jobs.append((n, name, text, key))
            wanted[str(n)].add(name)

    keys_dir = os.path.join(opts.work, "keys")
    os.makedirs(keys_dir, exist_ok=True)
    cache_dir = rec.cache_folder(opts.cache)

    def dest(job):
        return os.path.join(opts.out, str(job[0]), job[1])

    def current(job):
        try:
            with open(os.path.join(keys_dir, job[1]), encoding="utf-8") as f:
                return f.read() == f"{job[3]}\n{os.path.getsize(dest(job))}"
        except OSError:
            return False

    todo = [j for j in jobs if not current(j)]
    espeak_root = shadow_espeak_data(opts.work) if todo else None

    def make(job):
        partial = dest(job) + ".partial"
        cached = os.path.join(cache_dir, job[3]) if cache_dir else None
        if cached and os.path.isfile(cached):
            shutil.copyfile(cached, partial)
        else:
            with tempfile.TemporaryDirectory(dir=opts.work) as scratch:
                speak(job[2], partial, espeak_root, scratch)
            if cached:
                rec.keep_in_cache(partial, cached)
        os.replace(partial, dest(job))
        with open(os.path.join(keys_dir, job[1]), "w", encoding="utf-8") as f:
            f.write(f"{job[3]}\n{os.path.getsize(dest(job))}")

    rec.run_parallel(opts.jobs, [(make, j) for j in todo])

    # Lessons and files that are no longer in the content.
    removed = 0
    if os.path.isdir(opts.out):
        for entry in os.listdir(opts.out):
            folder = os.path.join(opts.out, entry)
            if not os.path.isdir(folder) or not re.fullmatch(r"[1-9][0-9]*", entry):
                continue
            for name in os.listdir(folder):
                if name not in wanted.get(entry, set()):
                    os.remove(os.path.join(folder, name))
                    removed += 1
                    key = os.path.join(keys_dir, name)
                    if os.path.exists(key):
                        os.remove(key)
            if entry not in wanted:
                os.rmdir(folder)
    if opts.stamp:
        with open(opts.stamp, "w", encoding="utf-8") as f:
            f.write("".join(f"{n}\n" for n in lessons))
    print(f"lessons: {len(lessons)} lessons, {len(jobs)} recordings, {len(todo)} made, {removed} removed, "
          f"{time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main()
