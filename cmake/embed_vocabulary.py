#!/usr/bin/env python3
"""Checks the vocabulary files and writes them into a C++ file as constant tables.

Usage: embed_vocabulary.py OUT.cpp TAG_KEYS.tsv LEXICON.tsv IDIOMS.tsv

The files are UTF-8, one row per line, columns separated by one tab. Blank lines are skipped, and
so is a line that starts with # and holds no tab (a lexicon phrase may start with #4). A bad row
fails with FILE:LINE: reason, every bad row is named, and nothing is written.

Lexicon rows (plain, accented, tags[, rank]) are written in the order the reader tries them: the
rows of one plain phrase keep the places they hold in the file, ordered among those places by
rank. Idiom rows (plain, accented, expansion) are written as they are.
"""

import os
import re
import sys
import unicodedata
from collections import defaultdict

PLAIN_WORD = re.compile(r"#[0-9]*|[a-z0-9.%]*[a-z.%][a-z0-9.%]*")
NUMBER = re.compile(r"-?[0-9]+(\.[0-9]+)?")
HEX = re.compile(r"[0-9a-fA-F]{1,4}")
PLAIN_WORDS = re.compile(r"[a-z0-9]+(,[a-z0-9]+)*")
VALUE_FORMS = {
    "<number>": lambda value: NUMBER.fullmatch(value),
    "<hex>": lambda value: HEX.fullmatch(value),
    "<colour>": lambda value: len(value.split(",")) == 3 and all(NUMBER.fullmatch(v) for v in value.split(",")),
    "<words>": lambda value: PLAIN_WORDS.fullmatch(value),
}


class Problems:
    def __init__(self):
        self.messages = []

    def add(self, where, reason):
        self.messages.append(f"{where}: {reason}")


def data_rows(path):
    """(FILE:LINE, columns) for every row of a data file."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line.strip() or (line.startswith("#") and "\t" not in line):
                continue
            yield f"{path}:{number}", line.split("\t")


def read_tag_keys(path, problems):
    """Key -> None (written alone), a value form such as "<number>", or a set of names."""
    keys = {}
    for where, columns in data_rows(path):
        if len(columns) > 2 or not re.fullmatch(r"[a-z]+", columns[0]):
            problems.add(where, "expected a lower-case key and, after a tab, its values")
            continue
        values = columns[1] if len(columns) == 2 else ""
        if columns[0] in keys:
            problems.add(where, f"key '{columns[0]}' is listed twice")
        elif not values:
            keys[columns[0]] = None
        elif values in VALUE_FORMS:
            keys[columns[0]] = values
        else:
            keys[columns[0]] = set(values.split())
    return keys


def tag_problems(tags, keys):
    """Why a tag string is not in the tag language, or nothing."""
    if not tags:
        return ["the tags column is empty"]
    reasons = []
    seen = set()
    for item in tags.split(" "):
        key, colon, value = item.partition(":")
        if not item:
            reasons.append("tags are separated by single spaces")
        elif key not in keys:
            reasons.append(f"unknown tag key '{key}'")
        elif key in seen:
            reasons.append(f"tag key '{key}' is given twice")
        elif keys[key] is None:
            if colon:
                reasons.append(f"tag '{key}' takes no value")
        elif not colon:
            reasons.append(f"tag '{key}' needs a value")
        elif isinstance(keys[key], set):
            if value not in keys[key]:
                reasons.append(f"unknown {key} '{value}' (known: {' '.join(sorted(keys[key]))})")
        elif not VALUE_FORMS[keys[key]](value):
            reasons.append(f"tag '{key}' needs {keys[key]}, not '{value}'")
        seen.add(key)
    return reasons


def is_plain_phrase(phrase):
    words = phrase.split(" ")
    return all(word and PLAIN_WORD.fullmatch(word) for word in words)


def folded(accented):
    """The plain phrase a phrase with diacritics reads as: its letters without marks, in lower
    case, a word of digits written #N."""
    words = []
    for word in accented.split(" "):
        letters = unicodedata.normalize("NFD", word.lower().replace("đ", "d").replace("Đ", "d"))
        plain = "".join(c for c in letters if not unicodedata.combining(c))
        words.append("#" + plain if plain.isdigit() else plain)
    return " ".join(words)


def check_phrase(where, plain, accented, problems):
    if not is_plain_phrase(plain):
        problems.add(
            where,
            f"plain phrase '{plain}' must be lower-case ASCII words separated by single spaces, "
            "a word of digits written #N",
        )
    elif accented and accented.isascii():
        problems.add(where, f"accented form '{accented}' has no diacritics: leave the column empty")
    elif accented and folded(accented) != plain:
        problems.add(where, f"accented form '{accented}' folds to '{folded(accented)}', not to '{plain}'")


def read_lexicon(path, keys, problems):
    rows = []  # (where, plain, accented, tags, rank)
    for where, columns in data_rows(path):
        if len(columns) not in (3, 4):
            problems.add(where, f"expected 3 or 4 columns (plain, accented, tags, rank), found {len(columns)}")
            continue
        plain, accented, tags = columns[:3]
        rank = columns[3] if len(columns) == 4 else ""
        check_phrase(where, plain, accented, problems)
        for reason in tag_problems(tags, keys):
            problems.add(where, reason)
        if rank and not re.fullmatch(r"[1-9][0-9]*", rank):
            problems.add(where, f"rank '{rank}' is not a whole number from 1")
            rank = ""
        rows.append((where, plain, accented, tags, int(rank) if rank else 0))

    first_seen = {}
    places = defaultdict(list)
    for place, (where, plain, accented, tags, rank) in enumerate(rows):
        if (plain, tags) in first_seen:
            problems.add(where, f"'{plain}' with tags '{tags}' repeats {first_seen[(plain, tags)]}")
        first_seen.setdefault((plain, tags), where)
        places[plain].append(place)

    for plain, held in places.items():
        if len(held) == 1:
            where, _, _, _, rank = rows[held[0]]
            if rank:
                problems.add(where, f"'{plain}' has one reading: leave its rank empty")
            continue
        wanted = set(range(1, len(held) + 1))
        ranked = {}
        for place in held:
            where, _, _, _, rank = rows[place]
            if rank not in wanted:
                problems.add(where, f"'{plain}' has {len(held)} readings: rank each of its rows 1 to {len(held)}")
            elif rank in ranked:
                problems.add(where, f"rank {rank} of '{plain}' is given twice (also {ranked[rank]})")
            else:
                ranked[rank] = where
        ordered = sorted((rows[place] for place in held), key=lambda row: row[4])
        for place, row in zip(held, ordered):
            rows[place] = row
    return [row[1:] for row in rows]


def read_idioms(path, lexicon, problems):
    known_words = {word for plain, _, _, _ in lexicon for word in plain.split(" ")}
    rows = []
    first_seen = {}
    for where, columns in data_rows(path):
        if len(columns) != 3:
            problems.add(where, f"expected 3 columns (plain, accented, expansion), found {len(columns)}")
            continue
        plain, accented, expansion = columns
        check_phrase(where, plain, accented, problems)
        if plain in first_seen:
            problems.add(where, f"idiom '{plain}' repeats {first_seen[plain]}")
        first_seen.setdefault(plain, where)
        if not is_plain_phrase(expansion):
            problems.add(where, f"expansion '{expansion}' must be plain prompt words")
        else:
            for word in expansion.split(" "):
                if word not in known_words:
                    problems.add(where, f"expansion word '{word}' is in no lexicon phrase")
        rows.append((plain, accented, expansion))
    return rows


def literal(text):
    """A C++ string literal of the UTF-8 bytes of text; bytes outside printable ASCII as octal
    escapes (an octal escape never swallows the characters after it)."""
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\' or not 0x20 <= byte < 0x7F:
            out.append(f"\\{byte:03o}")
        else:
            out.append(char)
    return '"' + "".join(out) + '"'


def cpp_source(lexicon, idioms):
    lexicon_lines = "".join(
        f"    {{{literal(plain)}, {literal(accented)}, {literal(tags)}, {rank}}},\n"
        for plain, accented, tags, rank in lexicon
    )
    idiom_lines = "".join(
        f"    {{{literal(plain)}, {literal(accented)}, {literal(expansion)}}},\n" for plain, accented, expansion in idioms
    )
    return (
        "// Generated from src/prompt/vocabulary at build time; do not edit.\n"
        '#include "prompt/phrase_tables.h"\n\n'
        "namespace quelvo {\nnamespace {\n\n"
        f"constexpr LexiconRow kLexiconRows[] = {{\n{lexicon_lines}}};\n\n"
        f"constexpr IdiomRow kIdiomRows[] = {{\n{idiom_lines}}};\n\n"
        "}  // namespace\n\n"
        "std::span<const LexiconRow> LexiconTable() { return kLexiconRows; }\n\n"
        "std::span<const IdiomRow> IdiomTable() { return kIdiomRows; }\n\n"
        "}  // namespace quelvo\n"
    )


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    out, tag_keys_path, lexicon_path, idioms_path = argv[1:]
    problems = Problems()
    keys = read_tag_keys(tag_keys_path, problems)
    lexicon = read_lexicon(lexicon_path, keys, problems)
    idioms = read_idioms(idioms_path, lexicon, problems)
    if problems.messages:
        print("\n".join(problems.messages), file=sys.stderr)
        print(f"vocabulary: {len(problems.messages)} problem(s), nothing written", file=sys.stderr)
        return 1

    phrases = defaultdict(int)
    for plain, _, _, _ in lexicon:
        phrases[plain] += 1
    several = sum(1 for count in phrases.values() if count > 1)
    print(
        f"vocabulary: {len(lexicon)} lexicon rows, {len(phrases)} phrases ({several} with several readings), "
        f"{len(idioms)} idioms, {len(keys)} tag keys"
    )
    with open(out + ".tmp", "w", encoding="utf-8") as f:
        f.write(cpp_source(lexicon, idioms))
    os.replace(out + ".tmp", out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
