/*
 * Owns the root objects of a scene and runs their life: creation, hooks, the frame and
 * destruction. Going live takes a component through Awake and OnEnable, then into a queue for
 * Start, and from there into the update lists its hooks ask for. A frame runs starts, physics
 * steps, updates, routines, late updates, rendering and end-of-frame routines, and then frees what
 * Destroy marked. Hooks can change the scene under the running code, which therefore leans on
 * index loops, Refs and flags set before a hook is called.
 */
#include "platform/core/World.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <unordered_map>

namespace Crashmoor {
namespace {
World* g_currentWorld = nullptr;

// A function-local static is built on first use, so orders can be set even from static
// initializers in other source files.
std::unordered_map<std::type_index, int>& Orders() {
    static std::unordered_map<std::type_index, int> orders;
    return orders;
}
} // namespace

void ExecutionOrder::Set(std::type_index type, int order) { Orders()[type] = order; }

int ExecutionOrder::Of(std::type_index type) {
    const auto& orders = Orders();
    auto it = orders.find(type);
    return it == orders.end() ? 0 : it->second;
}

uint32_t World::NextSystemId() {
    static uint32_t next = 0;
    return ++next;
}

World::World() {
    for (auto& list : _lists) list.reserve(256);
    MakeCurrent();
}

World::~World() {
    // The hooks run below read World::Current() and Time, which must mean this world even if
    // another one ran last.
    MakeCurrent();
    _shuttingDown = true;
    // Objects first (their hooks may still use systems), newest roots last.
    while (!_roots.empty()) DestroyNow(*_roots.front());
    // Ends routines whose owner was not among the components just destroyed, while the systems
    // still exist.
    _routines.Clear();
    _systems.clear();
    if (g_currentWorld == this) {
        g_currentWorld = nullptr;
        Time::SetCurrent(nullptr);
    }
}

World* World::Current() { return g_currentWorld; }

// Time keeps a pointer to this world's own clock, which is why the destructor has to withdraw it.
void World::MakeCurrent() {
    g_currentWorld = this;
    Time::SetCurrent(&_clock);
}

// ---- Objects --------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    return Adopt(std::move(object), parent, false);
}

// The caller owns the object until it is passed to Adopt; until then it is in neither the roots
// nor a child list.
std::unique_ptr<GameObject> World::CreateDetached(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    object->_inWorldTree = false;
    return object;
}

// Takes ownership and links the object under `parent`, or among the roots when that is null. A
// parent from another world is refused with a log entry and the object becomes a root instead.
GameObject* World::Adopt(std::unique_ptr<GameObject> object, GameObject* parent, bool worldPositionStays) {
    GameObject* o = object.get();
    if (parent && &parent->_world != this) {
        Log::Error("'" + o->Name() + "' cannot be adopted under an object of another world");
        parent = nullptr;
    }
    // Read before the move, because the world pose follows from the parent. It is written back if
    // the world position stays; otherwise the local pose is kept and the cached world pose marked
    // stale.
    const Vector3 worldPos = o->_transform.Position();
    const Quaternion worldRot = o->_transform.Rotation();
    ChangeHierarchy(*o, [&] {
        o->_parent = parent;
        if (parent) {
            parent->_children.push_back(std::move(object));
        } else {
            o->_inWorldTree = true;
            _roots.push_back(std::move(object));
        }
    });
    if (worldPositionStays) {
        o->_transform.SetPositionAndRotation(worldPos, worldRot);
    } else {
        o->_transform.MarkDirty();
    }
    return o;
}

// On a live object Awake and OnEnable run before this returns; Start waits for the next RunStarts.
void World::OnComponentAdded(Component& c) {
    NoteStructureChange();
    if (!c._gameObject->IsLive()) return; // awoken when the object goes live
    Ref<Component> ref(&c);
    // Set before the call, so that a hierarchy change made inside Awake does not awaken the
    // component again.
    c._awoken = true;
    c.Awake();
    // `ref` is tested first: if Awake destroyed the component, `c` must not be read.
    if (ref && c._enabled && c._gameObject->IsLive() && !c._destroyed) EnableComponent(c);
}

// Runs the hooks but leaves `_enabled` alone. For an object that is not live there is nothing to
// run yet; ChangeHierarchy looks at `_enabled` when it goes live.
void World::SetComponentEnabled(Component& c, bool enabled) {
    if (c._destroyed || !c._gameObject->IsLive()) return;
    if (enabled) {
        if (!c._awoken) return; // cannot happen on a live object, but stay safe
        EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

void World::EnableComponent(Component& c) {
    if (c._enabledCalled) return;
    c._enabledCalled = true;
    Ref<Component> ref(&c);
    c.OnEnable();
    // OnEnable may have destroyed the component or disabled it again, in which case it must not
    // enter a list or the start queue.
    if (!ref || !c._enabledCalled) return;
    if (c._started) {
        AddToLists(c);
    } else if (!c._startQueued) {
        // The flag outlives a disable, so disabling and enabling again before the next RunStarts
        // still leaves one queue entry.
        c._startQueued = true;
        _pendingStart.push_back(ref);
    }
}

void World::DisableComponent(Component& c) {
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    // Leaves the lists before OnDisable runs, so no update hook follows it.
    RemoveFromLists(c);
    c.OnDisable();
}

namespace {
// A list lent by a pool for the length of one call, emptied and returned when it ends.
template <class T>
struct BorrowedList {
    std::vector<std::vector<T>>& pool;
    std::vector<T> list;
    explicit BorrowedList(std::vector<std::vector<T>>& p) : pool(p) {
        // With an empty pool the list starts fresh and joins the pool at the end. The pool thus
        // grows to the deepest nesting reached, and later calls reuse the capacity.
        if (pool.empty()) return;
        list = std::move(pool.back());
        pool.pop_back();
    }
    ~BorrowedList() {
        list.clear();
        pool.push_back(std::move(list));
    }
};
} // namespace

void World::ChangeHierarchy(GameObject& root, const std::function<void()>& change) {
    // Remember which objects of the subtree were live, apply the change, then run the
    // disable hooks of those that stopped being live and the creation and enable hooks of
    // those that became live (ordered by execution order).
    // The lists are borrowed from the world's pools and given back on every way out; a hook
    // run by the change may change another hierarchy, which borrows lists of its own.
    BorrowedList<std::pair<GameObject*, bool>> borrowedBefore(_hierarchyLists);
    std::vector<std::pair<GameObject*, bool>>& before = borrowedBefore.list;
    auto collect = [&](GameObject& o, auto& self) -> void {
        before.emplace_back(&o, o.IsLive());
        for (const auto& child : o._children) self(*child, self);
    };
    collect(root, collect);

    NoteStructureChange();
    change();
    root.RefreshHierarchyState();

    for (auto& [o, wasLive] : before) {
        if (!wasLive || o->IsLive()) continue;
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            // Needed for disabled components too: their routines may still be waiting, and
            // DisableComponent returns early for them.
            _routines.StopAll(&c);
            DisableComponent(c);
        }
    }

    BorrowedList<Ref<Component>> borrowedWaking(_wakingLists);
    std::vector<Ref<Component>>& waking = borrowedWaking.list;
    for (auto& [o, wasLive] : before) {
        if (wasLive || !o->IsLive()) continue;
        for (const auto& c : o->_components)
            if (!c->_destroyed) waking.emplace_back(c.get());
    }
    if (waking.empty()) return;
    // Every Ref still resolves here, since no hook has run since they were collected.
    auto earlier = [](const Ref<Component>& a, const Ref<Component>& b) { return a->_executionOrder < b->_executionOrder; };
    // stable_sort takes a buffer from the heap; the few components of a label or a car part
    // that comes back are sorted in place instead (insertion keeps equal orders as they were).
    if (waking.size() <= 32) {
        // The strict comparison stops at an equal order: 0, -10, 0 becomes -10, 0, 0 with the two
        // zeros in their former sequence.
        for (size_t i = 1; i < waking.size(); ++i)
            for (size_t j = i; j > 0 && earlier(waking[j], waking[j - 1]); --j) std::swap(waking[j], waking[j - 1]);
    } else {
        std::stable_sort(waking.begin(), waking.end(), earlier);
    }
    for (const Ref<Component>& ref : waking) {
        Component* c = ref.Get();
        // A hook run earlier in this loop may have destroyed this component or taken its object
        // out of the live scene.
        if (!c || c->_destroyed || !c->_gameObject->IsLive()) continue;
        if (!c->_awoken) {
            c->_awoken = true;
            c->Awake();
            if (!ref || c->_destroyed || !c->_gameObject->IsLive()) continue;
        }
        // OnEnable directly follows the component's own Awake, so the next component's Awake
        // already finds this one enabled.
        if (c->_enabled) EnableComponent(*c);
    }
}

// ---- Update lists ---------------------------------------------------------------------

void World::AddToLists(Component& c) {
    // The masks are indexed by list number, so their order must match the LIST_ constants, here
    // and in RunList. A list index of -1 means the component is not in that list.
    static constexpr uint8_t masks[Component::LIST_COUNT] = {Component::HOOK_FIXED_UPDATE, Component::HOOK_UPDATE,
                                                             Component::HOOK_LATE_UPDATE};
    for (int l = 0; l < Component::LIST_COUNT; ++l) {
        if (!(c._hooks & masks[l]) || c._listIndex[l] >= 0) continue;
        c._listIndex[l] = static_cast<int32_t>(_lists[l].size());
        _lists[l].push_back(&c);
    }
}

void World::RemoveFromLists(Component& c) {
    for (int l = 0; l < Component::LIST_COUNT; ++l) {
        if (c._listIndex[l] < 0) continue;
        // Leaves a hole instead of erasing, because RunList may be walking this list and the other
        // components' stored indices must stay right. CompactList closes the holes later.
        _lists[l][c._listIndex[l]] = nullptr;
        c._listIndex[l] = -1;
        _listDirty[l] = true;
    }
}

size_t World::ListCount(int l) const {
    size_t n = 0;
    for (const Component* c : _lists[l]) n += c != nullptr;
    return n;
}

// Closes the holes while keeping the order, and updates the stored indices: [A, null, B] becomes
// [A, B] and B's index goes from 2 to 1.
void World::CompactList(int l) {
    if (!_listDirty[l]) return;
    auto& list = _lists[l];
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[i]->_listIndex[l] = static_cast<int32_t>(out);
        list[out++] = list[i];
    }
    list.resize(out);
    _listDirty[l] = false;
}

void World::RunList(int l) {
    static constexpr uint8_t masks[Component::LIST_COUNT] = {Component::HOOK_FIXED_UPDATE, Component::HOOK_UPDATE,
                                                             Component::HOOK_LATE_UPDATE};
    auto& list = _lists[l];
    // Components added by a hook land beyond `count` and first run in the next pass. Access is by
    // index because such an addition may reallocate the list.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c) continue;
        switch (l) {
        case Component::LIST_FIXED: c->FixedUpdate(); break;
        case Component::LIST_UPDATE: c->Update(); break;
        default: c->LateUpdate(); break;
        }
        // The hook may have removed or destroyed the component: only read it if it is still here.
        if (list[i] == c && !(c->_hooks & masks[l])) {
            // A hook bit found clear after the call takes the component out of this list, and
            // AddToLists will not put it back while the bit stays clear.
            list[i] = nullptr;
            c->_listIndex[l] = -1;
            _listDirty[l] = true;
        }
    }
    CompactList(l);
}

// Calls Start once for each queued component that is still enabled, then puts it in the update
// lists. A component that a Start hook adds is queued beyond `count` and waits for the next frame.
void World::RunStarts() {
    const size_t count = _pendingStart.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _pendingStart[i].Get();
        if (!c) continue;
        // Cleared before the checks, so a component skipped because it is disabled can be queued
        // again when it is next enabled.
        c->_startQueued = false;
        if (c->_started || !c->_enabledCalled || c->_destroyed) continue;
        c->_started = true;
        Ref<Component> ref(c);
        c->Start();
        if (ref && c->_enabledCalled && !c->_destroyed) AddToLists(*c);
    }
    // Removes just the entries handled here; those queued meanwhile move to the front.
    _pendingStart.erase(_pendingStart.begin(), _pendingStart.begin() + static_cast<std::ptrdiff_t>(count));
}

// ---- The frame ------------------------------------------------------------------------

void World::RunFrame(double unscaledSeconds) {
    // Worlds may be run in turn, so each one claims Time before its clock advances.
    MakeCurrent();
    const int steps = _clock.BeginFrame(unscaledSeconds);

    for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->BeginFrame();
    RunStarts();

    for (int s = 0; s < steps; ++s) {
        // While this is set, Time::DeltaTime() and Time::Now() give the fixed step and fixed time
        // to the hooks and systems. It is cleared before the updates, which need the frame's
        // values.
        _clock.inFixedStep = true;
        _clock.fixedTime += _clock.fixedDeltaTime;
        RunList(Component::LIST_FIXED);
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->FixedStep(_clock.fixedDeltaTime);
        _clock.inFixedStep = false;
    }

    RunList(Component::LIST_UPDATE);
    _routines.RunFrame(_clock.frameCount, _clock.time, _clock.unscaledTime);
    RunList(Component::LIST_LATE);
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->Render();
    _routines.RunEndOfFrame(_clock.frameCount);
    // Comes after the routines and rendering, so an object marked by Destroy during the frame
    // stays reachable through its Refs until here.
    FlushDestroyed();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->EndFrame();
}

// ---- Destruction ----------------------------------------------------------------------

void World::Destroy(GameObject* object, double delaySeconds) {
    if (!object || object->_destroyed) return;
    if (delaySeconds > 0.0) {
        _delayed.push_back(DelayedDestroy{_clock.time + delaySeconds, Ref<GameObject>(object)});
        return;
    }
    object->_destroyed = true;
    _destroyObjects.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->_destroyed) return;
    component->_destroyed = true;
    _destroyComponents.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (object) DestroyNow(*object);
}

void World::DestroyImmediate(Component* component) {
    if (component) DestroyNow(*component);
}

void World::FlushDestroyed() {
    if (!_delayed.empty()) {
        for (size_t i = 0; i < _delayed.size();) {
            // Destroy with a 0.5 s delay at game time 2.0 falls due in the first frame whose time
            // reaches 2.5. The Ref reads null if the object went earlier; otherwise it joins the
            // queue emptied below.
            if (_delayed[i].time <= _clock.time + Clock::EPSILON) {
                if (GameObject* o = _delayed[i].object.Get()) Destroy(o);
                _delayed.erase(_delayed.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    // Destruction hooks may destroy more: keep going until both queues are empty.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        // Hooks may append to the queue during the loop, so the size is read anew each turn.
        // Entries whose target has already gone resolve to null and are skipped.
        for (size_t i = 0; i < _destroyComponents.size(); ++i)
            if (Component* c = _destroyComponents[i].Get()) DestroyNow(*c);
        _destroyComponents.clear();
        for (size_t i = 0; i < _destroyObjects.size(); ++i)
            if (GameObject* o = _destroyObjects[i].Get()) DestroyNow(*o);
        _destroyObjects.clear();
    }
}

// Flags the whole subtree before any OnDestroy runs. A hook that then destroys a part of it
// returns at once, leaving the lists CallOnDestroy is walking intact.
void World::MarkDying(GameObject& object) {
    object._dying = true;
    object._destroyed = true;
    for (const auto& c : object._components) {
        c->_destroyed = true;
        c->_dying = true;
    }
    for (const auto& child : object._children) MarkDying(*child);
}

void World::CallOnDestroy(GameObject& object) {
    // Children first, then the object's own components (newest last).
    for (size_t i = 0; i < object._children.size(); ++i) CallOnDestroy(*object._children[i]);
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        _routines.StopAll(&c);
        RemoveFromLists(c);
        // OnDestroy is the counterpart of Awake, so a component that was never awoken does not get
        // it.
        if (c._awoken) c.OnDestroy();
    }
}

// Destroys the object and its subtree at once, in this order: disable hooks, marking, OnDestroy
// hooks, removal from the owning list, release.
void World::DestroyNow(GameObject& object) {
    if (object._dying) return;
    NoteStructureChange();
    // Disable hooks first (the subtree leaves the live scene), then destruction hooks.
    if (object.IsLive()) {
        auto disable = [&](GameObject& o, auto& self) -> void {
            for (size_t i = 0; i < o._components.size(); ++i) {
                _routines.StopAll(o._components[i].get());
                DisableComponent(*o._components[i]);
            }
            for (size_t i = 0; i < o._children.size(); ++i) self(*o._children[i], self);
        };
        object._dying = true; // no second destruction from inside the disable hooks
        disable(object, disable);
    }
    MarkDying(object);
    CallOnDestroy(object);

    // Looked up after the hooks have run, since they may have added or removed siblings and moved
    // the entries.
    auto& from = object._parent ? object._parent->_children : _roots;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
    // An object still held by its CreateDetached owner ends up here: its hooks have run, but its
    // memory stays with that owner.
    if (it == from.end()) {
        Log::Error("destroying '" + object.Name() + "', which is not in the scene");
        return;
    }
    // Taken out of the list before it is freed, so destructors never run while the list is in the
    // middle of an erase.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    owned.reset();
}

// The same sequence for one component: OnDisable if it was enabled, OnDestroy if it was awoken,
// then removal from its object. `_dying` is set first, so a hook that destroys the component again
// has no effect.
void World::DestroyNow(Component& component) {
    if (component._dying) return;
    NoteStructureChange();
    component._dying = true;
    component._destroyed = true;
    _routines.StopAll(&component);
    DisableComponent(component);
    RemoveFromLists(component);
    if (component._awoken) component.OnDestroy();
    auto& list = component._gameObject->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

// ---- Search ---------------------------------------------------------------------------

GameObject* World::Find(std::string_view path) const {
    // For "Car/Body/Wheel" the root must be named "Car" and is asked for "Body/Wheel". Without a
    // slash the whole path is the root's name.
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != first || root->_dying) continue;
        if (slash == std::string_view::npos) return root.get();
        // Several roots may share a name, so a failed lookup goes on to the next one.
        if (GameObject* o = root->Find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    for (const auto& root : _roots) {
        Visit(*root, false, [&](const GameObject& o) {
            // The visit goes on after a match, so `!found` keeps the first. Testing `_dying` means
            // an object merely marked by Destroy is still found until the flush.
            if (!found && o.CompareTag(tag) && !o._dying) found = const_cast<GameObject*>(&o);
        });
        if (found) break;
    }
    return found;
}

// The result holds plain pointers in root order; keep them as Refs if anything may be destroyed
// before they are used.
std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& root : _roots)
        Visit(*root, false, [&](const GameObject& o) {
            if (o.CompareTag(tag) && !o._dying) out.push_back(const_cast<GameObject*>(&o));
        });
    return out;
}

} // namespace Crashmoor
