#!/usr/bin/env python3
"""What a user starting the programs first meets: without a display each
program says so in one line, with the xvfb-run line that starts it anyway, and
ends with status 1 (not Qt's abort).

usage: first_contact.py LYVIEW LYEDIT
"""
import os
import subprocess
import sys
import tempfile

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def without_display(**extra):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(extra)
    return env


CASES = [
    ("no display at all", without_display(), "DISPLAY is not set"),
    ("a display that is not there", without_display(DISPLAY=":4711"), 'the display ":4711" cannot be reached'),
]

for program in sys.argv[1:3]:
    name = os.path.basename(program)
    for what, env, reason in CASES:
        with tempfile.TemporaryDirectory() as home:
            env = dict(env, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                       XDG_CONFIG_HOME=os.path.join(home, "config"))
            done = subprocess.run([program], env=env, capture_output=True, text=True, timeout=60)
            lines = done.stderr.splitlines()
            label = "%s, %s" % (name, what)
            check(done.returncode == 1, "%s: exit status %d" % (label, done.returncode))
            check(len(lines) == 1, "%s: %d lines: %r" % (label, len(lines), done.stderr))
            check(done.stderr.startswith(name + ": ") and reason in done.stderr, "%s: %r" % (label, done.stderr))
            check("xvfb-run -a " + program in done.stderr, "%s: no xvfb-run line: %r" % (label, done.stderr))
            check(done.stdout == "", "%s: standard output %r" % (label, done.stdout))

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
