#include "platform/core/Layers.h"

#include <array>

namespace Crashmoor {
namespace {
// Layers 0 .. 7 follow the usual engine layout; the game's own layers follow.
const std::array<std::string, Layers::COUNT>& Names() {
    static const std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Car";
        n[9] = "Terrain";
        n[10] = "CarPart";
        n[11] = "Trigger";
        return n;
    }();
    return names;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < COUNT; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= COUNT) return empty;
    return Names()[layer];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

} // namespace Crashmoor
