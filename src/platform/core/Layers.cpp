/*
 * Keeps one table of layer names, where the index is the layer number and an empty string marks a
 * free slot. Define fills slots, and the lookups and masks read the same table.
 */
#include "platform/core/Layers.h"

#include "platform/core/Log.h"

#include <array>

namespace Crashmoor {
namespace {
// Layers 0 .. 7 follow the usual engine layout; the game defines the others it uses.
std::array<std::string, Layers::COUNT>& Names() {
    // Built on first use, so it is ready however early a caller asks.
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

bool Layers::Define(int index, std::string_view name) {
    const std::string what = "layer " + std::to_string(index) + " \"" + std::string(name) + "\"";
    if (index < 0 || index >= COUNT || name.empty()) {
        Log::Warning("cannot define " + what + ": layers are 0 to 31 and need a name");
        return false;
    }
    auto& names = Names();
    // Has to come before the occupied check, which would otherwise refuse a repeated identical
    // definition.
    if (names[index] == name) return true;
    if (!names[index].empty()) {
        Log::Warning("cannot define " + what + ": that layer is already \"" + names[index] + "\"");
        return false;
    }
    // Keeps names unique, so NameToLayer has a single answer.
    if (const int other = NameToLayer(name); other >= 0) {
        Log::Warning("cannot define " + what + ": the name is already layer " + std::to_string(other));
        return false;
    }
    names[index] = std::string(name);
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < COUNT; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // A static string, because the function returns a reference that must outlive the call.
    static const std::string empty;
    if (layer < 0 || layer >= COUNT) return empty;
    return Names()[layer];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name gives -1, which MaskOf turns into 0. "Water" and "UI" give 16 | 32 = 48.
    for (auto name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

} // namespace Crashmoor
