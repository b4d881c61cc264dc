#pragma once
// Field readers: how authored JSON values become the fields of components and data assets.
//
// Reading happens in two stages. When a file is loaded, each value is checked and compiled
// into a Setter (a small function that writes the value into an object). Instantiating a
// template then only runs setters, so a template is parsed once however often it is used.
// References are resolved by setters, because the objects they name exist only once a
// template is instantiated.
//
// Supported field types: bool, integers, floats, std::string, named enums (by member name
// or number), Vector2/3/4 and colours ([x, y, z(, w)] or "#RRGGBB(AA)"), Quaternion (Euler
// degrees [x, y, z]), std::vector and std::optional of those, structs that describe their
// fields with `static void Describe(Fields<S>&)`, Ref<GameObject> and Ref<component> by
// { "ref": "Child/Grandchild#Type" } (a path inside the same template; "" is its root; the
// type may be left out), and shared data assets and templates by { "asset": "Folder/Name" }.
// A field may also carry the range the game needs (Range(least, most) for a number,
// NotEmpty() for a list): a value outside it is a content error, like a value of the wrong
// type. A float field refuses numbers a float cannot hold (1e39), an integer field numbers
// outside its type, an enum field numbers that are not one of its members.
// A bad value is reported with the file, its JSON pointer and what was expected; it never
// throws out of the loader.

#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/resources/ContentError.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cassert>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Crashmoor {

using Json = nlohmann::json;

class DataAsset;
class Template;
struct ComponentType;

// What a template's references can point at while it is being compiled.
class TemplateNodes {
public:
    virtual ~TemplateNodes() = default;
    // The index of the node at `path` (names separated by '/'; "" is the root), or -1.
    virtual int FindNode(std::string_view path) const = 0;
    // The component types authored on a node.
    virtual std::vector<const ComponentType*> ComponentsOf(int node) const = 0;
};

class ReadContext {
public:
    ReadContext(std::string file, ContentErrors& errors, const TemplateNodes* nodes = nullptr,
                std::vector<std::string> path = {})
        : _file(std::move(file)), _errors(errors), _nodes(nodes), _path(std::move(path)) {}

    void Error(std::string message) { _errors.push_back(ContentError{_file, Pointer(), std::move(message)}); }
    std::string Pointer() const;
    // Where the reader stands, one member name or index per level.
    const std::vector<std::string>& Path() const { return _path; }
    const std::string& File() const { return _file; }
    const TemplateNodes* Nodes() const { return _nodes; }
    size_t ErrorCount() const { return _errors.size(); }

    // Enters a member or an index of the JSON value for error messages.
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string segment) : _ctx(ctx) { _ctx._path.push_back(std::move(segment)); }
        ~Scope() { _ctx._path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& _ctx;
    };

private:
    std::string _file;
    ContentErrors& _errors;
    const TemplateNodes* _nodes;
    std::vector<std::string> _path;
};

// The objects of a template instance, by node index.
struct ApplyContext {
    const std::vector<GameObject*>* objects = nullptr;
};

template <class T>
using Setter = std::function<void(T&, const ApplyContext&)>;

// A short description of a JSON value for messages: `a string "abc"`, `a number 3`.
std::string DescribeJson(const Json& j);
// A number as messages write it: whole numbers without a decimal point.
std::string DescribeNumber(double v);

// Loads an asset or a template for a field; reports problems into ctx. Defined by Resources.
std::shared_ptr<DataAsset> LoadAssetForField(std::string_view path, ReadContext& ctx);
// The registered type name of an asset (for messages).
std::string AssetTypeNameOf(const DataAsset& asset);
std::shared_ptr<const Template> LoadTemplateForField(std::string_view path, ReadContext& ctx);

// Resolves a { "ref": ... } value against the template being compiled; reports problems.
// On success gives the node index and the component type named after '#' (or null).
bool CompileRefPath(const Json& j, ReadContext& ctx, int& node, const ComponentType*& type,
                    const std::function<bool(const ComponentType&)>& accepts, std::string_view expected);
Component* FindComponentOfType(GameObject& object, const ComponentType& type);

template <class T, class Enable = void>
struct JsonReader; // Compile(const Json&, ReadContext&) -> std::optional<Setter<T>>

template <class T>
class Fields;

template <class T>
concept DescribedStruct = requires(Fields<T>& f) { T::Describe(f); };

// The list of named fields of a type T (a component, a data asset or a plain struct).
template <class T>
class Fields {
public:
    using Type = T;
    using Compiler = std::function<std::optional<Setter<T>>(const Json&, ReadContext&)>;

    // A field stored in a member of T or of one of its bases.
    template <class M, class B>
        requires std::is_base_of_v<B, T>
    Fields& Add(std::string_view name, M B::*member) {
        M T::*m = member;
        Entry entry;
        entry.name = std::string(name);
        entry.compile = [m](const Json& j, ReadContext& ctx) -> std::optional<Setter<T>> {
            auto inner = JsonReader<M>::Compile(j, ctx);
            if (!inner) return std::nullopt;
            return Setter<T>([m, set = std::move(*inner)](T& t, const ApplyContext& a) { set(t.*m, a); });
        };
        if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>)
            entry.shape = std::is_integral_v<M> ? Shape::WholeNumber : Shape::Number;
        if constexpr (IsVector<M>::value) entry.shape = Shape::List;
        _entries.push_back(std::move(entry));
        return *this;
    }

    // The field just added accepts only numbers from `least` to `most` (a number field):
    // CM_FIELD(f, _roundsCount).Range(1, 100). Without it, any value of the type is taken.
    Fields& Range(double least, double most) {
        assert(!_entries.empty() && _entries.back().shape != Shape::Other && _entries.back().shape != Shape::List);
        _entries.back().least = least;
        _entries.back().most = most;
        return *this;
    }

    // The field just added (a list) needs at least one element.
    Fields& NotEmpty() {
        assert(!_entries.empty() && _entries.back().shape == Shape::List);
        _entries.back().notEmpty = true;
        return *this;
    }

    // The field just added (a list) holds at most `most` elements (beyond what the game can
    // use: eight cars in a fight, so seven opponents).
    Fields& AtMost(size_t most) {
        assert(!_entries.empty() && _entries.back().shape == Shape::List);
        _entries.back().mostElements = most;
        return *this;
    }

    // The field just added (a string, or a list of strings) names something that must exist
    // (a picture, a shader, a sprite): `problem` says what is wrong with one name, or "".
    Fields& Valid(std::function<std::string(const std::string&)> problem) {
        assert(!_entries.empty());
        _entries.back().problem = std::move(problem);
        return *this;
    }

    // A field read by a custom compiler.
    Fields& Custom(std::string_view name, Compiler compiler) {
        Entry entry;
        entry.name = std::string(name);
        entry.compile = std::move(compiler);
        _entries.push_back(std::move(entry));
        return *this;
    }

    bool Has(std::string_view name) const {
        for (const auto& e : _entries)
            if (e.name == name) return true;
        return false;
    }

    // Compiles an object of field values; unknown names are errors.
    std::optional<Setter<T>> CompileObject(const Json& j, ReadContext& ctx, std::string_view typeName) const {
        if (j.is_null()) return Setter<T>([](T&, const ApplyContext&) {});
        if (!j.is_object()) {
            ctx.Error("expected an object of fields, found " + DescribeJson(j));
            return std::nullopt;
        }
        std::vector<Setter<T>> setters;
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            ReadContext::Scope scope(ctx, it.key());
            const Entry* entry = nullptr;
            for (const auto& e : _entries)
                if (e.name == it.key()) entry = &e;
            if (!entry) {
                ctx.Error("unknown field of " + std::string(typeName));
                ok = false;
                continue;
            }
            if (!entry->Allows(it.value(), ctx)) {
                ok = false;
                continue;
            }
            auto setter = entry->compile(it.value(), ctx);
            if (setter) {
                setters.push_back(std::move(*setter));
            } else {
                ok = false;
            }
        }
        if (!ok) return std::nullopt;
        return Setter<T>([setters = std::move(setters)](T& t, const ApplyContext& a) {
            for (const auto& s : setters) s(t, a);
        });
    }

private:
    template <class M>
    struct IsVector : std::false_type {};
    template <class E, class A>
    struct IsVector<std::vector<E, A>> : std::true_type {};

    enum class Shape { Other, Number, WholeNumber, List };

    struct Entry {
        std::string name;
        Compiler compile;
        Shape shape = Shape::Other;
        std::optional<double> least, most;
        bool notEmpty = false;
        std::optional<size_t> mostElements;
        std::function<std::string(const std::string&)> problem;

        // The checks the game adds to the type's own (which the compiler makes).
        bool Allows(const Json& j, ReadContext& ctx) const {
            if (least && j.is_number() && !(j.get<double>() >= *least && j.get<double>() <= *most)) {
                ctx.Error(std::string(shape == Shape::WholeNumber ? "expected a whole number from " : "expected a number from ") +
                          DescribeNumber(*least) + " to " + DescribeNumber(*most) + ", found " + DescribeJson(j));
                return false;
            }
            if (notEmpty && j.is_array() && j.empty()) {
                ctx.Error("expected at least one element, found an empty array");
                return false;
            }
            if (mostElements && j.is_array() && j.size() > *mostElements) {
                ctx.Error("expected at most " + std::to_string(*mostElements) + " elements, found " + std::to_string(j.size()));
                return false;
            }
            return !problem || NamesAreValid(j, ctx);
        }

        // Strings that are not names the game knows; values of another type are the type's
        // own reader's to report.
        bool NamesAreValid(const Json& j, ReadContext& ctx) const {
            auto one = [&](const Json& name) {
                if (!name.is_string()) return true;
                const std::string why = problem(name.get<std::string>());
                if (!why.empty()) ctx.Error(why);
                return why.empty();
            };
            if (!j.is_array()) return one(j);
            bool ok = true;
            for (size_t i = 0; i < j.size(); ++i) {
                ReadContext::Scope scope(ctx, std::to_string(i));
                ok = one(j[i]) && ok;
            }
            return ok;
        }
    };
    std::vector<Entry> _entries;
};

// A field whose JSON key is its member's name, spelled once: CM_FIELD(f, _mass) is
// f.Add("_mass", &T::_mass) for the T of `f`. Use f.Add directly only where the key differs.
#define CM_FIELD(fields, member) \
    (fields).Add(#member, &std::remove_reference_t<decltype(fields)>::Type::member)

template <class T>
Setter<T> Assign(T value) {
    return [value = std::move(value)](T& out, const ApplyContext&) { out = value; };
}

template <>
struct JsonReader<bool> {
    static std::optional<Setter<bool>> Compile(const Json& j, ReadContext& ctx) {
        if (!j.is_boolean()) {
            ctx.Error("expected true or false, found " + DescribeJson(j));
            return std::nullopt;
        }
        return Assign(j.get<bool>());
    }
};

template <class T>
struct JsonReader<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::optional<Setter<T>> Compile(const Json& j, ReadContext& ctx) {
        // A float counts when it is a whole number; the range test comes before any cast.
        const bool integral = j.is_number_integer() || (j.is_number_float() && std::isfinite(j.get<double>()) &&
                                                         std::trunc(j.get<double>()) == j.get<double>());
        if (!integral) {
            ctx.Error("expected a whole number, found " + DescribeJson(j));
            return std::nullopt;
        }
        const double v = j.get<double>();
        // A 64-bit maximum rounds up to 2^63 as a double, which no longer fits: stay below it.
        double highest = static_cast<double>(std::numeric_limits<T>::max());
        if constexpr (sizeof(T) >= sizeof(double)) highest = std::nextafter(highest, 0.0);
        if (v < static_cast<double>(std::numeric_limits<T>::min()) || v > highest) {
            ctx.Error("expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                      std::to_string(std::numeric_limits<T>::max()) + ", found " + DescribeJson(j));
            return std::nullopt;
        }
        if (j.is_number_unsigned()) return Assign(static_cast<T>(j.get<unsigned long long>()));
        return Assign(static_cast<T>(j.get<long long>()));
    }
};

// Whether a JSON number stays finite as a T (a float holds about 3.4e38 at most).
template <class T>
bool NumberFits(const Json& j) {
    const double v = j.get<double>();
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max());
}

template <class T>
struct JsonReader<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::optional<Setter<T>> Compile(const Json& j, ReadContext& ctx) {
        if (!j.is_number()) {
            ctx.Error("expected a number, found " + DescribeJson(j));
            return std::nullopt;
        }
        if (!NumberFits<T>(j)) {
            ctx.Error("number out of range: " + DescribeJson(j) + " does not fit a " + (sizeof(T) == 4 ? "float" : "double"));
            return std::nullopt;
        }
        return Assign(j.get<T>());
    }
};

template <>
struct JsonReader<std::string> {
    static std::optional<Setter<std::string>> Compile(const Json& j, ReadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error("expected a string, found " + DescribeJson(j));
            return std::nullopt;
        }
        return Assign(j.get<std::string>());
    }
};

template <NamedEnum E>
struct JsonReader<E> {
    static std::optional<Setter<E>> Compile(const Json& j, ReadContext& ctx) {
        if (j.is_string()) {
            if (auto v = EnumFromName<E>(j.get<std::string>())) return Assign(*v);
        } else if (j.is_number_integer()) {
            // Out of the underlying type's range, a number would wrap onto another member.
            using U = std::underlying_type_t<E>;
            const bool fits = j.is_number_unsigned()
                                  ? j.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<U>::max())
                                  : j.get<long long>() >= static_cast<long long>(std::numeric_limits<U>::min()) &&
                                        j.get<long long>() <= static_cast<long long>(std::numeric_limits<U>::max());
            const E v = static_cast<E>(fits ? static_cast<U>(j.get<long long>()) : U{});
            if (fits && EnumIsNamed(v)) return Assign(v);
        }
        std::string names;
        for (const auto& [v, n] : EnumNames<E>::entries) names += (names.empty() ? "" : ", ") + std::string(n);
        ctx.Error("expected one of " + names + ", found " + DescribeJson(j));
        return std::nullopt;
    }
};

// Vectors and colours.
// Positions, sizes, mesh vertices and the other vectors of content: arenas span a few hundred
// units, so anything beyond this is a damaged value (one that would also stall the physics'
// sweeps for seconds).
inline constexpr double MAX_VECTOR_COMPONENT = 100000.0;
// Reads 2 to 4 numbers (or a colour) into `out`, each within +-MAX_VECTOR_COMPONENT.
bool ReadFloats(const Json& j, ReadContext& ctx, float* out, int minCount, int maxCount, float fill, bool allowColour);

template <glm::length_t N>
struct JsonReader<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::optional<Setter<V>> Compile(const Json& j, ReadContext& ctx) {
        float f[4] = {0, 0, 0, 1};
        if (!ReadFloats(j, ctx, f, N == 4 ? 3 : N, N, 1.0f, N == 4)) return std::nullopt;
        V v;
        for (int i = 0; i < N; ++i) v[i] = f[i];
        return Assign(v);
    }
};

template <>
struct JsonReader<Quaternion> {
    static std::optional<Setter<Quaternion>> Compile(const Json& j, ReadContext& ctx) {
        float f[3] = {0, 0, 0};
        if (!ReadFloats(j, ctx, f, 3, 3, 0.0f, false)) return std::nullopt;
        return Assign(EulerToQuat({f[0], f[1], f[2]}));
    }
};

// No list the game authors comes near this (the longest, a flag's shapes, has 59); a longer
// one is a damaged or hostile file that would only cost memory and time.
inline constexpr size_t MAX_CONTENT_LIST = 1024;

template <class T>
struct JsonReader<std::vector<T>> {
    static std::optional<Setter<std::vector<T>>> Compile(const Json& j, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected an array, found " + DescribeJson(j));
            return std::nullopt;
        }
        if (j.size() > MAX_CONTENT_LIST) {
            ctx.Error("expected at most " + std::to_string(MAX_CONTENT_LIST) + " elements, found " + std::to_string(j.size()));
            return std::nullopt;
        }
        std::vector<Setter<T>> items;
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope scope(ctx, std::to_string(i));
            auto s = JsonReader<T>::Compile(j[i], ctx);
            if (s) {
                items.push_back(std::move(*s));
            } else {
                ok = false;
            }
        }
        if (!ok) return std::nullopt;
        return Setter<std::vector<T>>([items = std::move(items)](std::vector<T>& out, const ApplyContext& a) {
            out.clear();
            out.resize(items.size());
            for (size_t i = 0; i < items.size(); ++i) items[i](out[i], a);
        });
    }
};

template <class T>
struct JsonReader<std::optional<T>> {
    static std::optional<Setter<std::optional<T>>> Compile(const Json& j, ReadContext& ctx) {
        if (j.is_null()) return Assign(std::optional<T>{});
        auto inner = JsonReader<T>::Compile(j, ctx);
        if (!inner) return std::nullopt;
        return Setter<std::optional<T>>([set = std::move(*inner)](std::optional<T>& out, const ApplyContext& a) {
            out.emplace();
            set(*out, a);
        });
    }
};

// Compiles the "fields" of a registered type T into a setter on its base (Component or
// DataAsset), from T's Describe when it has one.
template <class Base, class T>
std::function<std::optional<Setter<Base>>(const Json&, ReadContext&)> FieldCompilerFor(std::string typeName) {
    static_assert(std::is_base_of_v<Base, T>);
    auto fields = std::make_shared<Fields<T>>();
    if constexpr (DescribedStruct<T>) T::Describe(*fields);
    return [fields, typeName = std::move(typeName)](const Json& j, ReadContext& ctx) -> std::optional<Setter<Base>> {
        auto setter = fields->CompileObject(j, ctx, typeName);
        if (!setter) return std::nullopt;
        return Setter<Base>([set = std::move(*setter)](Base& b, const ApplyContext& a) { set(static_cast<T&>(b), a); });
    };
}

template <DescribedStruct S>
    requires(!std::is_base_of_v<Component, S> && !std::is_base_of_v<DataAsset, S>)
struct JsonReader<S> {
    static const Fields<S>& FieldList() {
        static const Fields<S> fields = [] {
            Fields<S> f;
            S::Describe(f);
            return f;
        }();
        return fields;
    }
    static std::optional<Setter<S>> Compile(const Json& j, ReadContext& ctx) {
        return FieldList().CompileObject(j, ctx, "this value");
    }
};

template <>
struct JsonReader<Ref<GameObject>> {
    static std::optional<Setter<Ref<GameObject>>> Compile(const Json& j, ReadContext& ctx) {
        if (j.is_null()) return Assign(Ref<GameObject>{});
        int node = -1;
        const ComponentType* type = nullptr;
        if (!CompileRefPath(j, ctx, node, type, nullptr, "an object")) return std::nullopt;
        return Setter<Ref<GameObject>>([node](Ref<GameObject>& out, const ApplyContext& a) { out = (*a.objects)[node]; });
    }
};

bool ComponentTypeIsA(const ComponentType& type, const std::function<bool(Component*)>& test);

template <class C>
    requires std::is_base_of_v<Component, C>
struct JsonReader<Ref<C>> {
    static std::optional<Setter<Ref<C>>> Compile(const Json& j, ReadContext& ctx) {
        if (j.is_null()) return Assign(Ref<C>{});
        int node = -1;
        const ComponentType* type = nullptr;
        auto accepts = [](const ComponentType& t) {
            return ComponentTypeIsA(t, [](Component* c) { return dynamic_cast<C*>(c) != nullptr; });
        };
        if (!CompileRefPath(j, ctx, node, type, accepts, "a component")) return std::nullopt;
        return Setter<Ref<C>>([node, type](Ref<C>& out, const ApplyContext& a) {
            GameObject* o = (*a.objects)[node];
            Component* c = type ? FindComponentOfType(*o, *type) : o->GetComponent<C>();
            out = Ref<C>(dynamic_cast<C*>(c));
        });
    }
};

// The type name of a data asset class, as registered (for messages).
std::string_view AssetTypeName(std::type_index type);

template <class A>
    requires std::is_base_of_v<DataAsset, A>
struct JsonReader<std::shared_ptr<A>> {
    static std::optional<Setter<std::shared_ptr<A>>> Compile(const Json& j, ReadContext& ctx) {
        if (j.is_null()) return Assign(std::shared_ptr<A>{});
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string() || j.size() != 1) {
            ctx.Error("expected { \"asset\": \"Folder/Name\" } or null, found " + DescribeJson(j));
            return std::nullopt;
        }
        const std::string path = j["asset"].get<std::string>();
        auto asset = LoadAssetForField(path, ctx);
        if (!asset) return std::nullopt;
        auto typed = std::dynamic_pointer_cast<A>(asset);
        if (!typed) {
            ctx.Error("expected a " + std::string(AssetTypeName(typeid(A))) + " asset, \"" + path + "\" is a " +
                      AssetTypeNameOf(*asset));
            return std::nullopt;
        }
        return Assign(std::move(typed));
    }
};

template <>
struct JsonReader<std::shared_ptr<const Template>> {
    static std::optional<Setter<std::shared_ptr<const Template>>> Compile(const Json& j, ReadContext& ctx) {
        if (j.is_null()) return Assign(std::shared_ptr<const Template>{});
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string() || j.size() != 1) {
            ctx.Error("expected { \"asset\": \"Folder/Name\" } or null, found " + DescribeJson(j));
            return std::nullopt;
        }
        auto t = LoadTemplateForField(j["asset"].get<std::string>(), ctx);
        if (!t) return std::nullopt;
        return Assign(std::move(t));
    }
};

} // namespace Crashmoor
