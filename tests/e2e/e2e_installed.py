#!/usr/bin/env python3
"""The programs as a user gets them from `cmake --install`: a build configured
for a prefix of its own, installed there, and started under Xvfb with HOME and
the XDG directories in a temporary folder.

usage: e2e_installed.py SOURCE_DIR PREFIX PORTABLE_LYVIEW
(install_prefix.sh installs into PREFIX first)
"""
import glob
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

import x_session

SOURCE, PREFIX, PORTABLE_LYVIEW = sys.argv[1:4]
APP_ID = "org.example.Lyrevale"
PROGRAMS = {"lyview": APP_ID + ".Viewer", "LyEdit": APP_ID + ".Manager"}
VIEWER_TITLE = "Lyrevale"
MANAGER_TITLE = "Lyrevale库文件管理"

# The manager's controls, in pixels of its client area.
NOTE = (196, 272)
TITLE_BOX = (492, 196)
SAVE = (432, 243)
COVER = (150, 250)


def run(*command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def gbk(text):
    return text.encode("gbk")


SAMPLE = os.path.join(PREFIX, "share", "lyrevale", "sample", "Ly.lib")


def new_home():
    """A home of its own with every XDG directory inside it; the user's data
    directory is not the default one, so that the program must follow it."""
    home = tempfile.mkdtemp(prefix="lyrevale-home-")
    runtime = os.path.join(home, "run")
    os.mkdir(runtime, 0o700)
    env = {"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"), "XDG_CONFIG_HOME": os.path.join(home, "config"),
           "XDG_CACHE_HOME": os.path.join(home, "cache"), "XDG_STATE_HOME": os.path.join(home, "state"),
           "XDG_RUNTIME_DIR": runtime}
    return home, env


HOME, HOME_ENV = new_home()
USER_LIB = os.path.join(HOME, "data", "lyrevale", "Ly.lib")


def program(name):
    return os.path.join(PREFIX, "bin", name)


def start(name, title, args=(), env=None):
    s = x_session.Session(program(name), installed=True, env=env or HOME_ENV, args=args).start()
    return s, s.wait_window(title)


PAGE = (19, 108, 357, 215)  # the page area: the cover until a click on it, then the page


def cover_and_page(s, window):
    """The digests of the cover once drawn and of the page the click on it shows."""
    cover = s.settled(window, PAGE, what="the viewer did not draw its cover")
    s.click(window, *COVER)
    page = s.settled(window, PAGE, [cover], "the click on the cover changed nothing")
    return hashlib.sha1(cover).hexdigest(), hashlib.sha1(page).hexdigest()


def portable_view(library_bytes):
    """The cover and first page the viewer from the build tree shows for a library."""
    s = x_session.Session(PORTABLE_LYVIEW, library_bytes).start()
    try:
        return cover_and_page(s, s.wait_window(VIEWER_TITLE))
    finally:
        s.close()


def installed_view(args=(), env=None):
    s, w = start("lyview", VIEWER_TITLE, args, env)
    try:
        return cover_and_page(s, w)
    finally:
        s.close()


def desktop_entry(program_name):
    path = os.path.join(PREFIX, "share", "applications", PROGRAMS[program_name] + ".desktop")
    with open(path, encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


def prefix_state():
    """Every installed file with its bytes' digest."""
    state = {}
    for root, _, files in os.walk(PREFIX):
        for name in files:
            path = os.path.join(root, name)
            state[os.path.relpath(path, PREFIX)] = hashlib.sha1(read(path)).hexdigest()
    return state


# The checks, in the order a new user meets them --------------------------------------------------------------------


def everything_is_installed():
    wanted = ["bin/lyview", "bin/LyEdit", "share/lyrevale/sample/Ly.lib", "share/lyrevale/sample/LICENSE.chinese-poetry",
              f"share/metainfo/{APP_ID}.metainfo.xml", "share/man/man1/lyview.1.gz", "share/man/man1/LyEdit.1.gz",
              "share/man/man1/lylib.1.gz", "bin/lylib"]
    wanted += [f"share/applications/{desktop}.desktop" for desktop in PROGRAMS.values()]
    for files, theme_name in (("icon*.png", APP_ID), ("manager_icon*.png", PROGRAMS["LyEdit"])):
        for icon in glob.glob(os.path.join(SOURCE, "assets", files)):
            size = re.search(r"(\d+)\.png$", os.path.basename(icon)).group(1)
            wanted.append(f"share/icons/hicolor/{size}x{size}/apps/{theme_name}.png")
    missing = [path for path in wanted if not os.path.isfile(os.path.join(PREFIX, path))]
    assert not missing, f"not installed: {missing}"
    assert read(SAMPLE) == read(os.path.join(SOURCE, "data", "Ly.lib")), "the installed sample is not data/Ly.lib"


def desktop_files_and_metainfo_validate():
    for desktop in PROGRAMS.values():
        done = run("desktop-file-validate", os.path.join(PREFIX, "share", "applications", desktop + ".desktop"))
        assert done.returncode == 0 and not done.stdout.strip(), f"{desktop}: {done.stdout}{done.stderr}"
    done = run("appstreamcli", "validate", "--no-net", os.path.join(PREFIX, "share", "metainfo",
                                                                    APP_ID + ".metainfo.xml"))
    assert done.returncode == 0, done.stdout + done.stderr
    for name in PROGRAMS:
        entry = desktop_entry(name)
        assert entry["Exec"].split()[0] == name, f"{name}: Exec={entry['Exec']}"
        icon = APP_ID if name == "lyview" else PROGRAMS[name]
        assert entry["Icon"] == icon, f"{name}: Icon={entry['Icon']}"


def command_line():
    # No display at all: what the command line answers needs none.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    for name in PROGRAMS:
        done = run(program(name), "--help", env=env)
        assert done.returncode == 0 and "Usage:" in done.stdout and "library" in done.stdout, f"{name} --help: {done}"
        done = run(program(name), "--version", env=env)
        assert done.returncode == 0 and done.stdout.strip() == f"{name} 1.0", f"{name} --version: {done}"
        done = run(program(name), "--bogus", env=env)
        assert done.returncode != 0 and "bogus" in done.stderr and not done.stdout, f"{name} --bogus: {done}"
        done = run(program(name), "one.lib", "two.lib", env=env)
        assert done.returncode != 0 and done.stderr and not done.stdout, f"{name} with two files: {done}"
    # The viewer's help names where it keeps the favourites, as the environment places them.
    done = run(program("lyview"), "--help", env=dict(env, **HOME_ENV))
    reading = os.path.join(HOME, "data", "lyview", "reading")
    assert done.returncode == 0 and reading in done.stdout, f"lyview --help does not name {reading}: {done.stdout}"


def first_start_copies_the_sample_for_the_user():
    assert not os.path.exists(USER_LIB), "the user's library exists before the first start"
    cover, page = portable_view(read(SAMPLE))
    assert cover != page, "the click on the cover changed nothing"
    s, w = start("lyview", VIEWER_TITLE)
    try:
        assert read(USER_LIB) == read(SAMPLE), "the user's library is not a copy of the sample"
        assert cover_and_page(s, w) == (cover, page), "the viewer did not show the cover, then the sample's first poem"
        wm_class = run("xprop", "-id", w, "WM_CLASS", env=s.env).stdout
        classes = re.findall(r'"([^"]*)"', wm_class)
        assert classes and classes[-1] == desktop_entry("lyview")["StartupWMClass"], f"WM_CLASS {wm_class}"
    finally:
        s.close()
    assert sorted(os.listdir(os.path.dirname(USER_LIB))) == ["Ly.lib"], "something beside the user's library"


def the_default_data_directory_is_under_home():
    home, env = new_home()
    del env["XDG_DATA_HOME"]
    try:
        installed_view(env=env)
        copy = os.path.join(home, ".local", "share", "lyrevale", "Ly.lib")
        assert os.path.isfile(copy) and read(copy) == read(SAMPLE), "no copy in ~/.local/share/lyrevale"
    finally:
        shutil.rmtree(home, ignore_errors=True)


def manager_saves_the_users_library_only():
    before = prefix_state()
    s, w = start("LyEdit", MANAGER_TITLE)
    try:
        s.replace_text(w, NOTE, "一作：装好以后")
        s.click(w, *SAVE)
        x_session.wait_for(lambda: gbk("\r\n/一作：装好以后\r\n") in read(USER_LIB), "the save did not reach the user's library")
    finally:
        s.close()
    assert prefix_state() == before, "the installed files changed"
    # The manager's lock file stays beside the library; no temporary file does.
    assert sorted(os.listdir(os.path.dirname(USER_LIB))) == ["Ly.lib", "Ly.lib.lock"], "a temporary file was left behind"


def next_start_reads_the_saved_poem():
    s, w = start("LyEdit", MANAGER_TITLE)
    try:
        s.replace_text(w, TITLE_BOX, "行宫二")
        s.click(w, *SAVE)
        # The note of the first save is still there: this start read the saved library.
        x_session.wait_for(lambda: gbk("<行宫二>\r\n") in read(USER_LIB), "the second save did not reach the library")
        saved = read(USER_LIB)
        assert saved.count(gbk("\r\n/一作：装好以后\r\n")) == 1, "the first save's note is lost"
        assert gbk("<行宫>\r\n") not in saved, "the old title is still there"
    finally:
        s.close()
    assert read(SAMPLE) == read(os.path.join(SOURCE, "data", "Ly.lib")), "the sample changed"
    assert installed_view() == portable_view(read(USER_LIB)), "the viewer does not show the saved poem"


SMALL = "".join(line + "\r\n" for line in
                ["[五言绝句]", "<静夜思>", "(李白)", "床前明月光，疑是地上霜。", "/又题：夜思", "\\"]).encode("gbk")


def a_file_argument_opens_that_library():
    folder = tempfile.mkdtemp(prefix="lyrevale-given-")
    try:
        given = os.path.join(folder, "poems.lib")
        with open(given, "wb") as f:
            f.write(SMALL)
        users = read(USER_LIB)
        assert installed_view(args=[given]) == portable_view(SMALL), "the viewer did not show the given library"
        s, w = start("LyEdit", MANAGER_TITLE, args=[given])
        try:
            s.replace_text(w, NOTE, "又题：夜思二")
            s.click(w, *SAVE)
            x_session.wait_for(lambda: gbk("/又题：夜思二\r\n") in read(given), "the save did not reach the given library")
        finally:
            s.close()
        assert read(USER_LIB) == users, "the user's library changed"
        assert sorted(os.listdir(folder)) == ["poems.lib", "poems.lib.lock"], "a temporary file was left beside the given library"
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def a_missing_file_is_named_on_standard_error():
    missing = os.path.join(HOME, "missing.lib")
    s = x_session.Session(program("lyview"), installed=True, env=HOME_ENV, args=[missing]).start()
    try:
        box = s.wait_window("出错了！")
        s.press(box, "Return")
        assert s.wait_exit() != 0, "the program ended with status 0"
        out = s.process.stdout.read().decode()
        assert missing in out, f"standard error does not name {missing}: {out!r}"
    finally:
        s.close()


try:
    x_session.run([everything_is_installed, desktop_files_and_metainfo_validate, command_line,
                   first_start_copies_the_sample_for_the_user, the_default_data_directory_is_under_home,
                   manager_saves_the_users_library_only, next_start_reads_the_saved_poem,
                   a_file_argument_opens_that_library, a_missing_file_is_named_on_standard_error])
finally:
    shutil.rmtree(HOME, ignore_errors=True)
