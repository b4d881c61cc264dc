"""The menu scene, the game scene and the fight's windows.

  Scenes/Menu_immediateStart  the menu: window switcher, backdrop arena, menu camera, the car
                              on display, the main menu (league, standings, coins, Play /
                              Hangar / Leagues, settings), the hangar ("Main/Hangar") and the
                              leagues window
  Scenes/Main                 a game scene: a fight at once, back to the menu at its end
  Main/FightWindows           the fight's windows by game state (a child of the session
                              template): the game window the HUD goes into, the completion
                              window with the finish panel, the league reward panel and the
                              no-connection window, the fail window and the suicide banner

UI is laid out on a 1920 x 1080 reference screen that the canvases fit whole inside the
safe area (scale mode Expand: the smaller of the width and height ratios), so a 16:9 phone or
monitor shows it as laid out, a 20:9 phone with a notch (2180 x 1080 reference pixels once the
notch is taken off) gains room at the sides and a 4:3 tablet (1920 x 1440) gains room in the
middle: nothing is ever cut or pushed under a notch. Everything hangs from the corners and
edges of the safe area; a window's dimmed backdrop covers the whole screen, notch included.
"""

from . import garage
from .common import component, node, ref

REFERENCE = [1920, 1080]
MAX_ROWS = 8  # the most drivers in a fight, and so in a league's standings

# Colours of the menus (RGBA hex).
INK = "#FFFFFF"
PANEL = "#141A26E6"
PANEL_LIGHT = "#232C3DF0"
DIM = "#05080DB0"
ROW_NORMAL = "#2A3550"
ROW_VICTORY = "#FFC21A"
ROW_DEAD = "#7A1C1C"
PLAY = "#FF8A00"
BUTTON = "#3A6FD8"
BUTTON_DARK = "#2B3A5C"
GOLD = "#FFD21F"
CLAIM = "#2EBD59"


def rect(name, anchor_min, anchor_max, pivot, pos, size, components=(), children=(), active=None, safe=False):
    fields = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
              "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if safe:
        fields["_fitSafeArea"] = True
    return node(name, active=active, components=[component("RectTransform", **fields)] + list(components),
                children=list(children) or None)


def fill(name, components=(), children=(), active=None, inset=0):
    """An element covering its parent (less `inset` reference pixels on every side)."""
    return rect(name, [0, 0], [1, 1], [0.5, 0.5], [0, 0], [-2 * inset, -2 * inset], components, children, active)


def safe_area(children):
    """The screen less a phone's notch and rounded corners."""
    return rect("Safe", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], children=children, safe=True)


def image(color, sprite="rounded", target=True):
    fields = {"_color": color, "_sprite": sprite}
    if not target:
        fields["_raycastTarget"] = False
    return component("Image", **fields)


def text(value, size, alignment="Center", color=INK, shadow=True):
    fields = {"_text": value, "_fontSize": size, "_alignment": alignment, "_color": color}
    if not shadow:
        fields["_shadow"] = False
    return component("Text", **fields)


def label(name, value, size, anchor_min=(0, 0), anchor_max=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), box=(0, 0),
          alignment="Center", color=INK):
    return rect(name, anchor_min, anchor_max, pivot, pos, box, [text(value, size, alignment, color)])


def button(name, caption, anchor, pos, size, color=BUTTON, caption_size=48, active=None, pivot=None, icon=None,
           icon_above=False, caption_color=INK):
    """A button with its caption; with `icon` (a name in ICONS) a picture at its left (or,
    with `icon_above`, above the caption) says what it does to a player who does not read."""
    if icon is None:
        kids = [rect("Caption", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0],
                     [text(caption, caption_size, color=caption_color, shadow=caption_color == INK)])]
    elif icon_above:
        side = round(size[1] * 0.45)
        kids = [rect("Icon", [0.5, 1], [0.5, 1], [0.5, 1], [0, -14], [side, side], children=ICONS[icon](side, color)),
                label("Caption", caption, caption_size, [0, 0], [1, 0], [0.5, 0], [0, 10], [0, caption_size + 10])]
    else:
        side = round(size[1] * 0.62)
        room = side + 40  # the icon and its margin, taken from the caption's width
        kids = [rect("Icon", [0, 0.5], [0, 0.5], [0, 0.5], [34, 0], [side, side], children=ICONS[icon](side, color)),
                label("Caption", caption, caption_size, pos=(room / 2, 0), box=(-room, 0))]
    return rect(name, anchor, anchor, pivot or anchor, pos, size, [image(color), component("Button")], kids,
                active=active)


# ---- pictures on the buttons, made of the UI's plain shapes in a box of `side` pixels ---

def shape(name, sprite, color, x, y, w, h):
    """A shape whose centre is (x, y) from its box's bottom-left corner."""
    return rect(name, [0, 0], [0, 0], [0.5, 0.5], [x, y], [w, h], [image(color, sprite, target=False)])


def flag_icon(side, back):
    """A chequered flag on its pole: the race."""
    cell = side * 0.8 / 4
    squares = [shape("Square%d%d" % (r, c), "white", "#FFFFFF" if (r + c) % 2 == 0 else "#1A1A1A",
                     side * 0.2 + cell * (c + 0.5), side - cell * (r + 0.5), cell, cell)
               for r in range(3) for c in range(4)]
    return [shape("Pole", "white", "#FFFFFF", side * 0.08, side * 0.5, side * 0.08, side)] + squares


def car_icon(side, back):
    """A small car: the hangar."""
    return [shape("Cabin", "rounded", "#FFFFFF", side * 0.47, side * 0.58, side * 0.5, side * 0.3),
            shape("Body", "rounded", "#FFFFFF", side * 0.5, side * 0.38, side, side * 0.3),
            shape("RearWheel", "circle", "#1A1A1A", side * 0.25, side * 0.2, side * 0.28, side * 0.28),
            shape("FrontWheel", "circle", "#1A1A1A", side * 0.75, side * 0.2, side * 0.28, side * 0.28)]


def cup_icon(side, back):
    """A cup: the leagues."""
    return [shape("Bowl", "circle", GOLD, side * 0.5, side * 0.66, side * 0.64, side * 0.64),
            shape("Rim", "white", GOLD, side * 0.5, side * 0.9, side * 0.64, side * 0.14),
            shape("Stem", "white", GOLD, side * 0.5, side * 0.26, side * 0.14, side * 0.3),
            shape("Base", "rounded", GOLD, side * 0.5, side * 0.08, side * 0.56, side * 0.16)]


def gear_icon(side, back):
    """A cog wheel: the settings."""
    return [shape("TeethAcross", "white", "#FFFFFF", side * 0.5, side * 0.5, side, side * 0.24),
            shape("TeethUp", "white", "#FFFFFF", side * 0.5, side * 0.5, side * 0.24, side),
            shape("Wheel", "circle", "#FFFFFF", side * 0.5, side * 0.5, side * 0.74, side * 0.74),
            shape("Hole", "circle", back[:7], side * 0.5, side * 0.5, side * 0.3, side * 0.3)]


def pads_icon(side, back):
    """Round buttons at both thumbs: the on-screen buttons."""
    d = side * 0.3
    return [shape("Left", "circle", "#FFFFFF", d * 0.5, side * 0.3, d, d),
            shape("LeftToo", "circle", "#FFFFFF", d * 1.7, side * 0.3, d, d),
            shape("Gas", "circle", "#5FE08A", side - d * 0.5, side * 0.3, d, d),
            shape("Nitro", "circle", "#6FC8FF", side - d * 0.5, side * 0.3 + d * 1.2, d, d)]


def stick_icon(side, back):
    """A stick in its ring: the joystick."""
    return [shape("Ring", "ring", "#FFFFFF", side * 0.5, side * 0.5, side * 0.9, side * 0.9),
            shape("Knob", "circle", "#FFFFFF", side * 0.62, side * 0.62, side * 0.4, side * 0.4)]


def keys_icon(side, back):
    """Keyboard keys."""
    k = side * 0.28
    keys = [("W", 1, 1), ("A", 0, 0), ("S", 1, 0), ("D", 2, 0)]
    return [shape("Key" + n, "rounded", "#FFFFFF", side * 0.5 + (c - 1) * k * 1.15, side * 0.3 + r * k * 1.15, k, k)
            for n, c, r in keys]


ICONS = {"flag": flag_icon, "car": car_icon, "cup": cup_icon, "gear": gear_icon, "pads": pads_icon,
         "stick": stick_icon, "keys": keys_icon}

# Bleed of a window's dimmed backdrop past the safe area, so that a notch is dimmed too.
BLEED = 400


def canvas(name, sorting, children, components=()):
    return node(name, components=[component("Canvas", _referenceResolution=REFERENCE, _matchWidthOrHeight=0.5,
                                            _scaleMode="Expand", _sortingOrder=sorting),
                                  component("RectTransform")] + list(components),
                children=children)


# ---- standings rows ---------------------------------------------------------------------

ROW_HEIGHT = 62
ROW_GAP = 6


def rating_row(name, prefix, index, width):
    """One standings row, laid out from the top of its list; `prefix` is its path in the
    template (references are paths from the template's root)."""
    here = prefix + "/" + name
    y = -index * (ROW_HEIGHT + ROW_GAP)
    return rect(name, [0, 1], [0, 1], [0, 1], [0, y], [width, ROW_HEIGHT], [
        component("RatingLine", _normalColor=ROW_NORMAL, _victoryColor=ROW_VICTORY, _deadColor=ROW_DEAD,
                  _namePlank=ref(here + "/NamePlank", "Image"), Number=ref(here + "/Number", "Text"),
                  CountryFlag=ref(here + "/Flag", "Image"), Background=ref(here + "/Background", "Image"),
                  Name=ref(here + "/NamePlank/Name", "Text"), PointsLabel=ref(here + "/Points", "Text")),
    ], [
        fill("Background", [image("#2A3550B8", target=False)]),
        rect("Number", [0, 0], [0, 1], [0, 0.5], [8, 0], [56, 0], [text(str(index + 1), 36)]),
        rect("Flag", [0, 0.5], [0, 0.5], [0, 0.5], [70, 0], [54, 36], [image("#8C8C8C", "white", target=False),
                                                                            component("FlagImage")]),
        rect("NamePlank", [0, 0], [1, 1], [0, 0.5], [136, 0], [-136 - 132, -12], [image(ROW_NORMAL, target=False)],
             [rect("Name", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [-24, 0], [text("Driver", 32, "Left")])]),
        # The points sit on a plank of their own: the player's yellow figures stay clear of
        # the player's yellow row.
        rect("PointsPlank", [1, 0], [1, 1], [1, 0.5], [-4, 0], [128, -12], [image(ROW_NORMAL, target=False)]),
        rect("Points", [1, 0], [1, 1], [1, 0.5], [-12, 0], [116, 0], [text("0", 34, "Right")]),
    ])


def rating_list(name, prefix, width, component_type="MenuLeagueRating", **fields):
    """A standings list of MAX_ROWS rows under a "Rows" host, its first row the zero line."""
    here = prefix + "/" + name
    rows = [rating_row("Row%d" % i, here + "/Rows", i, width) for i in range(MAX_ROWS)]
    height = MAX_ROWS * (ROW_HEIGHT + ROW_GAP) - ROW_GAP
    return rect(name, [0.5, 1], [0.5, 1], [0.5, 1], [0, 0], [width, height], [
        component(component_type, _zeroLine=ref(here + "/Rows/Row0", "RatingLine"), _linesHost=ref(here + "/Rows"),
                  _visibleLinesCount=MAX_ROWS, **fields),
    ], [fill("Rows", children=rows)])


def league_header(name, prefix, anchor, pos, size):
    here = prefix + "/" + name
    return rect(name, anchor, anchor, anchor, pos, size, [
        image(PANEL),
        component("LeagueWindow", _leagueNameLabel=ref(here + "/LeagueName", "Text"),
                  _stageLabel=ref(here + "/Stage", "Text"), _colouredBackImage=ref(here + "/Stripe", "Image")),
    ], [
        rect("Stripe", [0, 0], [0, 1], [0, 0.5], [0, 0], [18, 0], [image("#FFFFFF", "white", target=False)]),
        label("Caption", "LEAGUE", 30, [0, 1], [1, 1], [0, 1], [40, -10], [-60, 36], "Left", "#9FB3D9"),
        label("LeagueName", "League", 46, [0, 1], [1, 1], [0, 1], [40, -44], [-60, 56], "Left"),
        label("Stage", "Stage 0/3", 32, [0, 0], [1, 0], [0, 0], [40, 12], [-60, 44], "Left", GOLD),
    ])


# ---- the menu scene -----------------------------------------------------------------------

MENU_UI = "MenuCanvas/Safe/MainMenu"
LEAGUES_UI = "MenuCanvas/Safe/Leagues"


def coins_counter(prefix):
    here = prefix + "/Coins"
    return rect("Coins", [1, 1], [1, 1], [1, 1], [-40, -40], [380, 96], [
        image(PANEL),
        component("CoinsTracker", _label=ref(here + "/Value", "Text"), _animationSpeed=1),
    ], [
        rect("Coin", [0, 0.5], [0, 0.5], [0, 0.5], [18, 0], [62, 62], [image(GOLD, "circle", target=False)],
             [label("Mark", "C", 38, color="#8A5A00")]),
        rect("Value", [0, 0], [1, 1], [0, 0.5], [96, 0], [-120, 0], [text("0", 48, "Right", GOLD)]),
    ])


def settings_panel(prefix):
    here = prefix + "/Settings"
    controls = here + "/Window/Controls"
    camera = here + "/Window/Camera"
    return fill("Settings", [image(DIM, "white")], inset=-BLEED, children=[
        rect("Window", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [1000, 640], [
            image(PANEL),
            component("UIPanelsSwitch", _controlsPanel=ref(controls), _cameraPanel=ref(camera),
                      _controlsPanelImage=ref(here + "/Window/ControlsTab", "Image"),
                      _cameraPanelImage=ref(here + "/Window/CameraTab", "Image"),
                      _controlsTab=ref(here + "/Window/ControlsTab", "Button"),
                      _cameraTab=ref(here + "/Window/CameraTab", "Button")),
        ], [
            label("Title", "SETTINGS", 60, [0, 1], [1, 1], [0.5, 1], [0, -24], [0, 80]),
            # The tab on show turns white, the other grey: their captions are dark.
            button("ControlsTab", "CONTROLS", [0.5, 1], [-200, -120], [360, 80], BUTTON_DARK, 38, pivot=[0.5, 1],
                   caption_color="#141A26"),
            button("CameraTab", "CAMERA", [0.5, 1], [200, -120], [360, 80], BUTTON_DARK, 38, pivot=[0.5, 1],
                   caption_color="#141A26"),
            fill("Controls", [component("ControlsTypeChoice", _buttonsLayout=ref(controls + "/Buttons", "Button"),
                                        _joystickLayout=ref(controls + "/Stick", "Button"),
                                        _autoGasLayout=ref(controls + "/Keyboard", "Button"),
                                        _chosenColor="#2E9E50", _otherColor=BUTTON_DARK)], [
                label("Hint", "How you drive in a fight", 34, [0, 0.5], [1, 0.5], [0.5, 0.5], [0, 70], [0, 50]),
                button("Buttons", "BUTTONS", [0.5, 0.5], [-300, -50], [270, 160], BUTTON_DARK, 38, icon="pads",
                       icon_above=True),
                button("Stick", "STICK", [0.5, 0.5], [0, -50], [270, 160], BUTTON_DARK, 38, icon="stick", icon_above=True),
                button("Keyboard", "KEYBOARD", [0.5, 0.5], [300, -50], [270, 160], BUTTON_DARK, 38, icon="keys",
                       icon_above=True),
            ]),
            fill("Camera", [], [
                label("Hint", "Distance, height and angle of the fight camera:\npause a fight (Esc) to tune them",
                      34, [0, 0.5], [1, 0.5], [0.5, 0.5], [0, -20], [-80, 160]),
            ], active=False),
            sound_toggle(here + "/Window/Sound"),
            button("Close", "CLOSE", [0.5, 0], [0, 30], [320, 96], BUTTON, 44, pivot=[0.5, 0]),
        ]),
    ], active=False)


def sound_toggle(path):
    """The sound's switch, at the settings window's bottom left, beside its close button."""
    toggle = button("Sound", "SOUND: ON", [0, 0], [40, 30], [280, 96], BUTTON_DARK, 36, pivot=[0, 0])
    toggle["components"].append(component("SoundToggle", _label=ref(path + "/Caption", "Text")))
    return toggle


def main_menu():
    settings = MENU_UI + "/Settings"
    return fill("MainMenu", [
        component("FastStartMenuUI", _leagueWindow=ref(MENU_UI + "/League", "LeagueWindow"),
                  _leagueRatingScript=ref(MENU_UI + "/Standings/RatingFrame/Rating", "MenuLeagueRating"),
                  _playButton=ref(MENU_UI + "/Play", "Button"), _hangarButton=ref(MENU_UI + "/Hangar", "Button"),
                  _leaguesButton=ref(MENU_UI + "/Leagues", "Button"), _menuWindowManager=ref("", "MenuWindowsManager"),
                  _carViewer=ref("MenuObjects/CarViewer", "CarViewer"),
                  _carParametersWindow=ref(MENU_UI + "/CarUpgrades/Panel", "CarParametersWindow"),
                  _sceneHost=ref("MenuObjects/SceneHost")),
        component("PanelToggle", _panel=ref(settings), _openButton=ref(MENU_UI + "/SettingsButton", "Button"),
                  _closeButton=ref(settings + "/Window/Close", "Button")),
    ], [
        league_header("League", MENU_UI, [0, 1], [40, -40], [640, 160]),
        rect("Standings", [0, 1], [0, 1], [0, 1], [40, -220], [640, 606], [image(PANEL)], [
            label("Title", "STANDINGS", 30, [0, 1], [1, 1], [0.5, 1], [0, -8], [0, 40], color="#9FB3D9"),
            rect("RatingFrame", [0.5, 1], [0.5, 1], [0.5, 1], [0, -52], [600, 540], [], [
                rating_list("Rating", MENU_UI + "/Standings/RatingFrame", 600),
            ]),
        ]),
        coins_counter(MENU_UI),
        button("SettingsButton", "SETTINGS", [1, 1], [-40, -156], [300, 84], BUTTON_DARK, 34, icon="gear"),
        # The car on display stands in the middle; the hangar's car viewer shows it there.
        button("Leagues", "LEAGUES", [1, 0], [-40, 370], [480, 120], BUTTON, 52, icon="cup"),
        button("Hangar", "HANGAR", [1, 0], [-40, 230], [480, 120], BUTTON, 52, icon="car"),
        button("Play", "PLAY", [1, 0], [-40, 40], [480, 170], PLAY, 84, icon="flag"),
        garage.prefixed(garage.car_upgrades(), MENU_UI + "/CarUpgrades/"),
        settings_panel(MENU_UI),
    ], active=False)


def leagues_window():
    return fill("Leagues", [
        component("LeaguesListWindow", _rating=ref(LEAGUES_UI + "/Window/RatingFrame/Rating", "MenuLeagueRating"),
                  _leagueWindow=ref(LEAGUES_UI + "/Window/League", "LeagueWindow"),
                  _menuWindowsManager=ref("", "MenuWindowsManager"),
                  _nextButton=ref(LEAGUES_UI + "/Window/Next", "Button")),
        image(DIM, "white"),
    ], inset=-BLEED, children=[
        rect("Window", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [900, 900], [image(PANEL)], [
            league_header("League", LEAGUES_UI + "/Window", [0.5, 1], [0, -20], [860, 150]),
            rect("RatingFrame", [0.5, 1], [0.5, 1], [0.5, 1], [0, -186], [820, 540], [], [
                rating_list("Rating", LEAGUES_UI + "/Window/RatingFrame", 820),
            ]),
            button("Next", "OK", [0.5, 0], [0, 24], [360, 100], PLAY, 56, pivot=[0.5, 0]),
        ]),
    ], active=False)


def menu_scene():
    # The safe area (clear of a notch) is where every window is laid out.
    menu_canvas = canvas("MenuCanvas", 5, [safe_area([main_menu(), leagues_window()])])
    objects = node("MenuObjects", children=[
        # The camera looks over the backdrop arena at the car point, where the car on display
        # stands; a fight's camera starts from here.
        node("CameraHost", position=[0, 4.5, -17], rotation=[9, 0, 0], children=[
            node("Camera", components=[component("Camera", _fieldOfView=55, _depth=0),
                                       component("AudioListener")]),
        ]),
        node("CarPoint", position=[0, 0, 0]),
        node("CarViewer", active=False, components=[component("CarViewer", _carPoint=ref("MenuObjects/CarPoint"))]),
        node("Sun", rotation=[52, -35, 0], components=[component("Light", _intensity=1.05, _shadowStrength=0.7)]),
        node("SceneHost"),
    ])
    return node("Menu_immediateStart", components=[
        component("MenuWindowsManager", _useTestButtons=False, _cameraHost=ref("MenuObjects/CameraHost"),
                  _carPoint=ref("MenuObjects/CarPoint"), _menuObjectsHost=ref("MenuObjects"),
                  _menuUI=ref(MENU_UI, "FastStartMenuUI"), _hangarWindow=ref("Hangar", "HangarWindow"),
                  _leaguesListWindow=ref(LEAGUES_UI, "LeaguesListWindow")),
    ], children=[objects, menu_canvas, garage.prefixed(garage.hangar(), "Hangar/")])


def game_scene():
    return node("Main", components=[component("GameSceneStart")])


# ---- the fight's windows ----------------------------------------------------------------

COMPLETE = "Windows/CompleteWindow"
FINISH = COMPLETE + "/Safe/Finish"
LEAGUE_REWARD = COMPLETE + "/LeagueReward"
NO_CONNECTION = COMPLETE + "/NoConnection"


def backdrop(name, components=(), children=(), active=None):
    """A window's dimmed backdrop over the whole screen (a notch too), its content in the
    safe area."""
    return fill(name, [image(DIM, "white")] + list(components), [safe_area(children)], active)


def league_reward_panel():
    window = LEAGUE_REWARD + "/Safe/Window"
    return backdrop("LeagueReward", [
        component("LeagueRewardPanel", _leagueRating=ref(window + "/RatingFrame/Rating", "MenuLeagueRating"),
                  _rewardLabel=ref(window + "/Reward/Value", "Text"),
                  _claimButton=ref(window + "/Claim", "Button")),
    ], [
        rect("Window", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [1400, 860], [image(PANEL_LIGHT)], [
            label("Title", "LEAGUE COMPLETE", 64, [0, 1], [1, 1], [0.5, 1], [0, -20], [0, 90], color=GOLD),
            rect("RatingFrame", [0, 1], [0, 1], [0, 1], [40, -140], [700, 540], [], [
                rating_list("Rating", window + "/RatingFrame", 700),
            ]),
            rect("Reward", [1, 1], [1, 1], [1, 1], [-40, -150], [560, 300], [image(PANEL)], [
                label("Caption", "LEAGUE REWARD", 40, [0, 1], [1, 1], [0.5, 1], [0, -20], [0, 60], color="#9FB3D9"),
                rect("Coin", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [-170, -30], [80, 80], [image(GOLD, "circle", target=False)],
                     [label("Mark", "C", 48, color="#8A5A00")]),
                rect("Value", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [50, -30], [320, 110], [text("0", 96, "Left", GOLD)]),
            ]),
            button("Claim", "CLAIM", [1, 0], [-40, 50], [560, 150], CLAIM, 72),
        ]),
    ], active=False)


def no_connection_window():
    window = NO_CONNECTION + "/Safe/Window"
    return backdrop("NoConnection", [
        component("NoConnectionWindow", _window=ref(NO_CONNECTION), _closeButton=ref(window + "/Close", "Button")),
    ], [
        rect("Window", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [900, 460], [image(PANEL_LIGHT)], [
            label("Title", "NO CONNECTION", 60, [0, 1], [1, 1], [0.5, 1], [0, -30], [0, 80]),
            label("Hint", "The video needs the internet.\nYour coins are safe: try again later.", 36,
                  [0, 0.5], [1, 0.5], [0.5, 0.5], [0, 10], [-60, 120]),
            button("Close", "OK", [0.5, 0], [0, 30], [320, 100], BUTTON, 52, pivot=[0.5, 0]),
        ]),
    ], active=False)


def finish_panel():
    return rect("Finish", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [1400, 860], [
        image(PANEL),
        component("FinishPanelUI", _rewardValueLabel=ref(FINISH + "/Reward/Value", "Text"),
                  _skipAddButton=ref(FINISH + "/Skip"), _watchAddButton=ref(FINISH + "/Watch"),
                  _replayButton=ref(FINISH + "/Replay"), _loadingScreen=ref(FINISH + "/Loading"),
                  _leagueRewardPanel=ref(LEAGUE_REWARD, "LeagueRewardPanel"), _skipTime=3),
    ], [
        label("Title", "ROUND OVER", 70, [0, 1], [1, 1], [0.5, 1], [0, -20], [0, 96]),
        rect("RatingFrame", [0, 1], [0, 1], [0, 1], [40, -140], [700, 540], [], [
            # The short final ranking (made with the HUD): the top, and the player.
            {"template": "Main/ShortRanking", "name": "Rating"},
        ]),
        rect("Reward", [1, 1], [1, 1], [1, 1], [-40, -150], [560, 300], [image(PANEL_LIGHT)], [
            label("Caption", "YOUR REWARD", 40, [0, 1], [1, 1], [0.5, 1], [0, -20], [0, 60], color="#9FB3D9"),
            rect("Coin", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [-190, -30], [80, 80], [image(GOLD, "circle", target=False)],
                 [label("Mark", "C", 48, color="#8A5A00")]),
            rect("Value", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [50, -30], [360, 110], [text("0", 96, "Left", GOLD)]),
        ]),
        # Offered only while a rewarded video can be shown.
        button("Watch", "WATCH VIDEO: x2", [1, 0], [-40, 220], [560, 130], PLAY, 50, active=False),
        button("Skip", "CONTINUE", [1, 0], [-40, 50], [560, 130], CLAIM, 58, active=False),
        # Offered in the window once the round's replay is kept: watch the fight again.
        button("Replay", "REPLAY", [0, 0], [40, 50], [360, 110], BUTTON, 50, active=False),
        fill("Loading", [image("#0B0F18F0")], [label("Text", "Loading...", 60)], active=False),
    ])


def complete_window():
    # The league reward panel and the no-connection window open over the finish panel.
    return fill("CompleteWindow", [image(DIM, "white")], [
        safe_area([finish_panel()]),
        league_reward_panel(),
        no_connection_window(),
    ], active=False)


def fight_windows():
    windows = canvas("Windows", 20, [
        safe_area([
            # The fight's HUD goes into the game window.
            fill("GameWindow", active=False),
            rect("SuicideBanner", [0.5, 1], [0.5, 1], [0.5, 1], [0, -280], [520, 110], [
                image("#7A1C1CD0"), component("HideAfter", _seconds=2.5),
            ], [
                rect("Text", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0],
                     [text("+10", 64, color=GOLD), component("SuicideRewardFiller")]),
            ], active=False),
        ]),
        complete_window(),
        backdrop("FailWindow", children=[label("Text", "WRECKED", 96, color="#FF5A4A")], active=False),
    ])
    return node("FightWindows", components=[
        component("WindowsManager", _gameWindow=ref("Windows/Safe/GameWindow"), _completeWindow=ref(COMPLETE),
                  _failWindow=ref("Windows/FailWindow"), _suicideRewardBanner=ref("Windows/Safe/SuicideBanner")),
    ], children=[windows])


def make(writer):
    writer.write("Scenes/Menu_immediateStart", menu_scene())
    writer.write("Scenes/Main", game_scene())
    writer.write("Main/FightWindows", fight_windows())
