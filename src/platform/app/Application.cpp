#include "platform/app/Application.h"

#include "platform/core/Time.h"

#include <csignal>

namespace Crashmoor {
namespace {

volatile std::sig_atomic_t g_signalQuit = 0;

struct AppState {
    bool quitRequested = false;
    bool notified = false;
    bool playing = false;
    bool multiTouch = true;
    bool handlersInstalled = false;
    struct sigaction previousInt {};
    struct sigaction previousTerm {};
};

AppState& State() {
    static AppState state;
    return state;
}

extern "C" void OnQuitSignal(int) { g_signalQuit = 1; }

} // namespace

void Application::Quit() { State().quitRequested = true; }
bool Application::QuitRequested() { return State().quitRequested || g_signalQuit != 0; }

Event<>& Application::Quitting() {
    static Event<> quitting;
    return quitting;
}

void Application::NotifyQuitting() {
    AppState& s = State();
    if (s.notified) return;
    s.notified = true;
    Quitting().Invoke();
}

bool Application::HasNotifiedQuitting() { return State().notified; }

void Application::ResetQuit() {
    State().quitRequested = false;
    State().notified = false;
    g_signalQuit = 0;
}

void Application::InstallSignalHandlers() {
    AppState& s = State();
    if (s.handlersInstalled) return;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // a blocking read survives the signal; the loop polls the flag
    sigaction(SIGINT, &action, &s.previousInt);
    sigaction(SIGTERM, &action, &s.previousTerm);
    s.handlersInstalled = true;
}

void Application::RestoreSignalHandlers() {
    AppState& s = State();
    if (!s.handlersInstalled) return;
    sigaction(SIGINT, &s.previousInt, nullptr);
    sigaction(SIGTERM, &s.previousTerm, nullptr);
    s.handlersInstalled = false;
}

bool Application::IsPlaying() { return State().playing; }
void Application::SetPlaying(bool playing) { State().playing = playing; }

int Application::TargetFrameRate() { return Time::TargetFrameRate(); }
void Application::SetTargetFrameRate(int framesPerSecond) { Time::SetTargetFrameRate(framesPerSecond); }

bool Application::MultiTouchEnabled() { return State().multiTouch; }
void Application::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }

} // namespace Crashmoor
