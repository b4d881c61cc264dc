"""Car paint textures, written as PNG files by the standard library alone.

  Textures/CarBase/N_name     base maps: light grey surfaces the paint's main colour tints
  Textures/CarDetail/N_name   detail maps: white shapes whose alpha is where the paint's detail
                              colour goes (stripes, flames, camouflage, checks ...)
  Textures/CarDamage/Car_N    damage maps of each car model, one per damage stage: grey,
                              black where the paint is whole, brighter where it is dented,
                              scratched and scorched (the car body shader darkens by it)
  Textures/emptyMap           the detail map of a paint without one (transparent)

The leading number of a base or detail map is its index in a paint ("Textures/CarBase" is
listed sorted by name). Images are small (128 x 128): the cars are seen from a follow camera
and one texture covers each face of a body part. Everything is drawn from seeded random
numbers, so the files are the same on every run.
"""

import math
import random
import struct
import zlib

SIZE = 128
DAMAGE_STAGES = 3


def png_bytes(width, height, channels, pixels):
    """A PNG of 8-bit grey (1), grey + alpha (2), RGB (3) or RGBA (4) rows, top row first.
    `pixels` is a flat list of ints 0..255."""
    colour_type = {1: 0, 2: 4, 3: 2, 4: 6}[channels]
    raw = bytearray()
    stride = width * channels
    for y in range(height):
        raw.append(0)
        raw.extend(bytes(pixels[y * stride:(y + 1) * stride]))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def png_pixels(data):
    """The header and decompressed rows of a PNG written by png_bytes (for --check, so a
    different zlib build that packs the same pixels differently is not a difference)."""
    pos, header, idat = 8, b"", b""
    while pos < len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    return header, zlib.decompress(idat)


def clamp8(v):
    return max(0, min(255, int(round(v * 255))))


class ValueNoise:
    """Smooth 2D noise in [0, 1] on a lattice of `cells` per side, tiling."""

    def __init__(self, rng, cells):
        self.cells = cells
        self.grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        x, y = u * self.cells, v * self.cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        c = self.cells
        g = self.grid
        a, b = g[y0 % c][x0 % c], g[y0 % c][(x0 + 1) % c]
        d, e = g[(y0 + 1) % c][x0 % c], g[(y0 + 1) % c][(x0 + 1) % c]
        top = a + (b - a) * fx
        bottom = d + (e - d) * fx
        return top + (bottom - top) * fy


def fractal(noises, u, v):
    total, weight, amp = 0.0, 0.0, 1.0
    for n in noises:
        total += n.at(u, v) * amp
        weight += amp
        amp *= 0.5
    return total / weight


def image(fn, channels):
    """Pixels of fn(u, v) -> tuple of channel values 0..1, u right and v up, top row first."""
    out = []
    for row in range(SIZE):
        v = 1.0 - (row + 0.5) / SIZE
        for col in range(SIZE):
            u = (col + 0.5) / SIZE
            out.extend(clamp8(c) for c in fn(u, v)[:channels])
    return out


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


# --- Base maps --------------------------------------------------------------------------

def base_maps():
    rng = random.Random(11)
    fine = [ValueNoise(rng, 32), ValueNoise(rng, 64)]
    streaks = [random.Random(5 + i).random() for i in range(SIZE)]
    blotch = [ValueNoise(rng, 6), ValueNoise(rng, 12), ValueNoise(rng, 24)]

    def matte(u, v):
        g = 0.9 + 0.08 * fractal(fine, u, v)
        return (g, g, g)

    def pearl(u, v):
        # A soft sheen across the panel and a light band where the sky reflects.
        g = 0.8 + 0.15 * v + 0.08 * math.exp(-((v - 0.7) / 0.08) ** 2)
        return (min(g, 1.0), min(g, 1.0), min(g * 1.02, 1.0))

    def brushed(u, v):
        row = int(v * SIZE) % SIZE
        g = 0.78 + 0.14 * streaks[row] + 0.06 * fine[1].at(u * 0.2, v)
        return (g, g, g * 1.03)

    def carbon(u, v):
        # A 2 x 2 twill: diagonal runs of light and dark threads.
        x, y = int(u * 32), int(v * 32)
        light = ((x + y) // 2) % 2 == 0
        across = (u * 32) % 1.0 if light else (v * 32) % 1.0
        g = (0.72 if light else 0.46) + 0.12 * math.sin(across * math.pi)
        return (g, g, g)

    def grunge(u, v):
        n = fractal(blotch, u, v)
        g = 0.96 - 0.35 * smoothstep(0.55, 0.75, n) - 0.05 * fine[0].at(u, v)
        return (g, g * 0.97, g * 0.93)

    return [("0_matte", matte), ("1_pearl", pearl), ("2_brushed", brushed), ("3_carbon", carbon),
            ("4_grunge", grunge)]


# --- Detail maps ------------------------------------------------------------------------

def detail_maps():
    rng = random.Random(23)
    camo_noise = [ValueNoise(rng, 4), ValueNoise(rng, 8), ValueNoise(rng, 16)]

    def mask(a, shade=1.0):
        return (shade, shade, shade, a)

    def camo(u, v):
        n = fractal(camo_noise, u, v)
        if n > 0.56:
            return mask(1.0, 1.0)
        if n < 0.40:
            return mask(1.0, 0.55)
        return mask(0.0)

    def stripes(u, v):
        # Twin racing stripes down the middle of every panel.
        d = abs(u - 0.5)
        a = 1.0 if 0.035 < d < 0.13 else 0.0
        edge = min(abs(d - 0.035), abs(d - 0.13)) * SIZE
        if a > 0 and edge < 1.0:
            a = 0.5 + 0.5 * edge
        return mask(a)

    def flames(u, v):
        # Tongues licking up from the lower edge, a hotter core inside each.
        k = 5.0
        phase = (u * k) % 1.0
        tongue = 1.0 - abs(phase - 0.5) * 2.0
        height = 0.22 + 0.5 * tongue ** 1.6 + 0.04 * math.sin(u * 37.0)
        if v > height:
            return mask(0.0)
        core = v < height - 0.1
        return mask(1.0, 1.0 if not core else 0.75)

    def checks(u, v):
        # A chequered band across the middle of the panel.
        if abs(v - 0.5) > 0.25:
            return mask(0.0)
        x, y = int(u * 8), int((v - 0.25) * 8)
        return mask(1.0 if (x + y) % 2 == 0 else 0.0)

    def zigzag(u, v):
        # A lightning bolt band.
        centre = 0.5 + 0.18 * (abs(((u * 3.0) % 1.0) - 0.5) * 4.0 - 1.0)
        return mask(1.0 if abs(v - centre) < 0.07 else 0.0)

    def dots(u, v):
        cx, cy = (u * 6) % 1.0 - 0.5, (v * 6) % 1.0 - 0.5
        r = math.hypot(cx, cy)
        return mask(smoothstep(0.3, 0.26, r))

    return [("0_camo", camo), ("1_stripes", stripes), ("2_flames", flames), ("3_checks", checks),
            ("4_zigzag", zigzag), ("5_dots", dots)]


# --- Damage maps ------------------------------------------------------------------------

class Marks:
    """The damage one car model collects, stage by stage: dents (a crease ring around a
    hollow), scratches (thin bright lines) and scorch (soft sooty blotches)."""

    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.dents = []
        self.scratches = []
        self.scorch = []
        self.soot = [ValueNoise(self.rng, 8), ValueNoise(self.rng, 16)]

    def add(self, dents, scratches, scorch):
        r = self.rng
        for _ in range(dents):
            self.dents.append((r.random(), r.random(), 0.08 + 0.1 * r.random()))
        for _ in range(scratches):
            x, y, a = r.random(), r.random(), r.random() * math.pi
            self.scratches.append((x, y, math.cos(a), math.sin(a), 0.15 + 0.25 * r.random()))
        for _ in range(scorch):
            self.scorch.append((r.random(), r.random(), 0.12 + 0.15 * r.random()))

    def value(self, u, v):
        d = 0.0
        for x, y, radius in self.dents:
            dist = math.hypot(u - x, v - y) / radius
            if dist < 1.0:
                # Hollow in the middle, a sharp crease at the rim.
                d = max(d, 0.25 * (1.0 - dist) + 0.45 * math.exp(-((dist - 0.85) / 0.07) ** 2))
        for x, y, cx, cy, length in self.scratches:
            px, py = u - x, v - y
            along = px * cx + py * cy
            if 0.0 <= along <= length:
                across = abs(-px * cy + py * cx) * SIZE
                if across < 1.2:
                    d = max(d, 0.55 * (1.0 - across / 1.2))
        for x, y, radius in self.scorch:
            dist = math.hypot(u - x, v - y) / radius
            if dist < 1.0:
                s = (1.0 - dist) ** 0.7 * (0.6 + 0.4 * fractal(self.soot, u, v))
                d = max(d, min(0.95, s))
        return d


def damage_maps(car_key, seed):
    """(name, fn) of the car's damage stages, lightest first; each holds the one before."""
    marks = Marks(seed)
    stages = [(3, 2, 0), (3, 3, 2), (3, 3, 4)]
    out = []
    for i, (dents, scratches, scorch) in enumerate(stages[:DAMAGE_STAGES]):
        marks.add(dents, scratches, scorch)
        snapshot = Marks(0)
        snapshot.dents, snapshot.scratches, snapshot.scorch = list(marks.dents), list(marks.scratches), list(marks.scorch)
        snapshot.soot = marks.soot
        out.append(("%s_%d" % (car_key, i), lambda u, v, m=snapshot: (m.value(u, v),)))
    return out


def base_map_paths():
    return ["Textures/CarBase/" + name for name, _ in base_maps()]


def damage_map_paths(car_key):
    return ["Textures/CarDamage/%s_%d" % (car_key, i) for i in range(DAMAGE_STAGES)]


def make(writer, car_keys):
    for name, fn in base_maps():
        writer.write_png("Textures/CarBase/" + name, png_bytes(SIZE, SIZE, 3, image(fn, 3)))
    for name, fn in detail_maps():
        writer.write_png("Textures/CarDetail/" + name, png_bytes(SIZE, SIZE, 4, image(fn, 4)))
    for seed, key in enumerate(car_keys):
        for name, fn in damage_maps(key, 100 + seed):
            writer.write_png("Textures/CarDamage/" + name, png_bytes(SIZE, SIZE, 1, image(fn, 1)))
    writer.write_png("Textures/emptyMap", png_bytes(4, 4, 4, [0] * 64))
