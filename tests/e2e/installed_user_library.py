#!/usr/bin/env python3
"""The user's library in the installed form, without a display: an install,
a reinstall and a removal into the user's own prefix never touch it, and a
first start that cannot make it reads the installed sample and says why.

usage: installed_user_library.py SOURCE_DIR INSTALL_BUILD_DIR PREFIX
(install_prefix.sh installs INSTALL_BUILD_DIR into PREFIX first)
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

import x_session

SOURCE, BUILD, PREFIX = sys.argv[1:4]
SAMPLE = os.path.join(PREFIX, "share", "lyrevale", "sample", "Ly.lib")
# With the prefix ~/.local, share/ is the user's data directory itself.
USER_DIR = os.path.join(PREFIX, "share", "lyrevale")
USER_LIB = os.path.join(USER_DIR, "Ly.lib")
LYLIB = os.path.join(PREFIX, "bin", "lylib")
POEM = [{"category": "五言绝句", "title": "装后新题", "author": "无名", "paragraphs": ["一行新诗句"]}]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def environment(data_home):
    """No display; a home of the test's own; the data directory given."""
    home = tempfile.mkdtemp(prefix="lyrevale-home-")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_HOME")}
    env.update(HOME=home, XDG_DATA_HOME=data_home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_CACHE_HOME=os.path.join(home, "cache"), XDG_RUNTIME_DIR=home, QT_QPA_PLATFORM="offscreen")
    return home, env


def run(*command, env=None, limit_kb=None):
    if limit_kb is not None:
        command = ("bash", "-c", f'ulimit -f {limit_kb} && exec "$@"', "limited", *command)
    return subprocess.run(command, capture_output=True, text=True, env=env)


def install():
    done = run("cmake", "--install", BUILD)
    assert done.returncode == 0, done.stdout + done.stderr
    return done.stdout


def installed_files():
    with open(os.path.join(BUILD, "install_manifest.txt")) as f:
        return [line.strip() for line in f if line.strip()]


def clean_user_dir():
    """Takes the prefix back to a fresh install."""
    for name in os.listdir(USER_DIR):
        if name != "sample":
            path = os.path.join(USER_DIR, name)
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)


def per_user_install_leaves_the_users_library_alone():
    home, env = environment(os.path.join(PREFIX, "share"))
    try:
        assert not os.path.exists(USER_LIB), "a fresh install made a user's library"
        # The first start makes the user's library from the sample; an
        # import then saves into it.
        done = run(LYLIB, "export", "--format", "json", env=env)
        assert done.returncode == 0 and read(USER_LIB) == read(SAMPLE), done.stderr
        source = os.path.join(home, "poem.json")
        write(source, json.dumps(POEM, ensure_ascii=False).encode())
        done = run(LYLIB, "import", source, env=env)
        assert done.returncode == 0 and "装后新题".encode("gbk") in read(USER_LIB), done.stdout + done.stderr
        saved = read(USER_LIB)

        output = install()
        assert read(USER_LIB) == saved, "the reinstall changed the user's library"
        assert read(SAMPLE) == read(os.path.join(SOURCE, "data", "Ly.lib")), "the sample is not the source's"
        assert os.stat(SAMPLE).st_mode & 0o222 == 0, "the sample is not read-only"
        assert USER_LIB not in output, "the install names the user's library: " + output
        outside = [p for p in installed_files() if p.startswith(USER_DIR + os.sep)
                   and not p.startswith(os.path.join(USER_DIR, "sample") + os.sep)]
        assert not outside, f"the install writes into the user's directory: {outside}"

        # A removal takes what the install put there, and nothing else.
        for path in installed_files():
            os.remove(path)
        assert read(USER_LIB) == saved, "the removal changed the user's library"
    finally:
        install()
        clean_user_dir()
        shutil.rmtree(home, ignore_errors=True)


def a_library_where_earlier_builds_put_the_sample_is_kept():
    home, env = environment(os.path.join(PREFIX, "share"))
    try:
        # Earlier builds installed the sample as share/lyrevale/Ly.lib, which
        # with this prefix the manager then saved into.
        earlier = read(SAMPLE).replace("<静夜思>".encode("gbk"), "<静夜思改>".encode("gbk"))
        assert earlier != read(SAMPLE)
        write(USER_LIB, earlier)
        install()
        assert read(USER_LIB) == earlier, "the install replaced the user's library"
        done = run(LYLIB, "export", "--format", "text", env=env)
        assert done.returncode == 0 and "静夜思改" in done.stdout, "the programs do not read the user's library"
    finally:
        clean_user_dir()
        shutil.rmtree(home, ignore_errors=True)


def wait_for_line(process, text):
    """The standard error a running program has written once it holds text,
    or all of it once the program ended."""
    os.set_blocking(process.stderr.fileno(), False)
    seen = [b""]

    def look():
        seen[0] += process.stderr.read() or b""
        return text.encode() in seen[0] or process.poll() is not None

    x_session.wait_for(look, lambda: f"{text} never came on standard error: {seen[0].decode(errors='replace')}")
    seen[0] += process.stderr.read() or b""
    return seen[0].decode(errors="replace")


def first_start_under_a_file_size_limit_reads_the_sample():
    data = tempfile.mkdtemp(prefix="lyrevale-data-")
    home, env = environment(data)
    try:
        # 1 KiB: far less than the sample.
        for program in ("lyview", "LyEdit"):
            command = ("bash", "-c", 'ulimit -f 1 && exec "$@"', "limited", os.path.join(PREFIX, "bin", program))
            process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            try:
                said = wait_for_line(process, SAMPLE)
                assert process.poll() is None, f"{program} ended with {process.returncode}: {said}"
                assert "could not be made" in said and "file size limit" in said and SAMPLE in said, said
            finally:
                process.terminate()
                process.wait()
            assert os.listdir(data) in ([], ["lyrevale"]), os.listdir(data)
            assert not os.path.exists(os.path.join(data, "lyrevale")) or not os.listdir(
                os.path.join(data, "lyrevale")), "a part of the copy was left behind"

        done = run(LYLIB, "export", "--format", "text", env=env, limit_kb=1)
        assert done.returncode == 0 and "静夜思" in done.stdout, done.stderr
        assert "file size limit" in done.stderr and SAMPLE in done.stderr, done.stderr
        # The sample itself is never written to.
        source = os.path.join(home, "poem.json")
        write(source, json.dumps(POEM, ensure_ascii=False).encode())
        done = run(LYLIB, "import", source, env=env, limit_kb=1)
        assert done.returncode == 3 and "read-only" in done.stderr, done.stderr
        assert read(SAMPLE) == read(os.path.join(SOURCE, "data", "Ly.lib")), "the sample changed"
        assert sorted(os.listdir(os.path.dirname(SAMPLE))) == ["LICENSE.chinese-poetry", "Ly.lib"], \
            "a file was made beside the sample"
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    x_session.run([per_user_install_leaves_the_users_library_alone,
                   a_library_where_earlier_builds_put_the_sample_is_kept,
                   first_start_under_a_file_size_limit_reads_the_sample])
