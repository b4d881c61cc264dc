#pragma once
// Material: how a surface looks — a shader and its named properties (textures, colours,
// floats).
//
// A shader here is a named set of slots that the renderer's lit program reads: a main map
// and main colour, a detail map laid over it in a detail colour (by the detail map's alpha),
// a damage map that dents and scorches where it is bright (black: whole), a glossiness and an emission. Each shader
// names its slots as its materials' properties are named: the built-in "Lit" and "Unlit"
// use "_MainTex", "_Color", "_DetailTex", "_DetailColor", "_DamageTex", "_Glossiness",
// "_Emission"; the game defines its own (the car body's) with DefineShader. "Unlit" skips
// the lighting (sky-lit signs, flashes). A property set under a name the shader has no slot
// for is kept (a later shader change may use it) but not drawn.
//
// Materials are shared (std::shared_ptr): the asset loaded from content is one object that
// every renderer using it shares. To change one car's look without changing the others,
// take a copy (Copy(): same shader, same properties, own identity). Textures inside are
// shared between copies until replaced. Content:
//   { "type": "Material", "fields": { "_shader": "Lit", "_color": "#E04030", "_glossiness": 0.4 } }

#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/DataAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Crashmoor {

struct ShaderSlots {
    std::string mainMap = "_MainTex";
    std::string mainColor = "_Color";
    std::string detailMap = "_DetailTex";
    std::string detailColor = "_DetailColor";
    std::string damageMap = "_DamageTex";
    std::string glossiness = "_Glossiness";
    std::string emission = "_Emission";
    bool lit = true;
};

class Material : public DataAsset {
public:
    Material();
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // A new material with the same shader and properties (textures shared).
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

    const std::string& ShaderName() const { return _shader; }
    void SetShader(std::string name);
    const ShaderSlots& Slots() const;

    void SetColor(std::string_view name, const Color& color);
    Color GetColor(std::string_view name) const; // white when unset
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const; // 0 when unset
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    // The shader has a slot of that name, or the property has been set.
    bool HasProperty(std::string_view name) const;

    // The main colour (the shader's main-colour slot).
    Color MainColor() const { return GetColor(Slots().mainColor); }
    void SetMainColor(const Color& c) { SetColor(Slots().mainColor, c); }

    // Unique per material object (copies differ): the renderer's batching key.
    uint64_t Id() const { return _id; }
    // Alpha-blended (drawn after the opaque scene, back to front).
    bool Transparent() const { return _transparent; }
    void SetTransparent(bool t) { _transparent = t; }

    // Shader definitions, application-wide.
    static void DefineShader(std::string name, ShaderSlots slots);
    // What is wrong with a shader name authored in content ("" when it is defined).
    static std::string ShaderProblem(const std::string& name);
    static const ShaderSlots* FindShader(std::string_view name);

    static void Describe(Fields<Material>& f);

private:
    template <class V>
    struct Property {
        std::string name;
        V value;
    };
    template <class V>
    static const V* Find(const std::vector<Property<V>>& list, std::string_view name);
    template <class V>
    static void Put(std::vector<Property<V>>& list, std::string_view name, V value);

    // Authored values: what the main-colour, glossiness and emission slots read until set.
    std::string _shader = "Lit";
    Color _color{1.0f};
    float _glossiness = 0.2f;
    float _emission = 0.0f;
    bool _transparent = false;
    std::vector<Property<Color>> _colors;
    std::vector<Property<float>> _floats;
    std::vector<Property<std::shared_ptr<Texture2D>>> _textures;
    uint64_t _id;
};

} // namespace Crashmoor
