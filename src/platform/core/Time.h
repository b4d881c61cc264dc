#pragma once
// Time: the game's clocks, read anywhere through static functions.
//
// A Clock belongs to a World; Time reads the clock of the world that is running (the
// current world). Game time and frame time are scaled by the time scale (0 freezes game
// time and physics steps; so does `paused`, which the window sets while it has no focus,
// leaving the time scale to the game); real time is not. Physics runs in fixed steps (0.02 s by
// default) taken from an accumulator, at most MaxStepsPerFrame per frame, and the frame
// time given to the game is clamped, so a slow frame slows the game instead of spiralling.
// Inside a physics step DeltaTime() is the fixed step. All times are seconds.

#include <cstdint>

namespace Crashmoor {

class Clock {
public:
    // Waits compare clock readings with this tolerance, so that five 0.02 s frames make 0.1 s.
    static constexpr double EPSILON = 1e-9;
    // The ranges the game runs a clock in (a recorded clock is checked against them): the
    // physics step, the longest frame, the time scale and the steps a frame may take.
    static constexpr float MIN_FIXED_DELTA_TIME = 0.0001f, MAX_FIXED_DELTA_TIME = 0.1f;
    static constexpr float MAX_MAXIMUM_DELTA_TIME = 1.0f;
    static constexpr float MAX_TIME_SCALE = 100.0f;
    static constexpr int MAX_STEPS_PER_FRAME = 10;

    // Advances the frame clocks by `unscaledSeconds` of real time and returns how many
    // physics steps this frame takes.
    int BeginFrame(double unscaledSeconds);

    float deltaTime = 0.0f;          // scaled, clamped frame time
    float unscaledDeltaTime = 0.0f;  // real frame time (clamped to the same limit)
    double time = 0.0;               // game time since the world began
    double unscaledTime = 0.0;       // real time since the world began
    double fixedTime = 0.0;          // game time of the last physics step
    float fixedDeltaTime = 0.02f;    // the physics step
    float timeScale = 1.0f;          // 0 .. 100
    bool paused = false;             // the application is away (window unfocused): game time stands still
    float maximumDeltaTime = 0.1f;   // the longest frame the game is given
    int maxStepsPerFrame = 5;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    double accumulator = 0.0;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static double Now();              // game time
    static double FixedTime();
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    // Application-wide, not per world: -1 runs as fast as the platform allows.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool InFixedStep();

    // The clock Time reads; the running world sets it. Null reads as a stopped clock.
    static Clock* Current();
    static void SetCurrent(Clock* clock);
};

} // namespace Crashmoor
