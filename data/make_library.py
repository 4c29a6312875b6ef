#!/usr/bin/env python3
# make_library.py - makes the sample poem library data/Ly.lib.
#
# Source: the 唐诗三百首 file of the chinese-poetry data set (MIT licence, see
# data/LICENSE.chinese-poetry), kept outside the repository at
# ../shared/data/tangshisanbaishou.json (relative to the repository root).
#
# Run from anywhere, with the defaults:
#     python3 data/make_library.py
# or with other paths:
#     python3 data/make_library.py [SOURCE.json] [-o OUTPUT.lib]
#
# The output is a GBK text file with CR LF line ends: one category per
# metrical form, each holding its poem records (title, author, poem lines,
# note, end line). Bracketed variant readings are moved from the poem text
# into the note; characters GBK lacks get the stand-in "〓" and a note line naming
# the original code point, one per stand-in. The run is deterministic: the same source always
# gives the same bytes. Everything unusual is printed to standard output.

import argparse
import json
import os
import re
import sys

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_SOURCE = os.path.join(REPO_ROOT, "..", "shared", "data",
                              "tangshisanbaishou.json")
DEFAULT_OUTPUT = os.path.join(REPO_ROOT, "data", "Ly.lib")

ENCODING = "gbk"
EOL = "\r\n"

# First characters that give a line a kind other than "text".
MARKERS = "[<(/\\"

# Limits of the programs' index.
# The stand-in mark and its note line, as core/stand_in.h has them: one note
# line per stand-in, in the order the marks stand. (□ is not the mark: the
# texts of the data set use it for a character lost from the source.)
STAND_IN = "\u3013"  # 〓, A1FE in every GBK table

# What we know about characters GBK lacks: the traditional form each one
# simplifies (all of these are in GBK), used to word the note.
KNOWN_MISSING = {
    0x4759: "“貙”的简化字",    # 䝙, 韩碑: 封狼生貙貙生罴
    0x4BC4: "“騧”的简化字",    # 䯄, 拳毛騧
    0x21484: "“壈”的简化字",   # 𡒄, 坎壈
    0x39D1: "“撝”的简化字",    # 㧑, 烦撝呵
    0x2AB62: "“摐”的简化字",   # 𪭢, 摐金伐鼓
}

# A1A4 is U+00B7 in CP936 but U+30FB in GB2312 tables: titles such as
# "咏怀古迹·其三" are written "咏怀古迹（其三）" instead.
MIDDLE_DOT = "\u00b7"

OPEN_BRACKETS = "(（"
CLOSE_BRACKETS = ")）"

# One variant reading inside a bracket: "明年 一作：年年", "试 一作 始",
# "惟 通：唯", or without the replaced words: "一作：客舍依依杨柳春".
VARIANT = re.compile(
    r"(?:(?P<word>[^\s；;：:]+?)\s*)?(?P<kind>一作|通)\s*[：:]?\s*(?P<alt>[^\s；;]+)")
VARIANT_GAP = re.compile(r"[\s；;]*")

CLAUSE_END = "，。；！？、,.;!?"


class DataError(Exception):
    pass


def encodable(ch):
    try:
        ch.encode(ENCODING)
        return True
    except UnicodeEncodeError:
        return False


def ambiguous(ch):
    """True when ch's GBK bytes differ from its GB18030 bytes, or read back as
    another character in a common GBK-family table (GB2312, GB18030)."""
    if ch.isascii():
        return False
    raw = ch.encode(ENCODING)
    try:
        if ch.encode("gb18030") != raw:
            return True  # the euro sign, for one: 80 here, A2E3 there
    except UnicodeEncodeError:
        return True
    for other in ("gb2312", "gb18030"):
        try:
            back = raw.decode(other)
        except UnicodeDecodeError:
            continue  # not in that table at all: nothing to confuse
        if back != ch:
            return True
    return False


def no_middle_dot(text, where):
    """Rewrite "A·B" as "A（B）"."""
    if MIDDLE_DOT not in text:
        return text
    head, *tails = text.split(MIDDLE_DOT)
    if not head or not all(tails):
        raise DataError(f"{where}: cannot rewrite the middle dot in {text!r}")
    return head + "".join(f"（{t}）" for t in tails)


def single_line(text, where):
    if "\r" in text or "\n" in text:
        raise DataError(f"{where}: line break in {text!r}")
    return text.strip()


def last_clause(text):
    """The last clause of a poem line: "渭城朝雨浥轻尘，客舍青青柳色新。"
    gives "客舍青青柳色新"."""
    text = text.rstrip(CLAUSE_END + " \t")
    for i in range(len(text) - 1, -1, -1):
        if text[i] in CLAUSE_END:
            return text[i + 1:].strip()
    return text.strip()


def variant_notes(content, line_so_far, where):
    """Note lines for one bracket's content."""
    content = " ".join(content.split())
    notes = []
    pos = 0
    for m in VARIANT.finditer(content):
        if not VARIANT_GAP.fullmatch(content, pos, m.start()):
            break
        word = m.group("word")
        if word is None:
            word = last_clause(line_so_far)
            if not word:
                raise DataError(f"{where}: variant {content!r} replaces nothing")
        notes.append(f"{word}：{m.group('kind')}{m.group('alt')}")
        pos = m.end()
    if not notes or not VARIANT_GAP.fullmatch(content, pos):
        raise DataError(f"{where}: cannot read the variant reading ({content})")
    return notes


def poem_lines(paragraphs, where):
    """Split the paragraphs into poem lines, taking bracketed variant readings
    out. A bracket may run over several paragraphs; the text after it stays
    with the line where it opened. Returns (lines, events), events being
    (line index, source offset, kind, payload) in text order."""
    lines = []          # each a list of characters
    events = []
    depth = 0
    bracket = []
    bracket_at = None   # (line index, offset, text of the line before it)
    offset = 0
    pieces = []
    for para in paragraphs:
        if not isinstance(para, str):
            raise DataError(f"{where}: paragraph is not a string: {para!r}")
        pieces.extend(para.replace("\r\n", "\n").replace("\r", "\n").split("\n"))
    for piece in pieces:
        if depth == 0:
            lines.append([])
        else:
            bracket.append(" ")
        for ch in piece:
            offset += 1
            if ch in OPEN_BRACKETS:
                if depth:
                    raise DataError(f"{where}: bracket inside a bracket")
                depth = 1
                bracket = []
                bracket_at = (len(lines) - 1, offset, "".join(lines[-1]))
            elif ch in CLOSE_BRACKETS:
                if not depth:
                    raise DataError(f"{where}: closing bracket without opening one")
                depth = 0
                idx, at, before = bracket_at
                for note in variant_notes("".join(bracket), before, where):
                    events.append((idx, at, "variant", note))
            elif depth:
                bracket.append(ch)
            else:
                lines[-1].append(ch)
        offset += 1
    if depth:
        raise DataError(f"{where}: bracket never closed")

    texts = []
    renumber = {}
    for i, chars in enumerate(lines):
        text = "".join(chars).strip()
        if text:
            renumber[i] = len(texts)
            texts.append(text)
        elif any(e[0] == i for e in events):
            raise DataError(f"{where}: variant reading on an empty line")
    events = [(renumber[i], at, kind, payload) for i, at, kind, payload in events]
    if not texts:
        raise DataError(f"{where}: no poem lines")
    return texts, events


def expected_lines(paragraphs):
    """The source text without its bracketed variants, line by line, computed
    apart from poem_lines() to check it."""
    text = "\n".join(paragraphs).replace("\r\n", "\n").replace("\r", "\n")
    text = re.sub(r"[(（][^()（）]*[)）]", "", text)
    return [t.strip() for t in text.split("\n") if t.strip()]


def stand_ins(texts, events, where, report):
    """Replace characters GBK lacks by the stand-in, adding their notes."""
    out = []
    for n, text in enumerate(texts):
        missing = []  # each stand-in's original, in order
        chars = list(text)
        for pos, ch in enumerate(chars):
            if not encodable(ch):
                report.append((where, n + 1, pos + 1, ord(ch)))
                missing.append(ch)
                chars[pos] = STAND_IN
        for ch in missing:
            code = ord(ch)
            note = f"{STAND_IN}：原字 U+{code:04X}"
            if code in KNOWN_MISSING:
                note += f"（{KNOWN_MISSING[code]}）"
            events.append((n, -1, "stand-in", note))
        out.append("".join(chars))
    return out


def check_text(text, where, what):
    if "\r" in text or "\n" in text:
        raise DataError(f"{where}: {what} holds a line break: {text!r}")
    for ch in text:
        if not encodable(ch):
            raise DataError(f"{where}: {what} holds U+{ord(ch):04X}, "
                            f"which GBK cannot encode: {text!r}")
        if ambiguous(ch):
            raise DataError(f"{where}: {what} holds U+{ord(ch):04X}, whose GBK "
                            f"bytes differ between tables: {text!r}")


def check_text_line(text, where, what):
    check_text(text, where, what)
    if text[:1] in MARKERS:
        raise DataError(f"{where}: {what} begins with {text[0]!r}: {text!r}")


def build(source):
    """The library as a list of categories: (name, [poem dict])."""
    with open(source, encoding="utf-8") as f:
        data = json.load(f)
    dot_titles = []
    missing_report = []
    library = []
    for group in data["content"]:
        cat = single_line(group["type"], "category")
        if not cat:
            raise DataError("empty category name")
        poems = []
        for item in group["content"]:
            chapter = single_line(item["chapter"], cat)
            where = f"{cat} / {chapter}"
            title = no_middle_dot(chapter, where)
            if title != chapter:
                dot_titles.append((chapter, title))
            author = single_line(item["author"], where)
            if not title or not author:
                raise DataError(f"{where}: empty title or author")

            notes = []
            sub = item.get("subchapter")
            if sub is not None:
                alts = []
                for alt in single_line(sub, where).split("/"):
                    alt = alt.strip()
                    fixed = no_middle_dot(alt, where)
                    if fixed != alt:
                        dot_titles.append((alt, fixed))
                    if fixed and fixed != title and fixed not in alts:
                        alts.append(fixed)
                if alts:
                    notes.append("又题：" + "；".join(alts))

            texts, events = poem_lines(item["paragraphs"], where)
            if texts != expected_lines(item["paragraphs"]):
                raise DataError(f"{where}: poem lines do not match the source")
            texts = stand_ins(texts, events, where, missing_report)
            events.sort(key=lambda e: (e[0], e[1]))
            notes.extend(e[3] for e in events)

            poems.append({"title": title, "author": author, "lines": texts,
                          "notes": notes, "source": item["paragraphs"],
                          "where": where})
        library.append((cat, poems))
    return library, dot_titles, missing_report


def check(library):
    """Everything the reader relies on, before anything is written."""
    poems = sum(len(p) for _, p in library)
    authors = {p["author"] for _, ps in library for p in ps}
    names = [c for c, _ in library]
    if len(set(names)) != len(names):
        raise DataError("a category name occurs twice")
    for cat, ps in library:
        check_text(cat, cat, "category name")
        for p in ps:
            w = p["where"]
            check_text(p["title"], w, "title")
            check_text(p["author"], w, "author")
            for n, line in enumerate(p["lines"], 1):
                check_text_line(line, w, f"poem line {n}")
            for n, note in enumerate(p["notes"], 1):
                if n == 1:
                    check_text(note, w, "note line 1")
                else:
                    check_text_line(note, w, f"note line {n}")
    return poems, len(authors)


def render(library):
    out = []
    for cat, poems in library:
        out.append(f"[{cat}]")
        for p in poems:
            out.append(f"<{p['title']}>")
            out.append(f"({p['author']})")
            out.extend(p["lines"])
            notes = p["notes"] or [""]
            out.append("/" + notes[0])
            out.extend(notes[1:])
            out.append("\\")
    return "".join(line + EOL for line in out).encode(ENCODING)


def read_back(raw):
    """Parse a written library the way the programs read it."""
    text = raw.decode(ENCODING)
    if not text.endswith(EOL):
        raise DataError("written file does not end with CR LF")
    lines = text[:-len(EOL)].split(EOL)
    if any("\r" in l or "\n" in l for l in lines):
        raise DataError("written file holds a bare CR or LF")
    library = []
    i = 0

    def take():
        nonlocal i
        if i >= len(lines):
            raise DataError("written file ends inside a record")
        i += 1
        return lines[i - 1]

    while i < len(lines):
        head = take()
        if not head.startswith("["):
            raise DataError(f"written file: expected a category, got {head!r}")
        poems = []
        library.append((head[1:-1], poems))
        while i < len(lines) and lines[i].startswith("<"):
            title = take()[1:-1]
            author = take()
            if not author.startswith("("):
                raise DataError(f"written file: no author line for {title!r}")
            body = []
            while i < len(lines) and lines[i][:1] not in MARKERS:
                body.append(take())
            first = take()
            if not first.startswith("/") or not body:
                raise DataError(f"written file: bad record {title!r}")
            notes = [first[1:]]
            while i < len(lines) and lines[i][:1] not in MARKERS:
                notes.append(take())
            if take() != "\\":
                raise DataError(f"written file: no end line for {title!r}")
            poems.append((title, author[1:-1], body, notes))
    return library


def verify(raw, library):
    back = read_back(raw)
    if len(back) != len(library):
        raise DataError("written file: category count differs")
    for (cat, poems), (bcat, bpoems) in zip(library, back):
        if cat != bcat or len(poems) != len(bpoems):
            raise DataError(f"written file: category {cat!r} differs")
        for p, (title, author, body, notes) in zip(poems, bpoems):
            w = p["where"]
            if (title, author) != (p["title"], p["author"]):
                raise DataError(f"{w}: title or author differs in the file")
            if notes != (p["notes"] or [""]):
                raise DataError(f"{w}: note differs in the file")
            want = expected_lines(p["source"])
            if len(body) != len(want):
                raise DataError(f"{w}: line count differs in the file")
            for got, src in zip(body, want):
                if len(got) != len(src):
                    raise DataError(f"{w}: line differs in the file: {got!r}")
                for g, s in zip(got, src):
                    if g != s and not (g == STAND_IN and not encodable(s)):
                        raise DataError(f"{w}: line differs in the file: {got!r}")
            lost = {ord(s) for src in want for s in src if not encodable(s)}
            named = {int(m, 16) for n in notes
                     for m in re.findall(r"原字 U\+([0-9A-F]{4,6})", n)}
            if lost != named:
                raise DataError(f"{w}: stand-in notes do not name every lost "
                                f"character")


def main():
    ap = argparse.ArgumentParser(
        description="Make the sample poem library Ly.lib from the "
                    "chinese-poetry 唐诗三百首 JSON file.")
    ap.add_argument("source", nargs="?", default=DEFAULT_SOURCE,
                    help="the JSON file (default: ../shared/data/"
                         "tangshisanbaishou.json from the repository root)")
    ap.add_argument("-o", "--output", default=DEFAULT_OUTPUT,
                    help="the library to write (default: data/Ly.lib in the "
                         "repository)")
    args = ap.parse_args()

    try:
        library, dot_titles, missing = build(args.source)
        poems, authors = check(library)
        raw = render(library)
        verify(raw, library)
    except DataError as e:
        print(f"make_library: error: {e}", file=sys.stderr)
        return 1

    for where, line, col, code in missing:
        print(f"stand-in: {where}, line {line}, character {col}: "
              f"U+{code:04X} written as {STAND_IN}")
    if dot_titles:
        print(f"middle dot: U+00B7 is A1A4 in CP936 but U+30FB in GB2312 "
              f"tables; rewritten as full-width brackets in "
              f"{len(dot_titles)} titles and alternative titles:")
        for old, new in dot_titles:
            print(f"  {old} -> {new}")

    with open(args.output, "wb") as f:
        f.write(raw)
    with open(args.output, "rb") as f:
        written = f.read()
    try:
        if written != raw:
            raise DataError("the file reads back differently")
        verify(written, library)
    except DataError as e:
        print(f"make_library: error: {args.output}: {e}", file=sys.stderr)
        return 1

    for cat, ps in library:
        print(f"category: {cat}: {len(ps)} poems")
    print(f"wrote {os.path.relpath(args.output)}: {len(library)} categories, {poems} poems, "
          f"{authors} authors, {len(raw)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
