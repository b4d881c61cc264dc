"""The hangar ("Main/Hangar"), the upgrade panel of the car in use ("Main/CarUpgrades") and
the tutorial ("Main/Tutorial").

UI is laid out in reference pixels of a 1920 x 1080 screen that the canvases fit whole
inside the safe area (scale mode Expand), so 20:9 phones with a notch and 4:3 tablets only
gain room between the corners; everything a thumb must reach is anchored to a corner or an
edge of the safe area, so a notch never covers it.
"""

from .common import asset, component, cylinder_shape, box_shape, node, ref, visual_components

REFERENCE = [1920, 1080]
GOLD = "#FFC83D"
DARK = "#101820CC"
PANEL = "#1B2733E6"
WHITE = "#FFFFFF"
GREEN = "#38D96A"
GREY = "#7F7F7F"

# The catalogue: model, price in coins, league number from which it can be bought, paint.
# League 3 and later are generated leagues.
CATALOGUE = [
    ("Kafer", 0, 0, "SunYellow"),
    ("FordMustang1965", 900, 0, "RustRed"),
    ("CrownVictoria", 1600, 1, "ChalkWhite"),
    ("ChevroletCamaro", 2600, 2, "SkyStripes"),
    ("DodgeChallenger", 4200, 3, "NightFlames"),
    ("VWMinibus", 6500, 4, "PlumChecker"),
]

# Where the showroom stands in the menu scene.
STAGE_POSITION = (800, 0, 0)

# Step markers of the three upgrade windows.
UPGRADE_STEPS = [("Engine", "SPEED", 7), ("Controls", "CONTROLS", 10), ("Mass", "MASS", 12)]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=None, safe=False):
    fields = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
              "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        fields["pivot"] = list(pivot)
    if safe:
        fields["_fitSafeArea"] = True
    return component("RectTransform", **fields)


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def image(color, sprite="rounded", target=False, fill=None):
    fields = {"_color": color, "_sprite": sprite}
    if not target:
        fields["_raycastTarget"] = False
    if fill is not None:
        fields["_fillMethod"] = "Horizontal"
        fields["_fillAmount"] = fill
    return component("Image", **fields)


def text(value, size=40, alignment="Center", color=WHITE):
    return component("Text", _text=value, _fontSize=size, _alignment=alignment, _color=color)


def label(name, value, rt, size=40, alignment="Center", color=WHITE, active=None):
    return node(name, active=active, components=[rt, text(value, size, alignment, color)])


def button(name, rt, caption, color=PANEL, size=44, children=(), active=None):
    kids = [label("Label", caption, stretch(), size)] if caption else []
    return node(name, active=active, components=[rt, image(color, target=True), component("Button")],
                children=kids + list(children))


def parameter_rows(prefix, width):
    """The three rows of a CarParametersWindow (speed, controls, mass), top down."""
    rows = []
    for i, (_, caption, _) in enumerate(UPGRADE_STEPS):
        rows.append(node(caption.title(), components=[rect((0, 1), (1, 1), (0, -30 - i * 70), (0, 60), pivot=(0.5, 1))],
                         children=[
                             label("Name", caption, rect((0, 0.5), (0, 0.5), (10, 0), (230, 50), pivot=(0, 0.5)), 30,
                                   "Left"),
                             node("Back", components=[rect((0, 0.5), (0, 0.5), (250, 0), (width - 400, 22), pivot=(0, 0.5)),
                                                      image("#00000088")]),
                             node("Upgrade", components=[rect((0, 0.5), (0, 0.5), (250, 0), (width - 400, 22), pivot=(0, 0.5)),
                                                         image(GREEN, "white", fill=0)]),
                             node("Base", components=[rect((0, 0.5), (0, 0.5), (250, 0), (width - 400, 22), pivot=(0, 0.5)),
                                                      image(WHITE, "white", fill=0.2)]),
                             label("Value", "1.0", rect((1, 0.5), (1, 0.5), (-80, 0), (90, 50)), 32),
                             label("Plus", "+0.0", rect((1, 0.5), (1, 0.5), (-10, 0), (100, 50), pivot=(1, 0.5)), 30,
                                   "Right", GREEN, active=False),
                         ]))
    panels = []
    for caption in ("Speed", "Controls", "Mass"):
        path = prefix + "Rows/" + caption
        panels.append(None)
    return rows


def parameters_window_component(prefix):
    panels = [ref(prefix + "Rows/" + c + "#ParametersPanel") for c in ("Speed", "Controls", "Mass")]
    return component("CarParametersWindow", _parametersLines=panels, _carNameLabel=ref(prefix + "CarName#Text"))


def with_panel(rows, prefix):
    for row in rows:
        p = prefix + "Rows/" + row["name"] + "/"
        row["components"].append(component("ParametersPanel", _progressBar=ref(p + "Base#Image"),
                                           _upgradeBar=ref(p + "Upgrade#Image"), _basicValue=ref(p + "Value#Text"),
                                           _upgradedValue=ref(p + "Plus#Text"), _upgradedLabelObject=ref(p + "Plus")))
    return rows


def parameters_panel(name, prefix, rt, width):
    rows = with_panel(parameter_rows(prefix, width), prefix)
    for i, row in enumerate(rows):
        row["components"][0]["fields"]["anchoredPosition"] = [0, -96 - i * 70]
    return node(name, components=[rt, image(PANEL)], children=[
        label("CarName", "", rect((0, 1), (1, 1), (0, -14), (-40, 70), pivot=(0.5, 1)), 56, "Center", GOLD),
        node("Rows", components=[stretch()], children=rows),
    ])


def stage():
    """The showroom: a turntable carrying the three view points, a floor, light and camera."""
    floor = node("Floor", position=(0, -0.06, 0), components=visual_components(cylinder_shape(40, 0.1), "gym_floor"))
    table = node("Circle", components=visual_components(cylinder_shape(13.5, 0.12), "steel"))
    # The front view point's model faces away from the turntable's front: the camera looks
    # at it from its front left, from just outside the turntable.
    back = node("Backdrop", position=(34, 6, 0), components=visual_components(box_shape((1, 16, 90)), "padded_wall"))
    sun = node("Sun", rotation=(50, 60, 0), components=[component("Light", _intensity=1.1)])
    camera = node("ShowroomCamera", position=(-10.5, 2.8, 10.4), rotation=(10, 90, 0),
                  components=[component("Camera", _fieldOfView=40, _depth=5)])
    # Away from the menu's backdrop arena (at the origin), whose walls and grass would
    # otherwise stand in the showroom: the showroom camera looks away from it.
    return node("Stage", active=False, position=STAGE_POSITION, children=[floor, table, back, sun, camera])


def coins(path):
    """The player's coins, top right, so a price can be weighed against them."""
    return node("Coins", components=[rect((1, 1), (1, 1), (-40, -40), (380, 96), pivot=(1, 1)), image(PANEL),
                                     component("CoinsTracker", _label=ref(path + "/Value#Text"), _animationSpeed=1)],
                children=[node("Coin", components=[rect((0, 0.5), (0, 0.5), (18, 0), (62, 62), pivot=(0, 0.5)),
                                                   image(GOLD, "circle")],
                               children=[label("Mark", "C", stretch(), 38, "Center", "#8A5A00")]),
                          label("Value", "0", rect((0, 0), (1, 1), (96, 0), (-120, 0), pivot=(0, 0.5)), 48, "Right", GOLD)])


def hangar():
    ui = "UI/"
    cost = node("Cost", active=False, components=[stretch()], children=[
        node("Coin", components=[rect((0, 0.5), (0, 0.5), (60, 0), (56, 56)), image(GOLD, "circle")]),
        label("CostLabel", "0", rect((0, 0), (1, 1), (40, 0), (-80, 0)), 52),
    ])
    use = node("UseButton", components=[rect((0.5, 0), (0.5, 0), (0, 70), (460, 120), pivot=(0.5, 0)),
                                        image(WHITE, target=True), component("Button"),
                                        component("BuyButton", _costObject=ref(ui + "Safe/UseButton/Cost"),
                                                  _textLabel=ref(ui + "Safe/UseButton/Label#Text"),
                                                  _costLabel=ref(ui + "Safe/UseButton/Cost/CostLabel#Text"),
                                                  _backImage=ref(ui + "Safe/UseButton#Image"),
                                                  _activeColor="#2F9E44", _inactiveColor="#3A4B5C",
                                                  _buyReadyColor="#2F9E44", _buyImpossibleColor="#5C5C5C")],
               children=[label("Label", "In use", stretch(), 52), cost])
    lock = node("Lock", active=False, components=[rect((0.5, 0), (0.5, 0), (0, 70), (820, 120), pivot=(0.5, 0)),
                                                  image("#000000B0")],
                children=[label("LockLabel", "", stretch(), 40, "Center", GOLD)])
    safe = node("Safe", components=[rect(safe=True)], children=[
        button("ReturnButton", rect((0, 1), (0, 1), (40, -40), (220, 100), pivot=(0, 1)), "< Back"),
        button("LeftArrow", rect((0, 0.5), (0, 0.5), (60, -60), (120, 160), pivot=(0, 0.5)), "<", DARK, 90),
        button("RightArrow", rect((1, 0.5), (1, 0.5), (-60, -60), (120, 160), pivot=(1, 0.5)), ">", DARK, 90),
        coins(ui + "Safe/Coins"),
        parameters_panel("Parameters", ui + "Safe/Parameters/", rect((1, 1), (1, 1), (-40, -156), (560, 330),
                                                                      pivot=(1, 1)), 560),
        use, lock,
    ])
    canvas = node("UI", components=[component("Canvas", _referenceResolution=REFERENCE, _matchWidthOrHeight=0.5,
                                              _scaleMode="Expand", _sortingOrder=5),
                                    rect((0, 0), (1, 1), size=(0, 0))],
                  children=[node("SwipeArea", components=[stretch(), image("#00000000", "white", target=True)]), safe])
    catalogue = [{"CarType": car, "Cost": price, "MinLeagueIndex": league, "VisualSettings": asset("Scriptables/Paints/" + paint)}
                 for car, price, league, paint in CATALOGUE]
    window = component("HangarWindow", _circle=ref("Stage/Circle"), _carsList=catalogue,
                       _leftArrow=ref(ui + "Safe/LeftArrow"), _rightArrow=ref(ui + "Safe/RightArrow"),
                       _carViewObject=ref("Stage"), _animationTime=0.6,
                       _buyButton=ref(ui + "Safe/UseButton#BuyButton"),
                       _carBlockingWindow={"WindowObject": ref(ui + "Safe/Lock"),
                                           "BlockLabel": ref(ui + "Safe/Lock/LockLabel#Text")},
                       _carParametersWindow=ref(ui + "Safe/Parameters#CarParametersWindow"),
                       _useButton=ref(ui + "Safe/UseButton#Button"), _returnButton=ref(ui + "Safe/ReturnButton#Button"))
    root = node("Hangar", active=False, components=[window], children=[stage(), canvas])
    # The parameter panel's component sits on its own object.
    params = safe["children"][4]
    params["components"].append(parameters_window_component(ui + "Safe/Parameters/"))
    return root


def upgrade_window(prefix, upgrade, steps):
    p = prefix + upgrade + "Upgrade/"
    markers = [node("Step%02d" % i, components=[rect((0, 0.5), (0, 0.5), (i * 30, 0), (24, 34), pivot=(0, 0.5)),
                                                 image("#00000099")],
                    children=[node("Filled", active=False, components=[stretch(), image(GOLD)])])
               for i in range(steps)]
    buy = node("BuyButton", components=[rect((1, 0.5), (1, 0.5), (-10, 0), (200, 58), pivot=(1, 0.5)),
                                        image("#2F9E44", target=True), component("Button")],
               children=[node("Coin", components=[rect((0, 0.5), (0, 0.5), (32, 0), (36, 36)), image(GOLD, "circle")]),
                         label("Cost", "0", rect((0, 0), (1, 1), (28, 0), (-56, 0)), 36)])
    return node(upgrade + "Upgrade", components=[
        rect((0, 1), (1, 1), (0, -400 - len(prefix) * 0), (0, 60), pivot=(0.5, 1)),
        component("UpgradeWindow", _upgradeType=upgrade, _button=ref(p + "BuyButton#Button"),
                  _costImage=ref(p + "BuyButton/Coin#Image"), _costLabel=ref(p + "BuyButton/Cost#Text"),
                  _stepsImagesHost=ref(p + "Steps"))],
        children=[node("Steps", components=[rect((0, 0.5), (0, 0.5), (10, 0), (360, 40), pivot=(0, 0.5))],
                       children=markers), buy])


def prefixed(tree, prefix):
    """The same objects with every reference made from a template whose root holds `tree` at
    `prefix` (a path ending in "/")."""
    if isinstance(tree, dict):
        if set(tree) == {"ref"}:
            path = tree["ref"]
            return {"ref": prefix + path if not path.startswith("#") else prefix.rstrip("/") + path}
        return {k: prefixed(v, prefix) for k, v in tree.items()}
    if isinstance(tree, list):
        return [prefixed(v, prefix) for v in tree]
    return tree


def car_upgrades():
    """The main menu's panel of the car in use: its parameters and the three upgrade shops,
    along the bottom left of the safe area (the menu's buttons keep the bottom right)."""
    prefix = "Panel/"
    rows = with_panel(parameter_rows(prefix, 900), prefix)
    # Each upgrade shop sits on the right half of its parameter row.
    for row, (upgrade, _, steps) in zip(rows, UPGRADE_STEPS):
        shop = upgrade_window(prefix + "Rows/" + row["name"] + "/", upgrade, steps)
        shop["components"][0] = rect((1, 0.5), (1, 0.5), (-10, 0), (580, 60), pivot=(1, 0.5))
        row["children"].append(shop)
        for child in row["children"]:
            if child["name"] in ("Back", "Upgrade", "Base"):
                child["components"][0]["fields"]["sizeDelta"] = [280, 22]
            if child["name"] == "Value":
                child["components"][0]["fields"]["anchorMin"] = [0, 0.5]
                child["components"][0]["fields"]["anchorMax"] = [0, 0.5]
                child["components"][0]["fields"]["anchoredPosition"] = [575, 0]
            if child["name"] == "Plus":
                child["components"][0]["fields"]["anchorMin"] = [0, 0.5]
                child["components"][0]["fields"]["anchorMax"] = [0, 0.5]
                child["components"][0]["fields"]["anchoredPosition"] = [720, 0]
    for i, row in enumerate(rows):
        row["components"][0]["fields"]["anchoredPosition"] = [0, -12 - i * 64]
    panel = node("Panel", components=[rect((0, 0), (0, 0), (40, 24), (1320, 220), pivot=(0, 0)), image(PANEL),
                                      parameters_window_component(prefix)],
                 children=[label("CarName", "", rect((1, 1), (1, 1), (-20, 8), (600, 64), pivot=(1, 0)), 52, "Right",
                                 GOLD),
                           node("Rows", components=[stretch()], children=rows)])
    return node("CarUpgrades", components=[rect(safe=True)], children=[panel])


# The lesson card: under the HUD's top row (health and kills at the left, the round clock in
# the middle, the speed dial and the camera button at the right), narrow enough to pass
# between them on a 4:3 tablet, well above the controls it points at.
CARD_TOP = -180
CARD_SIZE = (1000, 250)
CARD_BUTTON = (260, 130)


def card(name, title, hint, extra=(), active=False, components=(), card_button=None):
    """A lesson window: a card below the HUD's top row with a title and a hint; a button of
    the lesson (`card_button`) sits in the card's right end, so it covers nothing more of
    the arena (the car to ram is shown in the middle of it)."""
    room = CARD_BUTTON[0] + 40 if card_button else 0
    hint_label = label("Hint", hint, rect((0, 0), (1, 0), (-room / 2, 24), (-60 - room, 110), pivot=(0.5, 0)), 40)
    hint_label["components"][1]["fields"]["_wordWrap"] = True
    box = node("Card", components=[rect((0.5, 1), (0.5, 1), (0, CARD_TOP), CARD_SIZE, pivot=(0.5, 1)), image(DARK)],
               children=[label("Title", title, rect((0, 1), (1, 1), (-room / 2, -16), (-room, 80), pivot=(0.5, 1)), 64,
                               "Center", GOLD),
                         hint_label] + ([card_button] if card_button else []))
    return node(name, active=active, components=[rect(safe=True)] + list(components), children=[box] + list(extra))


def tutorial():
    c = "Canvas/"
    hit_ring = node("Ring", components=[rect((0, 0), (0, 0), (960, 540), (260, 260)), image(GOLD, "ring")])
    go = button("GoButton", rect((1, 0.5), (1, 0.5), (-30, 0), CARD_BUTTON, pivot=(1, 0.5)), "GO!", "#D9480F", 64)
    hit = card("HitWindow", "RAM THEM!", "Hit the marked car with your front bumper", extra=[hit_ring], card_button=go,
               components=[component("TutorialHitWindow", _hitMask=ref(c + "HitWindow/Ring#RectTransform"),
                                     _button=ref(c + "HitWindow/Card/GoButton#Button"))])
    windows = [
        card("NitroWindow", "NITRO", "Press NITRO for a burst of speed"),
        card("GasWindow", "GAS", "Hold GAS to drive"),
        card("SteeringWindow", "STEERING", "Press \u00ab and \u00bb to steer"),
        hit,
        card("ReverseWindow", "REVERSE", "Hold BRAKE to stop and back out"),
    ]
    # A thin gold frame round the spotlight (on the mask's padding) draws the eye to the
    # control to press, whatever the size of the spotlight.
    edges = [("Top", (0, 1), (1, 1), (0.5, 1)), ("Bottom", (0, 0), (1, 0), (0.5, 0)),
             ("Left", (0, 0), (0, 1), (0, 0.5)), ("Right", (1, 0), (1, 1), (1, 0.5))]
    frame = node("Frame", components=[rect((0, 0), (1, 1), size=(24, 24))],
                 children=[node(n, components=[rect(a0, a1, size=(0, 6) if a0[1] == a1[1] else (6, 0), pivot=pv),
                                               image(GOLD, "white")]) for n, a0, a1, pv in edges])
    hole = node("Hole", components=[rect((0, 0), (0, 0), (960, 540), (240, 240))], children=[frame])
    mask = node("HoleMask", active=False,
                components=[stretch(), component("HoleMask", _hole=ref(c + "HoleMask/Hole#RectTransform"),
                                                 _color="#000000A0", _padding=12)],
                children=[hole])
    canvas = node("Canvas", components=[
        # Scaled as the HUD is, so the spotlight matches the HUD's buttons on every screen.
        component("Canvas", _referenceResolution=REFERENCE, _matchWidthOrHeight=0.5, _sortingOrder=20),
        rect((0, 0), (1, 1), size=(0, 0)),
        component("TutorialCanvas_Buttons", _nitroWindow=ref(c + "NitroWindow"), _steeringWindow=ref(c + "SteeringWindow"),
                  _hitWindow=ref(c + "HitWindow"), _reverseWindow=ref(c + "ReverseWindow"), _gasWindow=ref(c + "GasWindow"),
                  _isJoystickTutorial=False, _holemaskPanel=ref(c + "HoleMask"),
                  _holemaskHole=ref(c + "HoleMask/Hole#RectTransform"))],
        children=[mask] + windows)
    return node("Tutorial", components=[
        component("TutorialController", _isJoystickTutorial=False, _maxDistanceToHitCar=15, _minDistanceToHitCar=1,
                  _minHorizontalSidePaddingToHitCar=0.2, _tutorialCanvas=ref(c + "#TutorialCanvas_Buttons"),
                  _joystickTutorialCanvas=ref("StickCanvas#TutorialCanvas"))],
        children=[canvas, stick_tutorial_canvas()])


def practice_stick():
    """A practice stick at the bottom middle of the window, named "Stick"."""
    return node("Stick", components=[rect((0.5, 0), (0.5, 0), (0, 300), (360, 360)), component("JoystickView"),
                                     component("VirtualJoystick", _radius=180, _handleRange=1, _deadZone=0.1)])


def step_lights(path, name, count, x0, y, gap=90):
    """A row of `count` progress lights; returns the node and the references to their images."""
    lights = [node("Light%d" % i, components=[rect((0.5, 0), (0.5, 0), (x0 + i * gap, y), (64, 64)), image(WHITE)])
              for i in range(count)]
    return (node(name, components=[stretch()], children=lights),
            [ref(path + name + "/Light%d#Image" % i) for i in range(count)])


def stick_tutorial_canvas():
    """The lessons of the stick layout: each window brings its own practice stick and closes
    itself once the gesture is done (the fight's HUD is hidden meanwhile)."""
    c = "StickCanvas/"
    windows = []
    for name, title, hint, lesson, time_field in (
            ("NitroWindow", "NITRO", "Hold the stick straight up for a burst of speed", "TutorialNitroWindow_Joystick",
             "_nitroTime"),
            ("ReverseWindow", "REVERSE", "Hold the stick down to stop and back out", "TutorialReverseWindow",
             "_backwayTime")):
        p = c + name + "/"
        lights, refs = step_lights(p, "Steps", 5, 260, 300)
        windows.append(card(name, title, hint, extra=[practice_stick(), lights], components=[
            component(lesson, _stepDelay=0.5, **{time_field: 3}, _joystick=ref(p + "Stick#VirtualJoystick"),
                      _images=refs)]))
    p = c + "SteeringWindow/"
    left, left_refs = step_lights(p, "Left", 2, -420, 300)
    right, right_refs = step_lights(p, "Right", 2, 330, 300)
    wheel = node("Wheel", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 40), (220, 220)), image(GOLD, "ring")])
    windows.append(card("SteeringWindow", "STEERING", "Push the stick left, then right", extra=[
        practice_stick(), left, right, wheel], components=[
        component("TutorialSteerWindow", _waitTimer=1, _steeringWheel=ref(p + "Wheel"), _leftImages=left_refs,
                  _rightImages=right_refs, _joystick=ref(p + "Stick#VirtualJoystick"))]))
    hit_ring = node("Ring", components=[rect((0, 0), (0, 0), (960, 540), (260, 260)), image(GOLD, "ring")])
    go = button("GoButton", rect((0.5, 0), (0.5, 0), (0, 60), (420, 120), pivot=(0.5, 0)), "GO!", "#D9480F", 64)
    windows.append(card("HitWindow", "RAM THEM!", "Hit the marked car with your front bumper", extra=[hit_ring, go],
                        components=[component("TutorialHitWindow", _hitMask=ref(c + "HitWindow/Ring#RectTransform"),
                                              _button=ref(c + "HitWindow/GoButton#Button"))]))
    return node("StickCanvas", components=[
        component("Canvas", _referenceResolution=REFERENCE, _matchWidthOrHeight=0.5, _sortingOrder=20),
        rect((0, 0), (1, 1), size=(0, 0)),
        component("TutorialCanvas", _nitroWindow=ref(c + "NitroWindow"), _steeringWindow=ref(c + "SteeringWindow"),
                  _hitWindow=ref(c + "HitWindow"), _reverseWindow=ref(c + "ReverseWindow"), _isJoystickTutorial=True)],
        children=windows)


def make(writer):
    writer.write("Main/Hangar", hangar())
    writer.write("Main/CarUpgrades", car_upgrades())
    writer.write("Main/Tutorial", tutorial())
