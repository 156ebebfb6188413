"""Tiles the preview pictures a build wrote into one contact sheet.

    blender -b --factory-startup --python tools/art/sheet.py -- PREVIEW_DIR SHEET.png
"""
import math
import os
import sys

import bpy
import numpy

preview, sheet = sys.argv[sys.argv.index("--") + 1:][:2]
names = sorted(n for n in os.listdir(preview) if n.endswith(".png"))
if not names:
    raise SystemExit(f"no previews in {preview}")
tile = 256
columns = 8
rows = math.ceil(len(names) / columns)
canvas = numpy.ones((rows * tile, columns * tile, 4), dtype=numpy.float32)
for i, name in enumerate(names):
    image = bpy.data.images.load(os.path.join(preview, name))
    w, h = image.size
    pixels = numpy.array(image.pixels[:], dtype=numpy.float32).reshape(h, w, 4)[:tile, :tile]
    row = rows - 1 - i // columns  # Blender's pixel rows run bottom-up
    canvas[row * tile:row * tile + pixels.shape[0], (i % columns) * tile:(i % columns) * tile + pixels.shape[1]] = pixels
    bpy.data.images.remove(image)
out = bpy.data.images.new("sheet", columns * tile, rows * tile, alpha=True)
out.pixels = canvas.ravel()
out.filepath_raw = sheet
out.file_format = "PNG"
out.save()
print(f"wrote {sheet}: {len(names)} models")
