#pragma once
// PausePanel: the pause of a fight played in a window.
//
// Esc (or a gamepad's start button) during a fight (game state Start or Game) stops game
// time — physics, the round timer, the bots and every game-time routine — and shows a small
// panel over the fight: "PAUSED", a line saying how to go on, and a Resume button. Esc (or
// start) again, or Resume, hides the panel and lets time run on. The window losing focus stops game time too; during a fight it
// also opens the panel, so a player coming back finds the fight waiting for them rather
// than already running. Away from a fight Esc does nothing here (the menus own it), and
// focus loss only stops game time until the focus returns.
// The pause is the world clock's `paused` flag, which leaves the time scale to the game (the
// tutorial's own pauses set the scale to 0, and resuming here does not undo them). UI,
// real-time routines, music and the menus' sounds keep running, so the panel answers while
// time stands; the fight's own sounds (engines, crashes, nitro) hold where they are.
// Lives on one object of the windowed run's world, made by WindowedRun; its panel is a
// canvas child drawn above the fight's HUD.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"

namespace Crashmoor {

class Button;

class PausePanel : public Component {
public:
    static constexpr int SORTING_ORDER = 1000; // above every window of the game
    static constexpr KeyCode PAD_PAUSE_BUTTON = KeyCode::JoystickButton6; // start

    bool IsPaused() const { return _paused; }
    void Pause();
    void Resume();
    // The window's focus, told every frame.
    void SetWindowFocused(bool focused);
    // A fight is on: the only time Esc pauses.
    static bool FightRunning();
    Button* ResumeButton() const;
    GameObject* Panel() const { return _panel.Get(); }

    void Awake() override;
    void Update() override;

private:
    void ApplyClock();

    Ref<GameObject> _panel;
    Ref<Button> _resume;
    Subscription _resumeClick;
    bool _paused = false;
    bool _away = false;
};

} // namespace Crashmoor
