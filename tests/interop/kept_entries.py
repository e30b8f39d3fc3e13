"""Checks that three readers see an edited icon's other images as they saw the original's.

Usage: kept_entries.py ORIGINAL SAVED

SAVED is ORIGINAL after one 32 x 32 image was edited and saved: its entries are ORIGINAL's
without their 32 x 32 ones, in the same order, plus exactly one 32 x 32 entry.
- Pillow and icotool read every entry; each one that is not 32 x 32 must read the same.
- GTK (gdk-pixbuf) picks one entry by its own rule: it must read SAVED as it read ORIGINAL,
  unless it picks a 32 x 32 entry in either.
Prints one line per check; the exit status is 1 when any fails.
"""

import glob
import os
import struct
import subprocess
import sys
import tempfile

from PIL import IcoImagePlugin

failures = []


def check(ok, text):
    print(("ok   " if ok else "FAIL ") + text)
    if not ok:
        failures.append(text)


def directory(path):
    """(width, height, offset) of each entry, in the file's order; 0 reads as 256."""
    data = open(path, "rb").read()
    count = struct.unpack_from("<H", data, 4)[0]
    out = []
    for i in range(count):
        w, h = data[6 + 16 * i], data[7 + 16 * i]
        offset = struct.unpack_from("<I", data, 6 + 16 * i + 12)[0]
        out.append((w or 256, h or 256, offset))
    return out


def is32(size):
    return size == (32, 32)


def pillow(path):
    """Each entry's (size, RGBA bytes) in the file's order, None where Pillow cannot read it."""
    by_offset = {}
    with open(path, "rb") as f:
        icon = IcoImagePlugin.IcoFile(f)
        for i, header in enumerate(icon.entry):
            try:
                im = icon.frame(i)
                im.load()
                by_offset[header["offset"]] = (im.size, im.convert("RGBA").tobytes())
            except Exception as error:  # a kind Pillow refuses, kept as it was
                by_offset[header["offset"]] = (None, repr(error))
    return [(w, h, by_offset.get(offset)) for w, h, offset in directory(path)]


def icotool(path):
    """Each entry's (size, RGBA bytes) as icotool extracts it, in the file's order."""
    from PIL import Image

    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["icotool", "-x", "-o", folder, path], check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        out = {}
        for png in glob.glob(os.path.join(folder, "*.png")):
            index = int(os.path.basename(png).rsplit("_", 2)[-2])
            try:
                with Image.open(png) as im:
                    im.load()
                    out[index] = (im.size, im.convert("RGBA").tobytes())
            except Exception as error:
                out[index] = (None, repr(error))
    return [(w, h, out.get(i + 1)) for i, (w, h, _) in enumerate(directory(path))]


def others(entries):
    return [e for e in entries if not is32((e[0], e[1]))]


def compare(reader, original, saved):
    before, after = others(original), others(saved)
    check(len(after) == len(before),
          f"{reader}: {len(before)} entries other than 32 x 32 in both, {len(after)} saved")
    for i, (b, a) in enumerate(zip(before, after)):
        check(b == a, f"{reader}: entry {b[0]} x {b[1]} ({i + 1}. of the others) reads the same")
    check(sum(is32((w, h)) for w, h, _ in saved) == 1, f"{reader}: one 32 x 32 entry saved")
    mine = [e for e in saved if is32((e[0], e[1]))]
    check(bool(mine) and mine[0][2] is not None and mine[0][2][0] == (32, 32),
          f"{reader}: reads the saved 32 x 32 entry")


def gtk(path):
    import gi

    gi.require_version("GdkPixbuf", "2.0")
    from gi.repository import GdkPixbuf

    try:
        p = GdkPixbuf.Pixbuf.new_from_file(path)
    except Exception as error:
        return None, repr(error)
    return (p.get_width(), p.get_height()), bytes(p.get_pixels())


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    original, saved = sys.argv[1], sys.argv[2]
    compare("Pillow", pillow(original), pillow(saved))
    compare("icotool", icotool(original), icotool(saved))
    (size_before, before), (size_after, after) = gtk(original), gtk(saved)
    if is32(size_before) or is32(size_after):
        print(f"--   GTK picks 32 x 32 ({size_before} and {size_after})")
    else:
        check(size_before == size_after and before == after,
              f"GTK reads its pick {size_before} the same (saved: {size_after})")
    sys.exit(1 if failures else 0)


main()
