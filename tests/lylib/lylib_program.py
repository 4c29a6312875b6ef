#!/usr/bin/env python3
"""The lylib program as a user meets it: its help, version and exit
statuses, the libraries it links, its man page and its installation.

Usage: lylib_program.py LYLIB SOURCE_DIR BUILD_DIR
"""
import os
import re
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
    for command in ("check", "export", "import"):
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
    print("PASS")


if __name__ == "__main__":
    main()
