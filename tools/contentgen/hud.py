"""The fight's HUD ("Main/GameHUD"), the driver marker ("Main/DriverMarker"), the compact
league line ("Main/CompactLeagueLine"), the short final ranking shown with the round's result
("Main/ShortRanking", its lines made from "Main/ShortRankingLine") and one flag per country
("Textures/CountryFlags/").

The HUD is laid out for a 1920 x 1080 reference screen matched half by width, half by height,
with its corner widgets inside the screen's safe area (the notch of a 20:9 phone), so it fits
16:9 and 20:9 phones and 4:3 tablets alike. Positions and sizes are reference pixels.
"""

import math

from .common import asset, component, node, ref

# Folders whose every file is made here.
OWNED_FOLDERS = ["Textures/CountryFlags"]

GOLD = "#FFD500"
WHITE = "#FFFFFF"
DARK_PANEL = "#10131ACC"
PLAYER_ORANGE = "#FF8A1E"
RIVAL_BLUE = "#3FA9FF"

LINEAR = {"_keys": [[0, 0], [1, 1]]}
EASE_OUT = {"_keys": [[0, 0], [0.35, 0.75], [0.7, 0.96], [1, 1]]}
OVERSHOOT = {"_keys": [[0, 0], [0.6, 1.12], [1, 1]]}


def rect(anchor_min, anchor_max=None, pos=(0, 0), size=(100, 100), pivot=None, safe=False):
    fields = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
              "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        fields["pivot"] = list(pivot)
    if safe:
        fields["_fitSafeArea"] = True
    return component("RectTransform", **fields)


def stretch(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def text(value, size, color=WHITE, align="Center"):
    return component("Text", _text=value, _fontSize=size, _color=color, _alignment=align)


def image(color, sprite="white", fill=None, origin=0, fill_amount=1.0, raycast=False):
    fields = {"_color": color, "_sprite": sprite, "_raycastTarget": raycast}
    if fill:
        fields["_fillMethod"] = fill
        fields["_fillAmount"] = fill_amount
        fields["_fillOrigin"] = origin
    return component("Image", **fields)


def hidden_group():
    """A piece that comes and goes mid-round: hidden, it is transparent and lets pointers by."""
    return component("CanvasGroup", _alpha=0, _interactable=False, _blocksRaycasts=False)


def shape(design, color, **extra):
    return component("HudShape", _design=design, _color=color, **extra)


# ---- the round clock, top centre -------------------------------------------------------

def round_clock():
    return node("RoundClock", components=[
        rect((0.5, 1), pos=(0, -18), size=(360, 190), pivot=(0.5, 1)),
        component("RoundTimerUI", _timeLabel=ref("RoundClock/Plate/Time", "Text"),
                  _bonusTimeProgressBar=ref("RoundClock/Bonus/Fill", "Image"),
                  _extraTimeLabel=ref("RoundClock/ExtraTime", "Text"),
                  _bonusTimeProgressObject=ref("RoundClock/Bonus"),
                  _normalColor=WHITE, _extraColor="#FF3B30")],
        children=[
            node("Plate", components=[rect((0.5, 1), pos=(0, 0), size=(240, 92), pivot=(0.5, 1)),
                                      image(DARK_PANEL, "rounded")],
                 children=[node("Time", components=[stretch(), text("1:20", 72)])]),
            node("ExtraTime", components=[rect((0.5, 1), pos=(0, -100), size=(520, 52), pivot=(0.5, 1)),
                                          text("DOUBLE POINTS", 40, GOLD), hidden_group()]),
            node("Bonus", components=[rect((0.5, 1), pos=(0, -160), size=(300, 16), pivot=(0.5, 1)),
                                      image("#00000099", "rounded"), hidden_group()],
                 children=[node("Fill", components=[stretch(3), image("#FF3B30", "white", fill="Horizontal")])]),
        ])


# ---- the player's health and kills, top left ---------------------------------------------

def player_health():
    return node("PlayerHealth", components=[
        rect((0, 1), pos=(36, -26), size=(470, 64), pivot=(0, 1)),
        image(DARK_PANEL, "rounded"),
        component("HPBar", _hpBar={"_image": ref("PlayerHealth/Bar/Fill", "Image"), "_leftBorder": 0, "_rightBorder": 1},
                  _lowColor="#EE2A1F", _middleColor="#FFC61A", _highColor="#4CE05A")],
        children=[
            node("Label", components=[rect((0, 0), (0, 1), pos=(14, 0), size=(70, 0), pivot=(0, 0.5)),
                                      text("HP", 34, WHITE, "Left")]),
            node("Bar", components=[rect((0, 0), (1, 1), pos=(40, 0), size=(-104, -24)), image("#000000AA")],
                 children=[node("Fill", components=[stretch(2), image("#4CE05A", "white", fill="Horizontal")])]),
        ])


def kill_counter():
    icons = [node("Kill%d" % i, active=True, components=[
        rect((0, 0.5), pos=(30 + i * 62, 0), size=(54, 54)), shape("car_up", "#FF4A3D")]) for i in range(3)]
    return node("KillCounter", components=[
        rect((0, 1), pos=(36, -102), size=(300, 64), pivot=(0, 1)),
        component("KillCountUI", _images=[ref("KillCounter/Kill0"), ref("KillCounter/Kill1"), ref("KillCounter/Kill2")],
                  _label=ref("KillCounter/Count", "Text"))],
        children=icons + [node("Count", components=[
            rect((0, 0.5), pos=(190, 0), size=(140, 64)), text("x4", 52, WHITE, "Left"),
            component("ActivateScaleEffect", _maxScale=1.6, _effectTime=0.6)])])


# ---- the speed dial, top right -----------------------------------------------------------

def speed_dial():
    def point(name, angle):
        return node(name, rotation=(0, 0, angle), components=[rect((0.5, 0.5), size=(0, 0))])
    return node("SpeedDial", components=[
        rect((1, 1), pos=(-40, -26), size=(230, 230), pivot=(1, 1)),
        component("Speedometer", _arrow=ref("SpeedDial/Needle"), _minPoint=ref("SpeedDial/Min"),
                  _centerPoint=ref("SpeedDial/Center"), _maxPoint=ref("SpeedDial/Max"))],
        children=[
            node("Back", components=[stretch(), image("#10131AC8", "circle")]),
            # The scale: a three-quarter arc from the lower left over the top to the lower right.
            node("Scale", rotation=(0, 0, 135), components=[stretch(16), shape("arc", "#FFFFFFB0", _arcFraction=0.75,
                                                                               _thickness=0.09)]),
            node("Red", rotation=(0, 0, -45), components=[stretch(16), shape("arc", "#FF3B30", _arcFraction=0.125,
                                                                             _thickness=0.12)]),
            point("Min", 135), point("Center", 0), point("Max", -135),
            node("Needle", rotation=(0, 0, 135), components=[stretch(24), shape("needle", PLAYER_ORANGE)]),
            node("Hub", components=[rect((0.5, 0.5), size=(30, 30)), image("#E6E6E6", "circle")]),
            node("Unit", components=[rect((0.5, 0), pos=(0, 34), size=(120, 40)), text("SPEED", 26, "#FFFFFFC0")]),
        ])


# ---- the jump bar and button, bottom centre -----------------------------------------------

def jumper():
    return node("Jump", components=[
        rect((0.5, 0), pos=(0, 34), size=(440, 250), pivot=(0.5, 0)),
        component("JumperUI", _jumpBar={"_image": ref("Jump/Bar/Fill", "Image"), "_leftBorder": 0, "_rightBorder": 1},
                  _basicColor=[0, 0.92, 0.016, 0.25], _readyColor="#FFEB04", _jumpColor="#00FF00",
                  _jumpButton=ref("Jump/Button"))],
        children=[
            node("Bar", components=[rect((0.5, 0), pos=(0, 0), size=(420, 26), pivot=(0.5, 0)), image("#000000AA", "rounded")],
                 children=[node("Fill", components=[stretch(4), image("#00EB04", "white", fill="Horizontal")]),
                           node("Label", components=[rect((0.5, 1), pos=(0, 22), size=(300, 36)),
                                                     text("JUMP", 28, "#FFFFFFC0")])]),
            # Clear of the bar's label under it.
            node("Button", components=[rect((0.5, 0), pos=(0, 160), size=(170, 170)),
                                       image("#FFEB04E0", "circle", raycast=True), component("Button"), hidden_group()],
                 children=[node("Ring", components=[stretch(), image("#FFFFFF", "ring")]),
                           node("Label", components=[stretch(), text("JUMP!", 40, "#1A1A1A")])]),
        ])


# ---- the nitro button's effect, over the controls' nitro button ----------------------------

def nitro_effect():
    # Same place as the on-screen controls' nitro button (the bottom-right corner of the safe area).
    circles = [
        {"Image": ref("NitroEffect/RingA", "HudShape"), "Rect": ref("NitroEffect/RingA"), "NormalColor": "#FFFFFF",
         "ActiveColor": "#FF8A1E", "AlphaMin": 0.15, "AlphaMax": 0.9, "ScaleMin": 1.0, "ScaleMax": 1.06,
         "ScaleActiveMultiplier": 1.0, "RotationSpeedEuler": 90, "ScaleFrequency": 0.8},
        {"Image": ref("NitroEffect/RingB", "HudShape"), "Rect": ref("NitroEffect/RingB"), "NormalColor": "#7FD3FF",
         "ActiveColor": GOLD, "AlphaMin": 0.1, "AlphaMax": 0.7, "ScaleMin": 1.08, "ScaleMax": 1.16,
         "ScaleActiveMultiplier": 1.0, "RotationSpeedEuler": -140, "ScaleFrequency": 1.1},
    ]
    return node("NitroEffect", components=[
        rect((1, 0), pos=(-180, 480), size=(190, 190)),
        component("NitroButtonEffect", _circles=circles, _fillBar=ref("NitroEffect/Tank", "Image"))],
        children=[
            node("Tank", components=[stretch(-10), image("#FF8A1ECC", "ring", fill="Radial360")]),
            node("RingA", components=[stretch(-22), shape("arc", WHITE, _arcFraction=0.6, _thickness=0.06)]),
            node("RingB", components=[stretch(-34), shape("arc", WHITE, _arcFraction=0.3, _thickness=0.05)]),
        ])


# ---- the hit announcer and the splash ----------------------------------------------------

def announcer():
    """The hit's kind as a picture: the two car icons flying together, low on the left between
    the steering controls and the middle, under the live standings. The plank in the middle says the hit's words and points, once for each
    hit, so the card keeps its words off the screen: one voice per hit."""
    return node("HitAnnouncer", components=[
        rect((0, 0), pos=(480, 300), size=(300, 140), pivot=(0, 0)),
        component("HitAnnounceUI",
                  _spawnPointA={"Position": [-520, 40, 0], "Rotation": [0, 0, 40]},
                  _spawnPointB={"Position": [520, 40, 0], "Rotation": [0, 0, -40]},
                  _imageA=ref("HitAnnouncer/Content/Icons/A", "RectTransform"),
                  _imageB=ref("HitAnnouncer/Content/Icons/B", "RectTransform"),
                  _animationCurve=OVERSHOOT,
                  _mainCanvasGroup=ref("HitAnnouncer/Content", "CanvasGroup"),
                  _labelCanvasGroup=ref("HitAnnouncer/Content/Words", "CanvasGroup"),
                  _label=ref("HitAnnouncer/Content/Words/Label", "Text"),
                  _pointsLabel=ref("HitAnnouncer/Content/Words/Points", "Text"),
                  _contentObject=ref("HitAnnouncer/Content"),
                  _kissSprites={"A": "car_right", "B": "car_left"},
                  _tboneSprites={"A": "car_right", "B": "car_up"},
                  _shuntSprites={"A": "car_right", "B": "car_right"},
                  _simpleSprites={"A": "car_right", "B": "star"})],
        children=[node("Content", components=[stretch(), component("CanvasGroup", _alpha=0, _blocksRaycasts=False)], children=[
            node("Icons", components=[rect((0.5, 0.5), size=(260, 120))], children=[
                node("Glow", components=[rect((0.5, 0.5), size=(300, 150)), image("#00000066", "soft")]),
                node("A", components=[rect((0.5, 0.5), pos=(-56, 0), size=(116, 116)), shape("car_right", PLAYER_ORANGE)]),
                node("B", components=[rect((0.5, 0.5), pos=(56, 0), size=(116, 116)), shape("car_left", RIVAL_BLUE)]),
            ]),
            # Never drawn: the plank speaks for the hit.
            node("Words", active=False, components=[rect((0.5, 0), pos=(0, 0), size=(600, 160), pivot=(0.5, 0)),
                                                    component("CanvasGroup", _alpha=0, _blocksRaycasts=False)], children=[
                node("Label", components=[rect((0.5, 1), pos=(0, -4), size=(600, 84), pivot=(0.5, 1)),
                                          text("Strike!", 58, WHITE)]),
                node("Points", components=[rect((0.5, 0), pos=(0, 8), size=(600, 64), pivot=(0.5, 0)),
                                           text("+0 pts", 50, GOLD)]),
            ]),
        ])])


# ---- the live standings, top left under the kills (above the stick's reach) ------------------

LIVE_ROW_HEIGHT = 38
LIVE_ROW_STEP = 42
LIVE_ROWS = 8  # every car of a fight
LIVE_WIDTH = 440
# The leader's plank: vermilion, under which both the player's yellow name and a rival's
# black one read.
LIVE_VICTORY = "#D9461E"


def live_row(index, prefix):
    """One row of the live standings: place, flag, name on its plank, points. No pop: a row
    grown to twice its size would cover the fight."""
    here = prefix + "/Row%d" % index
    return node("Row%d" % index, components=[
        rect((0, 1), (1, 1), pos=(0, -index * LIVE_ROW_STEP), size=(0, LIVE_ROW_HEIGHT), pivot=(0.5, 1)),
        component("RatingLine", _useScaleEffect=False, _normalColor=ROW_NORMAL, _victoryColor=LIVE_VICTORY,
                  _deadColor=ROW_DEAD, _namePlank=ref(here + "/NamePlank", "Image"), Number=ref(here + "/Number", "Text"),
                  CountryFlag=ref(here + "/Flag", "Image"), Background=ref(here + "/Background", "Image"),
                  Name=ref(here + "/NamePlank/Name", "Text"), PointsLabel=ref(here + "/Points", "Text"))],
        children=[
            node("Background", components=[stretch(), image("#2A3550B0", "rounded")]),
            node("Number", components=[rect((0, 0), (0, 1), pos=(4, 0), size=(38, 0), pivot=(0, 0.5)), text(str(index + 1), 30)]),
            node("Flag", components=[rect((0, 0.5), pos=(46, 0), size=(42, 28), pivot=(0, 0.5)),
                                     image("#8C8C8C"), component("FlagImage")]),
            node("NamePlank", components=[rect((0, 0), (1, 1), pos=(94, 0), size=(-94 - 104, -8), pivot=(0, 0.5)),
                                          image(ROW_NORMAL, "rounded")],
                 children=[node("Name", components=[rect((0, 0), (1, 1), size=(-12, 0)), text("Driver", 25, WHITE, "Left")])]),
            # The points on a plank of their own: the player's yellow figures stay clear of the
            # player's yellow row.
            node("PointsPlank", components=[rect((1, 0), (1, 1), pos=(-4, 0), size=(100, -8), pivot=(1, 0.5)),
                                            image(ROW_NORMAL, "rounded")]),
            node("Points", components=[rect((1, 0), (1, 1), pos=(-10, 0), size=(92, 0), pivot=(1, 0.5)),
                                       text("0", 30, WHITE, "Right")]),
        ])


def live_standings():
    """The fight's standings as they change (the scoreboard's live ranking): the player's row
    in yellow, the leader's plank gold, wrecked drivers marked."""
    height = LIVE_ROWS * LIVE_ROW_STEP - (LIVE_ROW_STEP - LIVE_ROW_HEIGHT)
    return node("LiveStandings", components=[
        rect((0, 1), pos=(36, -176), size=(LIVE_WIDTH, height), pivot=(0, 1)),
        component("RatingWindow", _zeroLine=ref("LiveStandings/Rows/Row0", "RatingLine"),
                  _linesHost=ref("LiveStandings/Rows"), _visibleLinesCount=LIVE_ROWS,
                  _subscribeToRating=True, _showFinalRating=False)],
        children=[node("Rows", components=[stretch()],
                       children=[live_row(i, "LiveStandings/Rows") for i in range(LIVE_ROWS)])])


def splashes():
    planks = [
        node("MainPlank", components=[rect((0, 0), pos=(960, 400), size=(600, 92)), shape("sprite", "#1E2A44E6", _sprite="rounded")],
             children=[node("Text", components=[stretch(), text("", 58, WHITE)])]),
        node("PointsPlank", components=[rect((0, 0), pos=(960, 290), size=(380, 70)), shape("sprite", "#FFD500F0", _sprite="rounded")],
             children=[node("Text", components=[stretch(), text("", 48, "#1A1A1A")])]),
    ]
    return node("Splashes", components=[
        stretch(),
        component("SplashesManager", _splashScript=ref("Splashes/Splash", "PlankedSplash"))],
        children=[node("Splash", components=[
            stretch(),
            component("PlankedSplash", _clipTime=1.0, _animator=ref("Splashes/Splash/Content", "PlankSplashAnimator"),
                      _contentObject=ref("Splashes/Splash/Content"),
                      _mainSplash=ref("Splashes/Splash/Content/MainPlank/Text", "Text"),
                      _pointsSplash=ref("Splashes/Splash/Content/PointsPlank/Text", "Text"))],
            children=[node("Content", components=[
                stretch(), component("CanvasGroup", _alpha=0, _blocksRaycasts=False),
                component("PlankSplashAnimator", _mainSplash=ref("Splashes/Splash/Content/MainPlank", "RectTransform"),
                          _secondarySplash=ref("Splashes/Splash/Content/PointsPlank", "RectTransform"),
                          _canvasGroup=ref("Splashes/Splash/Content", "CanvasGroup"),
                          # Above the player's car and below the round clock, clear of the
                          # jump button and bar at the bottom centre.
                          _startHeightPc=0.66, _endHeightPc=0.74, _animationTime=1.0, _planksDistancePc=1.25,
                          _moveCurve=EASE_OUT,
                          _alphaCurve={"_keys": [[0, 0], [0.12, 1], [0.8, 1], [1, 0]]},
                          _scaleCurve={"_keys": [[0, 0.6], [0.15, 1.08], [0.3, 1], [1, 1]]},
                          _rotationCurve={"_keys": [[0, 0], [0.25, 1], [1, 1]]},
                          _mainSplashEndRotation=[0, 0, 3], _secondarySplashEndRotation=[0, 0, -4])],
                children=planks)])])


# ---- the driver markers -----------------------------------------------------------------

def markers_panel():
    return node("DriverMarkers", components=[
        stretch(),
        component("DriverMarkersPanel", _markerTemplate=asset("Main/DriverMarker"), _maxVisibilityDistance=28,
                  _updateTime=1, _markerHeight=2.2,
                  # the panels a marker never covers while they are shown
                  _keepOff=[ref("SafeArea/LiveStandings", "RectTransform"),
                            ref("Splashes/Splash/Content/MainPlank", "RectTransform"),
                            ref("Splashes/Splash/Content/PointsPlank", "RectTransform")])])


def driver_marker():
    return node("DriverMarker", components=[
        # Wide enough for the longest drivers' names, which the marker shrinks a little to fit.
        rect((0, 0), pos=(-1000, -1000), size=(440, 104), pivot=(0.5, 0)),
        component("CanvasGroup", _alpha=0, _blocksRaycasts=False),
        component("DriverMarker", _minScale=0.45, _visibilityBorderPc=0.8, _flag=ref("Content/Flag", "FlagImage"),
                  _nameLabel=ref("Content/Name", "Text"), _canvasGroup=ref("", "CanvasGroup"),
                  _contentObject=ref("Content"), _driverHpBar=ref("Content/Health", "DriverHpBar"))],
        children=[node("Content", components=[stretch(), component("CanvasGroup", _blocksRaycasts=False)], children=[
            node("Plate", components=[rect((0, 0.36), (1, 1), size=(0, 0)), image("#10131AB0", "rounded")]),
            node("Flag", components=[rect((0, 0.36), (0.22, 1), size=(-12, -12)), component("FlagImage")]),
            node("Name", components=[rect((0.22, 0.36), (1, 1), size=(-16, 0), pos=(0, 0)), text("", 40, WHITE, "Left")]),
            node("Health", components=[
                rect((0.08, 0), (0.92, 0.28), size=(0, 0)), image("#000000C0"),
                component("DriverHpBar", _progressBar=ref("Content/Health/Front", "Image"),
                          _backgroundProgressBar=ref("Content/Health/Back", "Image"), _hpChangeTime=0.5,
                          _damageColor="#FFEB04", _hpRestoreColor="#80FF80")],
                children=[node("Back", components=[stretch(2), image("#FFEB04", "white", fill="Horizontal")]),
                          node("Front", components=[stretch(2), image("#FF4A3D", "white", fill="Horizontal")])]),
        ])])


# ---- screen effects ---------------------------------------------------------------------

def screen_effects():
    return node("ScreenEffects", components=[
        component("RadialBlurFeature", _settings={"FadeRadius": 0.0, "MaxFadeRadius": 0.38, "MaxSampleDistance": 0.25,
                                                  "BlurDownSample": 40}),
        component("ExamplePassFeature", _shader="vignette",
                  _parameters=[{"Name": "_Strength", "Value": 0.28}, {"Name": "_Radius", "Value": 0.45}]),
        component("GrassTrampleFeature", _maxTrackedTransforms=8)])


def under(prefix, value):
    """The same piece with its references made from `prefix` (it is placed under that path)."""
    if isinstance(value, dict):
        if set(value) == {"ref"}:
            return {"ref": prefix + value["ref"]}
        return {k: under(prefix, v) for k, v in value.items()}
    if isinstance(value, list):
        return [under(prefix, v) for v in value]
    return value


# ---- the start prompt, over the frozen arena -------------------------------------------

def start_prompt():
    """"TAP TO START" on a dark plate above the middle, then the 3-2-1 and "GO!" on it: over the
    arena, clear of the clock above and of every control (the countdown's "GO!" is still up
    when they come); it takes no pointer."""
    return node("StartPrompt", components=[
        rect((0.5, 0.5), pos=(0, 130), size=(700, 200)),
        component("CanvasGroup", _alpha=1, _interactable=False, _blocksRaycasts=False),
        component("StartPrompt", _label=ref("StartPrompt/Words", "Text"), _canvasGroup=ref("StartPrompt", "CanvasGroup"),
                  _goTime=0.6)],
        children=[
            node("Plate", components=[stretch(), image("#0A0D14A0", "rounded")]),
            node("Words", components=[stretch(), text("TAP TO START", 84, GOLD)]),
        ])


def game_hud():
    # The nitro rings go with the controls' nitro button, which sits in the safe area too.
    widgets = [round_clock(), player_health(), kill_counter(), live_standings(), speed_dial(), jumper(), announcer(),
               nitro_effect(), start_prompt()]
    safe = node("SafeArea", components=[rect((0, 0), (1, 1), size=(0, 0), safe=True)],
                children=[under("SafeArea/", w) for w in widgets])
    return node("GameHUD", components=[
        component("Canvas", _referenceResolution=[1920, 1080], _matchWidthOrHeight=0.5, _sortingOrder=5),
        component("RectTransform")],
        children=[screen_effects(), markers_panel(), splashes(), safe])


def compact_league_line():
    return node("CompactLeagueLine", components=[
        rect((0.5, 0.5), size=(720, 96)), image(DARK_PANEL, "rounded"),
        component("CompactRatingPanel", _positionLabel=ref("Position", "Text"), _playerNameLabel=ref("Name", "Text"),
                  _playerScoreLabel=ref("Score", "Text"), _flagImage=ref("Flag", "FlagImage"))],
        children=[
            node("Position", components=[rect((0, 0), (0, 1), pos=(20, 0), size=(150, 0), pivot=(0, 0.5)),
                                         text("8/<#FFD500>8", 52, WHITE, "Left")]),
            node("Flag", components=[rect((0, 0.5), pos=(220, 0), size=(84, 56)), component("FlagImage")]),
            node("Name", components=[rect((0, 0), (1, 1), pos=(0, 0), size=(-560, 0)), text("Player", 46, WHITE, "Left")]),
            node("Score", components=[rect((1, 0), (1, 1), pos=(-24, 0), size=(220, 0), pivot=(1, 0.5)),
                                      text("0", 46, GOLD, "Right")]),
        ])


# ---- the short final ranking, shown with the round's result -------------------------------

RANK_LINE_HEIGHT = 84
RANK_LINE_STEP = 96
RANK_LINES = 5
# The standings rows' colours, as in the menus' lists.
ROW_NORMAL = "#2A3550"
ROW_VICTORY = "#FFC21A"
ROW_DEAD = "#7A1C1C"


def ranking_line():
    """One line of the short ranking: place, flag, name on its plank, points. It spans its
    list's width and pops about its centre (the player's line)."""
    return node("Line", components=[
        rect((0, 1), (1, 1), pos=(0, -RANK_LINE_HEIGHT / 2), size=(0, RANK_LINE_HEIGHT), pivot=(0.5, 0.5)),
        component("RatingLine", _normalColor=ROW_NORMAL, _victoryColor=ROW_VICTORY, _deadColor=ROW_DEAD,
                  _namePlank=ref("NamePlank", "Image"), Number=ref("Number", "Text"),
                  CountryFlag=ref("Flag", "Image"), Background=ref("Background", "Image"),
                  Name=ref("NamePlank/Name", "Text"), PointsLabel=ref("Points", "Text"))],
        children=[
            node("Background", components=[stretch(), image("#2A355059", "rounded")]),
            node("Number", components=[rect((0, 0), (0, 1), pos=(8, 0), size=(64, 0), pivot=(0, 0.5)), text("1", 46)]),
            node("Flag", components=[rect((0, 0.5), pos=(80, 0), size=(66, 44), pivot=(0, 0.5)),
                                     image("#8C8C8C"), component("FlagImage")]),
            node("NamePlank", components=[rect((0, 0), (1, 1), pos=(160, 0), size=(-160 - 150, -16), pivot=(0, 0.5)),
                                          image(ROW_NORMAL, "rounded")],
                 children=[node("Name", components=[rect((0, 0), (1, 1), size=(-24, 0)), text("Driver", 36, WHITE, "Left")])]),
            node("Points", components=[rect((1, 0), (1, 1), pos=(-12, 0), size=(136, 0), pivot=(1, 0.5)),
                                       text("0", 42, WHITE, "Right")]),
        ])


def short_ranking():
    """The top of the round's final ranking; the player, when below it, last after a dots
    line. Fills its parent (the finish panel's ranking frame)."""
    return node("ShortRanking", components=[
        stretch(),
        component("LimitedRatingPanel", _linesCount=RANK_LINES, _dotsLine=ref("Lines/Dots"),
                  _zeroLine=ref("Lines/Line", "RatingLine"), _linesHost=ref("Lines"),
                  _lineTemplate=asset("Main/ShortRankingLine"), _lineSpacing=RANK_LINE_STEP)],
        children=[node("Lines", components=[stretch()], children=[
            {"template": "Main/ShortRankingLine", "name": "Line"},
            node("Dots", active=False, components=[
                rect((0, 1), (1, 1), pos=(0, -RANK_LINE_HEIGHT / 2), size=(0, RANK_LINE_HEIGHT), pivot=(0.5, 0.5)),
                text(". . .", 56, "#FFFFFFB0")]),
        ])])


# ---- flags ------------------------------------------------------------------------------
# Flag space: x 0 .. 1 across the width, y 0 .. 1 up the height; the flag is 3:2, so a length
# in heights is x / 1.5 across.

ASPECT = 1.5


def f_rect(color, x0, y0, x1, y1):
    return {"kind": "rect", "color": color, "a": [round(x0, 4), round(y0, 4)], "b": [round(x1, 4), round(y1, 4)]}


def f_tri(color, a, b, c):
    return {"kind": "triangle", "color": color, "a": [round(a[0], 4), round(a[1], 4)],
            "b": [round(b[0], 4), round(b[1], 4)], "c": [round(c[0], 4), round(c[1], 4)]}


def f_disc(color, x, y, r):
    return {"kind": "disc", "color": color, "a": [round(x, 4), round(y, 4)], "b": [round(r, 4), 0]}


def f_star(color, x, y, r, turn=0):
    return {"kind": "star", "color": color, "a": [round(x, 4), round(y, 4)], "b": [round(r, 4), round(turn, 4)]}


def f_bar(color, cx, cy, length, width, angle):
    """A bar `length` by `width` (in heights) centred on (cx, cy), turned `angle` degrees."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    pts = []
    for dx, dy in ((-length / 2, -width / 2), (length / 2, -width / 2), (length / 2, width / 2), (-length / 2, width / 2)):
        pts.append((cx + (dx * c - dy * s) / ASPECT, cy + (dx * s + dy * c)))
    return [f_tri(color, pts[0], pts[1], pts[2]), f_tri(color, pts[0], pts[2], pts[3])]


def f_half_disc(color, cx, cy, r, start_deg, steps=16):
    out = []
    for i in range(steps):
        a0 = math.radians(start_deg + 180.0 * i / steps)
        a1 = math.radians(start_deg + 180.0 * (i + 1) / steps)
        out.append(f_tri(color, (cx, cy), (cx + r * math.cos(a0) / ASPECT, cy + r * math.sin(a0)),
                         (cx + r * math.cos(a1) / ASPECT, cy + r * math.sin(a1))))
    return out


def horizontal(*colors, weights=None):
    weights = weights or [1] * len(colors)
    total, y, out = float(sum(weights)), 1.0, []
    for color, w in zip(colors, weights):
        out.append(f_rect(color, 0, y - w / total, 1, y))
        y -= w / total
    return out


def vertical(*colors):
    n = len(colors)
    return [f_rect(c, i / n, 0, (i + 1) / n, 1) for i, c in enumerate(colors)]


RED, WHITE_F, BLUE, YELLOW, GREEN, BLACK = "#D52B1E", "#FFFFFF", "#0039A6", "#FFD100", "#009246", "#111111"


def flags():
    f = {}
    f["Undefined"] = [f_rect("#9AA0A8", 0, 0, 1, 1), f_disc("#C8CDD3", 0.5, 0.5, 0.3)]
    f["China"] = [f_rect("#DE2910", 0, 0, 1, 1), f_star("#FFDE00", 1 / 6, 0.75, 0.15)] + [
        f_star("#FFDE00", x, y, 0.05, t) for x, y, t in ((1 / 3, 0.9, 20), (0.4, 0.8, 40), (0.4, 0.65, 0), (1 / 3, 0.55, 20))]
    f["France"] = vertical("#0055A4", WHITE_F, "#EF4135")
    f["Germany"] = horizontal(BLACK, "#DD0000", "#FFCE00")
    greece = [f_rect("#0D5EAF" if i % 2 == 0 else WHITE_F, 0, 1 - (i + 1) / 9, 1, 1 - i / 9) for i in range(9)]
    greece += [f_rect("#0D5EAF", 0, 4 / 9, 5 / 13.5, 1), f_rect(WHITE_F, 0, 6 / 9, 5 / 13.5, 7 / 9),
               f_rect(WHITE_F, 2 / 13.5, 4 / 9, 3 / 13.5, 1)]
    f["Greece"] = greece
    f["Italy"] = vertical(GREEN, WHITE_F, "#CE2B37")
    f["Japan"] = [f_rect(WHITE_F, 0, 0, 1, 1), f_disc("#BC002D", 0.5, 0.5, 0.3)]
    f["Netherlands"] = horizontal("#AE1C28", WHITE_F, "#21468B")
    f["Poland"] = horizontal(WHITE_F, "#DC143C")
    f["Romania"] = vertical("#002B7F", "#FCD116", "#CE1126")
    f["Russia"] = horizontal(WHITE_F, "#0039A6", "#D52B1E")
    korea = [f_rect(WHITE_F, 0, 0, 1, 1)]
    korea += f_half_disc("#CD2E3A", 0.5, 0.5, 0.25, 0) + f_half_disc("#0047A0", 0.5, 0.5, 0.25, 180)
    korea += [f_disc("#CD2E3A", 0.5 - 0.125 / ASPECT, 0.5, 0.125), f_disc("#0047A0", 0.5 + 0.125 / ASPECT, 0.5, 0.125)]
    for cx, cy, ang in ((0.2, 0.76, -56.3), (0.8, 0.24, -56.3), (0.8, 0.76, 56.3), (0.2, 0.24, 56.3)):
        for k in (-1, 0, 1):
            ox = k * 0.05 * math.cos(math.radians(ang + 90)) / ASPECT
            oy = k * 0.05 * math.sin(math.radians(ang + 90))
            korea += f_bar(BLACK, cx + ox, cy + oy, 0.16, 0.03, ang + 90)
    f["SouthKorea"] = korea
    f["Spain"] = horizontal("#AA151B", "#F1BF00", "#AA151B", weights=[1, 2, 1])
    f["Sweden"] = [f_rect("#006AA7", 0, 0, 1, 1), f_rect("#FECC00", 0, 0.4, 1, 0.6), f_rect("#FECC00", 5 / 16, 0, 7 / 16, 1)]
    taiwan = [f_rect("#FE0000", 0, 0, 1, 1), f_rect("#000095", 0, 0.5, 0.5, 1)]
    for i in range(12):
        a = math.radians(90 + 30 * i)
        taiwan.append(f_tri(WHITE_F, (0.25 + 0.075 * math.cos(a - 0.26) / ASPECT, 0.75 + 0.075 * math.sin(a - 0.26)),
                            (0.25 + 0.19 * math.cos(a) / ASPECT, 0.75 + 0.19 * math.sin(a)),
                            (0.25 + 0.075 * math.cos(a + 0.26) / ASPECT, 0.75 + 0.075 * math.sin(a + 0.26))))
    taiwan += [f_disc(WHITE_F, 0.25, 0.75, 0.1), f_disc("#000095", 0.25, 0.75, 0.085), f_disc(WHITE_F, 0.25, 0.75, 0.07)]
    f["Taiwan"] = taiwan
    f["Thailand"] = horizontal("#A51931", "#F4F5F8", "#2D2A4A", "#F4F5F8", "#A51931", weights=[1, 1, 2, 1, 1])
    f["Turkey"] = [f_rect("#E30A17", 0, 0, 1, 1), f_disc(WHITE_F, 0.34, 0.5, 0.25), f_disc("#E30A17", 0.38, 0.5, 0.2),
                   f_star(WHITE_F, 0.53, 0.5, 0.125, -18)]
    # English: stripes and stars on the left half, the crosses on a blue field on the right.
    uk_usa = [f_rect("#B22234" if i % 2 == 0 else WHITE_F, 0, 1 - (i + 1) / 13, 0.5, 1 - i / 13) for i in range(13)]
    uk_usa += [f_rect("#3C3B6E", 0, 6 / 13, 0.24, 1)]
    uk_usa += [f_star(WHITE_F, 0.04 + 0.08 * c, 0.58 + 0.13 * r, 0.045) for r in range(3) for c in range(3)]
    uk_usa += [f_rect("#012169", 0.5, 0, 1, 1)]
    uk_usa += f_bar(WHITE_F, 0.75, 0.5, 1.25, 0.2, 33.7) + f_bar(WHITE_F, 0.75, 0.5, 1.25, 0.2, -33.7)
    uk_usa += f_bar("#C8102E", 0.75, 0.5, 1.25, 0.07, 33.7) + f_bar("#C8102E", 0.75, 0.5, 1.25, 0.07, -33.7)
    uk_usa += [f_rect(WHITE_F, 0.5, 0.36, 1, 0.64), f_rect(WHITE_F, 0.75 - 0.14 / ASPECT, 0, 0.75 + 0.14 / ASPECT, 1),
               f_rect("#C8102E", 0.5, 0.42, 1, 0.58), f_rect("#C8102E", 0.75 - 0.08 / ASPECT, 0, 0.75 + 0.08 / ASPECT, 1)]
    f["UK_USA"] = uk_usa
    f["Ukraine"] = horizontal("#0057B7", "#FFD700")
    f["Vietnam"] = [f_rect("#DA251D", 0, 0, 1, 1), f_star("#FFFF00", 0.5, 0.5, 0.3)]
    return f


def make(writer):
    writer.write("Main/GameHUD", game_hud())
    writer.write("Main/DriverMarker", driver_marker())
    writer.write("Main/CompactLeagueLine", compact_league_line())
    writer.write("Main/ShortRankingLine", ranking_line())
    writer.write("Main/ShortRanking", short_ranking())
    for country, shapes in flags().items():
        writer.write("Textures/CountryFlags/" + country, {"type": "FlagDesign", "fields": {"_shapes": shapes}})
