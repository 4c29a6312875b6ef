#!/usr/bin/env python3
"""The lylib program as a user meets it: its help, version and exit
statuses, the libraries it links, its man page and its installation; the
files it refuses to read under a memory limit, standard output and terminals.

Usage: lylib_program.py LYLIB SOURCE_DIR BUILD_DIR
"""
import os
import pty
import re
import resource
import shutil
import subprocess
import sys
import tempfile


def run(*args, **kwargs):
    return subprocess.run(list(args), capture_output=True, text=True, **kwargs)


def check(condition, what):
    if not condition:
        print("FAIL:", what)
        sys.exit(1)


def main():
    lylib, source, build = sys.argv[1:4]

    done = run(lylib, "--help")
    check(done.returncode == 0 and "check [FILE]" in done.stdout and "Exit status" in done.stdout, "--help")
    done = run(lylib, "--version")
    check(done.returncode == 0 and done.stdout.startswith("lylib "), "--version")
    for command in ("check", "export", "import", "meter", "shelf"):
        done = run(lylib, command, "--help")
        check(done.returncode == 0 and done.stdout.startswith("Usage: lylib " + command), command + " --help")
    check(run(lylib).returncode == 2, "no command")
    check(run(lylib, "frobnicate").returncode == 2, "an unknown command")
    check(run(lylib, "check", "--colour").returncode == 2, "an unknown option")

    with tempfile.TemporaryDirectory() as tmp:
        # Without a file, the library beside the program: a copy of the sample.
        shutil.copy(lylib, tmp)
        program = os.path.join(tmp, os.path.basename(lylib))
        shutil.copy(os.path.join(source, "data", "Ly.lib"), os.path.join(tmp, "LY.LIB"))
        beside = os.path.join(tmp, "LY.LIB")
        done = run(program, "check")
        check(done.returncode == 0 and re.fullmatch(re.escape(beside) + r": no problems: [1-9]\d* poems, [1-9]\d* authors, "
                                                    r"[1-9]\d* categories\n", done.stdout),
              "check of the sample beside the program ends with its figures: " + done.stdout)
        for help_of in ((program, "--help"), (program, "check", "--help")):
            done = run(*help_of)
            check(beside in done.stdout, " ".join(help_of[1:]) + " names the library it uses: " + done.stdout)
        with open(os.path.join(tmp, "LY.LIB"), "ab") as lib:
            lib.write("<孤题>\r\n".encode("gbk"))
        done = run(program, "check")
        check(done.returncode == 1 and "LY.LIB:" in done.stdout, "check of a damaged library: " + done.stdout)
        check(run(program, "check", os.path.join(tmp, "none.lib")).returncode == 2, "check of a missing file")
        # Quiet when standard error is no terminal.
        done = run(program, "export", "--format", "html", "-o", os.path.join(tmp, "out.html"))
        check(done.returncode == 0 and done.stderr == "", "export is quiet: " + done.stderr)

        # Qt Core only.
        needed = run("readelf", "-d", lylib).stdout
        check("libQt6Core" in needed and "libQt6Gui" not in needed and "libQt6Widgets" not in needed,
              "links Qt Core only")

        # The man page renders without warnings.
        page = os.path.join(source, "packaging", "lylib.1.in")
        done = run("man", "--warnings", "-E", "UTF-8", "-l", page, env=dict(os.environ, MANWIDTH="80"))
        check(done.returncode == 0 and "EXIT STATUS" in done.stdout and done.stderr == "",
              "man page: " + done.stderr)

        # Installed with the man page.
        prefix = os.path.join(tmp, "prefix")
        done = run("cmake", "--install", build, "--prefix", prefix)
        check(done.returncode == 0, "install: " + done.stderr)
        check(os.access(os.path.join(prefix, "bin", "lylib"), os.X_OK), "installed program")
        check(os.path.isfile(os.path.join(prefix, "share", "man", "man1", "lylib.1.gz")), "installed man page")
        special_inputs_under_a_memory_limit(lylib, tmp)
        standard_output_and_terminals(lylib, tmp, os.path.join(source, "data", "Ly.lib"))
    print("PASS")


# Far more than lylib needs for a small library, far less than reading
# /dev/zero or a 3 GB file whole would take.
MEMORY_LIMIT = 1 << 30


def limited():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))


def special_inputs_under_a_memory_limit(lylib, tmp):
    """Every input that is no regular file, or one too large, ends the command
    at once with exit status 2 and a line saying what it is; none blocks or
    runs out of memory."""
    fifo = os.path.join(tmp, "fifo")
    os.mkfifo(fifo)
    sparse = os.path.join(tmp, "sparse.lib")
    with open(sparse, "wb") as f:
        f.truncate(3_000_000_000)
    kinds = {fifo: "is a FIFO", "/dev/zero": "is a character device", "/dev/urandom": "is a character device",
             tmp: "is a directory", sparse: "holds 3000000000 bytes, more than"}
    into = os.path.join(tmp, "into.lib")
    poems = os.path.join(tmp, "poems.json")
    with open(poems, "w", encoding="utf-8") as f:
        f.write('[{"category": "五言", "title": "静夜思", "author": "李白", "paragraphs": ["床前明月光"]}]')
    for path, said in kinds.items():
        for command in (["check", path], ["export", path], ["import", path, "--into", into],
                        ["import", poems, "--into", path]):
            done = subprocess.run([lylib, *command], capture_output=True, text=True, preexec_fn=limited, timeout=60)
            check(done.returncode == 2 and said in done.stderr and path in done.stderr,
                  f"{command}: {done.returncode} {done.stderr}")
    # Standard input is read up to the limit, and no further.
    with open("/dev/zero", "rb") as zero:
        done = subprocess.run([lylib, "import", "-", "--into", into], stdin=zero, capture_output=True, text=True,
                              preexec_fn=limited, timeout=60)
    check(done.returncode == 2 and "standard input holds more than the" in done.stderr, "import - < /dev/zero")
    check(not os.path.exists(into), "a library was made from what could not be read")


def standard_output_and_terminals(lylib, tmp, sample):
    """-o /dev/stdout into a pipe is the pipe; on a terminal the library's
    control characters show as escapes."""
    done = subprocess.run([lylib, "export", sample, "--format", "text", "-o", "/dev/stdout"], capture_output=True)
    plain = subprocess.run([lylib, "export", sample, "--format", "text"], capture_output=True)
    check(done.returncode == 0 and done.stdout == plain.stdout and plain.stdout, "-o /dev/stdout into a pipe")

    hostile = os.path.join(tmp, "hostile.lib")
    with open(hostile, "wb") as f:
        f.write("[五言]\r\n<静\x1b]0;PWNED\x07>\r\n(李白)\r\n床前明月光\r\n/\r\n\\\r\n".encode("gbk"))
    for command in (["export", hostile, "--format", "text"], ["export", hostile, "--format", "text", "-o", "/dev/stdout"]):
        pid, fd = pty.fork()
        if pid == 0:
            os.execv(lylib, [lylib, *command])
        seen = b""
        while True:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            seen += chunk
        os.close(fd)
        _, status = os.waitpid(pid, 0)
        check(os.waitstatus_to_exitcode(status) == 0, f"{command} on a terminal: {status}")
        check(b"\x1b" not in seen and b"\x07" not in seen and b"\\x1b]0;PWNED\\x07" in seen,
              f"{command} on a terminal: {seen!r}")
    piped = subprocess.run([lylib, "export", hostile, "--format", "text"], capture_output=True)
    check(b"\x1b]0;PWNED\x07" in piped.stdout, "into a pipe the text is the library's own")


if __name__ == "__main__":
    main()
