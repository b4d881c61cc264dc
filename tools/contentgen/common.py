"""Building blocks shared by the content makers.

Templates are plain dictionaries in the shape the game's template loader reads: an object
with "name", "tag", "layer", "active", "transform", "components" and "children". Lengths
are metres (one unit), angles degrees (Euler, applied about z, then x, then y), x right,
y up, z forward.

Every solid or visible piece of content is made by `solid` or `visual_only`, so whatever
makes a piece visible (meshes, materials) is added in one place: `visual_components`.
"""

import json
import math
import os

# Tags and layers the game reads.
WALL_TAG = "Wall"
CAR_TAG = "Car"
PLAYER_TAG = "Player"
CAR_PART_TAG = "CarPart"
CAR_PART_COLLIDER_TAG = "CarPartCollider"
CAR_LAYER = "Car"
TERRAIN_LAYER = "Terrain"
# Sides of the prism a round piece collides as.
CYLINDER_SIDES = 12
# Columns of vertices across a bowed face.
BOW_COLUMNS = 7


def num(value):
    """A number as written to the files: whole numbers stay whole, others get 4 decimals."""
    rounded = round(float(value), 4)
    if rounded == int(rounded):
        return int(rounded)
    return rounded


def vec(*values):
    return [num(v) for v in values]


def ref(path, component=None):
    """A reference to an object (or one of its components) of the same template."""
    return {"ref": path if component is None else path + "#" + component}


def asset(path):
    return {"asset": path}


def component(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def node(name, position=None, rotation=None, scale=None, tag=None, layer=None, active=None,
         components=None, children=None):
    n = {"name": name}
    if tag is not None:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    transform = {}
    if position is not None and any(abs(v) > 1e-9 for v in position):
        transform["position"] = vec(*position)
    if rotation is not None and any(abs(v) > 1e-9 for v in rotation):
        transform["rotation"] = vec(*rotation)
    if scale is not None and any(abs(v - 1.0) > 1e-9 for v in scale):
        transform["scale"] = vec(*scale)
    if transform:
        n["transform"] = transform
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


# Shapes are described by kind and size in the object's local space, centred on its origin:
#   box      size [x, y, z]
#   cylinder radius, height, axis "x" | "y" | "z"
#   wedge    size [x, y, z]: a ramp rising from its front edge (-z, height 0) to its back
#            edge (+z, height y), its bottom at -y/2.
#   bowed_box size [x, y, z] and bow: a box whose +z face (or -z face, towards -1) bulges out
#            by bow at the middle, its edges at size z / 2.
def box_shape(size):
    return {"kind": "box", "size": vec(*size)}


def bowed_box_shape(size, bow, towards=1):
    """A box whose face towards +z (towards=1) or -z (towards=-1) bulges out by `bow` metres
    at the middle, as a bumper does: what it hits flat on, it first touches at the middle."""
    return {"kind": "bowed_box", "size": vec(*size), "bow": num(bow), "towards": towards}


def cylinder_shape(radius, height, axis="y"):
    return {"kind": "cylinder", "radius": num(radius), "height": num(height), "axis": axis}


def wedge_shape(size):
    return {"kind": "wedge", "size": vec(*size)}


def visual_components(shape, material):
    """The components that make a shape visible with a material (a name such as "concrete",
    "car_body", "tyre"): a MeshRenderer of the shape with the shared material asset (see
    looks.py). Headless the game never draws, so these cost nothing there."""
    from .looks import mesh_renderer  # looks builds on this module's helpers
    return [mesh_renderer(shape, material)]


def collider_component(shape, friction=None, bounciness=None, trigger=False):
    fields = {}
    if trigger:
        fields["_isTrigger"] = True
    if friction is not None:
        fields["_friction"] = num(friction)
    if bounciness is not None:
        fields["_bounciness"] = num(bounciness)
    kind = shape["kind"]
    if kind == "box":
        fields["_size"] = shape["size"]
        return component("BoxCollider", **fields)
    if kind == "cylinder":
        # Round columns, barrels and tyre stacks collide as a twelve-sided prism.
        r, h = shape["radius"], shape["height"] / 2.0
        vertices = []
        for end in (-h, h):
            for k in range(CYLINDER_SIDES):
                a = 2.0 * math.pi * k / CYLINDER_SIDES
                u, v = r * math.cos(a), r * math.sin(a)
                vertices.append({"x": vec(end, u, v), "y": vec(u, end, v), "z": vec(u, v, end)}[shape["axis"]])
        fields["_mesh"] = {"vertices": vertices}
        fields["_convex"] = True
        return component("MeshCollider", **fields)
    if kind == "bowed_box":
        x, y, z = (v / 2.0 for v in shape["size"])
        t, bow = shape["towards"], shape["bow"]
        vertices = [vec(sx * x, sy * y, -t * z) for sx in (-1, 1) for sy in (-1, 1)]
        for k in range(BOW_COLUMNS):
            u = -1.0 + 2.0 * k / (BOW_COLUMNS - 1)
            face = t * (z + bow * (1.0 - u * u))
            vertices += [vec(u * x, -y, face), vec(u * x, y, face)]
        fields["_mesh"] = {"vertices": vertices}
        fields["_convex"] = True
        return component("MeshCollider", **fields)
    if kind == "wedge":
        x, y, z = (v / 2.0 for v in shape["size"])
        vertices = [vec(-x, -y, -z), vec(x, -y, -z), vec(-x, -y, z), vec(x, -y, z), vec(-x, y, z), vec(x, y, z)]
        fields["_mesh"] = {"vertices": vertices}
        fields["_convex"] = True
        return component("MeshCollider", **fields)
    raise ValueError("unknown shape kind " + kind)


def solid(name, shape, position, rotation=None, material="concrete", tag=None, layer=None,
          friction=None, bounciness=None, extra_components=(), children=None):
    """A piece that collides and is seen."""
    comps = [collider_component(shape, friction, bounciness)]
    comps.extend(extra_components)
    comps.extend(visual_components(shape, material))
    return node(name, position=position, rotation=rotation, tag=tag, layer=layer, components=comps,
                children=children)


def visual_only(name, shape, position, rotation=None, material="concrete", children=None):
    """A piece that is only seen (lines on the floor, banners out of reach)."""
    return node(name, position=position, rotation=rotation, components=visual_components(shape, material),
                children=children)


class ContentWriter:
    """Writes JSON files under the content folder, or, when checking, compares with them.

    The maker owns whole folders (every file in them is made here) and a few single files;
    files left in an owned folder that the maker no longer makes are removed (or reported).
    """

    def __init__(self, root, check=False):
        self.root = root
        self.check = check
        self.written = set()
        self.problems = []

    def write(self, resource_path, data):
        rel = resource_path + ".json"
        self.written.add(rel)
        text = json.dumps(data, indent=2, ensure_ascii=False) + "\n"
        path = os.path.join(self.root, rel)
        if self.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        self.problems.append(rel + " differs from what the maker makes")
            except FileNotFoundError:
                self.problems.append(rel + " is missing")
            return
        os.makedirs(os.path.dirname(path), exist_ok=True)
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() == text:
                    return
        except FileNotFoundError:
            pass
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def write_png(self, resource_path, data):
        """Writes PNG bytes; when checking, compares the pixels (not how zlib packed them)."""
        from .textures import png_pixels
        rel = resource_path + ".png"
        self.written.add(rel)
        path = os.path.join(self.root, rel)
        try:
            with open(path, "rb") as f:
                old = f.read()
        except FileNotFoundError:
            old = None
        same = old is not None and (old == data or png_pixels(old) == png_pixels(data))
        if self.check:
            if old is None:
                self.problems.append(rel + " is missing")
            elif not same:
                self.problems.append(rel + " differs from what the maker makes")
            return
        if same:
            return
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def finish(self, owned_folders):
        for folder in owned_folders:
            base = os.path.join(self.root, folder)
            if not os.path.isdir(base):
                continue
            for dirpath, _, files in os.walk(base):
                for fname in files:
                    if not fname.endswith((".json", ".png")):
                        continue
                    rel = os.path.relpath(os.path.join(dirpath, fname), self.root).replace(os.sep, "/")
                    if rel in self.written:
                        continue
                    if self.check:
                        self.problems.append(rel + " is no longer made")
                    else:
                        os.remove(os.path.join(dirpath, fname))
        return self.problems
