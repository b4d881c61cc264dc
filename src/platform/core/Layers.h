#pragma once
// Layers: 32 named layers of scene objects. Physics filters contacts and queries by layer
// masks (bit n = layer n). The engine names its own layers 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI"; the game names the layers it needs with Define at
// start-up (its type registration), before content that names them is loaded. Templates name
// layers by these names. Main thread only.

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

    // Names layer `index`. Defining the same name at the same index again is allowed (true).
    // A clash is refused with a warning and changes nothing (false): an index out of range,
    // an empty name, a layer that already has another name, or a name another layer has.
    static bool Define(int index, std::string_view name);

    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer ("" when unnamed or out of range).
    static const std::string& LayerToName(int layer);
    // The mask of the named layers (unknown names add nothing).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static uint32_t MaskOf(int layer) { return layer >= 0 && layer < COUNT ? (1u << layer) : 0u; }
};

} // namespace Crashmoor
