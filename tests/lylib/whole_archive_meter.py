#!/usr/bin/env python3
"""The tones of the whole of 全唐诗: imported as the README says into a new
library, lylib meter's summary gives the figures docs/meter.md quotes.
Skipped when the archive is not beside the source tree.

Usage: whole_archive_meter.py LYLIB SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile

SKIPPED = 77

SUMMARY = """: 57424 poems, 38918 of them in a regulated form, 27884 of those keep its rules (71.6%)
  五言绝句   4308 poems,   2122 keep the rules (49.3%)
  七言绝句  11081 poems,   9227 keep the rules (83.3%)
  五言律诗  15121 poems,   9502 keep the rules (62.8%)
  七言律诗   8408 poems,   7033 keep the rules (83.6%)
rules broken, by the poems that break them (the most first):
  拗　　   7531 poems
  三仄尾   3802 poems
  失粘　   3801 poems
  失对　   3083 poems
  押仄韵   2860 poems
  三平尾   1325 poems
  孤平　    467 poems
characters without a reading: 5741 in all, 907 different; the most frequent: □ 2083, """


def main():
    lylib, source = sys.argv[1:3]
    archive = os.path.join(os.path.dirname(os.path.abspath(source)), "shared", "data", "quantangshi.tar.xz")
    if not os.path.isfile(archive):
        print("skipped: no", archive)
        return SKIPPED
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["tar", "-xJf", archive, "-C", tmp], check=True)
        lib = os.path.join(tmp, "Ly.lib")
        done = subprocess.run([lylib, "import", os.path.join(tmp, "quantangshi"), "--by-form", "--stand-in",
                               "--into", lib], capture_output=True, text=True)
        if done.returncode != 0:
            print("FAIL: the import:", done.stdout, done.stderr)
            return 1
        done = subprocess.run([lylib, "meter", lib], capture_output=True, text=True)
        if done.returncode != 0 or not done.stdout.startswith(lib + SUMMARY):
            print("FAIL: the summary:", done.stdout, done.stderr)
            return 1
        done = subprocess.run([lylib, "meter", lib, "--title", "登鸛雀樓", "--author", "王之渙"],
                              capture_output=True, text=True)
        if done.returncode != 0 or "五言绝句 · 仄起 · 首句不入韵 · 合律\n" not in done.stdout:
            print("FAIL: 登鸛雀樓:", done.stdout, done.stderr)
            return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
