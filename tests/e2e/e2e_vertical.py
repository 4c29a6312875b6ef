#!/usr/bin/env python3
"""The vertical page in a real window under Xvfb, at scale 1 and 2: F12
turns the page into columns read from the right, each part in its colour,
and the next start opens in columns again.

usage: e2e_vertical.py PATH_TO_LYVIEW
"""
import os
import sys

import x_session

LYVIEW = sys.argv[1]
LIBRARY = x_session.library(["[五言绝句]", "<静夜思>", "(李白)", "床前明月光，疑是地上霜。", "举头望明月，低头思故乡。",
                             "/又题：夜思", "\\"])
PAGE = (19, 108, 357, 215)  # left, top, width, height at scale 1
PARTS = (("title", (0, 0, 255)), ("author", (255, 0, 0)), ("poem", (100, 128, 128)), ("note", (0, 140, 0)))


def boxes(pixels):
    """For each part of the page, the box (left, top, right, bottom) of its colour."""
    found = {}
    for name, colour in PARTS:
        points = [(x, y) for y, row in enumerate(pixels) for x, c in enumerate(row) if c == colour]
        assert len(points) > 10, f"the {name} shows only {len(points)} pixels of {colour}"
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        found[name] = (min(xs), min(ys), max(xs), max(ys))
    return found


def check_columns(pixels, scale):
    """The parts stand in columns from the right, their block in the page's
    middle: the title's rightmost, a column taller than it is wide, then the
    author's, the poem's, the note's."""
    b = boxes(pixels)
    width = len(pixels[0])
    title = b["title"]
    # The block of columns stands in the middle: the title as far from the right
    # edge as the note from the left, within a column.
    note = b["note"]
    column = title[2] - title[0] + 1
    assert abs((width - 1 - title[2]) - note[0]) < 2 * column, \
        f"the columns are not in the page's middle: the title ends at {title[2]} of {width}, the note starts at {note[0]}"
    assert title[3] - title[1] > 2 * (title[2] - title[0]), f"the title is no column: {title}"
    order = ["title", "author", "poem", "note"]
    for right, left in zip(order, order[1:]):
        assert b[left][2] < b[right][0], f"the {left} ({b[left]}) is not left of the {right} ({b[right]})"
    # The poem's two lines fill their columns from the top, taller than the title's.
    assert b["poem"][3] - b["poem"][1] > 3 * (title[3] - title[1]), f"the poem's columns are short: {b['poem']}"
    assert b["poem"][1] < 10 * scale, f"the poem's columns start {b['poem'][1]} pixels down"


def turned_with_f12_and_kept_for_the_next_start(scale):
    box = tuple(v * scale for v in PAGE)
    s = x_session.Session(LYVIEW, LIBRARY, scale=scale).start()
    try:
        w = s.wait_window("Lyrevale")
        cover = s.settled(w, box)
        s.click(w, 150 * scale, 250 * scale)
        rows = s.settled(w, box, [cover], "the cover click changed nothing")
        s.press(w, "F12")
        columns = s.pixels(w, box, [rows], "F12 did not turn the page")
        check_columns(columns, scale)
        s.press(w, "ctrl+q")
        assert s.wait_exit() == 0, "Ctrl+Q did not end the program"
        with open(os.path.join(s.dir, "config", "lyrevale", "lyview.conf"), encoding="utf-8") as f:
            assert "direction=vertical" in f.read(), "the settings do not keep the vertical page"

        s.start()
        w = s.wait_window("Lyrevale")
        cover = s.settled(w, box)
        s.click(w, 150 * scale, 250 * scale)
        check_columns(s.pixels(w, box, [cover], "the cover click changed nothing"), scale)
        s.press(w, "F12")
        assert s.settled(w, box, [cover], "F12 changed nothing") == rows, "F12 did not turn the page back to rows"
    finally:
        s.close()


def at_scale_1():
    turned_with_f12_and_kept_for_the_next_start(1)


def at_scale_2():
    turned_with_f12_and_kept_for_the_next_start(2)


x_session.run([at_scale_1, at_scale_2])
