#!/usr/bin/env python3
"""The whole data set made into the shelf, as the README says: every
collection a library that lylib check finds without problems, holding the
data's poems less those the summary says were skipped, its poets in its
poets file; a second run changes no file. Skipped when the archives are not
beside the source tree.

Usage: whole_shelf.py LYLIB SOURCE_DIR
"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

SKIPPED = 77
ARCHIVES = ("quantangshi.tar.xz", "quansongshi.tar.xz", "classics.tar.xz")

# Each library's poem files and the key of their poems' lines.
COLLECTIONS = {
    "全唐诗": ("quantangshi/poet.tang.*.json", "authors.tang.json"),
    "全宋诗": ("quansongshi/poet.song.*.json", "authors.song.json"),
    "全宋词": ("songci/ci.song.*.json", "author.song.json"),
    "元曲": ("yuanqu/yuanqu.json", None),
    "诗经": ("shijing/shijing.json", None),
    "楚辞": ("chuci/chuci.json", None),
    "花间集": ("wudaishici/huajianji/huajianji-*-juan.json", None),
    "南唐二主词": ("wudaishici/nantang/poetrys.json", "authors.json"),
    "水墨唐诗": ("shuimotangshi/shuimotangshi.json", None),
    "纳兰性德": ("nalanxingde/纳兰性德诗集.json", None),
    "曹操": ("caocaoshiji/caocao.json", None),
}

LINE = re.compile(r"^(?P<lib>.+\.lib): (?P<poems>\d+) poems, (?P<added>\d+) added"
                  r"(?: \(skipped (?:(?P<punct>\d+) punctuation only)?(?:, )?"
                  r"(?:(?P<doubles>\d+) held already or given twice)?\))?")


def records(data, pattern):
    return sum(len(json.load(open(path, encoding="utf-8"))) for path in glob.glob(os.path.join(data, pattern)))


def library_files(shelf):
    out = {}
    for name in sorted(os.listdir(shelf)):
        with open(os.path.join(shelf, name), "rb") as f:
            out[name] = f.read()
    return out


def exported(lylib, lib):
    done = subprocess.run([lylib, "export", lib], capture_output=True, check=True)
    return [(p["category"], p["title"], p["author"]) for p in json.loads(done.stdout)]


def main():
    lylib, source = sys.argv[1:3]
    data_dir = os.path.join(os.path.dirname(os.path.abspath(source)), "shared", "data")
    if not all(os.path.isfile(os.path.join(data_dir, a)) for a in ARCHIVES):
        print("skipped: the archives", ", ".join(ARCHIVES), "are not all in", data_dir)
        return SKIPPED
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        os.mkdir(data)
        for archive in ARCHIVES:
            subprocess.run(["tar", "-xJf", os.path.join(data_dir, archive), "-C", data], check=True)
        shelf = os.path.join(tmp, "shelf")
        command = [lylib, "shelf", data, "--into", shelf]
        done = subprocess.run(command, capture_output=True, text=True)
        lines = done.stdout.splitlines()
        if done.returncode != 0 or len(lines) != len(COLLECTIONS):
            print("FAIL: the shelf:", done.stdout, done.stderr[:2000])
            return 1
        total = 0
        for line, (name, (pattern, poets)) in zip(lines, COLLECTIONS.items()):
            lib = os.path.join(shelf, name + ".lib")
            m = LINE.match(line)
            if not m or m["lib"] != lib:
                print("FAIL: the line of", name, "is", line)
                return 1
            skipped = int(m["punct"] or 0) + int(m["doubles"] or 0)
            expected = records(data, pattern) - skipped
            if int(m["poems"]) != expected or int(m["added"]) != expected:
                print("FAIL:", name, "holds", m["poems"], "poems, not the data's", expected, "less the skipped:", line)
                return 1
            total += expected
            checked = subprocess.run([lylib, "check", lib], capture_output=True, text=True)
            if checked.returncode != 0 or f"{lib}: no problems: {expected} poems" not in checked.stdout:
                print("FAIL: check", lib, checked.stdout[:2000])
                return 1
            if poets and "no problems" not in checked.stdout.splitlines()[-1]:
                print("FAIL: the poets file of", name, checked.stdout[-2000:])
                return 1
        if total < 344000 or os.path.getsize(os.path.join(shelf, "全宋诗.lib")) > 64 * 1024 * 1024:
            print("FAIL: the shelf holds", total, "poems")
            return 1
        if ("水调歌头", "水调歌头·明月几时有", "苏轼") not in exported(lylib, os.path.join(shelf, "全宋词.lib")):
            print("FAIL: 全宋词 lacks 水调歌头·明月几时有 by 苏轼")
            return 1
        if ("国风·周南", "关雎", "佚名") not in exported(lylib, os.path.join(shelf, "诗经.lib")):
            print("FAIL: 诗经 lacks 关雎 under 国风·周南")
            return 1
        once = library_files(shelf)
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0 or library_files(shelf) != once or " 0 added" not in done.stdout:
            print("FAIL: the second run:", done.stdout, done.stderr[:2000])
            return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
