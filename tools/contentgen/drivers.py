"""Driver templates ("Main/PLAYER", "Main/ENEMY") and the shared particle effects.

A driver object carries the rigid body and the driver component; its car model is loaded as
its child when the driver builds its car, and the car controller is added to it then. The
body's mass and centre of mass are set from the car's settings when the controller is made;
the values here are what the body has before that. Drag bounds the top speed on the flat.
"""

from .cars import BODY_DRAG
from .common import CAR_LAYER, CAR_TAG, PLAYER_TAG, component, node
from .particles import particle_look

BODY = {
    "_mass": 200,
    "_drag": BODY_DRAG,
    "_angularDrag": 0.8,
    "_continuousCollision": True,
    "_centerOfMass": [0, 0, -0.2],
}


def player():
    # The player's car alone has the nitro booster (refilled by the scoreboard); its model's
    # flame host hands it the flames.
    return node("PLAYER", tag=PLAYER_TAG, layer=CAR_LAYER,
                components=[component("Rigidbody", **BODY), component("PlayerController"),
                            component("NitroBooster", _massCf=5), component("NitroRefill"),
                            component("GrassTrampleObject")])


def enemy():
    return node("ENEMY", tag=CAR_TAG, layer=CAR_LAYER,
                components=[component("Rigidbody", **BODY), component("BotController"),
                            component("GrassTrampleObject")])


def effect(name, look, duration, rotation=None, **overrides):
    return node(name, rotation=rotation,
                components=[component("ParticleSystem", _look=particle_look(look), _loop=False, _duration=duration,
                                      **overrides)])


def make(writer):
    writer.write("Main/PLAYER", player())
    writer.write("Main/ENEMY", enemy())
    # Sparks where two bodies crash, the blast of a wrecked car, the flash of a car arriving.
    writer.write("crushPE", effect("crushPE", "sparks", 0.5))
    writer.write("carExplosionPE", effect("carExplosionPE", "explosion", 1.5))
    # The arrival flash bursts upwards all round the car (the effect is moved, never turned).
    writer.write("carSpawnEffect", effect("carSpawnEffect", "spawn_flash", 0.8, rotation=(-90, 0, 0), _spread=0.85,
                                          _startColor="#E8FBFF", _size=0.7))
