#!/usr/bin/python3
"""Reads Tessaro's window off a screenshot, for scripts/check-wayland.sh and
scripts/check-accessibility.sh. Each command prints what it found and ends with status 1
when the picture does not show what it checks.

    screenshot.py window SHOT BACKGROUND        the window's box: the pixels unlike BACKGROUND
    screenshot.py blank SHOT                    a blank icon with its grid in the editing view
    screenshot.py pattern SHOT normal|flipped   the test pattern, as made or flipped left to right
    screenshot.py decorated SHOT BARE BACKGROUND  SHOT's window is BARE's with a title bar on top
    screenshot.py same SHOT OTHER               the two pictures are alike, pixel for pixel

The test pattern is a 32 x 32 icon whose left half is red (#FF0000), its top right quarter
blue (#0000FF) and its bottom right quarter green (#00FF00). BACKGROUND is #RRGGBB.
"""
import sys

from PIL import Image, ImageChops

# The colour of a blank icon's cells, the transparent colour of a new user's options.
BLANK = (0x55, 0x6A, 0x8E)
RED, BLUE, GREEN = (255, 0, 0), (0, 0, 255), (0, 255, 0)


def fail(message):
    print("screenshot: " + message, file=sys.stderr)
    sys.exit(1)


def load(path):
    return Image.open(path).convert("RGB")


def colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def window_box(picture, background):
    """The box (left, top, right, bottom) of the pixels unlike the compositor's background."""
    plain = Image.new("RGB", picture.size, background)
    box = ImageChops.difference(picture, plain).convert("L").point(lambda v: 255 if v else 0)
    return box.getbbox()


def pixels_of(picture, wanted):
    """The positions of the pixels of colour `wanted`."""
    width = picture.width
    return [(i % width, i // width) for i, p in enumerate(picture.getdata()) if p == wanted]


def centre(points):
    return (sum(x for x, _ in points) / len(points), sum(y for _, y in points) / len(points))


def inverse(rgb):
    return tuple(255 - v for v in rgb)


def lines(counts, least):
    """The runs of consecutive indexes whose count reaches `least`: the grid's lines."""
    found, inside = 0, False
    for count in counts:
        if count >= least and not inside:
            found += 1
        inside = count >= least
    return found


def check_grid(picture, cell):
    """The cells of colour `cell` and their grid, drawn in its inverse: returns the lines."""
    points = pixels_of(picture, cell)
    if len(points) < 32 * 32 * 16:
        fail("too few cells of colour #%02X%02X%02X (%d pixels)" % (cell + (len(points),)))
    left, top = min(x for x, _ in points), min(y for _, y in points)
    right, bottom = max(x for x, _ in points), max(y for _, y in points)
    view = picture.crop((left, top, right + 1, bottom + 1))
    grid = pixels_of(view, inverse(cell))
    columns, rows = [0] * view.width, [0] * view.height
    for x, y in grid:
        columns[x] += 1
        rows[y] += 1
    across, down = lines(rows, view.width // 8), lines(columns, view.height // 8)
    print("cells at %d,%d to %d,%d; grid of %d pixels, %d lines across and %d down"
          % (left, top, right, bottom, len(grid), across, down))
    return across, down


def main(arguments):
    if len(arguments) < 2:
        fail(__doc__)
    command, picture = arguments[0], load(arguments[1])
    if command == "window":
        box = window_box(picture, colour(arguments[2]))
        if box is None:
            fail("no window on the screen")
        print("%d %d %d %d" % box)
    elif command == "blank":
        across, down = check_grid(picture, BLANK)
        # 32 cells: 31 lines between them, and maybe one on either edge.
        if not (31 <= across <= 33 and 31 <= down <= 33):
            fail("no grid of 32 x 32 cells on the blank icon")
    elif command == "pattern":
        red, blue, green = (pixels_of(picture, c) for c in (RED, BLUE, GREEN))
        for name, points in (("red", red), ("blue", blue), ("green", green)):
            if len(points) < 16 * 16 * 16:
                fail("too few %s pixels (%d)" % (name, len(points)))
        (rx, ry), (bx, by), (gx, gy) = centre(red), centre(blue), centre(green)
        print("red %d pixels at %.0f,%.0f; blue %d at %.0f,%.0f; green %d at %.0f,%.0f"
              % (len(red), rx, ry, len(blue), bx, by, len(green), gx, gy))
        if not by < gy:
            fail("the blue quarter is not above the green one")
        flipped = rx > bx and rx > gx
        if flipped != (arguments[2] == "flipped"):
            fail("the pattern is not shown %s" % arguments[2])
        if not (flipped or (rx < bx and rx < gx)):
            fail("the red half is between the quarters")
    elif command == "decorated":
        background = colour(arguments[3])
        bare = load(arguments[2])
        box, bare_box = window_box(picture, background), window_box(bare, background)
        if box is None or bare_box is None:
            fail("no window on one of the screens")
        width, height = box[2] - box[0], box[3] - box[1]
        bare_width, bare_height = bare_box[2] - bare_box[0], bare_box[3] - bare_box[1]
        print("window %d x %d, without decorations %d x %d" % (width, height, bare_width,
                                                                bare_height))
        title = height - bare_height
        if not (20 <= title <= 60 and abs(width - bare_width) <= 20):
            fail("no title bar above the window")
        # A title bar has a title and buttons on it, not one plain colour.
        band = picture.crop((box[0], box[1], box[2], box[1] + title))
        colours = len(band.getcolors(1 << 16) or [])
        if colours < 8:
            fail("the band above the window is one plain colour")
        print("a title bar %d pixels high, %d colours on it" % (title, colours))
    elif command == "same":
        other = load(arguments[2])
        if picture.size != other.size:
            fail("the pictures differ in size")
        box = ImageChops.difference(picture, other).getbbox()
        if box is not None:
            fail("the pictures differ within %d,%d to %d,%d" % box)
        print("the pictures are alike")
    else:
        fail(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
