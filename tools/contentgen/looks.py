"""What the pieces of content look like: the material assets ("Materials/" + name) and the
mesh of each shape.

Every piece's material is a name ("concrete", "car_body", "tyre"); each name is one shared
material asset, so the renderer draws all pieces of one shape and material together. The
palette is the game's clean, colourful low-poly look: flat, saturated colours, a little
gloss on metal and glass, glowing lamps. The car body uses the game's car body shader
("CarBody"), whose property names the paint and damage code set.
"""

from .common import num, vec

# name: (colour, glossiness, emission, shader)
PALETTE = {
    "asphalt": ("#50545A", 0.15, 0.0),
    "banner_blue": ("#1E6FD9", 0.1, 0.1),
    "banner_checker": ("#F4F4F4", 0.1, 0.05),
    "banner_red": ("#E53935", 0.1, 0.1),
    "barrier": ("#F0F0EC", 0.3, 0.0),
    "bin": ("#2FA08E", 0.3, 0.0),
    "cans": ("#E04A3C", 0.5, 0.0),
    "car_body": ("#D8452E", 0.55, 0.0, "CarBody"),
    "car_glass": ("#27384A", 0.85, 0.0),
    "car_trim": ("#2A2D33", 0.4, 0.0),
    "chrome": ("#D7DEE6", 0.9, 0.0),
    "concrete": ("#BDB7AC", 0.1, 0.0),
    "counter": ("#6D7B8A", 0.3, 0.0),
    "crate": ("#C08A50", 0.1, 0.0),
    "dirt": ("#B98F60", 0.05, 0.0),
    "freezer": ("#A6DCEE", 0.6, 0.0),
    "gym_floor": ("#DDA85E", 0.35, 0.0),
    "grille": ("#1C1E22", 0.5, 0.0),
    "hay": ("#E6C75E", 0.05, 0.0),
    "kerb": ("#E0463A", 0.2, 0.0),
    "lamp": ("#FFF4C8", 0.6, 0.9),
    "padded_wall": ("#3D70B8", 0.2, 0.0),
    "padding": ("#2F9A6E", 0.2, 0.0),
    "paint": ("#F7F7F0", 0.1, 0.1),
    "ramp": ("#F4B52E", 0.3, 0.0),
    "rust": ("#A0603E", 0.1, 0.0),
    "shelf": ("#C9D0D6", 0.4, 0.0),
    "sign_blue": ("#2C6ED5", 0.2, 0.35),
    "sign_green": ("#2EA552", 0.2, 0.35),
    "sign_red": ("#DC3B2C", 0.2, 0.35),
    "stand": ("#5C6E82", 0.1, 0.0),
    "steel": ("#8F9AA6", 0.6, 0.0),
    "store_wall": ("#EADFC6", 0.1, 0.0),
    "tail_lamp": ("#E3231C", 0.6, 0.7),
    "tiles": ("#E6E3DA", 0.45, 0.0),
    "trampoline": ("#8157C8", 0.3, 0.0),
    "tyre": ("#26282C", 0.15, 0.0),
    "wall": ("#9CA6B0", 0.1, 0.0),
    "wheel_hub": ("#C3C9D0", 0.8, 0.0),
}

# Car bodies and cabins have softened edges; everything else is crisp.
BEVELLED = {"car_body": 0.05, "car_glass": 0.08, "padding": 0.06, "padded_wall": 0.05, "hay": 0.08}
# Thin decals and the arena floors cast no shadow (a floor's would fall below the ground).
NO_SHADOW = {"paint", "dirt", "asphalt", "tiles", "gym_floor"}
CYLINDER_SEGMENTS = 12
AXES = {"x": 0, "y": 1, "z": 2}


def material_asset(name):
    entry = PALETTE[name]
    colour, gloss, emission = entry[0], entry[1], entry[2]
    shader = entry[3] if len(entry) > 3 else "Lit"
    fields = {"_shader": shader, "_color": colour, "_glossiness": num(gloss)}
    if emission:
        fields["_emission"] = num(emission)
    return {"type": "Material", "fields": fields}


def mesh_shape(shape, material):
    """The renderer's mesh for a content shape (see common.py for the kinds)."""
    kind = shape["kind"]
    if kind == "box":
        bevel = BEVELLED.get(material)
        if bevel:
            return {"kind": "BevelBox", "size": shape["size"], "bevel": num(bevel)}
        return {"kind": "Box", "size": shape["size"]}
    if kind == "bowed_box":
        # Drawn as a bevelled box reaching to the bulge's middle (the bow is a few centimetres).
        x, y, z = shape["size"]
        bow, towards = shape["bow"], shape["towards"]
        return {"kind": "BevelBox", "size": vec(x, y, z + bow), "center": vec(0, 0, towards * bow / 2),
                "bevel": num(BEVELLED.get(material, 0.05))}
    if kind == "cylinder":
        r, h, axis = shape["radius"], shape["height"], AXES[shape["axis"]]
        size = [2 * r, 2 * r, 2 * r]
        size[axis] = h
        return {"kind": "Cylinder", "size": vec(*size), "segments": CYLINDER_SEGMENTS, "axis": axis}
    if kind == "wedge":
        # Rising from the front edge (-z) to full height at the back (+z): the renderer's ramp.
        return {"kind": "Ramp", "size": shape["size"]}
    raise ValueError("unknown shape kind " + kind)


def mesh_renderer(shape, material):
    if material not in PALETTE:
        raise ValueError("no material named " + material)
    fields = {"_shape": mesh_shape(shape, material), "_material": {"asset": "Materials/" + material}}
    if material in NO_SHADOW:
        fields["_castShadows"] = False
    return {"type": "MeshRenderer", "fields": fields}


def make(writer):
    for name in sorted(PALETTE):
        writer.write("Materials/" + name, material_asset(name))


# A car model's body materials: one per way a paint is laid on (plain colour, over a base
# map, over a base map and a detail map), all in the car body shader. The paint sets their
# maps and colours at run time; the colour here is what a model shows before it is painted.
CAR_PACK_FOLDER = "Materials/CarPacks/"
CAR_BODY_FOLDER = "Materials/CarBody/"
CAR_BODY_KINDS = (("basic", 0.6), ("textured", 0.45), ("detailed", 0.5))


def car_materials_pack(writer, car_key, damage_maps):
    fields = {}
    for kind, gloss in CAR_BODY_KINDS:
        path = CAR_BODY_FOLDER + car_key + "_" + kind
        writer.write(path, {"type": "Material", "fields": {"_shader": "CarBody", "_color": PALETTE["car_body"][0],
                                                             "_glossiness": num(gloss)}})
        fields["_%sMaterial" % kind] = {"asset": path}
    fields["_damageMaps"] = {"DamageMaps": list(damage_maps)}
    writer.write(CAR_PACK_FOLDER + car_key, {"type": "CarMaterialsPack", "fields": fields})
    return CAR_PACK_FOLDER + car_key
