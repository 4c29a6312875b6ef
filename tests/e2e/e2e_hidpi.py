#!/usr/bin/env python3
"""The pictures of both programs on a screen of twice the pixel density,
in real windows under Xvfb: each picture area shows the picture's own
twice-size drawing, not the 1x picture with every pixel doubled.

usage: e2e_hidpi.py PATH_TO_LYVIEW PATH_TO_LYEDIT
"""
import os
import subprocess
import sys
import tempfile

import x_session

LYVIEW, LYEDIT = sys.argv[1], sys.argv[2]
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
LIBRARY = "".join(line + "\r\n" for line in ["[五言绝句]", "<静夜思>", "(李白)", "床前明月光，疑是地上霜。",
                                             "/又题：夜思", "\\"]).encode("gbk")

# Picture areas as (left, top, width, height) in pixels of the 1x window.
VIEWER_BANNER = (40, 16, 315, 68)
VIEWER_EXIT = (428, 332, 36, 33)
MANAGER_BANNER = (104, 8, 315, 68)


def shoot(program, title, scale, place, name):
    """A screenshot of one picture area of the program's window at scale."""
    s = x_session.Session(program, LIBRARY, scale=scale).start()
    try:
        w = s.wait_window(title)
        s.settled(w)
        shot = os.path.join(s.dir, "window.png")
        s.screenshot(w, shot)
        left, top, width, height = (int(v * scale) for v in place)
        out = os.path.join(OUT, f"{name}-{scale}x.png")
        subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{left}+{top}", "+repage", out], check=True)
        return out
    finally:
        s.close()


def differing_pixels(a, b):
    """How many pixels of a and b differ at all."""
    run = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    return int(float(run.stderr.split()[0]))


def pixel_count(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
    width, height = size.stdout.split()
    return int(width) * int(height)


def doubled(path):
    """The picture with each pixel repeated twice across and twice down."""
    out = path.replace(".png", "-doubled.png")
    subprocess.run(["convert", path, "-filter", "point", "-resize", "200%", out], check=True)
    return out


def check_area(program, title, place, name, picture=None):
    small = shoot(program, title, 1, place, name)
    large = shoot(program, title, 2, place, name)
    if picture:
        assert differing_pixels(small, os.path.join(ASSETS, picture + ".png")) == 0, \
            f"at 1x the {name} is not {picture}.png as it is"
        assert differing_pixels(large, os.path.join(ASSETS, picture + "@2x.png")) == 0, \
            f"at 2x the {name} is not {picture}@2x.png as it is"
    changed = differing_pixels(large, doubled(small))
    assert changed > pixel_count(large) // 20, \
        f"at 2x the {name} is the 1x one pixel-doubled but for {changed} pixels"


def viewer_banner_is_drawn_at_twice_the_size():
    check_area(LYVIEW, "Lyrevale", VIEWER_BANNER, "viewer banner", "banner")


def viewer_exit_door_is_drawn_at_twice_the_size():
    check_area(LYVIEW, "Lyrevale", VIEWER_EXIT, "viewer exit door")


def manager_banner_is_drawn_at_twice_the_size():
    check_area(LYEDIT, "Lyrevale库文件管理", MANAGER_BANNER, "manager banner", "banner")


def page_fills_a_larger_window(scale):
    """The viewer's window made larger: the page grows into the room, at 1x
    and 2x alike, and the exit door keeps to the bottom right corner."""
    s = x_session.Session(LYVIEW, LIBRARY, scale=scale).start()
    try:
        w = s.wait_window("Lyrevale")
        s.settled(w)
        width, height = 760, 560
        s.xdotool("windowsize", w, str(width * scale), str(height * scale))
        x_session.wait_for(lambda: s.geometry(w)[2:] == (width * scale, height * scale), "the window did not grow")
        dx, dy = width - 509, height - 370
        s.click(w, 150 * scale, 250 * scale)
        # Inside the grown page, near its bottom right corner: the page's white.
        corner = ((19 + 357 + dx - 12) * scale, (108 + 215 + dy - 12) * scale)
        x_session.wait_for(lambda: s.pixels(w)[corner[1]][corner[0]] == (255, 255, 255),
                           f"at {scale}x the page does not reach its corner")
        # The door's dark opening, by the window's corner.
        door = s.pixels(w)[(332 + dy + 12) * scale][(428 + dx + 25) * scale]
        assert door != (240, 240, 240), f"at {scale}x the exit door is not by the corner: {door}"
    finally:
        s.close()


def page_fills_a_larger_window_at_1x():
    page_fills_a_larger_window(1)


def page_fills_a_larger_window_at_2x():
    page_fills_a_larger_window(2)


with tempfile.TemporaryDirectory(prefix="lyrevale-hidpi-") as OUT:
    x_session.run([viewer_banner_is_drawn_at_twice_the_size, viewer_exit_door_is_drawn_at_twice_the_size,
                   manager_banner_is_drawn_at_twice_the_size, page_fills_a_larger_window_at_1x,
                   page_fills_a_larger_window_at_2x])
