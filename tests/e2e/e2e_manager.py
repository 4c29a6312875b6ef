#!/usr/bin/env python3
"""The library manager as a user drives it, in a real window under Xvfb:
each save and delete is checked byte for byte on disk.

usage: e2e_manager.py PATH_TO_LYEDIT [SCREENSHOT_PNG]
"""
import sys

import x_session

LYEDIT = sys.argv[1]
SCREENSHOT = sys.argv[2] if len(sys.argv) > 2 else None
TITLE = "Lyrevale库文件管理"

JING = ["<静夜思>", "(李白)", "床前明月光，疑是地上霜。", "举头望明月，低头思故乡。", "/又题：夜思", "\\"]
CHUN = ["<春晓>", "(孟浩然)", "春眠不觉晓，处处闻啼鸟。", "/晓：天明", "\\"]
FENG = ["<枫桥夜泊>", "(张继)", "月落乌啼霜满天，江枫渔火对愁眠。", "/", "\\"]
H5 = ["[五言绝句]"]
H7 = ["[七言绝句]"]

# The centres of the controls, in pixels of the client area.
NOTE = (196, 272)
BODY = (196, 144)
CAT = (492, 108)
AUTHOR = (492, 156)
TITLE_BOX = (492, 196)
SAVE = (432, 243)
NEW = (432, 272)
DELETE = (433, 302)


def start(blocks):
    s = x_session.Session(LYEDIT, x_session.library(*blocks)).start()
    window = s.wait_window(TITLE)
    assert s.geometry(window)[2:] == (561, 339), f"client area {s.geometry(window)[2:]}"
    return s, window


def edit_the_note_and_save():
    s, w = start([H5, JING, CHUN, H7, FENG])
    try:
        if SCREENSHOT:
            s.screenshot(w, SCREENSHOT)
        s.replace_text(w, NOTE, "一作：夜思")
        s.click(w, *SAVE)
        x_session.wait_bytes(s, x_session.library(H5, JING[:4] + ["/一作：夜思", "\\"], CHUN, H7, FENG))
    finally:
        s.close()


def delete_a_poem():
    s, w = start([H5, JING, CHUN, H7, FENG])
    try:
        s.click(w, *DELETE)
        box = s.wait_new_window(w)
        s.press(box, "Return")
        x_session.wait_bytes(s, x_session.library(H5, CHUN, H7, FENG))
    finally:
        s.close()


def add_a_poem_under_a_new_category():
    s, w = start([H5, JING, CHUN, H7, FENG])
    try:
        s.click(w, *NEW)
        s.replace_text(w, CAT, "乐府")
        s.replace_text(w, AUTHOR, "李白")
        s.replace_text(w, TITLE_BOX, "静夜思二")
        s.replace_text(w, BODY, "床前看月光，")
        s.press(w, "Return")
        s.add_text(w, BODY, "疑是地上霜。", then="床前看月光，\n疑是地上霜。")
        s.click(w, *SAVE)
        added = ["[乐府]", "<静夜思二>", "(李白)", "床前看月光，", "疑是地上霜。", "/", "\\"]
        x_session.wait_bytes(s, x_session.library(added, H5, JING, CHUN, H7, FENG))
    finally:
        s.close()


def keys_save_and_quit():
    s, w = start([H5, JING, CHUN, H7, FENG])
    try:
        s.replace_text(w, NOTE, "一作：夜思")
        # From the note, Tab reaches 上一首, 下一首 and then 保存.
        s.press(w, "Tab", "Tab", "Tab", "Return")
        saved = x_session.library(H5, JING[:4] + ["/一作：夜思", "\\"], CHUN, H7, FENG)
        x_session.wait_bytes(s, saved)
        s.replace_text(w, NOTE, "又题：夜思")
        s.press(w, "ctrl+s")
        x_session.wait_bytes(s, x_session.library(H5, JING[:4] + ["/又题：夜思", "\\"], CHUN, H7, FENG))
        # Ctrl+Q leaves as the exit picture does: it asks about the edits not
        # saved, and N (否) leaves them.
        s.replace_text(w, NOTE, "不存")
        s.press(w, "ctrl+q")
        box = s.wait_new_window(w)
        s.press(box, "n")
        status = s.wait_exit()
        assert status == 0, f"Ctrl+Q ended the program with status {status}"
        x_session.wait_bytes(s, x_session.library(H5, JING[:4] + ["/又题：夜思", "\\"], CHUN, H7, FENG))
    finally:
        s.close()


def a_larger_window_is_remembered():
    """Grown, the window edits as at its seed size, the note and the save
    button where their shares of the growth took them, and starts again at
    the size it had."""
    s, w = start([H5, JING, CHUN, H7, FENG])
    try:
        width, height = 760, 540
        s.xdotool("windowsize", w, str(width), str(height))
        x_session.wait_for(lambda: s.geometry(w)[2:] == (width, height), "the window did not grow")
        dx, dy = width - 561, height - 339
        # The note takes half the growth across and three tenths of it down,
        # below the poem's seven; the buttons keep beside the note's top.
        note = (NOTE[0] + dx // 4, NOTE[1] + dy * 85 // 100)
        save = (SAVE[0] + dx // 2, SAVE[1] + dy * 7 // 10)
        s.replace_text(w, note, "一作：夜思")
        s.click(w, *save)
        x_session.wait_bytes(s, x_session.library(H5, JING[:4] + ["/一作：夜思", "\\"], CHUN, H7, FENG))
        s.press(w, "ctrl+q")
        assert s.wait_exit() == 0, "Ctrl+Q did not end the program"
        s.start()
        again = s.wait_window(TITLE)
        size = s.geometry(again)[2:]
        assert size == (width, height), f"started again at {size}, not at the size it had"
    finally:
        s.close()


x_session.run([edit_the_note_and_save, delete_a_poem, add_a_poem_under_a_new_category, keys_save_and_quit,
               a_larger_window_is_remembered])
