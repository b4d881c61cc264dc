/*
 * Owns and rearranges the tree of scene objects. Structural edits and active-flag changes are
 * passed as callbacks to World::ChangeHierarchy, so the world controls when they take effect. The
 * effective state is derived top-down from a parent's flags by RefreshHierarchyState. Sibling
 * operations use the parent's child list, or the world's root list for objects without a parent.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>

namespace Crashmoor {

GameObject::GameObject(World& world, std::string name) : _world(world), _name(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    _children.clear();
    // Left to the compiler, members would go in reverse declaration order, components before
    // children; clearing by hand puts children first.
    _components.clear();
}

// Takes ownership of a component that must not be null. Its owner, order and type id are filled in
// and it is stored before the world is told, so OnComponentAdded receives a complete component.
Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    c->_executionOrder = ExecutionOrder::Of(typeid(*c));
    c->_typeId = ComponentTypeIds::Of(typeid(*c));
    _components.push_back(std::move(component));
    _world.OnComponentAdded(*c);
    return c;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _world.ChangeHierarchy(*this, [this, active] { _activeSelf = active; });
}

// Must run on the parent before the children, since each level reads its parent's fresh result: a
// child with _activeSelf true under an inactive parent ends up inactive. A parentless object keeps
// its own _inWorldTree.
void GameObject::RefreshHierarchyState() {
    const bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    _activeInHierarchy = _activeSelf && parentActive;
    if (_parent) _inWorldTree = _parent->_inWorldTree;
    for (const auto& child : _children) child->RefreshHierarchyState();
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        // For "Body/Wheel" the slash is at 4, giving "Body" and leaving "Wheel"; the next pass
        // finds no slash and empties the path. An empty path returns this object.
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Leading, trailing and doubled slashes are skipped, so "a//b" equals "a/b".
        if (name.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == name && !child->_dying) {
                next = child.get();
                // The first match wins and there is no backtracking: a later sibling of the same
                // name is not searched.
                break;
            }
        }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = _parent; o; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

size_t GameObject::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _world.Roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::SetAsLastSibling() {
    if (!_parent && !_inWorldTree) return;
    auto& list = _parent ? _parent->_children : _world.RootList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end() || it + 1 == list.end()) return;
    // Shifts the later siblings down by one and keeps their order: moving B in A B C D gives A C D
    // B.
    std::rotate(it, it + 1, list.end());
    _world.NoteStructureChange();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsDescendantOf(*this))) {
        Log::Error("'" + _name + "' cannot be put under its own descendant '" + parent->_name + "'");
        return;
    }
    if (parent && &parent->_world != &_world) {
        Log::Error("'" + _name + "' cannot be put under an object of another world");
        return;
    }
    if (!_parent && !_inWorldTree) {
        Log::Error("'" + _name + "' is detached; put it into the scene with World::Adopt");
        return;
    }
    // The world pose has to be read before the move, because afterwards it would be computed
    // against the new parent.
    const Vector3 worldPos = _transform.Position();
    const Quaternion worldRot = _transform.Rotation();
    const Vector3 worldScale = _transform.LossyScale();

    _world.ChangeHierarchy(*this, [&] {
        auto& from = _parent ? _parent->_children : _world.RootList();
        auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
        // Ownership is taken out before the slot is erased; otherwise the erase would destroy this
        // object in the middle of its own method.
        std::unique_ptr<GameObject> self = std::move(*it);
        from.erase(it);
        _parent = parent;
        if (parent) {
            parent->_children.push_back(std::move(self));
        } else {
            _inWorldTree = true;
            _world.RootList().push_back(std::move(self));
        }
    });

    if (worldPositionStays) {
        if (Transform* p = _transform.Parent()) {
            const Vector3 ps = p->LossyScale();
            // Divides out the new parent's scale per axis: world scale 6 under a parent scale of 2
            // becomes local 3. An axis where the parent is 0 gets 0 instead of a division by zero.
            _transform._localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                      ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            _transform._localScale = worldScale;
        }
        _transform.SetPositionAndRotation(worldPos, worldRot);
    } else {
        _transform.MarkDirty();
    }
}

} // namespace Crashmoor
