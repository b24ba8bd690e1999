#!/usr/bin/env python3
"""Synthesises the syllable recordings and the two click sounds of data/mp3.

Every syllable of the inventory gets one MP3 per tone (1-4 and 0 for the neutral tone). Syllables
spelled with v also get a copy under the spelling with ü, because the spelling chart and the neutral
rule of the syllable queue open those names. A file of the same name in the override folder is
copied instead of synthesised, so real recordings can replace any of them.

The speech synthesiser says each syllable once on a level pitch; the tones are then imposed on it
by pitch-synchronous overlap-add (Praat), from the five-level tone letters below, and every
recording is brought to one loudness of its voiced part.

Each output carries a key (recipe, tool versions, input) in the work folder; an output whose key is
unchanged is only touched, so a rebuild synthesises nothing.
"""

import argparse
import concurrent.futures
import hashlib
import math
import operator
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import wave
from array import array

RECIPE = "2"  # raise to regenerate everything after a change of the pipeline below
TONES = "12340"
MIN_SECONDS = 0.45  # the player trims 420 ms off the first syllable of a word

VOICE = "cmn-latn-pinyin"  # the plain cmn voice reads latin letters as English
# Every syllable is spoken in the first tone, level at about 185 Hz, the middle of the tone
# scale, so that no tone needs its pitch moved by more than about seven semitones.
VARIANT_NAME = "pelodar"
VARIANT_TEXT = "name pelodar\npitch 150 220\n"
SPEED = "120"

# The pinyin reader speaks the syllabic nasals without vowel or tone, so they are given as phonemes.
NASAL_PHONEMES = {"m": "'m-", "n": "'n-", "hm": "h'm-"}


def level_hz(level):
    """A level of the five-level tone letters as pitch: level 1 is 140 Hz and each level 2.75
    semitones higher, so that level 5 (264 Hz) lies eleven semitones above level 1."""
    return 140.0 * 2 ** ((level - 1) * 2.75 / 12)


# Each tone: its length relative to the spoken syllable, and its contour as (time within the
# voiced part, level). Tone 3 (214) holds its low part, below every other tone, before rising;
# the neutral tone is short and mid.
TONE_SHAPES = {
    "1": (1.0, [(0.0, 5.0), (1.0, 4.9)]),
    "2": (1.05, [(0.0, 3.0), (0.35, 2.8), (1.0, 5.1)]),
    "3": (1.25, [(0.0, 2.4), (0.15, 2.3), (0.5, 0.2), (0.7, 0.2), (1.0, 4.0)]),
    "4": (0.9, [(0.0, 5.2), (0.15, 5.2), (1.0, 1.0)]),
    "0": (0.6, [(0.0, 3.0), (1.0, 2.6)]),
}
CONTOUR_POINTS = 5  # columns of the Praat job table

# Loudness of the voiced part (20 ms frames within 20 dB of the loudest, mean power) in dB
# relative to full scale; the recordings check measures the same way.
LOUDNESS_TARGET = -18.0
PAD_SECONDS = "0.25"
# Syllables shaped by one Praat run: its start-up costs about as much as shaping ten syllables.
BATCH = 40

PRAAT_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tones.praat")

CLICKS = {
    # level panel changed: a low, warm pluck
    "sound1.wav": ["synth", "0.11", "pluck", "330", "fade", "q", "0.002", "0.11", "0.1",
                   "lowpass", "1800", "norm", "-8"],
    # module opened: shorter and brighter, a pluck with a soft octave above
    "sound2.wav": ["synth", "0.08", "pluck", "660", "synth", "0.08", "sine", "mix", "1320",
                   "fade", "q", "0.002", "0.08", "0.07", "lowpass", "3500", "norm", "-9"],
}


def read_syllables(path):
    with open(path, encoding="utf-8") as f:
        syllables = [line.strip() for line in f if line.strip()]
    for s in syllables:
        if not re.fullmatch(r"[a-zê]+", s):
            sys.exit(f"{path}: not a toneless syllable: {s!r}")
    return syllables


def espeak_text(syllable):
    """The syllable as the synthesiser's input, in the first tone."""
    if syllable in NASAL_PHONEMES:
        return f"[[{NASAL_PHONEMES[syllable]}55]]"
    return syllable + "1"


def plan(syllables):
    """Returns [(name, kind, detail)]: kind is 'speak' (espeak text), 'click' (sox arguments) or
    'twin' (the name whose audio it copies)."""
    jobs = []
    for s in syllables:
        for t in TONES:
            jobs.append((f"{s}{t}.mp3", "speak", (espeak_text(s), t, TONE_SHAPES[t])))
            if "v" in s:
                jobs.append((f"{s.replace('v', 'ü')}{t}.mp3", "twin", f"{s}{t}.mp3"))
    for name, args in CLICKS.items():
        jobs.append((name, "click", args))
    return jobs


def tool_versions():
    lines = []
    for tool in (["espeak-ng", "--version"], ["sox", "--version"], ["lame", "--version"],
                 ["praat", "--version"]):
        out = subprocess.run(tool, capture_output=True, text=True, check=True).stdout
        lines.append(out.splitlines()[0] if out else "")
    return "\n".join(lines)


def espeak_data_folder():
    out = subprocess.run(["espeak-ng", "--version"], capture_output=True, text=True,
                         check=True).stdout
    match = re.search(r"Data at:\s*(\S+)", out)
    if not match:
        sys.exit("espeak-ng: data folder not found in --version output")
    return match.group(1)


def shadow_espeak_data(work, variant_name=VARIANT_NAME, variant_text=VARIANT_TEXT):
    """espeak-ng only loads variants from its data folder, so the variant lives in a folder of
    links to the installed data with one voice added."""
    root = os.path.join(work, "espeak")
    data = os.path.join(root, "espeak-ng-data")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(os.path.join(data, "voices", "!v"))
    system = espeak_data_folder()
    for entry in os.listdir(system):
        if entry != "voices":
            os.symlink(os.path.join(system, entry), os.path.join(data, entry))
    with open(os.path.join(data, "voices", "!v", variant_name), "w", encoding="ascii") as f:
        f.write(variant_text)
    return root


def file_hash(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def wav_seconds(path):
    with wave.open(path) as w:
        return w.getnframes() / w.getframerate()


def run(args):
    done = subprocess.run(args, capture_output=True)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: {done.stderr.decode(errors='replace').strip()}")


def voiced_loudness(path):
    """dB of the mean power of the 20 ms frames (every 10 ms) within 20 dB of the loudest."""
    with wave.open(path) as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise RuntimeError(f"{path}: not 16-bit mono")
        rate = w.getframerate()
        samples = array("h", w.readframes(w.getnframes()))
    hop = rate // 100
    blocks = [sum(map(operator.mul, samples[i:i + hop], samples[i:i + hop]))
              for i in range(0, len(samples) - hop + 1, hop)]
    powers = [(a + b) / (2 * hop * 32768.0 ** 2) for a, b in zip(blocks, blocks[1:])]
    if not powers or max(powers) == 0:
        raise RuntimeError(f"{path}: silent")
    voiced = [p for p in powers if p >= max(powers) * 0.01]
    return 10 * math.log10(sum(voiced) / len(voiced))


def shape_batch(batch, espeak_root, scratch):
    """batch: [(text, tone, shape, dest)]. Speaks each syllable, imposes the tone contours in
    one Praat run, brings each to the common loudness and encodes it."""
    rows = ["in\tout\tduration\t" + "\t".join(f"t{i}\tf{i}" for i in range(1, CONTOUR_POINTS + 1))]
    for n, (text, _, (length, points), _) in enumerate(batch):
        raw, spoken = (os.path.join(scratch, f"{n}-{part}.wav") for part in ("raw", "spoken"))
        run(["espeak-ng", f"--path={espeak_root}", "-v", f"{VOICE}+{VARIANT_NAME}", "-s", SPEED, "-z",
             "-w", raw, text])
        # -R -D: repeatable and undithered, so the same input gives the same bytes
        run(["sox", "-R", "-D", raw, "-b", "16", spoken,
             "silence", "1", "0.01", "0.1%", "reverse", "silence", "1", "0.01", "0.1%", "reverse"])
        cells = [f"{t}\t{level_hz(level):.2f}" for t, level in points]
        cells += ["-1\t0"] * (CONTOUR_POINTS - len(points))
        rows.append("\t".join([spoken, os.path.join(scratch, f"{n}-shaped.wav"), str(length)] + cells))
    table = os.path.join(scratch, "jobs.tsv")
    with open(table, "w", encoding="utf-8") as f:
        f.write("\n".join(rows) + "\n")
    run(["praat", "--run", PRAAT_SCRIPT, table])
    for n, (text, _, _, dest) in enumerate(batch):
        shaped, level = (os.path.join(scratch, f"{n}-{part}.wav") for part in ("shaped", "level"))
        gain = LOUDNESS_TARGET - voiced_loudness(shaped)
        run(["sox", "-R", "-D", shaped, "-b", "16", level, "gain", f"{gain:.2f}",
             "pad", PAD_SECONDS, PAD_SECONDS])
        seconds = wav_seconds(level)
        if seconds < MIN_SECONDS:
            raise RuntimeError(f"{text}: only {seconds:.3f} s of audio")
        run(["lame", "--quiet", "-m", "m", "-b", "64", level, dest])


def click(args, dest):
    run(["sox", "-R", "-D", "-n", "-r", "44100", "-b", "16", "-c", "1", "-e", "signed-integer",
         "-t", "wav", dest] + args)


def cache_folder(cache):
    """The machine-wide recordings cache under `cache`, or None when there is none to use."""
    if not cache:
        return None
    folder = os.path.join(cache, "recordings")
    try:
        os.makedirs(folder, exist_ok=True)
    except OSError:
        return None
    return folder


def keep_in_cache(path, cached):
    try:
        shutil.copyfile(path, cached + ".partial")
        os.replace(cached + ".partial", cached)
    except OSError:
        pass  # the cache only saves time


def run_parallel(jobs, calls):
    """Runs each (function, argument) of `calls` on `jobs` threads; the first error cancels the rest."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        futures = [pool.submit(function, argument) for function, argument in calls]
        try:
            for future in concurrent.futures.as_completed(futures):
                future.result()
        except Exception:
            pool.shutdown(cancel_futures=True)
            raise


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--syllables", required=True)
    parser.add_argument("--out", required=True, help="the data/mp3 folder")
    parser.add_argument("--work", help="folder for keys and scratch files")
    parser.add_argument("--overrides", help="folder of real recordings that replace generated ones")
    parser.add_argument("--cache", default=os.environ.get("PELODAR_CACHE_DIR", os.path.join(
        os.path.expanduser("~"), ".cache", "pelodar")),
        help="recordings made before, by key, shared by every build folder on this machine")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--list", action="store_true", help="print the output names and stop")
    opts = parser.parse_args()

    jobs = plan(read_syllables(opts.syllables))
    if opts.list:
        for name, _, _ in jobs:
            print(name)
        return
    if not opts.work:
        parser.error("--work is required")

    started = time.monotonic()
    keys_dir = os.path.join(opts.work, "keys")
    os.makedirs(keys_dir, exist_ok=True)
    os.makedirs(opts.out, exist_ok=True)
    # The Praat script is part of the recipe: a change to it makes every syllable again.
    versions = tool_versions() + "\n" + file_hash(PRAAT_SCRIPT)

    def override(name):
        if opts.overrides:
            path = os.path.join(opts.overrides, name)
            if os.path.isfile(path):
                return path
        return None

    keys = {}
    for name, kind, detail in jobs:
        own = override(name)
        if own:
            keys[name] = "override " + file_hash(own)
        elif kind == "twin":
            keys[name] = "twin " + keys[detail]
        else:
            keys[name] = hashlib.sha256("\n".join(
                [RECIPE, versions, VARIANT_TEXT, kind, repr(detail)]).encode()).hexdigest()

    # The size is kept with the key so that a damaged output is made again.
    def current(name):
        try:
            with open(os.path.join(keys_dir, name), encoding="utf-8") as f:
                recorded = f.read()
            return recorded == f"{keys[name]}\n{os.path.getsize(os.path.join(opts.out, name))}"
        except OSError:
            return False

    def record_key(name):
        size = os.path.getsize(os.path.join(opts.out, name))
        with open(os.path.join(keys_dir, name), "w", encoding="utf-8") as f:
            f.write(f"{keys[name]}\n{size}")

    stale = {n for n, _, _ in jobs if not current(n)}
    todo = [j for j in jobs if j[0] in stale]
    direct = [j for j in todo if j[1] != "twin" or override(j[0])]
    twins = [j for j in todo if j[1] == "twin" and not override(j[0])]

    cache_dir = cache_folder(opts.cache)
    espeak_root = shadow_espeak_data(opts.work) if any(j[1] == "speak" for j in direct) else None

    def finish(name, partial):
        cached = os.path.join(cache_dir, keys[name]) if cache_dir and not override(name) else None
        if cached and not os.path.isfile(cached):
            keep_in_cache(partial, cached)
        os.replace(partial, os.path.join(opts.out, name))
        record_key(name)

    # A half-written file must never look finished: each is written beside its output, then renamed.
    def make(job):
        name, kind, detail = job
        partial = os.path.join(opts.out, name) + ".partial"
        own = override(name)
        cached = os.path.join(cache_dir, keys[name]) if cache_dir and not own else None
        if own:
            shutil.copyfile(own, partial)
        elif cached and os.path.isfile(cached):
            shutil.copyfile(cached, partial)
        else:
            click(detail, partial)
        finish(name, partial)

    def make_batch(batch):
        with tempfile.TemporaryDirectory(dir=opts.work) as scratch:
            shape_batch([detail + (os.path.join(opts.out, name) + ".partial",) for name, _, detail in batch],
                        espeak_root, scratch)
        for name, _, _ in batch:
            finish(name, os.path.join(opts.out, name) + ".partial")

    def in_cache(job):
        return cache_dir and os.path.isfile(os.path.join(cache_dir, keys[job[0]]))

    spoken = [j for j in direct if j[1] == "speak" and not override(j[0]) and not in_cache(j)]
    others = [j for j in direct if j not in spoken]
    run_parallel(opts.jobs, [(make, j) for j in others] +
                 [(make_batch, spoken[i:i + BATCH]) for i in range(0, len(spoken), BATCH)])
    for name, _, source in twins:
        partial = os.path.join(opts.out, name + ".partial")
        shutil.copyfile(os.path.join(opts.out, source), partial)
        os.replace(partial, os.path.join(opts.out, name))
        record_key(name)

    # Outputs kept as they were must still look newer than the inputs that changed.
    now = time.time()
    for name, _, _ in jobs:
        if name not in stale:
            os.utime(os.path.join(opts.out, name), (now, now))

    # Files this tool made earlier for syllables no longer in the inventory.
    wanted = set(keys)
    removed = 0
    for name in os.listdir(keys_dir):
        if name not in wanted:
            for path in (os.path.join(opts.out, name), os.path.join(keys_dir, name)):
                if os.path.exists(path):
                    os.remove(path)
            removed += 1

    print(f"recordings: {len(jobs)} files, {len(direct) + len(twins)} made, "
          f"{len(jobs) - len(stale)} unchanged, {removed} removed, "
          f"{time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main()
