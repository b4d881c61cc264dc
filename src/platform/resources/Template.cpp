/*
 * Compiles template JSON into a flat list of nodes and builds live game objects from it. Compile
 * makes two passes: Reader appends the nodes and queues each component's field values, then those
 * values are compiled with a Skeleton of the finished tree to resolve references. An error added
 * in either pass makes the result null. Build walks the list in order, which works because a
 * parent is always stored before its children. The Instantiate functions build a detached tree and
 * hand it to a World.
 */
#include "platform/resources/Template.h"

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace Crashmoor {
namespace {

// The node skeleton, built before any field is compiled, so references can be checked.
class Skeleton final : public TemplateNodes {
public:
    explicit Skeleton(std::vector<Template::Node>& nodes) : _nodes(nodes) {}

    // Walks down from the root, node 0, one name at a time, and returns an index or -1. Empty
    // parts and "." stay on the current node, so "" gives 0 and "A//B/" finds the same node as
    // "A/B". ".." is looked up as an ordinary child name. Objects inside a template instance are
    // not in this list, so a path can reach the instance but nothing below it.
    int FindNode(std::string_view path) const override {
        int current = 0;
        while (!path.empty()) {
            const size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            if (name.empty() || name == ".") continue;
            int next = -1;
            // When siblings share a name, the first one in file order wins.
            for (int child : _nodes[current].children) {
                if (_nodes[child].name == name) {
                    next = child;
                    break;
                }
            }
            if (next < 0) return -1;
            current = next;
        }
        return current;
    }

    std::vector<const ComponentType*> ComponentsOf(int node) const override {
        std::vector<const ComponentType*> out;
        for (const auto& c : _nodes[node].components) out.push_back(c.type);
        // An instance declares no components of its own, so its types come from the nested
        // template's root. One level is enough, because ReadNode refuses a root that is itself an
        // instance.
        if (const auto& nested = _nodes[node].nested) {
            for (const auto& c : nested->Nodes().front().components) out.push_back(c.type);
        }
        return out;
    }

private:
    // Refers to the vector that Compile is filling, so a Skeleton must not outlive it.
    std::vector<Template::Node>& _nodes;
};

bool ReadVector3(const Json& j, ReadContext& ctx, Vector3& out) {
    float f[3];
    if (!ReadFloats(j, ctx, f, 3, 3, 0.0f, false)) return false;
    // Assigned only after a successful read, so a bad value leaves the caller's vector as it was.
    out = {f[0], f[1], f[2]};
    return true;
}

// Fields that are left out keep what the node already holds. For an instance that is the nested
// root's transform, so giving only "position" keeps the nested rotation and scale.
void ReadTransform(const Json& j, ReadContext& ctx, Template::Node& node) {
    if (!j.is_object()) {
        ctx.Error("expected an object with position, rotation and scale, found " + DescribeJson(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        ReadContext::Scope scope(ctx, it.key());
        if (it.key() == "position") {
            ReadVector3(it.value(), ctx, node.position);
        } else if (it.key() == "rotation") {
            Vector3 euler;
            if (ReadVector3(it.value(), ctx, euler)) node.rotation = EulerToQuat(euler);
        } else if (it.key() == "scale") {
            ReadVector3(it.value(), ctx, node.scale);
        } else {
            ctx.Error("unknown transform field (expected position, rotation or scale)");
        }
    }
}

// The largest arena has under four hundred objects and none more than a dozen components; far
// beyond either is a damaged or hostile file.
constexpr size_t MAX_TEMPLATE_NODES = 8192;
// Compared with the array's length before any entry is read, so an oversized list is refused
// whole, not cut short.
constexpr size_t MAX_COMPONENTS_PER_OBJECT = 64;

// The first pass. Errors do not stop it, so one run can report many problems in a file. Queued
// fields and the node limit flag build up over the pass, so each Compile uses a new Reader.
class Reader {
public:
    Reader(ReadContext& ctx, std::vector<Template::Node>& nodes) : _ctx(ctx), _nodes(nodes) {}

    // Appends a node, then its children depth first. A root with children A and C, where A holds
    // B, is stored as root 0, A 1, B 2, C 3. Build relies on a parent's index being lower than its
    // children's. A parent of -1 marks the root.
    void ReadNode(const Json& j, int parent, const std::string& defaultName) {
        // An instance counts as one node here, however large its own template is. The flag keeps
        // the message to one, although every further node also ends up in this branch.
        if (_nodes.size() >= MAX_TEMPLATE_NODES) {
            if (!_tooManyNodes) _ctx.Error("a template holds at most " + std::to_string(MAX_TEMPLATE_NODES) + " objects");
            _tooManyNodes = true;
            return;
        }
        // The node is reached by index throughout, because appending children can reallocate the
        // vector and would leave a reference dangling.
        const int index = static_cast<int>(_nodes.size());
        _nodes.emplace_back();
        _nodes[index].parent = parent;
        _nodes[index].name = defaultName;
        if (parent >= 0) _nodes[parent].children.push_back(index);
        if (!j.is_object()) {
            _ctx.Error("expected an object (a template node), found " + DescribeJson(j));
            return;
        }
        // Handled before the loop over the keys, whatever their order in the file: the nested
        // root's values must be in place before this node's own keys replace them, and the
        // components and children checks need to know whether this is an instance.
        if (j.contains("template")) {
            ReadContext::Scope scope(_ctx, "template");
            const Json& t = j["template"];
            if (parent < 0) {
                _ctx.Error("the root of a template cannot itself be a template instance");
            } else if (!t.is_string()) {
                _ctx.Error("expected a template path, found " + DescribeJson(t));
            } else if (auto nested = LoadTemplateForField(t.get<std::string>(), _ctx)) {
                // Only the nested root's settings are copied into this node. The rest of that tree
                // stays in its own template, which the shared pointer keeps alive.
                _nodes[index].nested = nested;
                const Template::Node& root = nested->Nodes().front();
                _nodes[index].name = root.name;
                _nodes[index].tag = root.tag;
                _nodes[index].layer = root.layer;
                _nodes[index].active = root.active;
                _nodes[index].position = root.position;
                _nodes[index].rotation = root.rotation;
                _nodes[index].scale = root.scale;
            }
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            ReadContext::Scope scope(_ctx, key);
            // Already read above; without this it would be reported as an unknown key.
            if (key == "template") continue;
            if (key == "name") {
                if (v.is_string()) {
                    _nodes[index].name = v.get<std::string>();
                } else {
                    _ctx.Error("expected a string, found " + DescribeJson(v));
                }
            } else if (key == "tag") {
                if (v.is_string()) {
                    _nodes[index].tag = v.get<std::string>();
                } else {
                    _ctx.Error("expected a string, found " + DescribeJson(v));
                }
            } else if (key == "layer") {
                ReadLayer(v, _nodes[index]);
            } else if (key == "active") {
                if (v.is_boolean()) {
                    _nodes[index].active = v.get<bool>();
                } else {
                    _ctx.Error("expected true or false, found " + DescribeJson(v));
                }
            } else if (key == "transform") {
                ReadTransform(v, _ctx, _nodes[index]);
            } else if (key == "components") {
                if (_nodes[index].nested) {
                    _ctx.Error("a template instance cannot add components");
                } else if (!v.is_array()) {
                    _ctx.Error("expected an array of components, found " + DescribeJson(v));
                } else if (v.size() > MAX_COMPONENTS_PER_OBJECT) {
                    _ctx.Error("expected at most " + std::to_string(MAX_COMPONENTS_PER_OBJECT) + " components, found " +
                               std::to_string(v.size()));
                } else {
                    ReadComponentTypes(v, index);
                }
            } else if (key == "children") {
                if (_nodes[index].nested) {
                    _ctx.Error("a template instance cannot add children");
                } else if (!v.is_array()) {
                    _ctx.Error("expected an array of child objects, found " + DescribeJson(v));
                } else if (v.size() > MAX_CONTENT_LIST) {
                    _ctx.Error("expected at most " + std::to_string(MAX_CONTENT_LIST) + " child objects, found " + std::to_string(v.size()));
                } else {
                    for (size_t i = 0; i < v.size(); ++i) {
                        ReadContext::Scope child(_ctx, std::to_string(i));
                        // A child without a name is called "GameObject", while the root falls back
                        // to the file's stem.
                        ReadNode(v[i], index, "GameObject");
                    }
                }
            } else {
                _ctx.Error("unknown key (expected name, tag, layer, active, transform, components, children or template)");
            }
        }
    }

private:
    void ReadLayer(const Json& v, Template::Node& node) {
        if (v.is_string()) {
            const int layer = Layers::NameToLayer(v.get<std::string>());
            if (layer < 0) {
                _ctx.Error("unknown layer " + DescribeJson(v));
            } else {
                // An unknown or out of range layer never gets this far, so the node keeps its
                // default or the nested root's layer.
                node.layer = layer;
            }
        } else if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < Layers::COUNT) {
            node.layer = static_cast<int>(v.get<long long>());
        } else {
            _ctx.Error("expected a layer name or a number from 0 to 31, found " + DescribeJson(v));
        }
    }

    void ReadComponentTypes(const Json& list, int index) {
        // This reference stays valid because nothing in this function appends a node.
        auto& declared = _nodes[index].components;
        declared.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            ReadContext::Scope scope(_ctx, std::to_string(i));
            const Json& c = list[i];
            if (!c.is_object()) {
                _ctx.Error("expected a component object with a \"type\", found " + DescribeJson(c));
                continue;
            }
            const ComponentType* type = nullptr;
            bool enabled = true;
            const Json* fields = nullptr;
            for (auto it = c.begin(); it != c.end(); ++it) {
                ReadContext::Scope key(_ctx, it.key());
                if (it.key() == "type") {
                    if (!it.value().is_string()) {
                        _ctx.Error("expected a component type name, found " + DescribeJson(it.value()));
                    } else if (!(type = ComponentRegistry::Find(it.value().get<std::string>()))) {
                        _ctx.Error("unknown component type " + DescribeJson(it.value()));
                    }
                } else if (it.key() == "enabled") {
                    if (it.value().is_boolean()) {
                        enabled = it.value().get<bool>();
                    } else {
                        _ctx.Error("expected true or false, found " + DescribeJson(it.value()));
                    }
                } else if (it.key() == "fields") {
                    // Only remembered here, because "type" may come later among the keys and
                    // fields without a known type cannot be queued.
                    fields = &it.value();
                } else {
                    _ctx.Error("unknown key (expected type, enabled or fields)");
                }
            }
            if (!c.contains("type")) _ctx.Error("a component needs a \"type\"");
            // The missing or unknown type has been reported by now. Skipping the entry lets the
            // remaining components still be checked.
            if (!type) continue;
            // The setter does nothing until Compile replaces it, so Build can call it without a
            // test even for a component that has no "fields".
            declared.push_back(Template::ComponentSpec{type, enabled, [](Component&, const ApplyContext&) {}});
            if (fields) {
                std::vector<std::string> pointer = _ctx.Path(); // ends with this component's index
                pointer.push_back("fields");
                // The slot in `declared` can differ from the index in the file: if entry 0 has an
                // unknown type, entry 1 lands in slot 0. The slot finds the component, while the
                // pointer keeps the file's index for error messages.
                _pendingLists.push_back(PendingList{index, declared.size() - 1, fields, std::move(pointer)});
            }
        }
    }

public:
    // Field values wait until every node exists, so references can name any of them.
    struct PendingList {
        // Node and component are kept as indices because the vectors holding them may still move
        // while nodes are added.
        int node;
        size_t component;
        // Points into the JSON given to Compile, which has to stay alive and unchanged until the
        // second pass is over.
        const Json* fields;
        std::vector<std::string> pointer;
    };
    std::vector<PendingList> _pendingLists;

private:
    ReadContext& _ctx;
    std::vector<Template::Node>& _nodes;
    bool _tooManyNodes = false;
};

} // namespace

std::shared_ptr<const Template> Template::Compile(const Json& json, const std::string& file, ContentErrors& errors,
                                                  const std::string& resourcePath) {
    auto tpl = std::make_shared<Template>();
    tpl->_path = resourcePath;
    // The list may already hold problems from elsewhere, so only those added during this call make
    // the template fail.
    const size_t before = errors.size();
    ReadContext ctx(file, errors);
    std::string stem = file;
    // The folder is cut before the extension, so a dot in a folder name does no harm:
    // "a.b/Dock.v2.json" gives "Dock.v2".
    if (const size_t slash = stem.rfind('/'); slash != std::string::npos) stem = stem.substr(slash + 1);
    if (const size_t dot = stem.rfind('.'); dot != std::string::npos) stem = stem.substr(0, dot);

    Reader reader(ctx, tpl->_nodes);
    reader.ReadNode(json, -1, stem);
    Skeleton skeleton(tpl->_nodes);
    for (auto& p : reader._pendingLists) {
        // A new context resumes at the saved place in the file, so errors name the right field,
        // and it carries the Skeleton that the first pass could not offer.
        ReadContext fieldCtx(file, errors, &skeleton, p.pointer);
        ComponentSpec& entry = tpl->_nodes[p.node].components[p.component];
        auto setter = entry.type->compileFields(*p.fields, fieldCtx);
        if (setter) entry.fields = std::move(*setter);
    }
    if (errors.size() != before) return nullptr;
    return tpl;
}

// Leaves the template unchanged, so it can be built repeatedly. The caller owns the returned root,
// which has no parent yet. The pointers in objectsOut do not own anything and follow the order of
// _nodes, with one entry per instance.
std::unique_ptr<GameObject> Template::Build(World& world, std::vector<GameObject*>* objectsOut) const {
    std::vector<GameObject*> objects(_nodes.size(), nullptr);
    std::unique_ptr<GameObject> root;
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Node& n = _nodes[i];
        // A nested template runs its whole build first, fields included, so its references resolve
        // within its own objects. The node's name, tag, layer and transform are then set over
        // those of the nested root.
        std::unique_ptr<GameObject> o = n.nested ? n.nested->Build(world) : world.CreateDetached(n.name);
        o->SetName(n.name);
        o->SetTag(n.tag);
        o->SetLayer(n.layer);
        o->GetTransform().SetLocalPosition(n.position);
        o->GetTransform().SetLocalRotation(n.rotation);
        o->GetTransform().SetLocalScale(n.scale);
        objects[i] = o.get();
        for (const ComponentSpec& entry : n.components) {
            std::unique_ptr<Component> c = entry.type->create();
            // Done before the component is added, so it joins the object already disabled.
            if (!entry.enabled) c->SetEnabled(false);
            o->AddComponent(std::move(c));
        }
        if (n.parent < 0) {
            root = std::move(o);
        } else {
            // The parent was created in an earlier turn of the loop. Its raw pointer is still
            // good, since moving a unique_ptr does not move the object.
            world.Adopt(std::move(o), objects[n.parent], false);
        }
    }
    // Fields last: references may point at any object or component of the tree.
    ApplyContext apply{&objects};
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const auto& declared = _nodes[i].components;
        const auto& components = objects[i]->Components();
        // Counting from the end gives 2 - 0 = 2 for an instance whose root brought two components,
        // and the loop below then runs zero times.
        const size_t first = components.size() - declared.size(); // a nested root's own come first
        for (size_t k = 0; k < declared.size(); ++k) declared[k].fields(*components[first + k], apply);
    }
    // Active flags last, so that inactive nodes do not hide their subtree while it is built.
    for (size_t i = 0; i < _nodes.size(); ++i)
        if (!_nodes[i].active) objects[i]->SetActive(false);
    // Moved out only now, because the ApplyContext points at this vector while fields are applied.
    if (objectsOut) *objectsOut = std::move(objects);
    return root;
}

GameObject* Instantiate(World& world, const Template& tpl, GameObject* parent) {
    return world.Adopt(tpl.Build(world), parent, false);
}

GameObject* Instantiate(const Template& tpl, GameObject* parent) {
    // A parent's own world takes precedence over the current one, so the new objects land in the
    // same world as their parent.
    World* world = parent ? &parent->GetWorld() : World::Current();
    if (!world) {
        Log::Error("cannot instantiate '" + tpl.Path() + "': no world");
        return nullptr;
    }
    return Instantiate(*world, tpl, parent);
}

GameObject* Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation, GameObject* parent) {
    World* world = parent ? &parent->GetWorld() : World::Current();
    if (!world) {
        Log::Error("cannot instantiate '" + tpl.Path() + "': no world");
        return nullptr;
    }
    // Built here instead of through the overload above, because the root has to be placed after
    // Build and before Adopt.
    std::unique_ptr<GameObject> root = tpl.Build(*world);
    // Replaces the position and rotation from the template; its scale is kept.
    root->GetTransform().SetLocalPositionAndRotation(position, rotation);
    return world->Adopt(std::move(root), parent, true);
}

} // namespace Crashmoor
