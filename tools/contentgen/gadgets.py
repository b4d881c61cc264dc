"""The arenas' active objects: kick platforms and acceleration zones. They sit under an
arena's "Active" host, which the level switches off when the arena is only shown behind the
menu.

A kick platform is a pad set into the floor: its object carries a kinematic body and a
trigger volume over the plate (on the "Trigger" layer), the plate a child on the "Terrain"
layer, untagged (driving onto it or landing on it does no harm). A piston under the plate,
hidden in the floor at rest, shows when it rises. The kick tilts forward (+z of the
platform, `lean` metres forward per metre up) and ends in a strong push (80 kN for one
physics step: about 7 m/s to a 220 kg car), so a car is thrown clear of the pad instead of
landing back on it: the plate itself only lifts (the wheels ride on it), the push at the top
gives the flight.

An acceleration zone is a trigger box pushing along its +z, with bright chevrons on the floor
of its run-up pointing the way.
"""

from .common import TERRAIN_LAYER, box_shape, component, cylinder_shape, node, num, ref, solid, vec, visual_only

TRIGGER_LAYER = "Trigger"
PLATE_THICKNESS = 0.6
# The plate's top stands this much above the floor at rest, so it reads as a pad.
PLATE_REST_TOP = 0.04
PISTON_LENGTH = 3.0

# Quick out of the floor, easing into the top. The lift is short and the throw is the push at
# the top, through the car's centre: a plate that flung cars by itself would tip those only
# half on it over.
KICK_CURVE = {"_keys": [[0, 0], [0.6, 0.8], [1, 1]]}


def kick_platform(name, x, z, yaw, size=5.0, rise=0.3, lean=0.8, force=80000.0, host="Active"):
    """A platform at (x, z) kicking towards `yaw` (0 throws towards +z); `host` is the path of
    the object it is placed under, from the arena's root (references start there)."""
    plate = solid("Plate", box_shape((size, PLATE_THICKNESS, size)), (0, -PLATE_THICKNESS / 2, 0),
                  material="sign_red", layer=TERRAIN_LAYER)
    stripes = [visual_only("Stripe%d" % k, box_shape((size * 0.8, 0.01, 0.35)), (0, 0.006, -size * 0.3 + k * size * 0.3),
                           material="paint") for k in range(3)]
    piston = visual_only("Piston", cylinder_shape(size * 0.18, PISTON_LENGTH),
                         (0, -PLATE_THICKNESS - PISTON_LENGTH / 2, 0), material="steel")
    inner = size - 0.6
    volume_height = 1.2
    return node(name, position=(x, PLATE_REST_TOP, z), rotation=(0, yaw, 0), layer=TRIGGER_LAYER,
                components=[
                    component("Rigidbody", _mass=2000, _isKinematic=True),
                    component("BoxCollider", _isTrigger=True, _size=vec(inner, volume_height, inner),
                              _center=vec(0, volume_height / 2, 0)),
                    component("KickPlatform", _trigger=ref(host + "/" + name, "BoxCollider"), _attackTime=0.3, _recoveryTime=0.3,
                              _force=num(force), _height=num(rise), _hitCurve=KICK_CURVE,
                              _moveVector=vec(0, 1, lean)),
                ],
                children=[plate, piston] + stripes)


def acceleration_zone(name, x, z, yaw, width, length, force, height=2.0, height_affection=0.0, floor_y=0.0,
                      chevrons=3):
    """A push of `force` m/s^2 along `yaw` (0 pushes towards +z) over a box `width` by `length`
    centred at (x, z); chevrons on the floor at height floor_y mark its run-up."""
    marks = []
    for k in range(chevrons):
        zk = -length / 2 + (k + 0.5) * length / chevrons * 0.6
        for side, sx in (("L", -1), ("R", 1)):
            marks.append(visual_only("Chevron%d%s" % (k, side), box_shape((width * 0.42, 0.01, 0.3)),
                                     (sx * width * 0.19, floor_y + 0.007, zk), (0, sx * 35, 0), material="lamp"))
    return node(name, position=(x, height / 2, z), rotation=(0, yaw, 0), layer=TRIGGER_LAYER,
                components=[
                    component("BoxCollider", _isTrigger=True, _size=vec(width, height, length)),
                    component("AccelerationZone", _force=num(force), _heightAffection=num(height_affection)),
                ],
                children=[node("Marks", position=(0, -height / 2, 0), children=marks)])
