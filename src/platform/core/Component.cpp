/*
 * Forwards a component's questions and requests to its game object and that object's world, which
 * hold the shared state; here only the enabled flag changes. Enabling and timed routines check for
 * an owning object first, while the plain lookups need one already attached. It also numbers
 * concrete component types for the cast tables.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <typeindex>
#include <unordered_map>

namespace Crashmoor {

uint32_t ComponentTypeIds::Of(const std::type_info& type) {
    static std::unordered_map<std::type_index, uint32_t> ids;
    // The size is read before insertion, so the first type gets 1 and 0 stays free for NONE; a
    // known type keeps its number.
    auto [it, added] = ids.try_emplace(type, static_cast<uint32_t>(ids.size() + 1));
    return it->second;
}

Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
World& Component::GetWorld() const { return _gameObject->GetWorld(); }
const std::string& Component::Name() const { return _gameObject->Name(); }
const std::string& Component::Tag() const { return _gameObject->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without an object only the flag changes.
    if (_gameObject) _gameObject->GetWorld().SetComponentEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    // An enabled component on a live object still reads false until OnEnable has been called.
    return _enabled && _enabledCalled && _gameObject && _gameObject->IsLive();
}

RoutineHandle Component::StartRoutine(Routine routine, const char* name) {
    // The enabled flag is not tested, so a disabled component on a live object can start routines.
    if (!_gameObject || !_gameObject->IsLive() || _destroyed) {
        Log::Warning(std::string("routine '") + (name ? name : "") + "' not started: '" +
                     (_gameObject ? _gameObject->Name() : std::string("?")) + "' is inactive or destroyed");
        return {};
    }
    return GetWorld().Routines().Start(this, std::move(routine), name);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (_gameObject) GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (_gameObject) GetWorld().Routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return _gameObject && GetWorld().Routines().IsRunning(handle);
}

} // namespace Crashmoor
