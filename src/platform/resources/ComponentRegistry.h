#pragma once
// The component registry: type name -> how to make the component and read its fields.
//
// Templates name components by type ("Rigidbody", "GameManager"). A type registers once at
// start-up, with the fields content may set:
//
//   class GameManager : public Component {
//   public:
//       static void Describe(Fields<GameManager>& f) {
//           f.Add("_waitForStartClick", &GameManager::_waitForStartClick);
//       }
//   };
//   ComponentRegistry::Register<GameManager>("GameManager");
//
// Describe may be private if the class befriends `ComponentRegistry`. Registration is
// idempotent; registering a name again replaces it. Main thread, before content loads.

#include "platform/core/Component.h"
#include "platform/resources/FieldReader.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Crashmoor {

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::optional<Setter<Component>>(const Json&, ReadContext&)> compileFields;
    // A default-constructed instance, for "is this type a T?" checks of references.
    std::shared_ptr<Component> prototype;
};

class ComponentRegistry {
public:
    template <class T>
    static const ComponentType& Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType t;
        t.name = name;
        t.type = typeid(T);
        t.create = [] { return std::make_unique<T>(); };
        t.compileFields = FieldCompilerFor<Component, T>(std::move(name));
        return Add(std::move(t));
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    // Every registered type, sorted by name.
    static std::vector<const ComponentType*> All();

private:
    static const ComponentType& Add(ComponentType type);
};

} // namespace Crashmoor
