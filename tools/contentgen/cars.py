"""Car models ("Cars/" + car name) and their settings ("Scriptables/CarSettings/" + car name).

A model is instantiated as the child of a driver object, which carries the rigid body: every
collider of the model joins that body, and the wheels hang from it. The model's origin is the
driver's position; a car resting on flat ground has its origin ORIGIN_HEIGHT above the
ground, so a computer driver's look-ahead ray (cast from that position along the car's
heading) meets the other cars' main body boxes, which are tagged "Car", rather than the
floor or the body parts.

Each model is described in a "ground frame" (y = 0 is the ground under the resting car) and
written shifted down by ORIGIN_HEIGHT. Parts of the body that take damage (bumpers, doors,
hood, trunk) stand slightly proud of the main body box, so that they are what other cars
touch first.
"""

from . import looks, textures
from .particles import particle_look
from .common import (CAR_LAYER, CAR_PART_COLLIDER_TAG, CAR_PART_TAG, CAR_TAG, asset, bowed_box_shape, box_shape, component,
                     cylinder_shape, node, num, ref, solid, vec, visual_only)

ORIGIN_HEIGHT = 0.45
# Drag of the driver's rigid body (share of its speed lost per second). It bounds the speed on
# the flat: a car tops out where its motor's push equals the drag, at
# v = DRIVEN_WHEELS * torque / (wheel radius * mass * drag), less what slip and the wheels'
# own damping take (TORQUE_LOSS, measured). The motor torque ranges are made from the top
# speeds wanted at each end of the speed range.
BODY_DRAG = 0.33
DRIVEN_WHEELS = 2
TORQUE_LOSS = 1.13
# Suspension travel and where the wheel rests in it (0 fully extended, 1 fully compressed).
SUSPENSION_TRAVEL = 0.3
SUSPENSION_TARGET = 0.5
# How far a bumper stands out of the body box, and a door out of the flank. Parts reach well
# into the body (BUMPER_DEPTH, DOOR_THICKNESS): a car at ramming speed moves 0.4 m in a
# physics step, and a thin panel would let a bumper through into the body before the contact
# is found.
BUMPER_PROUD = 0.15
DOOR_PROUD = 0.06
BUMPER_DEPTH = 0.5
# A bumper's face bows out this much at the middle, so a bumper rammed into a flat flank
# touches it at the middle first and the crash does not slew either car round.
BUMPER_BOW = 0.08
DOOR_THICKNESS = 0.45
# Friction of the car body's colliders: low, so two cars that meet at an angle slide off each
# other instead of locking together and slewing round.
BODY_FRICTION = 0.2


class Wheels:
    """Tyre and suspension set-up of a car's wheels.

    Grip is a multiple of the load on the wheel: (extremum, asymptote) of the friction curves,
    forward for the driven rear tyres and the braked front ones, sideways for all four. The
    rear tyres grip harder forward than the front ones, so a car at full throttle puts its
    motor torque down instead of spinning its wheels, and the asymptote of their forward curve
    is their extremum, so a wheel that does spin keeps its grip. Tyre forces act `force_point`
    metres above the contact patch, a little below the centre of mass: cornering heels the car
    over only slightly, and a car shoved sideways by a hit digs its tyres in low enough not to
    be rolled over by them.
    """

    def __init__(self, radius, mass=20.0, spring=16000.0, damper=1600.0, rear_grip=(2.4, 2.4),
                 front_grip=(1.6, 1.5), side_grip=(2.0, 1.6), force_point=0.35, damping_rate=0.25):
        self.radius = radius
        self.mass = mass
        self.spring = spring
        self.damper = damper
        self.rear_grip = rear_grip
        self.front_grip = front_grip
        self.side_grip = side_grip
        self.force_point = force_point
        self.damping_rate = damping_rate

    def collider_fields(self, axle):
        forward = self.rear_grip if axle == "rear" else self.front_grip
        return {
            "_radius": num(self.radius),
            "_mass": num(self.mass),
            "_suspensionDistance": num(SUSPENSION_TRAVEL),
            "_spring": num(self.spring),
            "_damper": num(self.damper),
            "_targetPosition": num(SUSPENSION_TARGET),
            "_forceAppPointDistance": num(self.force_point),
            "_forwardFriction": {
                "extremumSlip": 0.4,
                "extremumValue": num(forward[0]),
                "asymptoteSlip": 0.8,
                "asymptoteValue": num(forward[1]),
                "stiffness": 1,
            },
            "_sidewaysFriction": {
                "extremumSlip": 0.2,
                "extremumValue": num(self.side_grip[0]),
                "asymptoteSlip": 0.5,
                "asymptoteValue": num(self.side_grip[1]),
                "stiffness": 1,
            },
            "_wheelDampingRate": num(self.damping_rate),
        }


class CarSpec:
    """The shape of one car model, in its ground frame. Lengths along z run from the rear
    (-length/2) to the nose (+length/2)."""

    def __init__(self, key, length, width, body_bottom, body_top, cabin, wheels, front_axle, rear_axle,
                 track, fenders, pipes, trims, parts, settings, tyre_smoke_limit=40.0):
        self.key = key
        self.length = length
        self.width = width
        self.body_bottom = body_bottom
        self.body_top = body_top
        # Cabin: (rear z, front z, roof height, inset from each side).
        self.cabin = cabin
        self.wheels = wheels
        self.front_axle = front_axle
        self.rear_axle = rear_axle
        self.track = track
        # (front, rear) fender lengths of the hit zones.
        self.fenders = fenders
        # Exhaust pipe variants: a list of (name, [(x, z-offset from the rear), ...]).
        self.pipes = pipes
        # Pieces only seen (lamps, spoilers, racks): (name, shape, ground-frame position, material).
        self.trims = trims
        # Part numbers: name -> dict(hp, mass, toughness, detach, explode, life).
        self.parts = parts
        self.settings = settings
        # Turning rate (degrees per second) from which the rear tyres smoke: a sharp turn or a
        # spin, not the steady swerving of a car lining up a hit.
        self.tyre_smoke_limit = tyre_smoke_limit


def g(x, y, z):
    """A ground-frame position as a position relative to the model's origin."""
    return (x, y - ORIGIN_HEIGHT, z)


def part_node(name, shape, position, numbers, links=()):
    fields = {
        "_canBeDetached": numbers.get("detach", True),
        "_detachOnExplosion": numbers.get("explode", False),
        "_useCorpusMaterial": True,
        "_maxHp": num(numbers["hp"]),
        "_mass": num(numbers["mass"]),
        "_toughness": num(numbers["toughness"]),
        "_liveTimer": num(numbers.get("life", 5)),
    }
    children = []
    for link_name, link_size, link_offset in links:
        # A further collider of the same part, naming it through its link.
        children.append(solid(link_name, box_shape(link_size), link_offset, material="car_body", friction=BODY_FRICTION,
                              tag=CAR_PART_COLLIDER_TAG, layer=CAR_LAYER,
                              extra_components=[component("DamagePartLink",
                                                          _damageablePart=ref("Body/" + name, "DamageablePart"))]))
    if isinstance(shape, tuple):
        shape = box_shape(shape)
    return solid(name, shape, position, material="car_body", friction=BODY_FRICTION, tag=CAR_PART_TAG,
                 layer=CAR_LAYER,
                 extra_components=[component("DamageablePart", **fields)], children=children)


def body_node(design):
    """The main body box (the car's main collider), the cabin and the damageable parts."""
    L, W = design.length, design.width
    core_len = L - 2 * BUMPER_PROUD
    bottom, top = design.body_bottom, design.body_top
    body_h = top - bottom
    children = []
    cab_rear, cab_front, roof, inset = design.cabin
    children.append(solid("Cabin", box_shape((W - 2 * inset, roof - top, cab_front - cab_rear)),
                          (0, top + (roof - top) / 2 - bottom - body_h / 2, (cab_front + cab_rear) / 2),
                          material="car_glass", friction=BODY_FRICTION, tag=CAR_TAG, layer=CAR_LAYER))
    # Parts, positioned relative to the body box's centre.
    cy = bottom + body_h / 2

    def local(x, y, z):
        return (x, y - cy, z)

    p = design.parts
    bumper_h = 0.3
    bumper_y = max(bottom + bumper_h / 2 + 0.2, ORIGIN_HEIGHT + bumper_h / 2 + 0.05)
    bumper_depth = BUMPER_DEPTH
    corner = (0.12, bumper_h, 0.5)
    for name, sign in (("FrontBumper", 1), ("RearBumper", -1)):
        z = sign * (L / 2 - bumper_depth / 2)
        # The front bumper wraps round the corners with colliders of its own, linked to it.
        # (Every collider of a car is swept against what lies ahead of it each physics step,
        # so a car has as few as its shape needs.)
        links = [] if sign < 0 else [("CornerL", corner, (-(W / 2 + 0.02), 0, -0.2)),
                                     ("CornerR", corner, ((W / 2 + 0.02), 0, -0.2))]
        shape = bowed_box_shape((W - 0.1, bumper_h, bumper_depth - BUMPER_BOW), BUMPER_BOW, sign)
        children.append(part_node(name, shape, local(0, bumper_y, z - sign * BUMPER_BOW / 2), p[name], links))
    # The doors cover the flank between the fenders (where a hit is a hit on the centre).
    door_front = core_len / 2 - design.fenders[0] + 0.1
    door_rear = -core_len / 2 + design.fenders[1] - 0.1
    door_len = door_front - door_rear
    door_h = top - (ORIGIN_HEIGHT + 0.05)
    door_y = ORIGIN_HEIGHT + 0.05 + door_h / 2
    for name, sign in (("DoorL", -1), ("DoorR", 1)):
        x = sign * (W / 2 + DOOR_PROUD - DOOR_THICKNESS / 2)
        children.append(part_node(name, (DOOR_THICKNESS, door_h, door_len), local(x, door_y, (door_front + door_rear) / 2),
                                  p[name]))
    front_end = L / 2 - 0.3
    rear_end = -L / 2 + 0.3
    hood_len = front_end - cab_front
    trunk_len = cab_rear - rear_end
    # A car with a bonnet and a boot has them as lids on top of the body; a van whose cabin
    # runs the whole length has them as panels on its nose and its tail instead.
    panel_bottom = bumper_y + bumper_h / 2 + 0.02
    panel_h = top - panel_bottom
    if hood_len > 0.2:
        children.append(part_node("Hood", (W - 0.16, 0.1, hood_len), local(0, top + 0.03, cab_front + hood_len / 2),
                                  p["Hood"]))
    else:
        children.append(part_node("Hood", (W - 0.2, panel_h, 0.1), local(0, panel_bottom + panel_h / 2, core_len / 2 + 0.03),
                                  p["Hood"]))
    if trunk_len > 0.2:
        children.append(part_node("Trunk", (W - 0.16, 0.1, trunk_len), local(0, top + 0.03, rear_end + trunk_len / 2),
                                  p["Trunk"]))
    else:
        children.append(part_node("Trunk", (W - 0.2, panel_h, 0.1), local(0, panel_bottom + panel_h / 2, -core_len / 2 - 0.03),
                                  p["Trunk"]))
    return solid("Body", box_shape((W, body_h, core_len)), g(0, cy, 0), material="car_body", friction=BODY_FRICTION,
                 tag=CAR_TAG,
                 layer=CAR_LAYER, children=children)


WHEEL_NAMES = (("FL", -1, "front"), ("FR", 1, "front"), ("RL", -1, "rear"), ("RR", 1, "rear"))


def mount_height(design):
    """Ground-frame height of the top of a suspension: the resting wheel touches y = 0."""
    return design.wheels.radius + SUSPENSION_TRAVEL * (1 - SUSPENSION_TARGET)


def wheels_node(design):
    children = []
    for name, side, axle in WHEEL_NAMES:
        z = design.front_axle if axle == "front" else design.rear_axle
        children.append(node(name, position=g(side * design.track / 2, mount_height(design), z), layer=CAR_LAYER,
                             components=[component("WheelCollider", **design.wheels.collider_fields(axle))]))
    return node("Wheels", layer=CAR_LAYER, children=children)


def wheel_models_node(design):
    r = design.wheels.radius
    children = []
    for name, side, axle in WHEEL_NAMES:
        z = design.front_axle if axle == "front" else design.rear_axle
        hub = visual_only("Hub", cylinder_shape(r * 0.55, 0.27, "x"), (side * 0.02, 0, 0), material="wheel_hub")
        children.append(visual_only(name, cylinder_shape(r, 0.25, "x"), g(side * design.track / 2, r, z),
                                    material="tyre", children=[hub]))
    return node("WheelModels", children=children)


def pipes_node(design):
    variants = []
    y = design.body_bottom + 0.08
    rear = -design.length / 2
    for name, pipes in design.pipes:
        tips = [visual_only("Tip%d" % i, cylinder_shape(0.05, 0.3, "z"), g(x, y, rear + dz), material="chrome")
                for i, (x, dz) in enumerate(pipes)]
        variants.append(node(name, children=tips))
    return node("Pipes", children=variants)


def effects_nodes(design):
    """Nitro flames at the exhausts and tyre smoke at the rear wheels."""
    y = design.body_bottom + 0.08
    rear = -design.length / 2 - 0.15
    flames = node("NitroFlames", components=[component("NitroEmittersHost",
                                                        _emitter0=ref("NitroFlames/FlameL", "ParticleSystem"),
                                                        _emitter1=ref("NitroFlames/FlameR", "ParticleSystem"))],
                  children=[
                      node("FlameL", position=g(-0.35, y, rear), rotation=(0, 180, 0),
                           components=[component("ParticleSystem", _look=particle_look("nitro_flame"), _loop=True)]),
                      node("FlameR", position=g(0.35, y, rear), rotation=(0, 180, 0),
                           components=[component("ParticleSystem", _look=particle_look("nitro_flame"), _loop=True)]),
                  ])
    smoke = []
    for name, side in (("TyreSmokeL", -1), ("TyreSmokeR", 1)):
        # Blown back and up off the tread, pale grey.
        smoke.append(node(name, position=g(side * design.track / 2, 0.1, design.rear_axle - 0.2), rotation=(-25, 180, 0),
                          components=[component("ParticleSystem", _look=particle_look("tyre_smoke"), _loop=True,
                                                _startColor="#E6E6E2C8")]))
    # A wrecked engine smokes out of the bonnet; MotorDamageEffect starts it below 30 % health.
    engine = node("EngineSmoke", position=g(0, design.body_top + 0.1, design.front_axle - 0.2), rotation=(-90, 0, 0),
                  components=[component("ParticleSystem", _look=particle_look("smoke"), _loop=True)])
    return [flames] + smoke + [engine]


def model_template(design):
    axles = []
    for axle, z_name, motor, steering in (("front", "F", False, True), ("rear", "R", True, False)):
        axles.append({
            "leftWheel": ref("Wheels/%sL" % z_name, "WheelCollider"),
            "rightWheel": ref("Wheels/%sR" % z_name, "WheelCollider"),
            "_leftWheelModel": ref("WheelModels/%sL" % z_name),
            "_rightWheelModel": ref("WheelModels/%sR" % z_name),
            "motor": motor,
            "steering": steering,
        })
    model = component(
        "ModelController",
        _carSettings=asset("Scriptables/CarSettings/" + design.key),
        _axles=axles,
        _angleLimitForTyreBurning=num(design.tyre_smoke_limit),
        _fwdFenderLength=num(design.fenders[0]),
        _backFenderLength=num(design.fenders[1]),
        _leftTyrePE=ref("TyreSmokeL", "ParticleSystem"),
        _rightTyrePE=ref("TyreSmokeR", "ParticleSystem"),
        _mainCollider=ref("Body", "BoxCollider"),
        _pipesHost=ref("Pipes"),
    )
    trims = [visual_only(name, shape, g(*pos), material=material) for name, shape, pos, material in design.trims]
    children = [body_node(design), wheels_node(design), wheel_models_node(design), pipes_node(design)]
    children += effects_nodes(design)
    if trims:
        children.append(node("Trims", children=trims))
    engine_smoke = component("MotorDamageEffect", _particleSystem=ref("EngineSmoke", "ParticleSystem"))
    return node(design.key, tag=CAR_TAG, layer=CAR_LAYER, components=[model, component("DamageController"), engine_smoke],
                children=children)


def motor_torque(top_speed, radius, mass):
    """Motor torque of a driven wheel that tops a car out at `top_speed` on the flat."""
    return round(TORQUE_LOSS * top_speed * radius * mass * BODY_DRAG / DRIVEN_WHEELS)


def settings_asset(design):
    s = design.settings
    fields = {
        "_carName": s["name"],
        "_centerOfMassCorrection": vec(*g(*s["center_of_mass"])),
        "_maxMotorTorque": motor_torque(s["top_speed"][1], design.wheels.radius, s["mass"][1]),
        "_minMotorTorque": motor_torque(s["top_speed"][0], design.wheels.radius, s["mass"][0]),
        "_maxAccelerationTime": num(s["acceleration_time"][0]),
        "_minAccelerationTime": num(s["acceleration_time"][1]),
        "_maxSteerTime": num(s["steer_time"][0]),
        "_minSteerTime": num(s["steer_time"][1]),
        "_minSteerAngle": num(s["steer_angle"][0]),
        "_maxSteerAngle": num(s["steer_angle"][1]),
        "_maxMass": num(s["mass"][1]),
        "_minMass": num(s["mass"][0]),
        "_minHp": num(s["hp"][0]),
        "_maxHp": num(s["hp"][1]),
        "_brakeTorque": num(s["brake_torque"]),
        "_backwaySpeed": num(s["backway"]),
        "_maxSpeed": num(s["top_speed"][1]),
        "_nitroCf": num(s["nitro"]),
        "_upgradeCost": s["upgrade_cost"][0],
        "_upgradeCostAddition": s["upgrade_cost"][1],
        "_minEngineUpgradeIndex": num(s["engine_levels"][0]),
        "_maxEngineUpgradeIndex": num(s["engine_levels"][1]),
        "_minControlsUpgradeIndex": num(s["controls_levels"][0]),
        "_maxControlsUpgradeIndex": num(s["controls_levels"][1]),
        "_minDurabilityUpgradeIndex": num(s["durability_levels"][0]),
        "_maxDurabilityUpgradeIndex": num(s["durability_levels"][1]),
        # Engine loops made by tools/make-sounds.sh, one pack per car model.
        "_carSoundPack": asset("Sound/CarSoundPacks/" + design.key),
        "_carMaterialsPack": asset(looks.CAR_PACK_FOLDER + design.key),
    }
    return {"type": "CarSettings", "fields": fields}


def parts(bumper, door, panel):
    """Part numbers: (hp, mass, toughness) of the bumpers, the doors and the hood and trunk.

    A part loses force / (mass * toughness) of its health per hit: a hard head-on crash
    (about 2,800 N s between two light cars) takes most of a bumper, an everyday ram (500 to
    1,500 N s) a fifth to a half, so parts show their damage stages before they come off."""
    def numbers(hp, mass, toughness, explode):
        return {"hp": hp, "mass": mass, "toughness": toughness, "explode": explode, "life": 5}
    return {
        "FrontBumper": numbers(*bumper, False),
        "RearBumper": numbers(*bumper, False),
        "DoorL": numbers(*door, True),
        "DoorR": numbers(*door, True),
        "Hood": numbers(*panel, True),
        "Trunk": numbers(*panel, True),
    }


def lamp(name, x, y, z, material="lamp"):
    return (name, box_shape((0.3, 0.14, 0.06)), (x, y, z), material)


# Every car's centre of mass sits at the height of the model's origin (about bumper height),
# midway between its ends: a hit at bumper or door height then barely heels a car over, and a
# square hit on the middle of its flank does not slew it round (which would blur a T-bone
# into a side swipe).
#
# The six models. Each has its own silhouette and character:
#   Bumble       (Kafer)            small, round and nimble; the starter car
#   Ridgeback    (FordMustang1965)  long-nosed coupe, quick and well balanced
#   Razorfin     (ChevroletCamaro)  low and wide, the fastest, but fragile
#   Marshal      (CrownVictoria)    long three-box sedan, heavy and tough
#   Thunderhoof  (DodgeChallenger)  muscle car with the strongest engine, slow to steer
#   Longhaul     (VWMinibus)        tall box van, the heaviest and toughest, slow
CARS = [
    CarSpec(
        key="Kafer", length=4.1, width=1.8, body_bottom=0.3, body_top=0.92,
        cabin=(-1.0, 0.6, 1.5, 0.16),
        wheels=Wheels(radius=0.38),
        front_axle=1.3, rear_axle=-1.25, track=1.5, fenders=(0.9, 0.9),
        pipes=[("Single", [(0.3, 0.1)]), ("Twin", [(-0.3, 0.1), (0.3, 0.1)]), ("Centre", [(0.0, 0.1)])],
        trims=[
            ("DomeRoof", cylinder_shape(0.7, 1.5, "z"), (0, 1.35, -0.2), "car_body"),
            lamp("HeadlightL", -0.6, 0.8, 2.06), lamp("HeadlightR", 0.6, 0.8, 2.06),
            lamp("TaillightL", -0.65, 0.8, -2.06, "tail_lamp"), lamp("TaillightR", 0.65, 0.8, -2.06, "tail_lamp"),
        ],
        parts=parts(bumper=(100, 6, 5), door=(100, 5, 4), panel=(80, 4, 3)),
        settings={
            "name": "Bumble", "center_of_mass": (0, ORIGIN_HEIGHT, 0.0),
            "top_speed": (35, 39), "acceleration_time": (0.8, 0.35), "steer_time": (0.8, 0.4),
            "steer_angle": (38, 50), "mass": (180, 260), "hp": (76, 190), "brake_torque": 10000,
            "backway": 0.5, "nitro": 1.1, "upgrade_cost": (100, 200),
            "engine_levels": (1, 4), "controls_levels": (2, 5), "durability_levels": (1, 4),
        },
    ),
    CarSpec(
        key="FordMustang1965", length=4.6, width=1.85, body_bottom=0.3, body_top=0.9,
        cabin=(-1.3, 0.2, 1.3, 0.18),
        wheels=Wheels(radius=0.38),
        front_axle=1.5, rear_axle=-1.4, track=1.55, fenders=(1.1, 0.9),
        pipes=[("Twin", [(-0.4, 0.1), (0.4, 0.1)]), ("Single", [(-0.4, 0.1)]), ("Quad", [(-0.5, 0.1), (-0.35, 0.1), (0.35, 0.1), (0.5, 0.1)])],
        trims=[
            ("Grille", box_shape((1.2, 0.22, 0.05)), (0, 0.72, 2.31), "grille"),
            ("DuckTail", box_shape((1.6, 0.06, 0.3)), (0, 0.98, -2.1), "car_body"),
            lamp("HeadlightL", -0.7, 0.75, 2.31), lamp("HeadlightR", 0.7, 0.75, 2.31),
            lamp("TaillightL", -0.6, 0.78, -2.31, "tail_lamp"), lamp("TaillightR", 0.6, 0.78, -2.31, "tail_lamp"),
        ],
        parts=parts(bumper=(100, 7, 5), door=(100, 6, 4), panel=(90, 5, 3)),
        settings={
            "name": "Ridgeback", "center_of_mass": (0, ORIGIN_HEIGHT, 0.0),
            "top_speed": (35, 40), "acceleration_time": (0.8, 0.35), "steer_time": (0.9, 0.45),
            "steer_angle": (36, 48), "mass": (200, 280), "hp": (85, 210), "brake_torque": 10000,
            "backway": 0.5, "nitro": 1.0, "upgrade_cost": (200, 250),
            "engine_levels": (2, 6), "controls_levels": (2, 5), "durability_levels": (2, 5),
        },
    ),
    CarSpec(
        key="ChevroletCamaro", length=4.7, width=1.95, body_bottom=0.28, body_top=0.82,
        cabin=(-1.2, 0.3, 1.18, 0.22),
        wheels=Wheels(radius=0.37, rear_grip=(2.7, 2.7), side_grip=(2.1, 1.7)),
        front_axle=1.5, rear_axle=-1.45, track=1.65, fenders=(1.1, 1.0),
        pipes=[("Twin", [(-0.45, 0.1), (0.45, 0.1)]), ("Centre", [(-0.1, 0.1), (0.1, 0.1)]), ("Single", [(0.45, 0.1)])],
        trims=[
            ("Spoiler", box_shape((1.8, 0.06, 0.35)), (0, 1.12, -2.05), "car_trim"),
            ("SpoilerPostL", box_shape((0.06, 0.22, 0.1)), (-0.7, 0.98, -2.05), "car_trim"),
            ("SpoilerPostR", box_shape((0.06, 0.22, 0.1)), (0.7, 0.98, -2.05), "car_trim"),
            ("Splitter", box_shape((1.9, 0.04, 0.2)), (0, 0.34, 2.3), "car_trim"),
            lamp("HeadlightL", -0.72, 0.68, 2.36), lamp("HeadlightR", 0.72, 0.68, 2.36),
            lamp("TaillightL", -0.7, 0.72, -2.36, "tail_lamp"), lamp("TaillightR", 0.7, 0.72, -2.36, "tail_lamp"),
        ],
        parts=parts(bumper=(70, 5, 4), door=(70, 4, 3.5), panel=(60, 3, 3)),
        settings={
            "name": "Razorfin", "center_of_mass": (0, ORIGIN_HEIGHT, 0.0),
            "top_speed": (37, 42), "acceleration_time": (0.7, 0.3), "steer_time": (0.8, 0.4),
            "steer_angle": (38, 50), "mass": (170, 240), "hp": (55, 150), "brake_torque": 10000,
            "backway": 0.5, "nitro": 1.2, "upgrade_cost": (300, 300),
            "engine_levels": (3, 8), "controls_levels": (3, 7), "durability_levels": (1, 3),
        },
    ),
    CarSpec(
        key="CrownVictoria", length=5.2, width=2.0, body_bottom=0.32, body_top=0.95,
        cabin=(-1.2, 0.6, 1.5, 0.14),
        wheels=Wheels(radius=0.4, spring=18000, damper=1900, rear_grip=(2.2, 2.2)),
        front_axle=1.65, rear_axle=-1.5, track=1.65, fenders=(1.2, 1.1),
        pipes=[("Single", [(0.45, 0.1)]), ("Twin", [(-0.45, 0.1), (0.45, 0.1)]), ("Side", [(0.85, 0.4)])],
        trims=[
            ("LightBar", box_shape((1.2, 0.14, 0.3)), (0, 1.58, -0.2), "lamp"),
            ("PushBar", box_shape((1.4, 0.5, 0.08)), (0, 0.7, 2.64), "car_trim"),
            lamp("HeadlightL", -0.72, 0.8, 2.61), lamp("HeadlightR", 0.72, 0.8, 2.61),
            lamp("TaillightL", -0.75, 0.85, -2.61, "tail_lamp"), lamp("TaillightR", 0.75, 0.85, -2.61, "tail_lamp"),
        ],
        parts=parts(bumper=(140, 9, 5), door=(130, 8, 4.5), panel=(110, 6, 4)),
        settings={
            "name": "Marshal", "center_of_mass": (0, ORIGIN_HEIGHT, 0.0),
            "top_speed": (32, 36), "acceleration_time": (0.9, 0.45), "steer_time": (1.0, 0.55),
            "steer_angle": (35, 46), "mass": (240, 330), "hp": (120, 300), "brake_torque": 11000,
            "backway": 0.5, "nitro": 0.9, "upgrade_cost": (250, 250),
            "engine_levels": (2, 5), "controls_levels": (1, 4), "durability_levels": (3, 8),
        },
    ),
    CarSpec(
        key="DodgeChallenger", length=5.0, width=2.0, body_bottom=0.3, body_top=0.92,
        cabin=(-1.35, 0.15, 1.35, 0.2),
        wheels=Wheels(radius=0.4, rear_grip=(2.6, 2.6)),
        front_axle=1.6, rear_axle=-1.5, track=1.65, fenders=(1.2, 1.0),
        pipes=[("Twin", [(-0.5, 0.1), (0.5, 0.1)]), ("Quad", [(-0.6, 0.1), (-0.45, 0.1), (0.45, 0.1), (0.6, 0.1)]), ("Side", [(-0.9, 0.5), (0.9, 0.5)])],
        trims=[
            ("HoodScoop", box_shape((0.7, 0.16, 0.8)), (0, 1.03, 1.3), "car_trim"),
            ("Grille", box_shape((1.6, 0.24, 0.05)), (0, 0.72, 2.51), "grille"),
            lamp("HeadlightL", -0.78, 0.74, 2.51), lamp("HeadlightR", 0.78, 0.74, 2.51),
            ("TailStrip", box_shape((1.7, 0.1, 0.05)), (0, 0.8, -2.51), "tail_lamp"),
        ],
        parts=parts(bumper=(120, 8, 5), door=(110, 7, 4), panel=(100, 6, 3.5)),
        settings={
            "name": "Thunderhoof", "center_of_mass": (0, ORIGIN_HEIGHT, 0.0),
            "top_speed": (36, 41), "acceleration_time": (0.8, 0.35), "steer_time": (1.1, 0.6),
            "steer_angle": (34, 44), "mass": (230, 310), "hp": (100, 250), "brake_torque": 11000,
            "backway": 0.5, "nitro": 1.0, "upgrade_cost": (400, 350),
            "engine_levels": (4, 9), "controls_levels": (1, 4), "durability_levels": (3, 7),
        },
    ),
    CarSpec(
        key="VWMinibus", length=4.5, width=1.95, body_bottom=0.34, body_top=1.1,
        cabin=(-2.05, 1.75, 2.05, 0.06),
        wheels=Wheels(radius=0.4, spring=20000, damper=2200, rear_grip=(2.0, 2.0), side_grip=(1.8, 1.45)),
        front_axle=1.45, rear_axle=-1.4, track=1.6, fenders=(0.9, 0.9),
        pipes=[("Single", [(0.5, 0.1)]), ("Twin", [(-0.5, 0.1), (0.5, 0.1)]), ("Side", [(-0.9, 0.6)])],
        trims=[
            ("RoofRack", box_shape((1.6, 0.12, 2.6)), (0, 2.12, -0.3), "car_trim"),
            ("FrontPanel", box_shape((1.7, 0.7, 0.05)), (0, 1.35, 2.26), "car_body"),
            ("Windscreen", box_shape((1.6, 0.5, 0.04)), (0, 1.72, 2.24), "car_glass"),
            lamp("HeadlightL", -0.65, 0.9, 2.26), lamp("HeadlightR", 0.65, 0.9, 2.26),
            lamp("TaillightL", -0.8, 1.0, -2.26, "tail_lamp"), lamp("TaillightR", 0.8, 1.0, -2.26, "tail_lamp"),
        ],
        parts=parts(bumper=(160, 10, 5), door=(150, 9, 4.5), panel=(120, 6, 4)),
        settings={
            "name": "Longhaul", "center_of_mass": (0, ORIGIN_HEIGHT, 0.0),
            "top_speed": (30, 34), "acceleration_time": (1.0, 0.5), "steer_time": (1.1, 0.6),
            "steer_angle": (34, 44), "mass": (270, 360), "hp": (150, 360), "brake_torque": 12000,
            "backway": 0.5, "nitro": 0.8, "upgrade_cost": (350, 300),
            "engine_levels": (1, 4), "controls_levels": (1, 3), "durability_levels": (5, 10),
        },
    ),
]


def make(writer):
    for design in CARS:
        looks.car_materials_pack(writer, design.key, textures.damage_map_paths(design.key))
        writer.write("Cars/" + design.key, model_template(design))
        writer.write("Scriptables/CarSettings/" + design.key, settings_asset(design))
