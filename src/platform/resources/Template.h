#pragma once
// Template: a tree of scene objects with components, read from a JSON file and instantiated
// any number of times ("Props/Barrel" is content/Props/Barrel.json):
//
//   { "name": "Barrel", "tag": "Untagged", "layer": "Default", "active": true,
//     "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "Rigidbody", "enabled": true, "fields": { "_mass": 200 } } ],
//     "children": [ { "name": "Body", ... }, { "template": "Props/Crate", "name": "Lid" } ] }
//
// A child may be an instance of another template ("template": path), with its name, tag,
// layer, active flag and transform optionally overridden. Templates are compiled when
// loaded (see FieldReader.h) and never change afterwards.
//
// Instantiate builds the whole tree outside the scene, sets every field, then puts it under
// its parent: only then do the creation steps run, all of them ordered by ExecutionOrder,
// so a component may rely on references to its siblings being set in its Awake.

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/resources/FieldReader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Crashmoor {

struct ComponentType;
class World;

class Template {
public:
    struct ComponentSpec {
        const ComponentType* type = nullptr;
        bool enabled = true;
        Setter<Component> fields;
    };
    struct Node {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f};
        int parent = -1;
        std::vector<int> children;
        std::vector<ComponentSpec> components;
        std::shared_ptr<const Template> nested; // a child that is an instance of another template
    };

    // Compiles a template from its JSON; problems go to `errors` (and the result is null).
    // `file` names it in messages; `resourcePath` is the path it is loaded by.
    static std::shared_ptr<const Template> Compile(const Json& json, const std::string& file, ContentErrors& errors,
                                                   const std::string& resourcePath = "");

    const std::string& Path() const { return _path; }
    const std::string& Name() const { return _nodes.front().name; }
    const std::vector<Node>& Nodes() const { return _nodes; }

    // Builds the tree outside the scene (no hooks run); `objects` receives one object per node.
    std::unique_ptr<GameObject> Build(World& world, std::vector<GameObject*>* objects = nullptr) const;

private:
    std::string _path;
    std::vector<Node> _nodes; // depth-first, root first
};

// Instantiates a template under `parent` (null: a root of the current world), keeping the
// template's local pose relative to the parent. Returns the new root object.
GameObject* Instantiate(const Template& tpl, GameObject* parent = nullptr);
// The same, placing the root at a world position and rotation.
GameObject* Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent = nullptr);
// As above on a given world (for worlds that are not current).
GameObject* Instantiate(World& world, const Template& tpl, GameObject* parent);

} // namespace Crashmoor
