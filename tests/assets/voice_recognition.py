#!/usr/bin/env python3
"""Can a listener make out the kitten's voice lines? An offline speech
recogniser stands in for one: every line of assets/sound/voice_lines.tsv is
decoded to 16 kHz mono and recognised against a grammar made of the game's own
sentences (closed set: one of them, or nothing). A line passes when the
recogniser picks its own sentence.

  voice_recognition.py RESOURCES_DIR VOICE_LINES_TSV [--open] [--jobs N]
                       [--mixer MIX_RENDER --bed FILE... --at-least N]

--open also reports the open word error rate with the general language model.
--mixer hears each line as the game plays it over the beds (the music first,
then tool loops): mixed by the game's own mixer (tests/mix/mix_render).
Exits 77 (skipped) when pocketsphinx or sox is not installed, 1 when fewer
lines than --at-least (default: all) are recognised.
"""
import argparse
import concurrent.futures
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile

MODEL = "/usr/share/pocketsphinx/model/en-us"
SKIP = 77

# Words the recogniser's dictionary does not know, spelt in its phones.
EXTRA_WORDS = {"whiskerwell": "W IH S K ER W EH L"}


def words_of(text):
    """The sentence as the recogniser writes it: lower case, no punctuation."""
    text = text.lower().replace("-", " ")
    return re.sub(r"[^a-z' ]", " ", text).split()


def read_lines(tsv):
    rows = []
    with open(tsv, newline="") as f:
        for row in csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE):
            if row and not row[0].startswith("#"):
                rows.append((row[0], row[1]))
    return rows


def write_dictionary(path, needed):
    found = {}
    with open(os.path.join(MODEL, "cmudict-en-us.dict")) as f:
        for line in f:
            word = line.split(" ", 1)[0]
            base = re.sub(r"\(\d+\)$", "", word)
            if base in needed:
                found.setdefault(base, []).append(line.rstrip("\n").split(" ", 1)[1])
    with open(path, "w") as f:
        for w in sorted(needed):
            prons = found.get(w) or ([EXTRA_WORDS[w]] if w in EXTRA_WORDS else [])
            if not prons:
                sys.exit("no pronunciation for '%s': add it to EXTRA_WORDS" % w)
            for i, p in enumerate(prons):
                f.write("%s %s\n" % (w if i == 0 else "%s(%d)" % (w, i + 1), p))


def write_grammar(path, sentences):
    alts = " |\n  ".join(s for s in sorted({" ".join(s) for s in sentences}))
    with open(path, "w") as f:
        f.write("#JSGF V1.0;\ngrammar lines;\npublic <line> =\n  %s;\n" % alts)


def hypothesis(wav, extra):
    r = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-hmm", os.path.join(MODEL, "en-us"),
                        "-logfn", "/dev/null", "-vad_postspeech", "150"] + extra, capture_output=True, text=True)
    return " ".join(r.stdout.split())


def decode(sound, wav, pad=True):
    subprocess.run(["sox", "-V1", sound, "-r", "16000", "-c", "1", "-b", "16", wav]
                   + (["pad", "0.3", "0.3"] if pad else []), check=True, capture_output=True)


def edit_distance(a, b):
    d = list(range(len(b) + 1))
    for i, x in enumerate(a, 1):
        prev, d[0] = d[0], i
        for j, y in enumerate(b, 1):
            prev, d[j] = d[j], min(d[j] + 1, d[j - 1] + 1, prev + (x != y))
    return d[len(b)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("resources")
    ap.add_argument("voice_lines")
    ap.add_argument("--open", action="store_true")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--mixer", help="the mix_render program")
    ap.add_argument("--bed", action="append", default=[], help="music, then tool loops, under the lines")
    ap.add_argument("--at-least", type=int, help="lines that must be recognised (default: all)")
    ap.add_argument("--plain", action="store_true", help="the beds not lowered (the mix before)")
    args = ap.parse_args()
    for tool in ("pocketsphinx_continuous", "sox"):
        if not shutil.which(tool):
            print("skipped: %s is not installed" % tool)
            return SKIP
    if not os.path.isdir(MODEL):
        print("skipped: no pocketsphinx-en-us model in %s" % MODEL)
        return SKIP

    lines = read_lines(args.voice_lines)
    sentences = [words_of(t) for _, t in lines]
    with tempfile.TemporaryDirectory(prefix="ww-voice-") as tmp:
        dic, gram = os.path.join(tmp, "lines.dict"), os.path.join(tmp, "lines.gram")
        write_dictionary(dic, {w for s in sentences for w in s})
        write_grammar(gram, sentences)
        if args.mixer:
            mixed = os.path.join(tmp, "mixed")
            os.makedirs(mixed)
            beds = [a for b in args.bed for a in ("--bed", b)]
            subprocess.run([args.mixer, "lines", args.resources, mixed] + beds + (["--plain"] if args.plain else [])
                           + [n for n, _ in lines],
                           check=True, capture_output=True)

        def check(i):
            name, _ = lines[i]
            wav = os.path.join(tmp, "%02d.wav" % i)
            if args.mixer:
                decode(os.path.join(mixed, "%02d.wav" % i), wav, pad=False)
            else:
                decode(os.path.join(args.resources, name), wav)
            closed = hypothesis(wav, ["-jsgf", gram, "-dict", dic])
            errors = None
            if args.open:
                heard = hypothesis(wav, ["-lm", os.path.join(MODEL, "en-us.lm.bin"),
                                         "-dict", os.path.join(MODEL, "cmudict-en-us.dict")])
                errors = edit_distance(sentences[i], heard.split())
            return closed, errors

        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(check, range(len(lines))))

    right, word_errors, words = 0, 0, 0
    for (name, text), sentence, (closed, errors) in zip(lines, sentences, results):
        ok = closed == " ".join(sentence)
        right += ok
        if errors is not None:
            word_errors += errors
            words += len(sentence)
        if not ok:
            print("NOT RECOGNISED  %-45s heard: %s" % (name, closed or "(nothing)"))
    under = " under " + " + ".join(args.bed) if args.bed else ""
    print("closed set: %d / %d lines recognised%s" % (right, len(lines), under))
    if args.open:
        print("open word error rate: %.0f %% (%d errors in %d words)" % (100.0 * word_errors / words, word_errors, words))
    wanted = len(lines) if args.at_least is None else args.at_least
    return 0 if right >= wanted else 1


if __name__ == "__main__":
    sys.exit(main())
