#!/usr/bin/env python3
"""Counts the engine's public functions a game file can call.

Usage: count_game_api.py BUILD_DIR [--module FOLDER] [--header HEADER]... [--by-file]

Compiles a file holding only `#include "HEADER"` lines (default core/Game.h) with the flags
of one source of the game module FOLDER (default shell), as clang sees it, and walks
the declarations that come from the engine's folder (core/). It counts, once each:
- functions and function templates at namespace scope;
- public member functions, constructors, conversions and member templates of every
  class a game can name (public nested classes included), and friend functions
  defined in them;
and leaves out destructors, deleted functions, what the compiler declares by itself,
and later declarations of a function already counted. Private and protected members
are not counted: a game cannot call them.
"""
import argparse
import json
import pathlib
import shlex
import subprocess
import sys
import tempfile

FUNCTION_KINDS = {"FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl", "CXXConversionDecl"}
ENGINE_FOLDER = "core"


def module_flags(build_dir, source_dir, module):
    entries = json.loads((build_dir / "compile_commands.json").read_text())
    root = source_dir / module
    for entry in entries:
        source = pathlib.Path(entry["directory"], entry["file"]).resolve()
        if root not in source.parents:
            continue
        args = entry.get("arguments") or shlex.split(entry["command"])
        kept, skip = [], False
        for arg in args[1:]:
            if skip:
                skip = False
            elif arg in ("-o", "-MT", "-MF", "-MQ", "-include"):
                # The precompiled header is the compiler's own; clang reads the headers.
                skip = True
            elif arg.startswith(("-I", "-D", "-std=")):
                kept.append(arg)
        return entry["directory"], kept
    sys.exit(f"no compiled source of {module}/ in {build_dir}/compile_commands.json")


def dump(directory, flags, headers):
    with tempfile.TemporaryDirectory() as tmp:
        probe = pathlib.Path(tmp, "probe.cpp")
        probe.write_text("".join(f'#include "{header}"\n' for header in headers))
        run = subprocess.run(["clang++", *flags, "-fsyntax-only", "-Xclang", "-ast-dump=json",
                              "-Xclang", "-ast-dump-filter", "-Xclang", f"{ENGINE_FOLDER}::", str(probe)],
                             cwd=directory, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(run.stderr)
    decoder, text, at, decls = json.JSONDecoder(), run.stdout, 0, []
    while True:
        while at < len(text) and text[at].isspace():
            at += 1
        if at >= len(text):
            return decls
        decl, at = decoder.raw_decode(text, at)
        decls.append(decl)


class Counter:
    def __init__(self, source_dir):
        self.engine_dir = (source_dir / ENGINE_FOLDER).resolve()
        self.file = None
        self.seen = set()
        self.by_file = {}

    def note_file(self, node):
        # The dump names a node's file only where it changes from the node before.
        for where in (node.get("loc", {}), node.get("range", {}).get("begin", {})):
            name = where.get("expansionLoc", where).get("file")
            if name:
                self.file = pathlib.Path(name).resolve()
                return

    def walk_children(self, node):
        for child in node.get("inner", []):
            self.note_file(child)
            self.walk_children(child)

    def in_engine(self):
        return self.file is not None and self.engine_dir in self.file.parents

    def count(self, node):
        if node.get("isImplicit") or node.get("explicitlyDeleted") or "previousDecl" in node:
            return
        key = (self.file, node.get("loc", {}).get("line"), node.get("name"))
        if key in self.seen or not self.in_engine():
            return
        self.seen.add(key)
        name = self.file.relative_to(self.engine_dir.parent).as_posix()
        self.by_file[name] = self.by_file.get(name, 0) + 1

    def scope(self, node):
        """A namespace-scope declaration."""
        self.note_file(node)
        kind = node["kind"]
        if kind in FUNCTION_KINDS:
            self.count(node)
            self.walk_children(node)
        elif kind == "FunctionTemplateDecl":
            self.count(node)
            self.walk_children(node)
        elif kind == "NamespaceDecl":
            for child in node.get("inner", []):
                self.scope(child)
        elif kind == "CXXRecordDecl":
            self.record(node)
        elif kind == "ClassTemplateDecl":
            self.class_template(node)
        else:
            self.walk_children(node)

    def class_template(self, node):
        for child in node.get("inner", []):
            self.note_file(child)
            if child["kind"] == "CXXRecordDecl" and not child.get("isImplicit"):
                self.record(child)
            else:
                self.walk_children(child)

    def record(self, node):
        if node.get("isImplicit") or "inner" not in node:
            self.walk_children(node)
            return
        access = "private" if node.get("tagUsed") == "class" else "public"
        for child in node["inner"]:
            self.note_file(child)
            kind = child["kind"]
            if kind == "AccessSpecDecl":
                access = child["access"]
            elif kind == "FriendDecl":
                for friend in child.get("inner", []):
                    self.note_file(friend)
                    if friend["kind"] in ("FunctionDecl", "FunctionTemplateDecl"):
                        self.count(friend)
                    self.walk_children(friend)
            elif access != "public":
                self.walk_children(child)
            elif kind in FUNCTION_KINDS or kind == "FunctionTemplateDecl":
                self.count(child)
                self.walk_children(child)
            elif kind == "CXXRecordDecl":
                self.record(child)
            elif kind == "ClassTemplateDecl":
                self.class_template(child)
            else:
                self.walk_children(child)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir", type=pathlib.Path)
    parser.add_argument("--module", default="shell")
    parser.add_argument("--header", action="append", help="a header a game includes (repeatable)")
    parser.add_argument("--by-file", action="store_true", help="list the count of each engine header")
    options = parser.parse_args()
    source_dir = pathlib.Path(__file__).resolve().parent.parent
    headers = options.header or ["core/Game.h"]
    directory, flags = module_flags(options.build_dir.resolve(), source_dir, options.module)
    counter = Counter(source_dir)
    for decl in dump(directory, flags, headers):
        counter.scope(decl)
    if options.by_file:
        for name, count in sorted(counter.by_file.items(), key=lambda item: -item[1]):
            print(f"{count:5} {name}")
    print(f"{sum(counter.by_file.values())} public engine functions reachable from {', '.join(headers)}")


if __name__ == "__main__":
    main()
