/*
 * Keeps one process-wide table of component types and answers lookups by name or by C++ type. Add
 * completes an entry with its prototype and passes its order to ExecutionOrder before storing it;
 * the helpers at the end use such entries to test types and to find live components.
 */
#include "platform/resources/ComponentRegistry.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/resources/TypeTable.h"

namespace Crashmoor {
namespace {
// Built on the first call, so it exists however early a registration runs.
TypeTable<ComponentType>& ComponentTypes() {
    static TypeTable<ComponentType> types;
    return types;
}
} // namespace

const ComponentType& ComponentRegistry::Add(ComponentType type) {
    if (!type.prototype) type.prototype = std::shared_ptr<Component>(type.create());
    // A type has one registration: a second one with another order is almost always two
    // places disagreeing, and the later one silently winning would reorder creation steps.
    if (const ComponentType* earlier = ComponentTypes().Find(type.type);
        earlier && earlier->executionOrder != type.executionOrder)
        Log::Warning("component type " + type.name + " registered again with execution order " +
                     std::to_string(type.executionOrder) + " (was " + std::to_string(earlier->executionOrder) +
                     " as " + earlier->name + ")");
    // Must come before the move below, which empties `type`.
    ExecutionOrder::Set(type.type, type.executionOrder);
    return ComponentTypes().Add(std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) { return ComponentTypes().Find(name); }
const ComponentType* ComponentRegistry::Find(std::type_index type) { return ComponentTypes().Find(type); }
std::vector<const ComponentType*> ComponentRegistry::All() { return ComponentTypes().All(); }

// The test runs on the shared prototype, so it should only inspect it, as with a dynamic_cast.
bool ComponentTypeIsA(const ComponentType& type, const std::function<bool(Component*)>& test) {
    return type.prototype && test(type.prototype.get());
}

Component* FindComponentOfType(GameObject& object, const ComponentType& type) {
    // Compares the exact dynamic type: a component of a derived class does not match. The object
    // keeps ownership of the result.
    for (const auto& c : object.Components())
        if (std::type_index(typeid(*c)) == type.type && !c->IsDestroyed()) return c.get();
    return nullptr;
}

} // namespace Crashmoor
