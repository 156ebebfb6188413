#!/usr/bin/python3
"""Draws the page's icons into web/icons/: the sandwich on the splash's pink.

  icon-192.png, icon-512.png       the manifest's "any" icons and the tab's
  icon-maskable-512.png            the manifest's "maskable" icon: the launcher
                                   may crop it to a circle, so the sandwich keeps
                                   inside the middle 80% (the safe zone)
  apple-touch-icon-N.png           the home-screen icons at the sizes iOS asks
                                   for (120 phone, 152 and 167 tablets, 180 phone)
Usage: tools/web/make_icons.py (installs Debian's python3-pil when missing)
"""
import pathlib
import subprocess

try:
    from PIL import Image, ImageDraw
except ImportError:  # the tool installs what it draws with
    subprocess.run(['apt-get', 'install', '-y', '--no-install-recommends', 'python3-pil'], check=True)
    from PIL import Image, ImageDraw

OUT = pathlib.Path(__file__).resolve().parents[2] / 'web' / 'icons'
PINK = (244, 143, 177)
BREAD, LETTUCE, CHEESE, TOMATO = (230, 180, 110), (90, 180, 70), (245, 200, 50), (200, 60, 50)
# The sandwich's layers, top to bottom, in 192ths of the icon: (colour, top, bottom).
LAYERS = ((BREAD, 58, 77), (LETTUCE, 77, 91), (CHEESE, 91, 102), (TOMATO, 102, 116), (BREAD, 116, 139))
LEFT, RIGHT = 35, 158


def icon(size, scale=1.0):
    """The icon at `size` pixels; `scale` shrinks the sandwich about the middle."""
    image = Image.new('RGB', (size, size), PINK)
    draw = ImageDraw.Draw(image)

    def at(v):
        return round((96 + (v - 96) * scale) * size / 192)

    for colour, top, bottom in LAYERS:
        draw.rectangle((at(LEFT), at(top), at(RIGHT) - 1, at(bottom) - 1), fill=colour)
    return image


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    icons = {'icon-192.png': icon(192), 'icon-512.png': icon(512),
             # The sandwich's corners must stay inside the safe zone's circle (radius 0.4).
             'icon-maskable-512.png': icon(512, 0.85)}
    for size in (120, 152, 167, 180):
        icons['apple-touch-icon-%d.png' % size] = icon(size)
    for name, image in icons.items():
        image.save(OUT / name, optimize=True)
        print('web/icons/' + name)


if __name__ == '__main__':
    main()
