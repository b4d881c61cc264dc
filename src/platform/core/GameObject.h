#pragma once
// GameObject: a scene object with a name, tag, layer, active flag, a Transform, components
// and children, all owned by it (children and components through unique_ptr).
//
// Objects live in a World. ActiveSelf is the object's own flag; ActiveInHierarchy is true
// when it and all its ancestors are active. Only components of objects active in the
// hierarchy get hooks. Destroy() is deferred to the end of the frame; until then the object
// still exists and Refs to it still resolve.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Crashmoor {

class Component;
class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }
    // Reachable from the world's roots (false for a detached object and its children).
    bool InScene() const { return _inWorldTree; }
    // In the scene and active in the hierarchy: its components receive hooks.
    bool IsLive() const { return _inWorldTree && _activeInHierarchy; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    World& GetWorld() const { return _world; }

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Calls f(T*) for each of its T components, in order, without building a list.
    template <class T, class F>
    void ForEachComponent(F&& f) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Hierarchy.
    GameObject* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    GameObject* Child(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    // A descendant by path of names separated by '/', or null.
    GameObject* Find(std::string_view path) const;
    bool IsDescendantOf(const GameObject& ancestor) const;
    // Moves the object under `parent` (null: to the root). With worldPositionStays the world
    // pose is kept; otherwise the local pose is kept. A parent inside the object's own
    // subtree, or in another world, is refused with a log line.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t SiblingIndex() const;
    // Moves the object to the end of its siblings (drawn over them in the UI).
    void SetAsLastSibling();

private:
    friend class World;
    friend class Transform;

    void RefreshHierarchyState();

    World& _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;   // destruction queued or under way
    bool _dying = false;       // destruction under way
    bool _inWorldTree = false; // reachable from the world's roots
    Transform _transform{*this};
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&](T* t) { out.push_back(t); });
    return out;
}

template <class T, class F>
void GameObject::ForEachComponent(F&& f) const {
    for (size_t i = 0, n = _components.size(); i < n; ++i) {
        Component* c = _components[i].get();
        if (auto* t = ComponentCast<T>(c); t && !c->IsDestroyed()) f(t);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto visit = [&](const GameObject& o, auto& self) -> void {
        if (!includeInactive && !o._activeInHierarchy) return;
        o.ForEachComponent<T>([&](T* t) { out.push_back(t); });
        for (const auto& child : o._children) self(*child, self);
    };
    visit(*this, visit);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

} // namespace Crashmoor
