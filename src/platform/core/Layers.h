#pragma once
// Layers: 32 named layers of scene objects. Physics filters contacts and queries by layer
// masks (bit n = layer n). Layer 0 is "Default"; the game's layers are named here once.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Crashmoor {

class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    static constexpr uint32_t ALL = 0xFFFFFFFFu;

    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer ("" when unnamed or out of range).
    static const std::string& LayerToName(int layer);
    // The mask of the named layers (unknown names add nothing).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static uint32_t MaskOf(int layer) { return layer >= 0 && layer < COUNT ? (1u << layer) : 0u; }
};

} // namespace Crashmoor
