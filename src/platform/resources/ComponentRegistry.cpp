#include "platform/resources/ComponentRegistry.h"

#include <algorithm>
#include <map>

namespace Crashmoor {
namespace {
std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& Types() {
    static std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types;
    return types;
}
} // namespace

const ComponentType& ComponentRegistry::Add(ComponentType type) {
    auto& types = Types();
    auto it = types.find(type.name);
    if (!type.prototype) type.prototype = std::shared_ptr<Component>(type.create());
    if (it != types.end()) {
        *it->second = std::move(type); // keep the address: compiled templates point at it
        return *it->second;
    }
    auto owned = std::make_unique<ComponentType>(std::move(type));
    const ComponentType& ref = *owned;
    types.emplace(ref.name, std::move(owned));
    return ref;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    for (const auto& [name, t] : Types())
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (const auto& [name, t] : Types()) out.push_back(t.get());
    return out;
}

bool ComponentTypeIsA(const ComponentType& type, const std::function<bool(Component*)>& test) {
    return type.prototype && test(type.prototype.get());
}

Component* FindComponentOfType(GameObject& object, const ComponentType& type) {
    for (const auto& c : object.Components())
        if (std::type_index(typeid(*c)) == type.type && !c->IsDestroyed()) return c.get();
    return nullptr;
}

} // namespace Crashmoor
