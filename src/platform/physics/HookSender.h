#pragma once
// HookSender: hands a contact or trigger event to the components of a collider's object and,
// when the collider belongs to a body on another object, to the components of the body's
// object as well. Internal to the physics layer.
//
// Hooks may destroy things, add components or disable objects: the components are listed
// before the first call (components added by a hook hear of the next event), each is
// re-resolved before its call (destroyed or disabled ones are skipped), and `alive` is asked
// after every call; once it says the event's parties are gone, the remaining calls are
// skipped.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <vector>

namespace Crashmoor {

class HookSender {
public:
    HookSender() { _components.reserve(64); }

    template <class Hook, class Alive>
    bool Send(Collider& collider, Hook&& hook, Alive&& alive) {
        Ref<GameObject> own(&collider.GetGameObject());
        Ref<GameObject> bodyObject;
        if (Rigidbody* body = collider.AttachedRigidbody(); body && &body->GetGameObject() != own.Get())
            bodyObject = &body->GetGameObject();
        if (!SendTo(own, hook, alive)) return false;
        return !bodyObject || SendTo(bodyObject, hook, alive);
    }

private:
    template <class Hook, class Alive>
    bool SendTo(const Ref<GameObject>& target, Hook& hook, Alive& alive) {
        GameObject* object = target.Get();
        if (!object || object->IsDestroyed() || !object->IsLive()) return true;
        _components.clear();
        for (const auto& c : object->Components()) _components.emplace_back(c.get());
        const size_t count = _components.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = _components[i].Get();
            if (!c || c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
            hook(*c);
            if (!alive()) return false;
        }
        return true;
    }

    std::vector<Ref<Component>> _components;
};

} // namespace Crashmoor
