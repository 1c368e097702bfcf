#!/usr/bin/env python3
"""Judges root-window screenshots of the game under Xvfb.

  judge_shots.py rate WINDOW SHOT
      The frame-rate text, drawn only in gameplay, is in SHOT.
  judge_shots.py still WINDOW BEFORE AFTER
      The picture hardly changed outside the frame-rate text between the two shots.
  judge_shots.py moved WINDOW BEFORE AFTER
      Much of the picture changed outside the frame-rate text between the two shots.
  judge_shots.py caption WINDOW BEFORE SHOT...
      A white line of text stands at the window's centre in one of the SHOTs, and not in BEFORE.

WINDOW is the game window's geometry on the root screen, WIDTHxHEIGHT+X+Y. Exit code 0 when
the check holds, 1 when it fails (with the measures on stdout), 2 when the input is unusable.
"""
import re
import subprocess
import sys

# A pixel counts as changed when one of its channels moved by more than this.
CHANGED_STEP = 32
# Walking moves the follow camera, and most of the picture changes; enemies walking in a
# picture whose camera stands change a few percent at most.
MIN_MOVED_SHARE = 0.15
MAX_STILL_SHARE = 0.05
# The caption is drawn pure white; the scene's lit surfaces stay below this.
WHITE = 235
# "GAME OVER": eight capitals on one line.
MIN_GLYPHS = 6
# "fps: " and a number draw a few hundred white pixels.
MIN_RATE_TEXT_PIXELS = 60


class Shot:
    def __init__(self, path, window):
        data = subprocess.run(["convert", path, "-depth", "8", "-strip", "ppm:-"],
                              capture_output=True, check=True).stdout
        fields, pos = [], 0
        token = re.compile(rb"(?:\s|#[^\n]*\n)*(\S+)")
        while len(fields) < 4:
            match = token.match(data, pos)
            fields.append(match.group(1))
            pos = match.end()
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError(f"{path}: not an 8-bit RGB picture")
        self.root_width, self.root_height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]
        self.width, self.height, self.left, self.top = window
        if self.left + self.width > self.root_width or self.top + self.height > self.root_height:
            raise ValueError(f"{path}: the window lies outside the {self.root_width}x{self.root_height} screen")

    def rgb(self, x, y):
        """The pixel at window coordinates (x, y), y from the top."""
        i = ((self.top + y) * self.root_width + self.left + x) * 3
        return self.pixels[i], self.pixels[i + 1], self.pixels[i + 2]


def rate_text_box(width, height):
    """The frame-rate text's box, in window coordinates from the top-left, with a margin: the
    text starts at 90% of the width and stands on 90% of the height from the bottom."""
    margin = 8
    return width * 9 // 10 - margin, 0, width, height - height * 9 // 10 + margin


def in_box(box, x, y):
    return box[0] <= x < box[2] and box[1] <= y < box[3]


def rate_text(window, path):
    shot = Shot(path, window)
    left, top, right, bottom = rate_text_box(shot.width, shot.height)
    white = sum(1 for y in range(top, bottom) for x in range(left, right) if min(shot.rgb(x, y)) >= WHITE)
    print(f"judge: {white} white pixels in the frame-rate text's box of {path}")
    return white >= MIN_RATE_TEXT_PIXELS


def changed_share(window, before_path, after_path):
    """The share of the pixels outside the frame-rate text that changed between two shots."""
    before, after = Shot(before_path, window), Shot(after_path, window)
    box = rate_text_box(before.width, before.height)
    changed = counted = 0
    for y in range(before.height):
        for x in range(before.width):
            if in_box(box, x, y):
                continue
            counted += 1
            a, b = before.rgb(x, y), after.rgb(x, y)
            if max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2])) > CHANGED_STEP:
                changed += 1
    share = changed / counted
    print(f"judge: {share:.1%} of the picture outside the frame-rate text changed")
    return share


def white_pieces(shot, box):
    """The 8-connected pieces of white pixels inside box, each as its bounding box."""
    left, top, right, bottom = box
    white = set()
    for y in range(top, bottom):
        for x in range(left, right):
            if min(shot.rgb(x, y)) >= WHITE:
                white.add((x, y))
    pieces = []
    while white:
        stack = [white.pop()]
        x0 = x1 = stack[0][0]
        y0 = y1 = stack[0][1]
        while stack:
            x, y = stack.pop()
            x0, x1, y0, y1 = min(x0, x), max(x1, x), min(y0, y), max(y1, y)
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    if (x + dx, y + dy) in white:
                        white.remove((x + dx, y + dy))
                        stack.append((x + dx, y + dy))
        pieces.append((x0, y0, x1 + 1, y1 + 1))
    return pieces


def find_caption(shot):
    """A line of capitals centred in the window: at least MIN_GLYPHS white pieces of one
    height standing on one line, together much wider than high, centred in both directions.
    Returns the line's box or None."""
    w, h = shot.width, shot.height
    centre_box = (w * 2 // 10, h * 4 // 10, w * 8 // 10, h * 6 // 10)
    rate_box = rate_text_box(w, h)
    glyphs = [p for p in white_pieces(shot, centre_box)
              if not in_box(rate_box, p[0], p[1]) and h // 80 <= p[3] - p[1] <= h // 12
              and p[2] - p[0] <= h // 12]
    if len(glyphs) < MIN_GLYPHS:
        return None
    tops = sorted(p[1] for p in glyphs)
    bottoms = sorted(p[3] for p in glyphs)
    top, bottom = tops[len(tops) // 2], bottoms[len(bottoms) // 2]
    slack = max(2, (bottom - top) // 8)
    line = [p for p in glyphs if abs(p[1] - top) <= slack and abs(p[3] - bottom) <= slack]
    if len(line) < MIN_GLYPHS:
        return None
    left, right = min(p[0] for p in line), max(p[2] for p in line)
    top, bottom = min(p[1] for p in line), max(p[3] for p in line)
    centred = abs((left + right) / 2 - w / 2) <= w / 50 and abs((top + bottom) / 2 - h / 2) <= h / 50
    if not centred or right - left < 4 * (bottom - top):
        return None
    return left, top, right, bottom


def caption(window, before_path, shot_paths):
    if find_caption(Shot(before_path, window)):
        print(f"judge: a caption already stands at the centre in {before_path}")
        return False
    for path in shot_paths:
        line = find_caption(Shot(path, window))
        if line:
            print(f"judge: the caption stands at x {line[0]}-{line[2]}, y {line[1]}-{line[3]} in {path}")
            return True
    print(f"judge: no caption at the centre in any of {len(shot_paths)} shots")
    return False


def main(argv):
    wanted = {"rate": 3, "still": 4, "moved": 4, "caption": 4}
    if argv[0:1] == [] or argv[0] not in wanted or len(argv) < wanted[argv[0]]:
        print(__doc__)
        return 2
    match = re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", argv[1])
    if not match:
        print(f"judge: bad window geometry '{argv[1]}'")
        return 2
    window = tuple(int(v) for v in match.groups())
    try:
        if argv[0] == "rate":
            holds = rate_text(window, argv[2])
        elif argv[0] == "still":
            holds = changed_share(window, argv[2], argv[3]) < MAX_STILL_SHARE
        elif argv[0] == "moved":
            holds = changed_share(window, argv[2], argv[3]) >= MIN_MOVED_SHARE
        else:
            holds = caption(window, argv[2], argv[3:])
    except (OSError, ValueError, subprocess.CalledProcessError) as error:
        print(f"judge: {error}")
        return 2
    return 0 if holds else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
