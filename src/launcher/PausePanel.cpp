/*
 * Builds the pause button and the pause panel in code and stops the world clock while the panel is
 * open or the window is out of focus. Two flags hold these reasons, _paused and _away, and
 * ApplyClock combines them after each change. Clicks, Escape and the gamepad button lead to Pause
 * or Resume, while Update keeps the button and the pause in step with the fight. A restart takes
 * several steps: the old session is told to stop, and Update starts the new fight once no game
 * manager is current.
 */
#include "launcher/PausePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "menus/MenuWindowsManager.h"
#include "session/GameManager.h"
#include "session/GameSessionContainer.h"
#include "uikit/SoundToggle.h"

namespace Crashmoor {
namespace {
// Used in two ways here: equal anchors pin an object of the given size to one point of its parent,
// while anchors from 0 to 1 with zero size stretch it over the whole parent.
RectTransform* Place(GameObject* o, const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& offset, const Vector2& size) {
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->anchoredPosition = offset;
    r->sizeDelta = size;
    return r;
}

// The offset is measured from the middle of the parent with y upwards, so the title at 305 sits
// near the top of its box and negative values lie below the centre.
Text* Label(World& world, GameObject* parent, const char* name, const char* text, float size, const Vector2& offset,
            const Vector2& box, const Color& color) {
    GameObject* o = world.CreateObject(name, parent);
    Place(o, Vector2(0.5f), Vector2(0.5f), offset, box);
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetWordWrap(true);
    return t;
}

// A rounded button with its caption, `offset` from the middle of `parent`.
Button* MakeButton(World& world, GameObject* parent, const char* name, const char* caption, const Vector2& offset,
                   const Vector2& size, const Color& color, const Color& ink, Text** captionOut = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    Place(o, Vector2(0.5f), Vector2(0.5f), offset, size);
    auto* image = o->AddComponent<Image>();
    image->SetSprite("rounded");
    image->SetColor(color);
    auto* button = o->AddComponent<Button>();
    // The caption is a child with the same size as the button, so it wraps within the button's
    // width. captionOut hands it to callers that need the text later, as the sound switch does.
    Text* label = Label(world, o, "Label", caption, 46.0f, Vector2(0.0f), size, ink);
    label->SetShadow(false);
    if (captionOut) *captionOut = label;
    return button;
}
} // namespace

// Everything is built once and left hidden; afterwards the button and the panel are only switched
// on and off.
void PausePanel::Awake() {
    World& world = GetWorld();
    // The pause button, on screen through the fight: left of the speed dial, in the safe area.
    GameObject* corner = world.CreateObject("PauseButtonCanvas", &GetGameObject());
    auto* cornerCanvas = corner->AddComponent<Canvas>();
    cornerCanvas->SetReferenceResolution(Vector2(1920.0f, 1080.0f));
    cornerCanvas->SetMatchWidthOrHeight(0.5f);
    // One below the panel's canvas, 999 against 1000, so an open panel and its shade cover the
    // button.
    cornerCanvas->SetSortingOrder(SORTING_ORDER - 1);
    corner->AddComponent<RectTransform>();
    GameObject* safe = world.CreateObject("Safe", corner);
    Place(safe, Vector2(0.0f), Vector2(1.0f), Vector2(0.0f), Vector2(0.0f))->SetFitSafeArea(true);
    GameObject* pauseButton = world.CreateObject("PauseButton", safe);
    RectTransform* pauseRect = Place(pauseButton, Vector2(1.0f), Vector2(1.0f), PAUSE_BUTTON_OFFSET, PAUSE_BUTTON_SIZE);
    // With the pivot in the top right corner the offset is measured from that corner: the button's
    // right edge lies 300 units inside the safe area and, being 100 wide, its left edge 400.
    pauseRect->pivot = Vector2(1.0f);
    auto* pauseImage = pauseButton->AddComponent<Image>();
    pauseImage->SetSprite("rounded");
    pauseImage->SetColor(Color(0.063f, 0.075f, 0.102f, 0.8f));
    _pauseButton = pauseButton->AddComponent<Button>();
    // Two bars: the pause sign.
    for (const float x : {-14.0f, 14.0f}) {
        GameObject* bar = world.CreateObject("Bar", pauseButton);
        // Bars 14 wide centred at -14 and 14 cover -21 to -7 and 7 to 21, which leaves a gap as
        // wide as one bar.
        Place(bar, Vector2(0.5f), Vector2(0.5f), Vector2(x, 0.0f), Vector2(14.0f, 44.0f));
        bar->AddComponent<Image>()->SetColor(Color(1.0f));
    }
    // The subscription is kept in a field because the lambda captures this: the link belongs to
    // the panel and should not outlive it.
    _pauseClick = _pauseButton->OnClickEvent.Subscribe([this] { Pause(); });
    _pauseButtonObject = pauseButton;
    pauseButton->SetActive(false);

    GameObject* root = world.CreateObject("PausePanel", &GetGameObject());
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetReferenceResolution(Vector2(1920.0f, 1080.0f));
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortingOrder(SORTING_ORDER);
    root->AddComponent<RectTransform>();
    // The dimmed fight behind the panel takes every pointer, so no control underneath reacts.
    GameObject* shade = world.CreateObject("Shade", root);
    Place(shade, Vector2(0.0f), Vector2(1.0f), Vector2(0.0f), Vector2(0.0f));
    shade->AddComponent<Image>()->SetColor(Color(0.02f, 0.03f, 0.06f, 0.6f));
    GameObject* box = world.CreateObject("Box", root);
    Place(box, Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(680.0f, 780.0f));
    auto* boxImage = box->AddComponent<Image>();
    boxImage->SetSprite("rounded");
    boxImage->SetColor(Color(0.11f, 0.14f, 0.19f, 0.94f));
    Label(world, box, "Title", "PAUSED", 96.0f, Vector2(0.0f, 305.0f), Vector2(600.0f, 110.0f), Color(1.0f, 0.835f, 0.0f, 1.0f));
    Label(world, box, "Hint", "The fight waits: <#FFD500>Esc</color> or RESUME goes on.", 32.0f, Vector2(0.0f, 215.0f),
          Vector2(640.0f, 80.0f), Color(0.85f, 0.88f, 0.92f, 1.0f));
    // The four buttons sit 120 units apart, at 95, -25, -145 and -265. With a height of 104 that
    // leaves 16 between them, and the lowest ends at -317, inside the box's bottom edge at -390. A
    // taller button or a fifth one needs new offsets.
    const Vector2 size(460.0f, 104.0f);
    const Color gold(1.0f, 0.835f, 0.0f, 1.0f), dark(0.17f, 0.22f, 0.31f, 1.0f);
    const Color ink(0.1f, 0.1f, 0.12f, 1.0f), white(1.0f);
    _resume = MakeButton(world, box, "ResumeButton", "RESUME", Vector2(0.0f, 95.0f), size, gold, ink);
    _restart = MakeButton(world, box, "RestartButton", "RESTART", Vector2(0.0f, -25.0f), size, dark, white);
    _quit = MakeButton(world, box, "QuitButton", "QUIT TO MENU", Vector2(0.0f, -145.0f), size, dark, white);
    Text* soundCaption = nullptr;
    Button* sound = MakeButton(world, box, "SoundButton", SoundToggle::ON_TEXT, Vector2(0.0f, -265.0f), size, dark, white,
                               &soundCaption);
    // Unlike the other three buttons this one gets no click handler here; the SoundToggle
    // component on it is given the caption to work with.
    sound->GetGameObject().AddComponent<SoundToggle>()->SetLabel(soundCaption);
    _resumeClick = _resume->OnClickEvent.Subscribe([this] { Resume(); });
    _restartClick = _restart->OnClickEvent.Subscribe([this] { RestartRound(); });
    _quitClick = _quit->OnClickEvent.Subscribe([this] { QuitToMenu(); });
    _panel = root;
    root->SetActive(false);
}

Button* PausePanel::ResumeButton() const { return _resume.Get(); }

// False without a current manager and also once the state has moved past Start and Game, so a
// finished fight still on screen cannot be paused.
bool PausePanel::FightRunning() {
    Ref<GameManager> manager = GameManager::Current();
    if (!manager) return false;
    const GameState state = manager->GameState();
    return state == GameState::Start || state == GameState::Game;
}

// The one place in this class that writes the clock's flag. Either reason alone stops time, so
// callers change their own flag first and then call this; resuming while the window is away leaves
// the clock stopped.
void PausePanel::ApplyClock() { GetWorld().GetClock().paused = _paused || _away; }

// Does not check for a fight itself; Update takes back a pause that is set without one.
void PausePanel::Pause() {
    _paused = true;
    if (GameObject* p = _panel.Get()) p->SetActive(true);
    ApplyClock();
}

void PausePanel::Resume() {
    _paused = false;
    if (GameObject* p = _panel.Get()) p->SetActive(false);
    ApplyClock();
}

void PausePanel::SetWindowFocused(bool focused) {
    const bool wasAway = _away;
    _away = !focused;
    // This is called every frame, so only the change from focused to away opens the panel. When
    // the focus returns _away clears but _paused stays, and the fight waits for Resume.
    if (_away && !wasAway && !_paused && FightRunning()) Pause();
    ApplyClock();
}

void PausePanel::QuitToMenu() {
    // The pause is lifted first, so the session's end and the returning menu do not meet a clock
    // that this panel still holds.
    Resume();
    // The round is given up: nothing of it is paid or counted. The menu comes back when the
    // fight's session has ended.
    if (Ref<GameSessionContainer> container = GameSessionContainer::Instance())
        if (container->GameSessionObject()) container->StopGameSession(true);
}

void PausePanel::RestartRound() {
    QuitToMenu();
    // Once the old fight is gone, the menu starts a new one as its Play button does.
    _restartPending = true;
}

void PausePanel::Update() {
    // Waiting until no manager is current keeps the new fight from starting over the old one. The
    // flag is cleared before StartGame, so one request starts at most one fight.
    if (_restartPending && !GameManager::Current()) {
        _restartPending = false;
        if (auto* menu = GetWorld().FindObjectOfType<MenuWindowsManager>()) menu->StartGame();
    }
    if (GameObject* b = _pauseButtonObject.Get()) {
        // The button gives way to the open panel and is absent outside a fight. SetActive is
        // called only when the state really changes.
        const bool wanted = !_paused && FightRunning();
        if (b->ActiveSelf() != wanted) b->SetActive(wanted);
    }
    // A fight that ended or was left while paused (the session destroyed) takes its pause along.
    if (_paused && !FightRunning()) {
        Resume();
        return;
    }
    const bool asked = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(PAD_PAUSE_BUTTON);
    if (!asked || !FightRunning()) return;
    if (_paused) Resume();
    else Pause();
}

} // namespace Crashmoor
