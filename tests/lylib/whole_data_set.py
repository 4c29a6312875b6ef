#!/usr/bin/env python3
"""The whole of 全唐诗 imported as docs/importing.md says, into a new library that
lylib check then finds without problems; a second import adds nothing.
Skipped when the archive is not beside the source tree.

Usage: whole_data_set.py LYLIB SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile

SKIPPED = 77


def main():
    lylib, source = sys.argv[1:3]
    archive = os.path.join(os.path.dirname(os.path.abspath(source)), "shared", "data", "quantangshi.tar.xz")
    if not os.path.isfile(archive):
        print("skipped: no", archive)
        return SKIPPED
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["tar", "-xJf", archive, "-C", tmp], check=True)
        lib = os.path.join(tmp, "Ly.lib")
        command = [lylib, "import", os.path.join(tmp, "quantangshi"), "--by-form", "--stand-in", "--into", lib]
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0 or not done.stdout.startswith(f"added 57424 poems to {lib} (0 poems before"):
            print("FAIL: the import:", done.stdout, done.stderr)
            return 1
        for line in ("  skipped 180 records whose text is punctuation only (no poem survives)",
                     "  gave 13 poems without a title the title 失题",
                     "  stood 〓 in for 1094 characters the library cannot hold, in 815 poems, each named in its "
                     "poem's note"):
            if line not in done.stdout.splitlines():
                print("FAIL: the summary lacks", repr(line), "in", done.stdout)
                return 1
        done = subprocess.run([lylib, "check", lib], capture_output=True, text=True)
        if done.returncode != 0:
            print("FAIL: check:", done.stdout[:2000])
            return 1
        with open(lib, "rb") as f:
            once = f.read()
        done = subprocess.run(command, capture_output=True, text=True)
        with open(lib, "rb") as f:
            again = f.read()
        if done.returncode != 0 or again != once or not done.stdout.startswith("added 0 poems"):
            print("FAIL: the second import:", done.stdout, done.stderr)
            return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
