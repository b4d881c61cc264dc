#pragma once
// The component registry: type name -> how to make the component, when its creation steps
// run and how to read its fields.
//
// Templates name components by type ("Rigidbody", "Spinner"). Each type registers once, at
// start-up, in one call that gives its name and its execution order; its fields are listed in
// the class itself, each JSON key being the member's name, spelled once with CM_FIELD:
//
//   // Spinner.h: forward-declare the field list, the JSON library stays out of the header.
//   template <class T> class Fields;
//   class Spinner : public Component {
//   public:
//       static void Describe(Fields<Spinner>& f);
//   private:
//       float _speed = 90.0f;           // degrees per second
//       Ref<Transform> _wheel;
//   };
//
//   // Spinner.cpp (includes "platform/resources/FieldReader.h")
//   void Spinner::Describe(Fields<Spinner>& f) {
//       CM_FIELD(f, _speed);            // key "_speed"
//       CM_FIELD(f, _wheel);
//       f.Add("speed", &Spinner::_speed); // only where the key differs from the member
//   }
//
//   // The subsystem's Register<Subsystem>Types():
//   ComponentRegistry::Register<Spinner>("Spinner");          // execution order 0
//   ComponentRegistry::Register<Director>("Director", -200);  // creation steps run earlier
//
// The execution order orders the creation steps of the components of one adopted template
// (lower first, equal orders keep template order); types never registered are 0. Describe may
// be private if the class befriends `ComponentRegistry`. Registering a name again replaces it
// (order included). Main thread, before content loads.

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
    // Creation steps of lower orders run first (see ExecutionOrder).
    int executionOrder = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::optional<Setter<Component>>(const Json&, ReadContext&)> compileFields;
    // A default-constructed instance, for "is this type a T?" checks of references.
    std::shared_ptr<Component> prototype;
};

class ComponentRegistry {
public:
    template <class T>
    static const ComponentType& Register(std::string name, int executionOrder = 0) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType t;
        t.name = name;
        t.type = typeid(T);
        t.executionOrder = executionOrder;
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
