"""Prints a picture's pixels as Pillow reads them.

Usage: pixels.py FILE [WIDTH HEIGHT [BPP]]

For an icon file, WIDTH and HEIGHT choose the entry (and BPP, the directory's bit count,
among entries of that size); without them Pillow's own choice is used. Output: a line
"WIDTH HEIGHT", then one line per row, top row first, of RRGGBBAA hex words.
"""

import sys

from PIL import IcoImagePlugin, Image


def picture(path, args):
    if args:
        with open(path, "rb") as f:
            icon = IcoImagePlugin.IcoFile(f)
            size = (int(args[0]), int(args[1]))
            bpp = int(args[2]) if len(args) > 2 else False
            wanted = [h for h in icon.entry if h["dim"] == size and bpp in (False, h["color_depth"])]
            if not wanted:
                sys.exit(f"{path}: no {size[0]}x{size[1]} entry" + (f" at {bpp} bpp" if bpp else ""))
            im = icon.getimage(size, bpp)
            im.load()
            return im.convert("RGBA")
    with Image.open(path) as im:
        im.load()
        return im.convert("RGBA")


def main():
    if len(sys.argv) not in (2, 4, 5):
        sys.exit(__doc__)
    im = picture(sys.argv[1], sys.argv[2:])
    width, height = im.size
    data = im.tobytes()
    out = [f"{width} {height}"]
    for y in range(height):
        row = data[4 * width * y : 4 * width * (y + 1)]
        out.append(" ".join(row[i : i + 4].hex() for i in range(0, len(row), 4)))
    print("\n".join(out))


main()
