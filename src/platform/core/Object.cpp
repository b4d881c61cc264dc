/*
 * The constructor claims a registry slot, a freed one if there is one; the destructor empties it
 * and moves its generation on, so Refs made earlier stop resolving.
 */
#include "platform/core/Object.h"

namespace Crashmoor {

Object::Object() {
    auto& slots = ObjectRegistry::_slots;
    auto& free = ObjectRegistry::_free;
    if (!free.empty()) {
        _slot = free.back();
        free.pop_back();
    } else {
        _slot = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[_slot].object = this;
    _generation = slots[_slot].generation;
}

Object::~Object() {
    auto& s = ObjectRegistry::_slots[_slot];
    s.object = nullptr;
    // Skips 0 on wrap-around, since Resolve treats generation 0 as null.
    if (++s.generation == 0) s.generation = 1;
    ObjectRegistry::_free.push_back(_slot);
}

} // namespace Crashmoor
