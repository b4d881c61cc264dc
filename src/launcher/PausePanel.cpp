/*
 * Builds the pause panel and turns keys, the button and window focus into one flag on the world's
 * clock. The player's pause and the window being away are kept as separate flags, which ApplyClock
 * joins, so ending one does not end the other. Update polls the keys and drops a pause whose fight
 * is gone, while SetWindowFocused is fed from outside.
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
#include "session/GameManager.h"

namespace Crashmoor {
namespace {
RectTransform* Place(GameObject* o, const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& offset, const Vector2& size) {
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->anchoredPosition = offset;
    r->sizeDelta = size;
    return r;
}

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
} // namespace

void PausePanel::Awake() {
    World& world = GetWorld();
    GameObject* root = world.CreateObject("PausePanel", &GetGameObject());
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetReferenceResolution(Vector2(1920.0f, 1080.0f));
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortingOrder(SORTING_ORDER);
    root->AddComponent<RectTransform>();
    // The dimmed fight behind the panel takes every pointer, so no control underneath reacts.
    GameObject* shade = world.CreateObject("Shade", root);
    // Anchors from corner to corner with zero extra size stretch the shade over the whole canvas,
    // whatever its shape.
    Place(shade, Vector2(0.0f), Vector2(1.0f), Vector2(0.0f), Vector2(0.0f));
    shade->AddComponent<Image>()->SetColor(Color(0.02f, 0.03f, 0.06f, 0.6f));
    GameObject* box = world.CreateObject("Box", root);
    Place(box, Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(640.0f, 420.0f));
    auto* boxImage = box->AddComponent<Image>();
    boxImage->SetSprite("rounded");
    boxImage->SetColor(Color(0.11f, 0.14f, 0.19f, 0.94f));
    // Heights count from the centre of the 420-high box: the title covers 65 to 175, the hint -35
    // to 65 and the button -175 to -65, so a taller hint would run into the title.
    Label(world, box, "Title", "PAUSED", 96.0f, Vector2(0.0f, 120.0f), Vector2(600.0f, 110.0f), Color(1.0f, 0.835f, 0.0f, 1.0f));
    Label(world, box, "Hint", "The fight waits for you. Press <#FFD500>Esc</color> or Resume to drive on.", 36.0f,
          Vector2(0.0f, 15.0f), Vector2(540.0f, 100.0f), Color(0.85f, 0.88f, 0.92f, 1.0f));
    GameObject* button = world.CreateObject("ResumeButton", box);
    Place(button, Vector2(0.5f), Vector2(0.5f), Vector2(0.0f, -120.0f), Vector2(360.0f, 110.0f));
    auto* buttonImage = button->AddComponent<Image>();
    buttonImage->SetSprite("rounded");
    buttonImage->SetColor(Color(1.0f, 0.835f, 0.0f, 1.0f));
    _resume = button->AddComponent<Button>();
    Text* label = Label(world, button, "Label", "RESUME", 52.0f, Vector2(0.0f), Vector2(360.0f, 110.0f), Color(0.1f, 0.1f, 0.12f, 1.0f));
    label->SetShadow(false);
    _resumeClick = _resume->OnClickEvent.Subscribe([this] { Resume(); });
    _panel = root;
    // Hidden to match _paused starting false. Only this child is switched off, so the component's
    // own Update still runs and can hear the key that opens it.
    root->SetActive(false);
}

Button* PausePanel::ResumeButton() const { return _resume.Get(); }

bool PausePanel::FightRunning() {
    Ref<GameManager> manager = GameManager::Current();
    if (!manager) return false;
    const GameState state = manager->GameState();
    return state == GameState::Start || state == GameState::Game;
}

// With both flags set, the returning focus clears only _away and time still stands until Resume.
// Setting the clock directly in either place would lose the other reason.
void PausePanel::ApplyClock() { GetWorld().GetClock().paused = _paused || _away; }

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

// Only the change from focused to away opens the panel. A fight that starts while the window is
// already away is held by _away alone, with no panel.
void PausePanel::SetWindowFocused(bool focused) {
    const bool wasAway = _away;
    _away = !focused;
    if (_away && !wasAway && !_paused && FightRunning()) Pause();
    ApplyClock();
}

void PausePanel::Update() {
    // A fight that ended or was left while paused (the session destroyed) takes its pause along.
    if (_paused && !FightRunning()) {
        Resume();
        return;
    }
    // Joined into one bool, so both buttons pressed in the same frame toggle once instead of
    // cancelling out.
    const bool asked = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(PAD_PAUSE_BUTTON);
    if (!asked || !FightRunning()) return;
    if (_paused) Resume();
    else Pause();
}

} // namespace Crashmoor
