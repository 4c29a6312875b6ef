#!/usr/bin/env python3
"""Both programs in real windows under Xvfb where the world is hostile: a
library that is no regular file, and two managers on one library.

usage: e2e_safety.py PATH_TO_LYVIEW PATH_TO_LYEDIT
"""
import os
import subprocess
import sys

import x_session

LYVIEW = sys.argv[1]
LYEDIT = sys.argv[2]
MANAGER_TITLE = "Lyrevale库文件管理"
ERROR_TITLE = "出错了！"

H5 = ["[五言绝句]"]
JING = ["<静夜思>", "(李白)", "床前明月光，疑是地上霜。", "/又题：夜思", "\\"]
CHUN = ["<春晓>", "(孟浩然)", "春眠不觉晓，处处闻啼鸟。", "/晓：天明", "\\"]
H7 = ["[七言绝句]"]
FENG = ["<枫桥夜泊>", "(张继)", "月落乌啼霜满天，江枫渔火对愁眠。", "/", "\\"]

# The centres of the manager's controls, in pixels of its client area.
NOTE = (196, 272)
SAVE = (432, 243)


def refused(program, make, told):
    """The program on what make leaves as Ly.lib: the error box, the reason on
    standard error, and the end of the program once the box is closed."""

    def check():
        s = x_session.Session(program)
        try:
            make(os.path.join(s.dir, "Ly.lib"))
            s.start()
            box = s.wait_window(ERROR_TITLE)
            s.press(box, "Return")
            code = s.wait_exit()
            output = s.process.stdout.read().decode("utf-8", "replace")
            assert code == 1, f"exit code {code}"
            assert told in output, f"standard error says {output!r}"
        finally:
            s.close()

    check.__name__ = f"{os.path.basename(program)}_on_{make.__name__}"
    return check


def a_fifo(path):
    os.mkfifo(path)


def a_link_to_dev_zero(path):
    os.symlink("/dev/zero", path)


def a_link_to_dev_urandom(path):
    os.symlink("/dev/urandom", path)


def a_3_gb_sparse_file(path):
    with open(path, "wb") as f:
        f.truncate(3 * 1000 * 1000 * 1000)


def second_manager_is_told_and_saves_after_the_first():
    s = x_session.Session(LYEDIT, x_session.library(H5, JING, CHUN, H7, FENG)).start()
    second = None
    try:
        first = s.wait_window(MANAGER_TITLE)
        second = subprocess.Popen([s.program], cwd=s.dir, env=s.env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        # The second is told that the first has the library open, and goes on.
        question = s.wait_windows(second.pid, 1)[0]
        assert s.xdotool("getwindowname", question) != MANAGER_TITLE, "no question before the window"
        s.press(question, "Return")
        second_window = x_session.wait_for(
            lambda: [w for w in s.windows(second.pid) if s.xdotool("getwindowname", w) == MANAGER_TITLE],
            "the second manager did not show its window after the question")[0]

        # Both edit the note of the first poem; the first saves.
        s.replace_text(second_window, NOTE, "乙注")
        s.replace_text(first, NOTE, "甲注")
        s.click(first, *SAVE)
        after_first = x_session.library(H5, JING[:3] + ["/甲注", "\\"], CHUN, H7, FENG)
        x_session.wait_bytes(s, after_first)

        # The second is told that the library changed, keeps its typed note
        # and saves it into the library as it is now.
        s.click(second_window, *SAVE)
        box = s.wait_windows(second.pid, 2)
        box = [w for w in box if w != second_window][0]
        assert s.xdotool("getwindowname", box) == ERROR_TITLE
        s.press(box, "Return")
        assert x_session.lib_bytes(s) == after_first
        s.click(second_window, *SAVE)
        x_session.wait_bytes(s, x_session.library(H5, JING[:3] + ["/乙注", "\\"], CHUN, H7, FENG))
        entries = sorted(os.listdir(s.dir))
        assert entries == sorted(["LyEdit", "Ly.lib", "Ly.lib.lock"]), f"the directory holds {entries}"
    finally:
        if second and second.poll() is None:
            second.kill()
            second.wait()
        s.close()


if __name__ == "__main__":
    checks = []
    for program in (LYVIEW, LYEDIT):
        checks += [refused(program, a_fifo, "FIFO"), refused(program, a_link_to_dev_zero, "character device"),
                   refused(program, a_link_to_dev_urandom, "character device"),
                   refused(program, a_3_gb_sparse_file, "more than the")]
    checks.append(second_manager_is_told_and_saves_after_the_first)
    x_session.run(checks)
