#pragma once
// Component: a piece of behaviour attached to a GameObject, which owns it.
//
// Hooks, in the order the engine calls them (see World.h for the whole frame):
//   Awake       once, when the component is created on an active object (at once, also when
//               added at run time), or when its object first becomes active;
//   OnEnable    after Awake and each time it becomes enabled and active;
//   Start       once, before its first Update, in the first-run phase of the next frame;
//   FixedUpdate each physics step; Update each frame; LateUpdate after all updates;
//   OnDisable   when disabled or its object deactivated, and before destruction;
//   OnDestroy   once, on destruction (only if Awake ran).
//   OnCollisionEnter/Exit and OnTriggerEnter/Exit after the physics step that found them.
// A component that does not override Update, FixedUpdate or LateUpdate costs nothing in
// that phase after the first frame. Components do their work in hooks, not constructors:
// templates build components with the default constructor and then set their fields.
//
// Timed routines belong to the component (see Routine.h): they stop when it is destroyed
// or its object is deactivated. Subscription tokens kept as members end with it as well.

#include "platform/core/ComponentCast.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Crashmoor {

class GameObject;
class Transform;
class World;
class Collision;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }

    const std::string& Name() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;

    // Timed routines owned by this component. Starting on an inactive object does nothing.
    RoutineHandle StartRoutine(Routine routine, const char* name = "");
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Lower runs earlier among the creation steps of one instantiated template.
    int ExecutionOrder() const { return _executionOrder; }
    // The id of this component's concrete type, given when it is added to an object
    // (ComponentTypeIds::NONE before).
    uint32_t TypeId() const { return _typeId; }

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _hooks &= ~HOOK_UPDATE; }
    virtual void FixedUpdate() { _hooks &= ~HOOK_FIXED_UPDATE; }
    virtual void LateUpdate() { _hooks &= ~HOOK_LATE_UPDATE; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class GameObject;
    friend class World;

    static constexpr uint8_t HOOK_UPDATE = 1, HOOK_FIXED_UPDATE = 2, HOOK_LATE_UPDATE = 4;
    enum List { LIST_FIXED, LIST_UPDATE, LIST_LATE, LIST_COUNT };

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not
    bool _destroyed = false;     // destruction queued or done
    bool _dying = false;         // destruction under way
    bool _startQueued = false;
    uint8_t _hooks = HOOK_UPDATE | HOOK_FIXED_UPDATE | HOOK_LATE_UPDATE; // cleared when not overridden
    int _executionOrder = 0;
    uint32_t _typeId = ComponentTypeIds::NONE;
    int32_t _listIndex[LIST_COUNT] = {-1, -1, -1};
};

template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    using Table = Detail::CastTable<T>;
    const uint32_t id = c->TypeId();
    if (id == ComponentTypeIds::NONE || id >= Table::SIZE) return dynamic_cast<T*>(c);
    if (Table::states[id] == Table::UNKNOWN) {
        T* t = dynamic_cast<T*>(c);
        Table::states[id] = t ? Table::IS_A : Table::NOT_A;
        Table::offsets[id] = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0;
    }
    return Table::states[id] == Table::NOT_A ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + Table::offsets[id]);
}

} // namespace Crashmoor

// GameObject completes the component's inline helpers.
#include "platform/core/GameObject.h"
