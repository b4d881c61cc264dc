#pragma once
// PausePanel: the pause of a fight played in a window.
//
// The pause button on screen (left of the speed dial, shown through a fight), Esc or a
// gamepad's start button during a fight (game state Start or Game) stops game time —
// physics, the round timer, the bots and every game-time routine — and shows a panel over
// the fight: "PAUSED", a line saying how to go on, RESUME, RESTART (the round given up and a
// new fight started, as the menu's Play does), QUIT TO MENU (the round given up, the menu
// back) and the sound's switch. Esc (or start) again, or RESUME, hides the panel and lets
// time run on. The window losing focus stops game time too; during a fight it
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
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"

namespace Crashmoor {

class Button;

class PausePanel : public Component {
public:
    static constexpr int SORTING_ORDER = 1000; // above every window of the game
    static constexpr KeyCode PAD_PAUSE_BUTTON = KeyCode::JoystickButton6; // start

    static constexpr Vector2 PAUSE_BUTTON_OFFSET{-300.0f, -26.0f}; // from the safe area's top right
    static constexpr Vector2 PAUSE_BUTTON_SIZE{100.0f, 100.0f};

    bool IsPaused() const { return _paused; }
    void Pause();
    void Resume();
    void RestartRound();
    void QuitToMenu();
    // The window's focus, told every frame.
    void SetWindowFocused(bool focused);
    // A fight is on: the only time Esc pauses.
    static bool FightRunning();
    Button* ResumeButton() const;
    Button* RestartButton() const { return _restart.Get(); }
    Button* QuitButton() const { return _quit.Get(); }
    GameObject* PauseButton() const { return _pauseButtonObject.Get(); }
    GameObject* Panel() const { return _panel.Get(); }

    void Awake() override;
    void Update() override;

private:
    void ApplyClock();

    Ref<GameObject> _panel;
    Ref<Button> _resume;
    Ref<Button> _restart;
    Ref<Button> _quit;
    Ref<Button> _pauseButton;
    Ref<GameObject> _pauseButtonObject;
    Subscription _resumeClick;
    Subscription _restartClick;
    Subscription _quitClick;
    Subscription _pauseClick;
    bool _restartPending = false;
    bool _paused = false;
    bool _away = false;
};

} // namespace Crashmoor
