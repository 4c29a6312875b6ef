#!/usr/bin/env python3
"""make tang: the whole of Tang poetry (全唐诗 of the open data set
chinese-poetry, 57,424 poems) in a library of its own, as docs/importing.md
tells. The data set comes as the benchmarks get it: from
../shared/data/quantangshi.tar.xz beside the source tree, or from the npm
package chinese-poetry 2.0.1 against its published checksum, unpacked once
into BUILD_DIR/bench/data-set. A second run adds nothing.

usage: scripts/tang.py BUILD_DIR LIBRARY
"""
import os
import subprocess
import sys

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(SOURCE, "bench"))
from run_bench import data_set  # noqa: E402


def main():
    build, library = sys.argv[1:3]
    tang = data_set(build, SOURCE)
    if tang is None:
        return 1
    os.makedirs(os.path.dirname(os.path.abspath(library)), exist_ok=True)
    lylib = os.path.join(build, "bin", "lylib")
    done = subprocess.run([lylib, "import", tang, "--by-form", "--stand-in", "--into", library])
    if done.returncode == 0:
        print(f"Open it with: {os.path.join(build, 'bin', 'lyview')} {library}")
    return done.returncode


if __name__ == "__main__":
    sys.exit(main())
