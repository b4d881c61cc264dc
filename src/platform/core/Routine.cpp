/*
 * Runs coroutine routines for components from one explicit loop. Start takes over a coroutine
 * frame, wraps it in a task and drives it to its first wait. A wait records its kind, deadline and
 * frame number in the task, and the two frame phases later compare these with the clock and drive
 * the task on. Nested routines form a chain linked by `parent`, of which the innermost frame is
 * resumed. Dead tasks stay in the list until the outermost call has finished with it.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <string>

namespace Crashmoor {
namespace {
// Reads the clock's own field, not Time::Now(), which gives the physics time inside a fixed step.
// RunFrame is handed the same field, so a wait begun in FixedUpdate is measured on one scale.
double GameNow() { return Time::Current() ? Time::Current()->time : 0.0; }
double RealNow() { return Time::Current() ? Time::Current()->unscaledTime : 0.0; }
thread_local bool t_inEndOfFrame = false;
} // namespace

uint64_t CurrentFrameForRoutines() { return Time::FrameCount(); }

// An exception ends the whole task and is not passed on to an awaiting routine. Setting `dead`
// makes Drive stop after this resume, and Kill then destroys the failed frame and its parents.
void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error(std::string("routine '") + (task ? task->name : "?") + "' stopped by an exception: " + what);
    if (task) task->dead = true;
}

// Only links the child into the chain; Drive sees RunNow and resumes it at once. After Release the
// Routine object no longer owns the frame, so the task must destroy it.
void Routine::await_suspend(Handle parent) {
    Handle child = Release();
    RoutineTask* task = parent.promise().task;
    child.promise().task = task;
    child.promise().parent = parent;
    task->innermost = child;
    task->wait = WaitKind::RunNow;
}

// Even a wait of zero seconds lasts until the next frame, because RunFrame skips a task whose
// `frame` is the current one.
void WaitForSeconds::await_suspend(Routine::Handle h) {
    RoutineTask& task = TaskOf(h);
    task.wait = WaitKind::GameTime;
    task.until = GameNow() + seconds;
    task.frame = CurrentFrameForRoutines();
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    RoutineTask& task = TaskOf(h);
    task.wait = WaitKind::RealTime;
    task.until = RealNow() + seconds;
    task.frame = CurrentFrameForRoutines();
}

void NextFrame::await_suspend(Routine::Handle h) {
    RoutineTask& task = TaskOf(h);
    task.wait = WaitKind::NextFrame;
    task.frame = CurrentFrameForRoutines();
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) {
    RoutineTask& task = TaskOf(h);
    task.wait = WaitKind::EndOfFrame;
    // Awaited during the end-of-frame phase itself, it means the end of the next frame.
    task.frame = CurrentFrameForRoutines() + (t_inEndOfFrame ? 1 : 0);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, const char* name) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = _nextId++;
    // 0 marks a null handle, so it is skipped when the counter wraps.
    if (task->id == 0) task->id = _nextId++;
    task->owner = owner;
    task->name = name ? name : "";
    task->innermost = h;
    // Must be set before the first resume, since the waits find their task through the promise.
    h.promise().task = task.get();
    RoutineTask& t = *task;
    _tasks.push_back(std::move(task));
    // Copied now because Compact frees the task if it ended at once.
    const uint32_t id = t.id;
    Drive(t);
    Compact();
    return IsRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

// Resumes the innermost frame until the task waits or ends. If A awaits B, the first turn resumes
// A, the second B; once B is done its frame is destroyed and the third turn continues A. `running`
// keeps Kill from destroying an executing frame, and `_depth` keeps Compact from freeing the task.
void RoutineScheduler::Drive(RoutineTask& task) {
    task.running = true;
    ++_depth;
    while (!task.dead) {
        Routine::Handle h = task.innermost;
        task.wait = WaitKind::None;
        h.resume();
        // Tested before done(): a task stopped or failed during the resume leaves its frames to
        // the Kill below.
        if (task.dead) break;
        if (h.done()) {
            Routine::Handle parent = h.promise().parent;
            h.destroy();
            task.innermost = parent;
            if (!parent) {
                task.dead = true;
                break;
            }
            continue; // resume the routine that awaited this one
        }
        if (task.wait == WaitKind::RunNow) continue; // a nested routine was started
        break;                                       // waiting
    }
    task.running = false;
    --_depth;
    if (task.dead) Kill(task);
}

void RoutineScheduler::Kill(RoutineTask& task) {
    task.dead = true;
    _needsCompaction = true;
    if (task.running) return; // destroyed by Drive once the frame has suspended
    Routine::Handle h = task.innermost;
    task.innermost = {};
    while (h) {
        Routine::Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& task : _tasks) {
        if (task->id == handle.id && !task->dead) {
            Kill(*task);
            break;
        }
    }
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& task : _tasks) {
        if (task->owner == owner && !task->dead) Kill(*task);
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const auto& task : _tasks)
        if (task->id == handle.id) return !task->dead;
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& task : _tasks) n += task->dead ? 0 : 1;
    return n;
}

size_t RoutineScheduler::CountOf(const Component* owner) const {
    size_t n = 0;
    for (const auto& task : _tasks) n += (!task->dead && task->owner == owner) ? 1 : 0;
    return n;
}

void RoutineScheduler::RunFrame(uint64_t frame, double gameTime, double realTime) {
    ++_depth;
    // Tasks started during the pass lie beyond `count` and are not visited. The vector may
    // reallocate meanwhile, but the tasks themselves do not move.
    const size_t count = _tasks.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *_tasks[i];
        // A wait begun in frame 10 is first tested in frame 11.
        if (task.dead || task.running || task.frame >= frame) continue;
        bool ready = false;
        switch (task.wait) {
        case WaitKind::NextFrame: ready = true; break;
        case WaitKind::GameTime: ready = gameTime + Clock::EPSILON >= task.until; break;
        case WaitKind::RealTime: ready = realTime + Clock::EPSILON >= task.until; break;
        case WaitKind::Until: ready = task.predicate(task.predicateState); break;
        default: break;
        }
        if (ready && !task.dead) Drive(task);
    }
    --_depth;
    Compact();
}

void RoutineScheduler::RunEndOfFrame(uint64_t frame) {
    ++_depth;
    t_inEndOfFrame = true;
    const size_t count = _tasks.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *_tasks[i];
        // Here the current frame does count: a wait begun in frame 10 resumes at its end, while
        // one begun in this phase carries 11 and is passed over.
        if (task.dead || task.running || task.wait != WaitKind::EndOfFrame || task.frame > frame) continue;
        Drive(task);
    }
    t_inEndOfFrame = false;
    --_depth;
    Compact();
}

void RoutineScheduler::Clear() {
    for (auto& task : _tasks)
        if (!task->dead) Kill(*task);
    Compact();
}

void RoutineScheduler::Compact() {
    // Erasing inside a nested call would shift entries under an outer loop, so the outermost call
    // does it.
    if (_depth != 0 || !_needsCompaction) return;
    std::erase_if(_tasks, [](const std::unique_ptr<RoutineTask>& t) { return t->dead && !t->running; });
    _needsCompaction = false;
}

} // namespace Crashmoor
