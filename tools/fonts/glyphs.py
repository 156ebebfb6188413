#!/usr/bin/env python3
"""Prints every character the game may draw as text, one string, sorted.

Printable ASCII (what the code formats: numbers, prices, punctuation), every
character of every string in the scene and template files, and every
character of the string literals in the game's sources.
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE_FOLDERS = ["app", "core", "shell", "sandwich", "stack", "coffee", "minigames"]
LITERAL = re.compile(r'u8?"((?:[^"\\\n]|\\.)*)"|"((?:[^"\\\n]|\\.)*)"')


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)


def characters():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in ["scenes", "prefabs"]:
        for path in sorted((ROOT / folder).glob("*.json")):
            for s in json_strings(json.loads(path.read_text(encoding="utf-8"))):
                chars.update(s)
    for folder in SOURCE_FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                for m in LITERAL.finditer(path.read_text(encoding="utf-8")):
                    chars.update(m.group(1) or m.group(2) or "")
    return "".join(sorted(c for c in chars if c.isprintable()))


if __name__ == "__main__":
    sys.stdout.write(characters())
