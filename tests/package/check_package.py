#!/usr/bin/env python3
"""The Debian package as `make package` makes it: lintian finds no error,
its dependencies are the libraries' packages and the fonts, nothing the
tests need, and it holds what the installation holds, under /usr.

usage: check_package.py SOURCE_DIR PACKAGE_BUILD_DIR
(scripts/make-package.sh makes the package there first)
"""
import glob
import os
import re
import subprocess
import sys

SOURCE, BUILD = sys.argv[1:3]
# Needed only by the tests, or (the translations) merely recommended.
ONLY_FOR_TESTS = ["xvfb", "xauth", "xdotool", "imagemagick", "lintian", "appstream", "desktop-file-utils",
                  "python3", "clang", "libbenchmark", "x11-utils", "qt6-translations-l10n", "libqt6test6",
                  "xclip", "at-spi2-core", "stress-ng"]


def run(*command):
    return subprocess.run(command, capture_output=True, text=True)


debs = glob.glob(os.path.join(BUILD, "lyrevale_*.deb"))
if len(debs) != 1:
    print(f"FAIL not one package in {BUILD}: {debs}")
    sys.exit(1)
deb = debs[0]
failures = []

# Errors only: lintian's warnings and notes are advice.
lint = run("lintian", "--fail-on", "error", "--no-tag-display-limit", deb)
errors = [line for line in lint.stdout.splitlines() if line.startswith("E:")]
if lint.returncode != 0 or errors:
    failures.append("lintian: " + (lint.stdout + lint.stderr).strip())

depends = run("dpkg-deb", "--field", deb, "Depends").stdout.strip()
for needed in ["fonts-noto-cjk | fonts-arphic-uming", "libqt6widgets6", "libqt6gui6", "libqt6core6", "libopencc1.1",
               "libopencc-data"]:
    if needed not in depends:
        failures.append(f"Depends lacks {needed}: {depends}")
recommends = run("dpkg-deb", "--field", deb, "Recommends").stdout.strip()
for wanted_too in ["qt6-translations-l10n", "fonts-hanazono", "rime-data-zyenpheng", "unicode-data"]:
    if wanted_too not in recommends:
        failures.append(f"Recommends lacks {wanted_too}: {recommends}")
for test_only in ONLY_FOR_TESTS:
    if test_only in depends:
        failures.append(f"Depends names {test_only}, which only the tests need: {depends}")

files = run("dpkg-deb", "--contents", deb).stdout
wanted = ["./usr/bin/lyview", "./usr/bin/LyEdit", "./usr/share/lyrevale/sample/Ly.lib",
          "./usr/share/applications/org.example.Lyrevale.Viewer.desktop",
          "./usr/share/applications/org.example.Lyrevale.Manager.desktop",
          "./usr/share/metainfo/org.example.Lyrevale.metainfo.xml", "./usr/share/doc/lyrevale/copyright",
          "./usr/share/man/man1/lyview.1.gz", "./usr/share/man/man1/LyEdit.1.gz",
          "./usr/bin/lylib", "./usr/share/man/man1/lylib.1.gz"]
wanted += [f"./usr/share/icons/hicolor/{n}x{n}/apps/org.example.Lyrevale{suffix}.png"
           for suffix, files in (("", "icon*.png"), (".Manager", "manager_icon*.png"))
           for n in (re.search(r"(\d+)\.png$", p).group(1) for p in glob.glob(os.path.join(SOURCE, "assets", files)))]
for path in wanted:
    if " " + path + "\n" not in files + "\n":
        failures.append(f"the package lacks {path}")

# Nothing lies where a user's library could: the sample has a directory of its own.
for line in files.splitlines():
    path = line.split()[-1]
    if not line.startswith("d") and path.startswith("./usr/share/lyrevale/") \
            and not path.startswith("./usr/share/lyrevale/sample/"):
        failures.append(f"{path} lies outside the sample's directory")
    if path == "./usr/share/lyrevale/sample/Ly.lib" and line.split()[0] != "-r--r--r--":
        failures.append(f"the sample is not read-only: {line}")

for failure in failures:
    print("FAIL " + failure)
print(f"{deb}: {'no' if not failures else len(failures)} failures")
sys.exit(1 if failures else 0)
