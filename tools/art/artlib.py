"""What every model script shares: rounded parts built in game axes (y up, +z ahead),
vertex colours from a palette, one mesh per model, and a binary glTF export.

A game's script is run by Blender headless (tools/art/build.sh does it for all):

    blender -b --factory-startup --python tools/art/sandwich.py -- OUTDIR [--preview DIR]

Each model is authored at the size it has in play and then fitted to the box of the
built-in shape it replaces (cube 1x1x1, sphere diameter 1, cylinder and capsule diameter 1
height 2), so a scene object's own scale brings it back to that size. Bevels therefore
look right at the scale they were authored for.
"""
import json
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

# The box each built-in shape fills, as (min, max) in game axes.
UNIT_BOX = {
    "cube": ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5)),
    "sphere": ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5)),
    "cylinder": ((-0.5, -1.0, -0.5), (0.5, 1.0, 0.5)),
    "capsule": ((-0.5, -1.0, -0.5), (0.5, 1.0, 0.5)),
    "plane": ((-5.0, 0.0, -5.0), (5.0, 0.0, 5.0)),  # flat: a model keeps its thickness, top at y 0
}


def hex_color(code):
    """An sRGB colour written as 'rrggbb' (the exporter turns it linear)."""
    return tuple(int(code[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) + (1.0,)


def _linear(c):
    """sRGB to linear, as float colour layers hold them."""
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def palette(**codes):
    return {name: hex_color(code) for name, code in codes.items()}


def args():
    """OUTDIR and the optional preview folder from the command line after '--'."""
    rest = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if not rest:
        raise SystemExit("usage: blender -b --factory-startup --python SCRIPT -- OUTDIR [--preview DIR]")
    preview = rest[rest.index("--preview") + 1] if "--preview" in rest else None
    return rest[0], preview


def _to_blender(m):
    """Game axes (y up, +z ahead) to Blender's (z up); the glTF exporter turns them back."""
    swap = Matrix(((1, 0, 0, 0), (0, 0, -1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))
    return swap @ m @ swap.inverted()


def _placement(center, rotation, scale=(1, 1, 1)):
    rx, ry, rz = (math.radians(a) for a in rotation)
    rot = Matrix.Rotation(ry, 4, "Y") @ Matrix.Rotation(rx, 4, "X") @ Matrix.Rotation(rz, 4, "Z")
    sc = Matrix.Diagonal((*scale, 1))
    return _to_blender(Matrix.Translation(Vector(center)) @ rot @ sc)


class Model:
    """One model: parts are added into a single mesh, each with its own colour."""

    def __init__(self, name):
        self.name = name
        self.bm = bmesh.new()
        # Colours go on vertices (parts share none): Blender 3.4's glTF exporter reads a
        # face-corner colour layer by vertex index and scrambles it.
        self.colors = self.bm.verts.layers.float_color.new("Col")

    # ---- parts ------------------------------------------------------------------

    def _finish_part(self, geom_verts, color, matrix, smooth=True):
        bmesh.ops.transform(self.bm, matrix=matrix, verts=geom_verts)
        faces = {f for v in geom_verts for f in v.link_faces}
        linear = tuple(_linear(c) for c in color[:3]) + (color[3],)
        for f in faces:
            f.smooth = smooth
            for v in f.verts:
                v[self.colors] = linear
        return faces

    def _bevel(self, verts, width, segments, edges=None):
        if width <= 0:
            return verts
        if edges is None:
            edges = list({e for v in verts for e in v.link_edges})
        result = bmesh.ops.bevel(self.bm, geom=edges + verts, offset=width, offset_type="OFFSET",
                                 segments=segments, profile=0.5, affect="EDGES", clamp_overlap=True)
        alive = {v for v in verts if v.is_valid}
        return list(alive | {v for f in result["faces"] for v in f.verts})

    def box(self, size, color, center=(0, 0, 0), bevel=0.1, segments=3, rotation=(0, 0, 0)):
        """A box of SIZE (game axes) with rounded edges of radius BEVEL."""
        verts = bmesh.ops.create_cube(self.bm, size=1.0)["verts"]
        bmesh.ops.scale(self.bm, vec=(size[0], size[2], size[1]), verts=verts)
        verts = self._bevel(verts, min(bevel, 0.49 * min(size)), segments)
        return self._finish_part(verts, color, _placement(center, rotation))

    def cylinder(self, radius, height, color, center=(0, 0, 0), bevel=0.05, segments=24, bevel_segments=2,
                 rotation=(0, 0, 0), radius_top=None, scale=(1, 1, 1)):
        """An upright cylinder (or cone with RADIUS_TOP) with rounded rims."""
        verts = bmesh.ops.create_cone(self.bm, cap_ends=True, segments=segments, radius1=radius,
                                      radius2=radius if radius_top is None else radius_top,
                                      depth=height)["verts"]
        rims = [e for e in {e for v in verts for e in v.link_edges}
                if len(e.link_faces) == 2 and abs(e.link_faces[0].normal.dot(e.link_faces[1].normal)) < 0.9]
        verts = self._bevel(verts, min(bevel, 0.49 * height, 0.49 * radius), bevel_segments, rims)
        return self._finish_part(verts, color, _placement(center, rotation, scale))

    def sphere(self, radius, color, center=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0), segments=16, rings=8):
        verts = bmesh.ops.create_uvsphere(self.bm, u_segments=segments, v_segments=rings, radius=radius)["verts"]
        return self._finish_part(verts, color, _placement(center, rotation, scale))

    def ico(self, radius, color, center=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0), subdivisions=1,
            jitter=0.0, seed=1, smooth=False):
        """A low icosphere, optionally jittered: rocks and foliage clumps, cheap and faceted."""
        verts = bmesh.ops.create_icosphere(self.bm, subdivisions=subdivisions, radius=radius)["verts"]
        if jitter:
            state = seed
            for v in verts:
                state = (state * 1103515245 + 12345) % (1 << 31)
                v.co *= 1.0 + jitter * ((state / (1 << 31)) * 2 - 1)
        return self._finish_part(verts, color, _placement(center, rotation, scale), smooth=smooth)

    def capsule(self, radius, height, color, center=(0, 0, 0), rotation=(0, 0, 0), segments=16, scale=(1, 1, 1)):
        """A capsule HEIGHT tall overall (at least 2*RADIUS), upright."""
        rings = 8
        verts = bmesh.ops.create_uvsphere(self.bm, u_segments=segments, v_segments=rings, radius=radius)["verts"]
        half = max(0.0, height / 2 - radius)
        for v in verts:  # Blender z is the game's y: stretch the sphere's equator into a tube
            if v.co.z > 1e-6:
                v.co.z += half
            elif v.co.z < -1e-6:
                v.co.z -= half
        return self._finish_part(verts, color, _placement(center, rotation, scale))

    def ring(self, radius, tube, color, center=(0, 0, 0), rotation=(0, 0, 0), segments=24, sides=8,
             scale=(1, 1, 1)):
        """A torus lying flat (axis along y): onion rings, plate rims, cup lips."""
        verts = []
        grid = []
        for i in range(segments):
            a = 2 * math.pi * i / segments
            row = []
            for j in range(sides):
                b = 2 * math.pi * j / sides
                r = radius + tube * math.cos(b)
                row.append(self.bm.verts.new((r * math.cos(a), r * math.sin(a), tube * math.sin(b))))
            grid.append(row)
            verts += row
        for i in range(segments):
            for j in range(sides):
                a, b = grid[i][j], grid[(i + 1) % segments][j]
                c, d = grid[(i + 1) % segments][(j + 1) % sides], grid[i][(j + 1) % sides]
                self.bm.faces.new((a, b, c, d))
        return self._finish_part(verts, color, _placement(center, rotation, scale))

    def profile(self, points, color, center=(0, 0, 0), rotation=(0, 0, 0), segments=24, scale=(1, 1, 1)):
        """A solid of revolution about y through (radius, y) POINTS from bottom to top; an
        end point of radius 0 closes that end."""
        rings = []
        for r, y in points:
            if r <= 1e-6:
                rings.append([self.bm.verts.new((0, 0, y))])
                continue
            rings.append([self.bm.verts.new((r * math.cos(2 * math.pi * i / segments),
                                             r * math.sin(2 * math.pi * i / segments), y))
                          for i in range(segments)])
        for lo, hi in zip(rings, rings[1:]):
            for i in range(segments):
                if len(lo) == 1:
                    self.bm.faces.new((lo[0], hi[i], hi[(i + 1) % segments])[::-1])
                elif len(hi) == 1:
                    self.bm.faces.new((lo[i], lo[(i + 1) % segments], hi[0]))
                else:
                    self.bm.faces.new((lo[i], lo[(i + 1) % segments], hi[(i + 1) % segments], hi[i]))
        if len(rings[0]) > 1:
            self.bm.faces.new(rings[0][::-1])
        if len(rings[-1]) > 1:
            self.bm.faces.new(rings[-1])
        verts = [v for ring in rings for v in ring]
        return self._finish_part(verts, color, _placement(center, rotation, scale))

    def extrude_outline(self, outline, depth, color, center=(0, 0, 0), rotation=(0, 0, 0), bevel=0.0,
                        segments=2):
        """A flat slab of DEPTH (along y) whose top is the polygon OUTLINE of (x, z) points."""
        bottom = [self.bm.verts.new((x, -z, -depth / 2)) for x, z in outline]
        top = [self.bm.verts.new((x, -z, depth / 2)) for x, z in outline]
        self.bm.faces.new(top)
        self.bm.faces.new(bottom[::-1])
        n = len(outline)
        for i in range(n):
            self.bm.faces.new((bottom[i], bottom[(i + 1) % n], top[(i + 1) % n], top[i]))
        verts = bottom + top
        if bevel:
            rims = [e for e in {e for v in verts for e in v.link_edges}
                    if len(e.link_faces) == 2 and abs(e.link_faces[0].normal.dot(e.link_faces[1].normal)) < 0.7]
            verts = self._bevel(verts, min(bevel, 0.49 * depth), segments, rims)
        return self._finish_part(verts, color, _placement(center, rotation))

    def bend(self, fn):
        """Moves every vertex made so far by FN(x, y, z) -> (x, y, z) in game axes."""
        for v in self.bm.verts:
            x, y, z = fn(v.co.x, v.co.z, -v.co.y)
            v.co = (x, -z, y)

    # ---- output -----------------------------------------------------------------

    def bounds(self):
        xs = [v.co.x for v in self.bm.verts]
        ys = [v.co.z for v in self.bm.verts]
        zs = [-v.co.y for v in self.bm.verts]
        return (min(xs), min(ys), min(zs)), (max(xs), max(ys), max(zs))

    def fit(self, shape, design=None):
        """Maps the DESIGN box (default: the model's bounds) onto SHAPE's unit box; returns
        the per-axis scale it applied (game axes)."""
        (lo, hi) = design or self.bounds()
        (ulo, uhi) = UNIT_BOX[shape]
        s = [(uhi[i] - ulo[i]) / max(hi[i] - lo[i], 1e-9) for i in range(3)]
        if uhi[1] == ulo[1]:
            s[1], ulo = 1.0, (ulo[0], -(hi[1] - lo[1]), ulo[2])
        for v in self.bm.verts:
            x, y, z = v.co.x, v.co.z, -v.co.y
            x = ulo[0] + (x - lo[0]) * s[0]
            y = ulo[1] + (y - lo[1]) * s[1]
            z = ulo[2] + (z - lo[2]) * s[2]
            v.co = (x, -z, y)
        return s

    def _uv(self):
        """Box-projected texture coordinates in the unit box, like the built-in cube's, so
        a textured material still shows its pattern."""
        uv = self.bm.loops.layers.uv.new("UVMap")
        (lo, hi) = self.bounds()
        size = [max(hi[i] - lo[i], 1e-9) for i in range(3)]
        for f in self.bm.faces:
            n = f.normal
            axis = max(range(3), key=lambda i: abs((n.x, n.z, -n.y)[i]))
            for loop in f.loops:
                p = (loop.vert.co.x, loop.vert.co.z, -loop.vert.co.y)
                t = [(p[i] - lo[i]) / size[i] for i in range(3)]
                loop[uv].uv = {0: (t[2], t[1]), 1: (t[0], t[2]), 2: (t[0], t[1])}[axis]

    def save(self, outdir, shape, design=None, preview=None):
        """Fits, shades and writes OUTDIR/NAME.glb; returns its triangle count."""
        scale = self.fit(shape, design)
        bmesh.ops.recalc_face_normals(self.bm, faces=self.bm.faces)
        self._uv()
        bmesh.ops.triangulate(self.bm, faces=self.bm.faces)
        triangles = len(self.bm.faces)
        mesh = bpy.data.meshes.new(self.name)
        self.bm.to_mesh(mesh)
        self.bm.free()
        mesh.use_auto_smooth = True
        mesh.auto_smooth_angle = math.radians(50)
        obj = bpy.data.objects.new(self.name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        # Face-area weighted normals: big faces stay flat, bevels and rims read as round.
        weighted = obj.modifiers.new("weighted", "WEIGHTED_NORMAL")
        weighted.keep_sharp = True
        _export(obj, os.path.join(outdir, self.name + ".glb"))
        if preview:  # shown at the size it has in play, in the colour of a material it is drawn with
            obj.scale = (1 / scale[0], 1 / scale[2], 1 / scale[1])
            tint = _material_tint(self.name)
            for c in mesh.color_attributes["Col"].data:
                c.color = [a * b for a, b in zip(c.color, tint)]
            _render_preview(obj, os.path.join(preview, self.name + ".png"), f"{self.name}  {triangles}")
        bpy.data.objects.remove(obj)
        return triangles


def _export(obj, path):
    for o in bpy.context.scene.objects:
        o.select_set(o is obj)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", use_selection=True, export_apply=True,
                              export_colors=True, export_normals=True, export_texcoords=True,
                              export_materials="NONE", export_draco_mesh_compression_enable=False)


def _material_tint(model):
    """The linear colour of the first material the scenes draw MODEL with (white if none)."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    sys.path.insert(0, os.path.join(root, "tools"))
    import scenegen
    materials = {}
    for name in sorted(os.listdir(os.path.join(root, "assets"))):
        if name.endswith(".json"):
            with open(os.path.join(root, "assets", name), encoding="utf-8") as f:
                materials.update(json.load(f).get("materials", {}))
    for (_, material), name in scenegen.MODELS.items():
        if name == model and material in materials:
            return [_linear(c) for c in materials[material]["color"][:3]] + [1.0]
    return [1.0, 1.0, 1.0, 1.0]


def _render_preview(obj, path, caption):
    """A small Workbench picture of the model in its vertex colours, for the contact sheet."""
    scene = bpy.context.scene
    scene.render.engine = "BLENDER_WORKBENCH"
    scene.display.shading.light = "STUDIO"
    scene.display.shading.color_type = "VERTEX"
    scene.display.shading.show_cavity = False
    scene.render.resolution_x = scene.render.resolution_y = 256
    scene.render.film_transparent = False
    scene.world = scene.world or bpy.data.worlds.new("world")
    scene.world.color = (0.8, 0.85, 0.9)
    scene.view_settings.view_transform = "Standard"
    bpy.context.view_layer.update()
    corners = [obj.matrix_world @ Vector(c) for c in obj.bound_box]
    centre = sum(corners, Vector()) / 8
    radius = max((c - centre).length for c in corners)
    cam_data = bpy.data.cameras.new("preview")
    cam_data.type = "ORTHO"
    cam_data.ortho_scale = radius * 2.1
    cam = bpy.data.objects.new("preview", cam_data)
    scene.collection.objects.link(cam)
    direction = Vector((0.55, -1.0, 0.7)).normalized()
    cam.location = centre + direction * radius * 4
    cam.rotation_euler = (-direction).to_track_quat("-Z", "Y").to_euler()
    cam_data.clip_end = radius * 10
    scene.camera = cam
    label_data = bpy.data.curves.new("caption", "FONT")
    label_data.body = caption
    label_data.size = cam_data.ortho_scale * 0.055
    label_data.align_x = "CENTER"
    label = bpy.data.objects.new("caption", label_data)
    label.color = (0.1, 0.1, 0.15, 1)
    scene.collection.objects.link(label)
    label.parent = cam
    label.location = (0, -cam_data.ortho_scale * 0.46, -radius * 0.5)
    scene.display.shading.color_type = "VERTEX"
    scene.render.filepath = path
    bpy.ops.render.render(write_still=True)
    bpy.data.objects.remove(label)
    bpy.data.objects.remove(cam)


WHITE = (1.0, 1.0, 1.0, 1.0)


def generic(shape, bevel=0.08):
    """A plain rounded built-in shape in white, for parts whose colour (and texture) is
    all their material's: it takes any scale, and a runtime tint shows as before."""
    def build(m):
        if shape == "cube":
            m.box((1, 1, 1), WHITE, bevel=bevel, segments=3)
        elif shape == "cylinder":
            m.cylinder(0.5, 2, WHITE, bevel=bevel, segments=24, bevel_segments=3)
        elif shape == "sphere":
            m.sphere(0.5, WHITE, segments=24, rings=12)
        else:
            m.capsule(0.5, 2, WHITE, segments=16)
        return shape
    return build


def run(builders):
    """Builds every model of a game: BUILDERS maps a name to a function taking a Model
    and returning the shape it replaces (and optionally a design box)."""
    outdir, preview = args()
    os.makedirs(outdir, exist_ok=True)
    if preview:
        os.makedirs(preview, exist_ok=True)
    bpy.ops.wm.read_factory_settings(use_empty=True)
    for name, build in builders.items():
        model = Model(name)
        result = build(model)
        shape, design = result if isinstance(result, tuple) else (result, None)
        triangles = model.save(outdir, shape, design, preview)
        print(f"model {name}: {triangles} triangles")
