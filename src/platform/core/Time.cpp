/*
 * Turns measured frame lengths into game time, real time and a number of physics steps, and
 * answers the static Time queries from the current clock. World::RunFrame calls BeginFrame once a
 * frame and sets inFixedStep around each step, which switches DeltaTime and Now to the physics
 * values.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Crashmoor {
namespace {
Clock* g_current = nullptr;
Clock g_stopped;
int g_targetFrameRate = -1;
// Without a current clock, reads and setters alike go to g_stopped, whose time nothing here
// advances.
Clock& C() { return g_current ? *g_current : g_stopped; }
} // namespace

int Clock::BeginFrame(double unscaledSeconds) {
    const double clamped = std::clamp(unscaledSeconds, 0.0, static_cast<double>(maximumDeltaTime));
    unscaledDeltaTime = static_cast<float>(clamped);
    const double scale = paused ? 0.0 : timeScale;
    deltaTime = static_cast<float>(clamped * scale);
    unscaledTime += std::max(unscaledSeconds, 0.0); // real time is never clamped
    time += clamped * scale;
    ++frameCount;

    accumulator += clamped * scale;
    const double step = fixedDeltaTime;
    // A small tolerance keeps 1/60-second frames and 0.02-second steps from drifting.
    int steps = static_cast<int>(std::floor((accumulator + 1e-9) / step));
    if (steps > maxStepsPerFrame) {
        // Time beyond the limit is dropped, not carried over: a 0.1 s frame at time scale 2 asks
        // for 10 steps of 0.02 s, gets 5 and leaves nothing behind.
        steps = maxStepsPerFrame;
        accumulator = 0.0;
    } else {
        accumulator -= steps * step;
        // The tolerance can grant a step slightly early, leaving a tiny negative rest.
        if (accumulator < 0.0) accumulator = 0.0;
    }
    return steps;
}

float Time::DeltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::UnscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // The lower limit keeps the divisor in BeginFrame above zero.
    C().fixedDeltaTime = std::clamp(seconds, Clock::MIN_FIXED_DELTA_TIME, Clock::MAX_FIXED_DELTA_TIME);
}
double Time::Now() { return C().inFixedStep ? C().fixedTime : C().time; }
double Time::FixedTime() { return C().fixedTime; }
double Time::RealtimeSinceStartup() { return C().unscaledTime; }
float Time::TimeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = std::clamp(scale, 0.0f, Clock::MAX_TIME_SCALE); }
uint64_t Time::FrameCount() { return C().frameCount; }
int Time::TargetFrameRate() { return g_targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { g_targetFrameRate = fps; }
bool Time::InFixedStep() { return C().inFixedStep; }
Clock* Time::Current() { return g_current; }
void Time::SetCurrent(Clock* clock) { g_current = clock; }

} // namespace Crashmoor
