#!/usr/bin/env python3
"""The viewer as a user drives it, in a real window under Xvfb.

usage: e2e_viewer.py PATH_TO_LYVIEW
"""
import sys

import x_session

LYVIEW = sys.argv[1]

POEMS = [("静夜思", "李白", ["床前明月光，疑是地上霜。", "举头望明月，低头思故乡。"], ["又题：夜思"]),
         ("春晓", "孟浩然", ["春眠不觉晓，处处闻啼鸟。", "夜来风雨声，花落知多少。"], ["晓：天明"]),
         ("登鹳雀楼", "王之涣", ["白日依山尽，黄河入海流。", "欲穷千里目，更上一层楼。"], ["鹳雀楼：在蒲州"])]


def library(poems):
    lines = ["[五言绝句]"]
    for title, author, body, note in poems:
        lines += [f"<{title}>", f"({author})", *body, "/" + note[0], *note[1:], "\\"]
    return "".join(line + "\r\n" for line in lines).encode("gbk")


PAGE = (19, 108, 357, 215)  # left, top, width, height


def page(session, window, unlike=(), what="the page was not drawn"):
    """The page once it is drawn, settled and unlike the pages before."""
    return session.settled(window, PAGE, unlike, what)


def count_colour(pixels, colour):
    return sum(row.count(colour) for row in pixels)


def cover_click_shows_the_page_in_four_colours():
    s = x_session.Session(LYVIEW, library(POEMS)).start()
    try:
        w = s.wait_window("Lyrevale")
        assert s.geometry(w)[2:] == (509, 370), f"client area {s.geometry(w)[2:]}"
        cover = page(s, w)
        s.click(w, 150, 250)
        shown = s.pixels(w, PAGE, [cover], "the cover click changed nothing")
        for name, colour in (("blue title", (0, 0, 255)), ("red author", (255, 0, 0)),
                             ("grey-green poem", (100, 128, 128)), ("green note", (0, 140, 0))):
            found = count_colour(shown, colour)
            assert found > 20, f"{name}: only {found} pixels of {colour}"
    finally:
        s.close()


def function_keys_browse():
    s = x_session.Session(LYVIEW, library(POEMS)).start()
    try:
        w = s.wait_window("Lyrevale")
        cover = page(s, w)
        s.click(w, 150, 250)
        first = page(s, w, [cover], "the cover click changed nothing")
        s.press(w, "F7")
        second = page(s, w, [first], "F7 did not show another poem")
        s.press(w, "F8")
        last = page(s, w, [first, second], "F8 did not show another poem")
        s.press(w, "F6")
        assert page(s, w, [last], "F6 changed nothing") == second, "F6 from the last poem did not show the second"
        s.press(w, "F5")
        assert page(s, w, [second], "F5 changed nothing") == first, "F5 did not go back to the first poem"
    finally:
        s.close()


def zoom_keys_and_ctrl_q():
    s = x_session.Session(LYVIEW, library(POEMS)).start()
    try:
        w = s.wait_window("Lyrevale")
        cover = page(s, w)
        s.click(w, 150, 250)
        designed = page(s, w, [cover], "the cover click changed nothing")
        s.press(w, "ctrl+equal")
        larger = page(s, w, [designed], "Ctrl+= did not enlarge the page")
        s.press(w, "ctrl+plus")
        largest = page(s, w, [designed, larger], "Ctrl++ did not enlarge the page")
        s.press(w, "ctrl+0")
        assert page(s, w, [largest], "Ctrl+0 changed nothing") == designed, "Ctrl+0 did not bring back the designed size"
        s.press(w, "F7")
        s.press(w, "ctrl+q")
        status = s.wait_exit()
        assert status == 0, f"Ctrl+Q ended the program with status {status}"
    finally:
        s.close()


def script_poem_and_zoom_are_kept_for_the_next_start():
    s = x_session.Session(LYVIEW, library(POEMS)).start()
    try:
        w = s.wait_window("Lyrevale")
        cover = page(s, w)
        s.click(w, 150, 250)
        first = page(s, w, [cover], "the cover click changed nothing")
        s.press(w, "F7")
        stored = page(s, w, [first], "F7 did not show another poem")
        # The poem is written in simplified characters: its simplified page,
        # after the first Ctrl+T, looks as the stored one does.
        s.press(w, "ctrl+t")
        s.press(w, "ctrl+t")
        traditional = page(s, w, [stored], "Ctrl+T twice did not show the traditional page")
        s.press(w, "ctrl+equal")
        kept = page(s, w, [traditional], "Ctrl+= did not enlarge the page")
        s.press(w, "ctrl+q")
        assert s.wait_exit() == 0
        # The same program directory and settings again.
        s.start()
        w = s.wait_window("Lyrevale")
        cover = page(s, w)
        s.click(w, 150, 250)
        assert page(s, w, [cover], "the cover click changed nothing") == kept, \
            "the next start did not show the poem, the script and the zoom left"
        s.press(w, "F9")
        page(s, w, [kept], "F9 did not show another poem")
    finally:
        s.close()


def missing_library_ends_after_enter():
    s = x_session.Session(LYVIEW, None).start()
    try:
        box = s.wait_window("出错了！")
        s.press(box, "Return")
        status = s.wait_exit()
        assert status != 0, "the program ended with status 0"
    finally:
        s.close()


x_session.run([cover_click_shows_the_page_in_four_colours, function_keys_browse, zoom_keys_and_ctrl_q,
               script_poem_and_zoom_are_kept_for_the_next_start, missing_library_ends_after_enter])
