#!/usr/bin/env python3
"""The README's commands work: each `make` target is one of the Makefile's,
each lylib command line names a command and options that lylib's help
gives, the programs it starts are built, the package it installs is the one
`make package` makes, and every link of the README and of docs/*.md leads
to a file, and an anchor to a heading, that is there. It starts nothing
that opens a window or writes outside the build.

Usage: readme_commands.py BUILD_DIR SOURCE_DIR
"""
import glob
import os
import re
import shlex
import subprocess
import sys

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def code_lines(text):
    """The command lines of the ```sh blocks, without their comments."""
    lines = []
    for block in re.findall(r"```sh\n(.*?)```", text, re.S):
        for line in block.splitlines():
            line = line.split("  #")[0].strip()
            if line:
                lines.append(line)
    return lines


def make_targets(source):
    with open(os.path.join(source, "Makefile")) as f:
        return set(re.findall(r"^([a-z][a-z-]*):", f.read(), re.M))


def version(source):
    with open(os.path.join(source, "CMakeLists.txt")) as f:
        return re.search(r"project\(\w+ VERSION ([0-9.]+)", f.read()).group(1)


def check_lylib(lylib, words, line):
    done = subprocess.run([lylib, words[0], "--help"], capture_output=True, text=True)
    check(done.returncode == 0, f"{line}: lylib {words[0]} --help fails: {done.stderr}")
    for option in (w.split("=")[0] for w in words[1:] if w.startswith("--")):
        check(option in done.stdout, f"{line}: lylib {words[0]} has no option {option}")


def check_line(line, build, source, targets):
    words = shlex.split(line)
    if words[0] == "make":
        for target in (w for w in words[1:] if "=" not in w):
            check(target in targets, f"{line}: no make target {target}")
    elif words[:3] == ["sudo", "apt", "install"]:
        package = f"./build/package/lyrevale_{version(source)}_amd64.deb"
        check(words[3] == package, f"{line}: make package makes {package}")
    elif words[0].startswith("build/bin/"):
        program = os.path.join(build, "bin", os.path.basename(words[0]))
        check(os.access(program, os.X_OK), f"{line}: {program} is not built")
        if os.path.basename(program) == "lylib":
            check_lylib(program, words[1:], line)
        else:
            done = subprocess.run([program, "--help"], capture_output=True, text=True)
            check(done.returncode == 0 and "[library]" in done.stdout, f"{line}: {program} --help: {done}")
    else:
        check(False, f"{line}: a command this check does not know")


def anchors(path):
    """GitHub's anchors of a Markdown file's headings."""
    with open(path) as f:
        headings = re.findall(r"^#+ (.+)$", f.read(), re.M)
    return {re.sub(r"[^\w\- ]", "", h).strip().lower().replace(" ", "-") for h in headings}


def check_links(path):
    with open(path) as f:
        text = f.read()
    for target in re.findall(r"\]\(([^)\s]+)\)", text):
        if re.match(r"[a-z]+:", target):
            continue
        file, _, anchor = target.partition("#")
        linked = os.path.normpath(os.path.join(os.path.dirname(path), file)) if file else path
        check(os.path.exists(linked), f"{path}: the link {target} leads nowhere")
        if anchor and linked.endswith(".md") and os.path.exists(linked):
            check(anchor in anchors(linked), f"{path}: {linked} has no heading #{anchor}")


def main():
    build, source = (os.path.abspath(a) for a in sys.argv[1:3])
    readme = os.path.join(source, "README.md")
    with open(readme) as f:
        text = f.read()
    lines = code_lines(text)
    check("make run" in " ".join(lines) and "make test" in " ".join(lines), "the README shows make run and make test")
    check(len(text.splitlines()) <= 120, "the README is one screen to start, not a manual")
    targets = make_targets(source)
    for line in lines:
        check_line(line, build, source, targets)
    for path in [readme] + sorted(glob.glob(os.path.join(source, "docs", "*.md"))):
        check_links(path)
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"PASS: {len(lines)} commands")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
