"""The looks of the game's particle effects: one ParticleLook asset each, under
"Effects/Particles/" + name. An emitter names its look with `particle_look(name)`; its own
fields (`_rate`, `_size`, ...) override the look's values.

Every value is written out, so a look never depends on the engine's defaults. Colours are
[r, g, b, a] (the particles fade from the emitter's start colour to the end colour).
"""

from .common import num

FOLDER = "Effects/Particles/"
OWNED_FOLDERS = ["Effects/Particles"]

# What each value means: see ParticleSystem.h in the engine.
FIELDS = ("rate", "burst", "lifetime", "speed", "spread", "size", "endSize", "gravity", "drag", "endColor",
          "additive", "stretch")

LOOKS = {
    # Bright streaks where two bodies crash, falling fast.
    "sparks": dict(rate=0, burst=30, lifetime=0.5, speed=8, spread=1, size=0.15, endSize=0.05, gravity=9.81, drag=1,
                   endColor=(1, 0.2, 0, 0), additive=True, stretch=True),
    # The fireball of a wrecked car: big, rising, going dark.
    "explosion": dict(rate=0, burst=70, lifetime=0.9, speed=7, spread=1, size=0.9, endSize=2.2, gravity=-1.5, drag=2.5,
                      endColor=(0.35, 0.08, 0.02, 0), additive=True, stretch=False),
    # A broken engine's dark smoke, rising slowly and spreading.
    "smoke": dict(rate=14, burst=12, lifetime=2.2, speed=1.2, spread=0.35, size=0.6, endSize=2.4, gravity=-1.2,
                  drag=0.8, endColor=(0.25, 0.25, 0.27, 0), additive=False, stretch=False),
    # Pale smoke off a sliding tyre.
    "tyre_smoke": dict(rate=24, burst=0, lifetime=1.1, speed=0.8, spread=0.6, size=0.35, endSize=1.4, gravity=-0.6,
                       drag=1.5, endColor=(0.85, 0.85, 0.85, 0), additive=False, stretch=False),
    # A short, narrow jet of flame out of an exhaust.
    "nitro_flame": dict(rate=90, burst=0, lifetime=0.22, speed=7, spread=0.12, size=0.32, endSize=0.08, gravity=0,
                        drag=0, endColor=(1, 0.35, 0.05, 0), additive=True, stretch=False),
    # The blue-white flash of a car arriving.
    "spawn_flash": dict(rate=0, burst=40, lifetime=0.6, speed=4, spread=0.5, size=0.5, endSize=0.1, gravity=-2,
                        drag=1.5, endColor=(0.3, 0.8, 1, 0), additive=True, stretch=False),
}


def look_asset(name):
    values = LOOKS[name]
    if set(values) != set(FIELDS):
        raise ValueError("particle look %s must give exactly %s" % (name, ", ".join(FIELDS)))
    fields = {}
    for field in FIELDS:
        value = values[field]
        if isinstance(value, bool):
            fields["_" + field] = value
        elif isinstance(value, tuple):
            fields["_" + field] = [num(v) for v in value]
        else:
            fields["_" + field] = num(value)
    return {"type": "ParticleLook", "fields": fields}


def particle_look(name):
    """The `_look` field value of an emitter with the named look."""
    if name not in LOOKS:
        raise ValueError("no particle look named " + name)
    return {"asset": FOLDER + name}


def make(writer):
    for name in sorted(LOOKS):
        writer.write(FOLDER + name, look_asset(name))
