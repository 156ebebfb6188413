#!/usr/bin/env python3
"""The model coverage check passes a clean tree and names each kind of fault."""
import json
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_models  # noqa: E402

ASSETS = {"models": {"toy_box": {"file": "assets/models/toy_box.glb"}}}
DRAWN = {"type": "MeshRenderer", "mesh": "cube", "model": {"asset": "toy_box"}}
PLAIN = {"type": "MeshRenderer", "mesh": "cube"}


def check(scene_objects, files=("toy_box.glb",), assets=ASSETS):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for folder in ("assets/models", "scenes", "prefabs"):
            (root / folder).mkdir(parents=True)
        (root / "assets/toy.json").write_text(json.dumps(assets))
        for name in files:
            (root / "assets/models" / name).write_bytes(b"glTF")
        (root / "scenes/toy.json").write_text(json.dumps(
            {"name": "Toy", "assets": ["assets/toy.json"], "objects": scene_objects}))
        (root / "prefabs/toy.json").write_text(json.dumps(
            {"assets": ["assets/toy.json"], "name": "Toy", "components": [DRAWN]}))
        return check_models.faults(root)


class FaultsTest(unittest.TestCase):
    def test_faults(self):
        cases = [
            ("clean, with an override of a template's renderer",
             [{"name": "A", "components": [DRAWN]},
              {"name": "B", "prefab": "prefabs/toy.json", "components": [{"type": "MeshRenderer"}]}],
             {}, []),
            ("a renderer without a model", [{"name": "A", "children": [{"name": "B", "components": [PLAIN]}]}],
             {}, ["scenes/toy.json:/A/B: a mesh renderer without a model"]),
            ("a model no loaded asset file lists",
             [{"name": "A", "components": [{**DRAWN, "model": {"asset": "other"}}]}],
             {}, ["scenes/toy.json:/A: model other is in none of the file's asset files"]),
            ("a model file nothing lists", [{"name": "A", "components": [DRAWN]}],
             {"files": ("toy_box.glb", "spare.glb")}, ["assets/models/spare.glb: no asset file lists it"]),
            ("a listed file that is missing", [{"name": "A", "components": [DRAWN]}],
             {"files": ()}, ["assets/toy.json: models.toy_box: no file assets/models/toy_box.glb"]),
        ]
        for label, objects, extra, expected in cases:
            with self.subTest(label):
                self.assertEqual(check(objects, **extra), expected)


if __name__ == "__main__":
    unittest.main()
