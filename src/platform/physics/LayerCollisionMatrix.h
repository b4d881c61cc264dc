#pragma once
// LayerCollisionMatrix: which layers touch which (contacts, triggers and wheel rays). All
// pairs touch until told otherwise; the matrix is symmetric. Version() changes with every
// edit, so the physics world knows to filter its existing pairs again.

#include "platform/core/Layers.h"

#include <array>
#include <cstdint>

namespace Crashmoor {

class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { _rows.fill(Layers::ALL); }

    bool Collides(int a, int b) const { return Valid(a) && Valid(b) && (_rows[a] & (1u << b)) != 0; }
    // The layers that `layer` touches (bit n = layer n); 0 for a layer out of range.
    uint32_t MaskOf(int layer) const { return Valid(layer) ? _rows[layer] : 0u; }
    // The layers that any layer of the set touches.
    uint32_t MaskOfSet(uint32_t layerBits) const {
        uint32_t mask = 0;
        for (int i = 0; i < Layers::COUNT; ++i)
            if (layerBits & (1u << i)) mask |= _rows[i];
        return mask;
    }

    void SetIgnore(int a, int b, bool ignore) {
        if (!Valid(a) || !Valid(b) || Collides(a, b) == !ignore) return;
        if (ignore) {
            _rows[a] &= ~(1u << b);
            _rows[b] &= ~(1u << a);
        } else {
            _rows[a] |= 1u << b;
            _rows[b] |= 1u << a;
        }
        ++_version;
    }

    uint32_t Version() const { return _version; }

private:
    static bool Valid(int layer) { return layer >= 0 && layer < Layers::COUNT; }

    std::array<uint32_t, Layers::COUNT> _rows{};
    uint32_t _version = 0;
};

} // namespace Crashmoor
