#!/usr/bin/env python3
"""The vocabulary generator's checks, each shown on a data file of a few lines."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "cmake"))
import embed_vocabulary  # noqa: E402

TAG_KEYS = os.path.join(ROOT, "src", "prompt", "vocabulary", "tag_keys.tsv")


class Generated:
    def __init__(self, code, out, errors, source):
        self.code, self.out, self.errors, self.source = code, out, errors, source


def generate(lexicon_lines, idiom_lines=()):
    with tempfile.TemporaryDirectory() as folder:
        lexicon = os.path.join(folder, "lexicon.tsv")
        idioms = os.path.join(folder, "idioms.tsv")
        out = os.path.join(folder, "vocabulary.cpp")
        with open(lexicon, "w", encoding="utf-8") as f:
            f.write("".join(line + "\n" for line in lexicon_lines))
        with open(idioms, "w", encoding="utf-8") as f:
            f.write("".join(line + "\n" for line in idiom_lines))
        printed, errors = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(printed), contextlib.redirect_stderr(errors):
            code = embed_vocabulary.main(["embed_vocabulary.py", out, TAG_KEYS, lexicon, idioms])
        source = None
        if os.path.exists(out):
            with open(out, encoding="utf-8") as f:
                source = f.read()
        return Generated(code, printed.getvalue(), errors.getvalue().replace(folder + os.sep, ""), source)


class RejectsABadRow(unittest.TestCase):
    LEXICON_CASES = [
        (["zoom\t\tact:zom"], "lexicon.tsv:1: unknown act 'zom'"),
        (["zoom\t\tacts:zoom"], "lexicon.tsv:1: unknown tag key 'acts'"),
        (["zoom\t\tact:zoom sync:1"], "lexicon.tsv:1: tag 'sync' takes no value"),
        (["zoom\t\tact:zoom str:much"], "lexicon.tsv:1: tag 'str' needs <number>, not 'much'"),
        (["zoom\t\tact:zoom col:1,0"], "lexicon.tsv:1: tag 'col' needs <colour>"),
        (["zoom\t\tshape"], "lexicon.tsv:1: tag 'shape' needs a value"),
        (["zoom\t\tact:zoom act:pan"], "lexicon.tsv:1: tag key 'act' is given twice"),
        (["zoom\t\tact:zoom  sync"], "lexicon.tsv:1: tags are separated by single spaces"),
        (["zoom\t\t"], "lexicon.tsv:1: the tags column is empty"),
        (["zoom\tact:zoom"], "lexicon.tsv:1: expected 3 or 4 columns"),
        (["Zoom\t\tact:zoom"], "lexicon.tsv:1: plain phrase 'Zoom' must be lower-case ASCII words"),
        (["4 chieu\t4 chiều\taxis:q"], "lexicon.tsv:1: plain phrase '4 chieu' must be"),
        (["zoom  in\t\tact:zoom"], "lexicon.tsv:1: plain phrase 'zoom  in' must be"),
        (["nhip\tnhip\tsync"], "lexicon.tsv:1: accented form 'nhip' has no diacritics"),
        (["nhip\tnhạc\tsync"], "lexicon.tsv:1: accented form 'nhạc' folds to 'nhac', not to 'nhip'"),
        (["zoom\t\tact:zoom", "# a comment", "", "zoom\t\tact:zoom"], "lexicon.tsv:4: 'zoom' with tags 'act:zoom' repeats"),
        (["nhip\t\tsync\t1", "nhip\t\tact:zoom"], "lexicon.tsv:2: 'nhip' has 2 readings: rank each of its rows 1 to 2"),
        (["nhip\t\tsync\t1", "nhip\t\tact:zoom\t3"], "lexicon.tsv:2: 'nhip' has 2 readings"),
        (["nhip\t\tsync\t1", "nhip\t\tact:zoom\t1"], "lexicon.tsv:2: rank 1 of 'nhip' is given twice (also lexicon.tsv:1)"),
        (["zoom\t\tact:zoom\t1"], "lexicon.tsv:1: 'zoom' has one reading: leave its rank empty"),
        (["zoom\t\tact:zoom\tfirst"], "lexicon.tsv:1: rank 'first' is not a whole number from 1"),
    ]

    IDIOM_CASES = [
        (["drop\t\tzoom blah"], "idioms.tsv:1: expansion word 'blah' is in no lexicon phrase"),
        (["drop\t\tzoom", "drop\t\tzoom"], "idioms.tsv:2: idiom 'drop' repeats idioms.tsv:1"),
        (["drop\t\t"], "idioms.tsv:1: expansion '' must be plain prompt words"),
        (["drop\tzoom"], "idioms.tsv:1: expected 3 columns (plain, accented, expansion), found 2"),
        (["tim dap\ttim đập mạnh\tzoom"], "idioms.tsv:1: accented form 'tim đập mạnh' folds to 'tim dap manh'"),
    ]

    def assert_rejected(self, generated, message):
        self.assertEqual(generated.code, 1)
        self.assertIn(message, generated.errors)
        self.assertIn("nothing written", generated.errors)
        self.assertIsNone(generated.source)

    def test_lexicon_rows(self):
        for lines, message in self.LEXICON_CASES:
            with self.subTest(lines=lines):
                self.assert_rejected(generate(lines), message)

    def test_idiom_rows(self):
        for lines, message in self.IDIOM_CASES:
            with self.subTest(lines=lines):
                self.assert_rejected(generate(["zoom\t\tact:zoom"], lines), message)

    def test_names_every_bad_row(self):
        generated = generate(["zoom\t\tact:zom", "pan\t\tact:pan", "spin\t\tact:spn"])
        self.assert_rejected(generated, "lexicon.tsv:1: unknown act 'zom'")
        self.assertIn("lexicon.tsv:3: unknown act 'spn'", generated.errors)
        self.assertIn("2 problem(s)", generated.errors)


class WritesGoodRows(unittest.TestCase):
    def test_rows_of_one_phrase_take_its_places_by_rank(self):
        generated = generate(
            [
                "# rows of one phrase may stand anywhere",
                "nhip\tnhịp\tsync\t3",
                "zoom\t\tact:zoom",
                "nhip\tnhịp\tunit:beats prevnum\t1",
                "#4 chieu\t4 chiều\taxis:q",
                "nhip\tnhịp\tbeatidx nextnum\t2",
            ],
            ["nhip tim\tnhịp tim\tzoom nhip"],
        )
        self.assertEqual(generated.code, 0, generated.errors)
        rows = [line.strip() for line in generated.source.splitlines() if line.startswith("    {")]
        self.assertEqual(
            rows,
            [
                '{"nhip", "nh\\341\\273\\213p", "unit:beats prevnum", 1},',
                '{"zoom", "", "act:zoom", 0},',
                '{"nhip", "nh\\341\\273\\213p", "beatidx nextnum", 2},',
                '{"#4 chieu", "4 chi\\341\\273\\201u", "axis:q", 0},',
                '{"nhip", "nh\\341\\273\\213p", "sync", 3},',
                '{"nhip tim", "nh\\341\\273\\213p tim", "zoom nhip"},',
            ],
        )
        self.assertIn("5 lexicon rows, 3 phrases (1 with several readings), 1 idioms", generated.out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
