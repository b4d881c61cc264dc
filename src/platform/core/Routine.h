#pragma once
// Routine: a timed routine, a C++20 coroutine owned by a component.
//
//   Routine Blink(float period) {
//       while (true) { Toggle(); co_await WaitForSeconds(period); }
//   }
//   ... StartRoutine(Blink(0.5f), "blink");
//
// A routine runs at once until its first wait, then resumes in the routine phase of a later
// frame when its wait is over: WaitForSeconds (game time, frozen while the time scale is 0),
// WaitForSecondsRealtime (real time), NextFrame, WaitUntil (checked once a frame) or
// WaitForEndOfFrame (the end-of-frame phase of this frame). `co_await Other()` runs another
// routine to its end in place. A routine stops when it returns, on StopRoutine or
// StopAllRoutines, and when its component is destroyed or its object deactivated; its frame
// is then destroyed at the point where it waits, so locals are released properly.
//
// g++ 12 rules kept here: continuations are resumed from the scheduler's loop, never by
// symmetric transfer (deep chains would overflow the stack); awaitables have constructors;
// a lambda passed into a co_await expression is named first (`auto p = [..]{..};`), and
// coroutine lambdas capture nothing. After every co_await, re-read Refs: anything may be gone.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace Crashmoor {

class Component;
class RoutineScheduler;
struct RoutineTask;

enum class WaitKind : uint8_t { None, RunNow, NextFrame, GameTime, RealTime, EndOfFrame, Until };

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    // Gives up the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it in place until it returns.
    bool await_ready() const noexcept { return !_handle; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

// Identifies a started routine; stale handles are ignored.
struct RoutineHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// One started routine: its chain of coroutine frames and what it waits for.
struct RoutineTask {
    uint32_t id = 0;
    Component* owner = nullptr; // routines end before their component does
    const char* name = "";
    Routine::Handle innermost;   // the frame that runs next
    WaitKind wait = WaitKind::None;
    double until = 0.0;          // for GameTime / RealTime
    uint64_t frame = 0;          // the frame in which the wait began
    bool (*predicate)(void*) = nullptr;
    void* predicateState = nullptr;
    bool running = false;
    bool dead = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine and runs it until its first wait. Returns a null handle if it
    // finished at once.
    RoutineHandle Start(Component* owner, Routine routine, const char* name);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;
    size_t CountOf(const Component* owner) const;

    // The routine phase: resumes every routine whose wait is over (except end-of-frame waits).
    void RunFrame(uint64_t frame, double gameTime, double realTime);
    // The end-of-frame phase: resumes routines waiting for the end of the frame.
    void RunEndOfFrame(uint64_t frame);

    // Drops every routine (used when the world shuts down).
    void Clear();

private:
    void Drive(RoutineTask& task);
    void Kill(RoutineTask& task);
    void Compact();

    std::vector<std::unique_ptr<RoutineTask>> _tasks;
    uint32_t _nextId = 1;
    int _depth = 0;
    bool _needsCompaction = false;
    bool _inEndOfFrame = false;
};

// ---- Waits ----------------------------------------------------------------------------

namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
    static RoutineTask& TaskOf(Routine::Handle h) { return *h.promise().task; }
};
} // namespace detail

// Waits `seconds` of game time (scaled; frozen while the time scale is 0).
struct WaitForSeconds : detail::WaitBase {
    explicit WaitForSeconds(double seconds) : seconds(seconds) {}
    void await_suspend(Routine::Handle h);
    double seconds;
};

// Waits `seconds` of real time.
struct WaitForSecondsRealtime : detail::WaitBase {
    explicit WaitForSecondsRealtime(double seconds) : seconds(seconds) {}
    void await_suspend(Routine::Handle h);
    double seconds;
};

// Resumes in the routine phase of the next frame.
struct NextFrame : detail::WaitBase {
    NextFrame() = default;
    void await_suspend(Routine::Handle h);
};

// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame : detail::WaitBase {
    WaitForEndOfFrame() = default;
    void await_suspend(Routine::Handle h);
};

// Resumes in the first routine phase (from the next frame on) in which `predicate()` is true.
template <class Predicate>
struct WaitUntil : detail::WaitBase {
    explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
    void await_suspend(Routine::Handle h) {
        RoutineTask& task = TaskOf(h);
        task.wait = WaitKind::Until;
        task.predicate = [](void* state) { return static_cast<bool>((*static_cast<Predicate*>(state))()); };
        task.predicateState = &predicate;
        SetFrame(task);
    }
    Predicate predicate;

private:
    static void SetFrame(RoutineTask& task);
};

// Resumes once `predicate()` is false.
template <class Predicate>
auto WaitWhile(Predicate p) {
    auto negated = [p = std::move(p)]() mutable { return !p(); };
    return WaitUntil<decltype(negated)>(std::move(negated));
}

uint64_t CurrentFrameForRoutines();

template <class Predicate>
void WaitUntil<Predicate>::SetFrame(RoutineTask& task) {
    task.frame = CurrentFrameForRoutines();
}

} // namespace Crashmoor
