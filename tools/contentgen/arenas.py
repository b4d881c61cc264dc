"""Arena levels ("Levels/Map_" + arena name) and the start trampoline ("Levels/Trampoline").

Every arena is an enclosed floor for eight cars: a thick floor box whose top is the ground
(y = 0), walls all round, an arena centre marker, a spawn-position script, obstacles,
decoration with variants thinned out by a PipesManager when the level starts, and a host for
the level's active objects (gadgets: kick platforms and acceleration zones, see gadgets.py).
The floor, the walls and the hard obstacles are tagged "Wall" (a car hitting them takes
damage) and lie on the "Terrain" layer, which the computer drivers look ahead on; ramps and
kerbs lie on "Terrain" untagged.

The arena centre stands at the height of a car's origin on a spawn point (SPAWN_HEIGHT): the
circle positions turn the player's marker about the centre, and with both at that height
every start position is too, whatever the turn.
"""

import math

from .cars import ORIGIN_HEIGHT
from .gadgets import acceleration_zone, kick_platform
from .common import (TERRAIN_LAYER, WALL_TAG, asset, box_shape, component, cylinder_shape, node, ref, solid,
                     visual_only, wedge_shape)

# A car is set down a few centimetres above its resting height and settles on its wheels.
SPAWN_HEIGHT = ORIGIN_HEIGHT + 0.05
WALL_THICKNESS = 1.5
FLOOR_THICKNESS = 2.0
# A ramp's back slope runs this many metres per metre of height (about 11 degrees: steeper,
# and a car's nose digs into its foot).
BACK_SLOPE_RUN = 5.0


def hard(name, shape, position, rotation=None, material="concrete", children=None):
    """An obstacle that hurts: tagged "Wall" on the terrain layer."""
    return solid(name, shape, position, rotation, material=material, tag=WALL_TAG, layer=TERRAIN_LAYER,
                 children=children)


def soft(name, shape, position, rotation=None, material="concrete"):
    """Terrain that is driven over (ramps, kerbs, pads): on the terrain layer, untagged."""
    return solid(name, shape, position, rotation, material=material, layer=TERRAIN_LAYER)


def box_at(name, size, x, z, yaw=0.0, y=None, material="concrete", tag_wall=True):
    """A box standing on the floor (or at height y of its centre)."""
    centre_y = size[1] / 2 if y is None else y
    make = hard if tag_wall else soft
    return make(name, box_shape(size), (x, centre_y, z), (0, yaw, 0), material)


def column(name, x, z, radius, height, material="concrete"):
    return hard(name, cylinder_shape(radius, height), (x, height / 2, z), material=material)


def ramp(name, x, z, yaw, width, height, length, material="ramp"):
    """A wedge rising along its heading (yaw 0 rises towards +z)."""
    return soft(name, wedge_shape((width, height, length)), (x, height / 2, z), (0, yaw, 0), material)


def ramp_back(name, x, z, yaw, width, height, length, run_per_height=None, material="ramp"):
    """The slope down the back of a ramp (as `ramp` makes it): a car that meets the ramp from
    behind drives over it instead of jamming against a sheer face. It runs `run_per_height`
    (BACK_SLOPE_RUN unless told) metres per metre of the ramp's height."""
    run = (run_per_height or BACK_SLOPE_RUN) * height
    heading = math.radians(yaw)
    d = length / 2 + run / 2
    return ramp(name + "Back", x + d * math.sin(heading), z + d * math.cos(heading), yaw + 180, width, height, run,
                material)


def ramp_with_back(name, x, z, yaw, width, height, length, run_per_height=None, material="ramp"):
    return [ramp(name, x, z, yaw, width, height, length, material),
            ramp_back(name, x, z, yaw, width, height, length, run_per_height, material)]


def enclosure(half_x, half_z, wall_height, chamfer=0.0, floor_material="concrete", wall_material="wall"):
    """The floor and the walls round a rectangle of 2 half_x by 2 half_z, its corners cut off
    by `chamfer` metres."""
    t = WALL_THICKNESS
    floor = hard("Floor", box_shape((2 * half_x + 2 * t, FLOOR_THICKNESS, 2 * half_z + 2 * t)),
                 (0, -FLOOR_THICKNESS / 2, 0), material=floor_material)
    h = wall_height
    walls = [
        hard("North", box_shape((2 * half_x + 2 * t, h, t)), (0, h / 2, half_z + t / 2), material=wall_material),
        hard("South", box_shape((2 * half_x + 2 * t, h, t)), (0, h / 2, -half_z - t / 2), material=wall_material),
        hard("East", box_shape((t, h, 2 * half_z)), (half_x + t / 2, h / 2, 0), material=wall_material),
        hard("West", box_shape((t, h, 2 * half_z)), (-half_x - t / 2, h / 2, 0), material=wall_material),
    ]
    if chamfer > 0:
        length = chamfer * math.sqrt(2) + t
        inset = chamfer / 2 - t / (2 * math.sqrt(2))
        for name, sx, sz in (("CornerNE", 1, 1), ("CornerNW", -1, 1), ("CornerSE", 1, -1), ("CornerSW", -1, -1)):
            yaw = 45 if sx * sz > 0 else -45
            walls.append(hard(name, box_shape((length, h, t)), (sx * (half_x - inset), h / 2, sz * (half_z - inset)),
                              (0, yaw, 0), material=wall_material))
    return [floor, node("Walls", children=walls)]


def circle_spawns(radius):
    """Cars on a circle round the centre, the player opposite the marker."""
    return node("Spawns", components=[component("CircleLevelPosition", _arenaCenter=ref("Centre"),
                                                _playerSpawn=ref("Spawns/PlayerSpawn"))],
                children=[node("PlayerSpawn", position=(0, SPAWN_HEIGHT, radius), rotation=(0, 180, 0))])


def trampoline_spawns(radius):
    """Cars in pairs on trampolines laid out in a ring, the first one south of the centre
    facing it."""
    return node("Spawns", components=[component("TrampolinesLevelPositions", _arenaCenter=ref("Centre"),
                                                _trampolineTemplate=asset("Levels/Trampoline"),
                                                _startTrampolinePosition=ref("Spawns/StartTrampoline"))],
                children=[node("StartTrampoline", position=(0, 0, -radius))])


def variants(name, keep, choices):
    """Decoration variants: `keep` of the children survive when the level starts."""
    return node(name, components=[component("PipesManager", _pipesCount=keep)], children=choices)


def level(name, script, pieces, decorations):
    root_components = [component("LevelSettings", _levelPositionScript=ref("Spawns", script),
                                 _activeObjectsHost=ref("Active"))]
    children = list(pieces) + [node("Decoration", children=decorations),
                               node("Centre", position=(0, SPAWN_HEIGHT, 0)),
                               ]
    return node(name, components=root_components, children=children)


def finish(name, script_node, pieces, decorations, gadgets=()):
    tpl = level(name, script_node["components"][0]["type"], pieces, decorations)
    tpl["children"].append(script_node)
    tpl["children"].append(node("Active", children=list(gadgets)))
    return tpl


def trampoline():
    """A raised start pad for two cars with a slope down its front edge; +z faces the arena
    centre."""
    pad_h = 0.3
    pad = soft("Pad", box_shape((8.0, pad_h, 5.0)), (0, pad_h / 2, 0), material="trampoline")
    # The slope rises towards the pad (-z).
    slope = ramp("Slope", 0, 2.5 + 1.0, 180, 8.0, pad_h, 2.0, material="trampoline")
    springs = [visual_only("Spring%d" % i, cylinder_shape(0.25, 0.2), (x, pad_h + 0.1, z), material="chrome")
               for i, (x, z) in enumerate(((-3.5, -2.0), (3.5, -2.0), (-3.5, 2.0), (3.5, 2.0)))]
    return node("Trampoline", layer=TERRAIN_LAYER,
                components=[component("Trampoline", _positionA=ref("PositionA"), _positionB=ref("PositionB"))],
                children=[pad, slope] + springs + [
                    node("PositionA", position=(-2.0, pad_h + SPAWN_HEIGHT, 0)),
                    node("PositionB", position=(2.0, pad_h + SPAWN_HEIGHT, 0)),
                ])


def stadium():
    """An open bowl, 72 by 72 with cut corners: grandstands beyond the walls, floodlight
    masts in the corners, jump ramps on the diagonals, tyre walls and barriers as variants."""
    hx = hz = 36.0
    pieces = enclosure(hx, hz, 3.0, chamfer=10.0, floor_material="dirt", wall_material="barrier")
    obstacles = []
    for i, (sx, sz) in enumerate(((1, 1), (-1, 1), (1, -1), (-1, -1))):
        # Ramps on the diagonals rising towards the centre, their run-ups from the corners;
        # floodlight masts along the side walls, out of the run-ups.
        # Their back slopes are shorter (16 degrees, which the stadium's cars still climb), to
        # stay clear of the start circle.
        d = 18.0
        yaw = math.degrees(math.atan2(-sx, -sz))
        obstacles += ramp_with_back("Ramp%d" % i, sx * d, sz * d, yaw, 5.0, 1.2, 6.0, run_per_height=3.5)
        # Against the wall: a mast standing off it left a slot a car wedged itself in.
        obstacles.append(column("Mast%d" % i, sx * (hx - 0.6), sz * 18.0, 0.6, 14.0, material="steel"))
    obstacles.append(visual_only("CentreCircle", cylinder_shape(4.0, 0.01), (0, 0.005, 0), material="paint"))
    stands = []
    for side, (x, z, yaw) in (("StandNorth", (0, hz + 6.0, 0)), ("StandSouth", (0, -hz - 6.0, 180))):
        steps = [visual_only("Step%d" % k, box_shape((56.0, 1.0, 2.0)), (0, 0.5 + k * 1.0, -3.0 + k * 2.0), material="stand")
                 for k in range(5)]
        roof = visual_only("Roof", box_shape((58.0, 0.3, 9.0)), (0, 8.0, 1.0), material="steel")
        stands.append(node(side, position=(x, 0, z), rotation=(0, yaw, 0), children=steps + [roof]))
    # Grass over the infield that bends round the cars, clear of the ramps and the centre circle.
    grass = node("Grass", components=[component(
        "GrassField", _size=[62, 62], _count=2600, _seed=17, _bladeSize=[0.05, 0.34, 0.62],
        _colorA="#3F7A22", _colorB="#6FA833", _trampleRadius=3.5, _maxBend=80,
        _clearings=[[0, 0, 4.5]] + [[sx * 16.5, sz * 16.5, 7.0] for sx, sz in ((1, 1), (-1, 1), (1, -1), (-1, -1))])])
    decorations = [
        node("Stands", children=stands),
        grass,
        variants("TrackProps", 2, [
            node("TyreWallEast", children=[
                column("Tyres%d" % k, hx - 0.55, -9.0 + k * 1.2, 0.55, 1.1 + 0.5 * (k % 2), material="tyre")
                for k in range(16)]),
            node("TyreWallWest", children=[
                column("Tyres%d" % k, -hx + 0.55, -9.0 + k * 1.2, 0.55, 1.1 + 0.5 * (k % 2), material="tyre")
                for k in range(16)]),
            node("BarrierNorth", children=[
                box_at("Barrier%d" % k, (3.5, 0.9, 0.6), -12.0 + k * 4.0, hz - 0.3, material="barrier")
                for k in range(7)]),
            node("HayBalesSouth", children=[
                box_at("Bale%d" % k, (1.8, 1.0, 1.2), -7.5 + k * 2.5, -hz + 1.0, yaw=10.0 * (k % 3 - 1), material="hay")
                for k in range(7)]),
        ]),
        variants("Banners", 1, [
            node("BannersRed", children=[visual_only("Banner%d" % k, box_shape((8.0, 1.2, 0.1)),
                                                     (-24 + k * 16, 3.8, hz + 0.2), material="banner_red")
                                         for k in range(4)]),
            node("BannersBlue", children=[visual_only("Banner%d" % k, box_shape((8.0, 1.2, 0.1)),
                                                      (-24 + k * 16, 3.8, hz + 0.2), material="banner_blue")
                                          for k in range(4)]),
            node("BannersChecker", children=[visual_only("Banner%d" % k, box_shape((8.0, 1.2, 0.1)),
                                                         (-24 + k * 16, 3.8, hz + 0.2), material="banner_checker")
                                             for k in range(4)]),
        ]),
    ]
    return finish("Map_Stadium", circle_spawns(16.0), pieces + [node("Obstacles", children=obstacles)], decorations)


def kick_room():
    """An indoor hall, 56 by 56: four thick columns, padded benches along the walls, a
    mezzanine gallery out of reach, and the cars starting on trampolines."""
    hx = hz = 28.0
    pieces = enclosure(hx, hz, 6.0, chamfer=0.0, floor_material="gym_floor", wall_material="padded_wall")
    obstacles = [box_at("Column%d" % i, (3.0, 6.0, 3.0), sx * 15.0, sz * 15.0, material="padded_wall")
                 for i, (sx, sz) in enumerate(((1, 1), (-1, 1), (1, -1), (-1, -1)))]
    # Kickers along the north and south walls, taken from the side.
    obstacles += ramp_with_back("KickerNorth", 0, 22.0, 90, 6.0, 1.0, 4.0)
    obstacles += ramp_with_back("KickerSouth", 0, -22.5, -90, 6.0, 1.0, 4.0)
    gallery = [visual_only("Gallery%s" % side, box_shape((56.0, 0.4, 3.0)), (0, 5.0, sz * (hz - 1.5)), material="steel")
               for side, sz in (("North", 1), ("South", -1))]
    decorations = [
        node("Gallery", children=gallery),
        variants("Benches", 2, [
            node("BenchesEast", children=[box_at("Bench%d" % k, (1.0, 0.6, 4.0), hx - 0.5, -12.0 + k * 8.0,
                                                 material="padding") for k in range(4)]),
            node("BenchesWest", children=[box_at("Bench%d" % k, (1.0, 0.6, 4.0), -hx + 0.5, -12.0 + k * 8.0,
                                                 material="padding") for k in range(4)]),
            node("MatsNorthEast", children=[box_at("Mat%d" % k, (3.0, 0.4, 2.0), 20.0 - k * 0.5, 24.0 - k * 2.1,
                                                   yaw=15.0 * k, material="padding", tag_wall=False)
                                            for k in range(3)]),
            node("BallRacksSouthWest", children=[box_at("Rack%d" % k, (2.5, 1.4, 0.8), -22.0 + k * 3.2, -hz + 0.4,
                                                        material="steel") for k in range(3)]),
        ]),
        variants("Punchbags", 1, [
            node("BagsEast", children=[column("Bag%d" % k, hx - 5.0, -4.0 + k * 4.0, 0.4, 1.6, material="padding")
                                       for k in range(3)]),
            node("BagsWest", children=[column("Bag%d" % k, -hx + 5.0, -4.0 + k * 4.0, 0.4, 1.6, material="padding")
                                       for k in range(3)]),
        ]),
    ]
    # Kick platforms on the diagonals, between the start trampolines, throwing towards the
    # middle of the hall; the kickers' run-ups push cars up them.
    gadgets = [kick_platform("KickPlatform%d" % i, sx * 9.0, sz * 9.0, math.degrees(math.atan2(-sx, -sz)))
               for i, (sx, sz) in enumerate(((1, 1), (-1, 1), (1, -1), (-1, -1)))]
    gadgets += [acceleration_zone("BoostNorth", -3.0, 22.0, 90, 5.0, 10.0, 25.0, height_affection=1.5),
                acceleration_zone("BoostSouth", 3.0, -22.5, -90, 5.0, 10.0, 25.0, height_affection=1.5)]
    return finish("Map_KickRoom", trampoline_spawns(14.0), pieces + [node("Obstacles", children=obstacles)],
                  decorations, gadgets)


def mall_parking():
    """A parking deck, 80 by 60: rows of square pillars, painted bays with wheel stops along
    the long walls, kerbed islands and two ramps; parked wrecks and trolley corrals as
    variants."""
    hx, hz = 40.0, 30.0
    pieces = enclosure(hx, hz, 3.5, chamfer=0.0, floor_material="asphalt", wall_material="concrete")
    obstacles = []
    k = 0
    for x in (-28.0, -14.0, 14.0, 28.0):
        for z in (-20.0, 20.0):
            obstacles.append(box_at("Pillar%d" % k, (1.2, 3.5, 1.2), x, z))
            k += 1
    obstacles += [box_at("Pillar%d" % (k + i), (1.2, 3.5, 1.2), sx * 28.0, 0.0) for i, sx in enumerate((1, -1))]
    for i, sx in enumerate((1, -1)):
        obstacles.append(box_at("Island%d" % i, (2.0, 0.2, 12.0), sx * 34.0, 0.0, material="kerb", tag_wall=False))
        # Run-ups along the lanes between the pillar rows.
        obstacles += ramp_with_back("Ramp%d" % i, sx * 22.0, 0.0, 0 if sx > 0 else 180, 4.0, 0.9, 5.0)
    bays = []
    stops = []
    for row, z in (("North", hz - 2.6), ("South", -hz + 2.6)):
        for b in range(12):
            x = -33.0 + b * 6.0
            bays.append(visual_only("Line%s%d" % (row, b), box_shape((0.12, 0.01, 5.0)), (x, 0.005, z), material="paint"))
            stops.append(box_at("Stop%s%d" % (row, b), (1.6, 0.15, 0.3), x + 3.0, z + (2.2 if z > 0 else -2.2),
                                material="kerb", tag_wall=False))
    decorations = [
        node("Bays", children=bays + stops),
        variants("ParkedCars", 2, [
            node("WrecksNorthWest", children=[box_at("Wreck%d" % i, (2.0, 1.4, 4.4), -30.0 + i * 6.0, hz - 2.6,
                                                     material="rust") for i in range(2)]),
            node("WrecksNorthEast", children=[box_at("Wreck%d" % i, (2.0, 1.4, 4.4), 18.0 + i * 12.0, hz - 2.6,
                                                     material="rust") for i in range(2)]),
            node("WrecksSouthWest", children=[box_at("Wreck%d" % i, (2.0, 1.4, 4.4), -24.0 + i * 12.0, -hz + 2.6,
                                                     material="rust") for i in range(2)]),
            # One closed pen against the wall: the lane between two loose rails caught cars.
            node("TrolleyCorral", children=[
                box_at("Corral", (6.0, 1.0, 2.2), 6.0, -hz + 1.1, material="steel"),
            ]),
        ]),
        variants("Signs", 1, [
            node("SignsExit", children=[visual_only("Sign%d" % i, box_shape((3.0, 0.8, 0.1)), (-20.0 + i * 20.0, 3.0, 0.0),
                                                    material="sign_green") for i in range(3)]),
            node("SignsLevel", children=[visual_only("Sign%d" % i, box_shape((3.0, 0.8, 0.1)), (-20.0 + i * 20.0, 3.0, 0.0),
                                                     material="sign_blue") for i in range(3)]),
        ]),
    ]
    # Two kick platforms either side of the middle throwing round it, and the ramps' run-ups
    # along the lanes pushing cars up them.
    gadgets = [kick_platform("KickPlatform0", -7.0, 0.0, 0), kick_platform("KickPlatform1", 7.0, 0.0, 180)]
    gadgets += [acceleration_zone("BoostEast", 22.0, -2.75, 0, 4.0, 10.5, 25.0),
                acceleration_zone("BoostWest", -22.0, 2.75, 180, 4.0, 10.5, 25.0)]
    return finish("Map_MallParking", circle_spawns(15.0), pieces + [node("Obstacles", children=obstacles)],
                  decorations, gadgets)


def store():
    """A supermarket floor, 64 by 64: aisles of tall shelves to the east and west, checkout
    counters along the south wall, freezer islands in the north; promotion stacks and pallets
    as variants."""
    hx = hz = 32.0
    pieces = enclosure(hx, hz, 5.0, chamfer=0.0, floor_material="tiles", wall_material="store_wall")
    obstacles = []
    k = 0
    for sx in (1, -1):
        for x in (16.0, 21.5, 27.0):
            for z in (16.0, -16.0):
                obstacles.append(box_at("Shelf%d" % k, (1.4, 2.4, 12.0), sx * x, z, material="shelf"))
                k += 1
    for i in range(4):
        obstacles.append(box_at("Checkout%d" % i, (1.0, 1.0, 3.0), -9.0 + i * 6.0, -hz + 4.5, material="counter"))
    for i, x in enumerate((-6.0, 6.0)):
        obstacles.append(box_at("Freezer%d" % i, (2.2, 1.0, 6.0), x, hz - 7.0, material="freezer"))
    obstacles.append(ramp("LoadingRamp", 0.0, 19.5, 90, 4.0, 0.8, 5.0))
    decorations = [
        variants("Promotions", 2, [
            node("CanPyramid", children=[column("Stack%d" % i, -26.0 + (i % 4) * 0.9, -0.45 + (i // 4) * 0.9, 0.4,
                                                0.8 + 0.4 * (i % 2), material="cans") for i in range(8)]),
            node("PalletsEast", children=[box_at("Pallet%d" % i, (1.2, 1.1, 1.2), 23.0 + i * 1.6, 0.0,
                                                 material="crate") for i in range(4)]),
            node("PalletsWest", children=[box_at("Pallet%d" % i, (1.2, 1.1, 1.2), -10.0, -20.0 + i * 1.6,
                                                 material="crate") for i in range(4)]),
            node("SaleBins", children=[column("Bin%d" % i, -6.0 + i * 4.0, -20.0, 0.6, 0.9, material="bin")
                                       for i in range(4)]),
        ]),
        variants("CeilingSigns", 1, [
            node("SignsSale", children=[visual_only("Sign%d" % i, box_shape((4.0, 1.0, 0.1)), (-18.0 + i * 12.0, 4.2, 0.0),
                                                    material="sign_red") for i in range(4)]),
            node("SignsFresh", children=[visual_only("Sign%d" % i, box_shape((4.0, 1.0, 0.1)), (-18.0 + i * 12.0, 4.2, 0.0),
                                                     material="sign_green") for i in range(4)]),
        ]),
    ]
    # The loading ramp's run-up pushes cars up it, gently: the shelves are not far.
    gadgets = [acceleration_zone("BoostLoading", -2.25, 19.5, 90, 4.0, 9.5, 15.0)]
    return finish("Map_Store", circle_spawns(14.0), pieces + [node("Obstacles", children=obstacles)], decorations,
                  gadgets)


def make(writer):
    writer.write("Levels/Trampoline", trampoline())
    writer.write("Levels/Map_Stadium", stadium())
    writer.write("Levels/Map_KickRoom", kick_room())
    writer.write("Levels/Map_MallParking", mall_parking())
    writer.write("Levels/Map_Store", store())
