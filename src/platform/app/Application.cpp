/*
 * Keeps the quit request, the playing and multi-touch flags and the saved signal handlers in one
 * function-local state, and passes the frame rate on to Time. A quit can come from Quit() or from
 * a signal; the two are held in separate flags that QuitRequested() combines. Neither raises the
 * event, which happens only when NotifyQuitting() is called.
 */
#include "platform/app/Application.h"

#include "platform/core/Time.h"

#include <csignal>

namespace Crashmoor {
namespace {

// Kept outside AppState because a signal handler may touch little more than a volatile
// sig_atomic_t; going through App() could run the static's first-time initialisation inside the
// handler.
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

AppState& App() {
    static AppState state;
    return state;
}

extern "C" void OnQuitSignal(int) { g_signalQuit = 1; }

} // namespace

void Application::Quit() { App().quitRequested = true; }
bool Application::QuitRequested() { return App().quitRequested || g_signalQuit != 0; }

Event<>& Application::Quitting() {
    static Event<> quitting;
    return quitting;
}

void Application::NotifyQuitting() {
    AppState& s = App();
    if (s.notified) return;
    // Set before the event is raised, so a listener that calls NotifyQuitting() again returns at
    // once instead of recursing.
    s.notified = true;
    Quitting().Invoke();
}

bool Application::HasNotifiedQuitting() { return App().notified; }

void Application::ResetQuit() {
    App().quitRequested = false;
    App().notified = false;
    g_signalQuit = 0;
}

void Application::InstallSignalHandlers() {
    AppState& s = App();
    // A second install would save OnQuitSignal itself as the previous handler, and
    // RestoreSignalHandlers would then put that back.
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
    AppState& s = App();
    if (!s.handlersInstalled) return;
    sigaction(SIGINT, &s.previousInt, nullptr);
    sigaction(SIGTERM, &s.previousTerm, nullptr);
    s.handlersInstalled = false;
}

bool Application::IsPlaying() { return App().playing; }
void Application::SetPlaying(bool playing) { App().playing = playing; }

int Application::TargetFrameRate() { return Time::TargetFrameRate(); }
void Application::SetTargetFrameRate(int framesPerSecond) { Time::SetTargetFrameRate(framesPerSecond); }

bool Application::MultiTouchEnabled() { return App().multiTouch; }
void Application::SetMultiTouchEnabled(bool enabled) { App().multiTouch = enabled; }

} // namespace Crashmoor
