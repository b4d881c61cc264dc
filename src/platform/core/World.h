#pragma once
// World: the scene. It owns the root objects, the game clock, the routine scheduler and the
// engine systems (physics, input, rendering, ...), and runs the frame.
//
// One frame (RunFrame), in this order:
//   1. the clock advances (frame time scaled by the time scale and clamped);
//   2. systems' BeginFrame (input is polled here);
//   3. first-run hooks: Start of every component enabled since the last frame;
//   4. zero or more physics steps, each: FixedUpdate hooks, then systems' FixedStep (the
//      physics world steps, writes poses back and hands out contacts and triggers);
//   5. Update hooks;
//   6. routines whose waits are over;
//   7. LateUpdate hooks;
//   8. systems' Render;
//   9. routines waiting for the end of the frame;
//  10. deferred destruction (Destroy calls of this frame, and delayed ones now due);
//  11. systems' EndFrame (the preference store commits this frame's writes).
// Each phase iterates the list it had when it began: what is enabled or spawned during a
// hook joins in the next frame. Objects destroyed during a phase are skipped at once.
// Steady-state frames allocate nothing.
//
// World::Current() is the world most recently made current (by construction or by running a
// frame); Time reads its clock. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Crashmoor {

// An engine service driven by the frame loop. Systems are owned by the world, are created
// on demand with GetOrCreateSystem<T>() and outlive every object of the world.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*seconds*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
};

// The per-type order of creation steps (lower first). Types with no order are 0. Filled by
// ComponentRegistry::Register(name, executionOrder), which is where a type's order is given;
// Set is for the registry and for engine tests of types that are never registered.
class ExecutionOrder {
public:
    template <class T>
    static void Set(int order) { Set(typeid(T), order); }
    static void Set(std::type_index type, int order);
    static int Of(std::type_index type);
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    void MakeCurrent();

    // Objects.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // An object outside the scene, owned by the caller; its components get no hooks until
    // it is adopted.
    std::unique_ptr<GameObject> CreateDetached(std::string name);
    // Puts a detached object into the scene under `parent` (null: a root) and runs the
    // creation steps of its components, ordered by ExecutionOrder.
    GameObject* Adopt(std::unique_ptr<GameObject> object, GameObject* parent, bool worldPositionStays = false);

    // Deferred destruction at the end of this frame (or `delaySeconds` of game time later).
    void Destroy(GameObject* object, double delaySeconds = 0.0);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The same into `out` (cleared first), whose room is kept from call to call.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    // The frame.
    void RunFrame(double unscaledSeconds);
    Clock& GetClock() { return _clock; }
    RoutineScheduler& Routines() { return _routines; }
    // How many components the per-frame lists hold (FixedUpdate, Update, LateUpdate). A
    // component that does not override a hook leaves its list after the first call, so these
    // count only the components that really run each frame. For checks and diagnostics.
    size_t FixedUpdateCount() const { return ListCount(Component::LIST_FIXED); }
    size_t UpdateCount() const { return ListCount(Component::LIST_UPDATE); }
    size_t LateUpdateCount() const { return ListCount(Component::LIST_LATE); }

    template <class T>
    T* GetSystem() const {
        const uint32_t id = SystemId<T>();
        for (const auto& s : _systems)
            if (s.id == id) return static_cast<T*>(s.system.get());
        return nullptr;
    }
    template <class T>
    T& GetOrCreateSystem() {
        if (T* s = GetSystem<T>()) return *s;
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        _systems.push_back(SystemEntry{SystemId<T>(), std::move(owned)});
        return ref;
    }

    // Changes whenever objects or components join, leave, move in the hierarchy or change
    // order among their siblings, or an object is shown or hidden: what a cached search of the
    // scene (the UI's canvases) compares to know it is still right.
    uint64_t StructureVersion() const { return _structureVersion; }

    // Called by GameObject and Component; not for game code.
    void NoteStructureChange() { ++_structureVersion; }
    void OnComponentAdded(Component& c);
    void SetComponentEnabled(Component& c, bool enabled);
    void ChangeHierarchy(GameObject& root, const std::function<void()>& change);
    std::vector<std::unique_ptr<GameObject>>& RootList() { return _roots; }

private:
    struct SystemEntry {
        uint32_t id;
        std::unique_ptr<WorldSystem> system;
    };
    // One number per system type, so that finding a system compares integers, not type names.
    static uint32_t NextSystemId();
    template <class T>
    static uint32_t SystemId() {
        static const uint32_t id = NextSystemId();
        return id;
    }
    struct DelayedDestroy {
        double time;
        Ref<GameObject> object;
    };

    size_t ListCount(int list) const;
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AddToLists(Component& c);
    void RemoveFromLists(Component& c);
    void RunStarts();
    void RunList(int list);
    void CompactList(int list);
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void MarkDying(GameObject& object);
    void CallOnDestroy(GameObject& object);

    template <class F>
    static void Visit(const GameObject& o, bool includeInactive, F&& f) {
        if (!includeInactive && !o.ActiveInHierarchy()) return;
        f(o);
        for (const auto& child : o.Children()) Visit(*child, includeInactive, f);
    }

    Clock _clock;
    RoutineScheduler _routines;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _lists[Component::LIST_COUNT];
    bool _listDirty[Component::LIST_COUNT] = {};
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<DelayedDestroy> _delayed;
    std::vector<SystemEntry> _systems;
    // Lists ChangeHierarchy lends itself (one per nesting level), kept so that showing or
    // hiding an object mid-fight allocates nothing once the first change has been made.
    std::vector<std::vector<std::pair<GameObject*, bool>>> _hierarchyLists;
    std::vector<std::vector<Ref<Component>>> _wakingLists;
    bool _shuttingDown = false;
    uint64_t _structureVersion = 1;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    for (const auto& root : _roots) {
        Visit(*root, includeInactive, [&](const GameObject& o) {
            if (!found) found = o.GetComponent<T>();
        });
        if (found) break;
    }
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (const auto& root : _roots)
        Visit(*root, includeInactive, [&](const GameObject& o) {
            o.ForEachComponent<T>([&](T* t) { out.push_back(t); });
        });
}

} // namespace Crashmoor
