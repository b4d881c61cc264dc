/*
 * Keeps the application-wide table of shader slot names and each material's property values. A set
 * value goes into a per-material list under its name and, when the current shader has a colour or
 * float slot of that name, into the matching authored field too. Reads try the list first, then
 * the authored field through the slot, then a fixed default. Slot names are looked up by shader
 * name at each call, so a shader change takes effect at once.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"
#include "platform/resources/FieldReader.h"

#include <atomic>
#include <map>

namespace Crashmoor {
namespace {
std::atomic<uint64_t> g_nextMaterialId{1};

// Built on first use, so a shader may be defined during static initialisation. Map nodes don't
// move, so pointers from FindShader survive later additions.
std::map<std::string, ShaderSlots, std::less<>>& Shaders() {
    static std::map<std::string, ShaderSlots, std::less<>> shaders = [] {
        std::map<std::string, ShaderSlots, std::less<>> m;
        m["Lit"] = ShaderSlots{};
        ShaderSlots unlit;
        unlit.lit = false;
        m["Unlit"] = unlit;
        return m;
    }();
    return shaders;
}
} // namespace

void Material::Describe(Fields<Material>& f) {
    CM_FIELD(f, _shader).Valid(ShaderProblem);
    CM_FIELD(f, _color);
    CM_FIELD(f, _glossiness);
    CM_FIELD(f, _emission);
    CM_FIELD(f, _transparent);
}

Material::Material() : _id(g_nextMaterialId++) {}

// The copy takes a fresh id, since the id is the batching key. A new member must be added to this
// list by hand.
Material::Material(const Material& o)
    : DataAsset(o), _shader(o._shader), _color(o._color), _glossiness(o._glossiness), _emission(o._emission),
      _transparent(o._transparent), _colors(o._colors), _floats(o._floats), _textures(o._textures), _id(g_nextMaterialId++) {}

void Material::DefineShader(std::string name, ShaderSlots slots) { Shaders()[std::move(name)] = std::move(slots); }

// With only the built-in shaders, the message for an unknown name ends in "(Lit, Unlit)", in map
// order.
std::string Material::ShaderProblem(const std::string& name) {
    if (FindShader(name)) return "";
    std::string known;
    for (const auto& [defined, slots] : Shaders()) known += (known.empty() ? "" : ", ") + defined;
    return "no shader named \"" + Log::Printable(name) + "\" (" + known + ")";
}

const ShaderSlots* Material::FindShader(std::string_view name) {
    auto& m = Shaders();
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

void Material::SetShader(std::string name) { _shader = std::move(name); }

const ShaderSlots& Material::Slots() const {
    if (const ShaderSlots* s = FindShader(_shader)) return *s;
    // One flag for all materials: a second unknown name falls back silently.
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warning("no shader named \"" + _shader + "\": drawn as Lit");
    }
    return *FindShader("Lit");
}

template <class V>
const V* Material::Find(const std::vector<Property<V>>& list, std::string_view name) {
    for (const auto& p : list)
        if (p.name == name) return &p.value;
    return nullptr;
}

// Replacing in place keeps each name once per list, so the first match in Find is the only one.
template <class V>
void Material::Put(std::vector<Property<V>>& list, std::string_view name, V value) {
    for (auto& p : list)
        if (p.name == name) {
            p.value = std::move(value);
            return;
        }
    list.push_back(Property<V>{std::string(name), std::move(value)});
}

void Material::SetColor(std::string_view name, const Color& color) {
    // Lets the colour outlast a shader change: if the new shader's main colour is "_Paint" and
    // that was never set, GetColor("_Paint") returns this value.
    if (name == Slots().mainColor) _color = color;
    Put(_colors, name, color);
}

Color Material::GetColor(std::string_view name) const {
    if (const Color* c = Find(_colors, name)) return *c;
    if (name == Slots().mainColor) return _color;
    return Color(1.0f);
}

void Material::SetFloat(std::string_view name, float value) {
    const ShaderSlots& s = Slots();
    if (name == s.glossiness) _glossiness = value;
    if (name == s.emission) _emission = value;
    Put(_floats, name, value);
}

float Material::GetFloat(std::string_view name) const {
    if (const float* f = Find(_floats, name)) return *f;
    const ShaderSlots& s = Slots();
    if (name == s.glossiness) return _glossiness;
    if (name == s.emission) return _emission;
    return 0.0f;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) { Put(_textures, name, std::move(texture)); }

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    if (const auto* t = Find(_textures, name)) return *t;
    return nullptr;
}

bool Material::HasProperty(std::string_view name) const {
    const ShaderSlots& s = Slots();
    if (name == s.mainMap || name == s.mainColor || name == s.detailMap || name == s.detailColor || name == s.damageMap ||
        name == s.glossiness || name == s.emission)
        return true;
    // A texture set to null still counts, because Find returns the address of the stored entry.
    return Find(_colors, name) || Find(_floats, name) || Find(_textures, name);
}

} // namespace Crashmoor
