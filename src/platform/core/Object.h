#pragma once
// Object: the base of everything a Ref<T> can point at (scene objects and components).
//
// Every live Object owns one slot of the process-wide ObjectRegistry: an index and a
// generation. A Ref<T> stores that pair, never a pointer, so once the object is destroyed
// (its slot's generation moves on) every Ref to it reads as null. Slots are reused.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Crashmoor {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t SlotIndex() const { return _slot; }
    uint32_t SlotGeneration() const { return _generation; }

private:
    uint32_t _slot;
    uint32_t _generation;
};

class ObjectRegistry {
public:
    // The object in slot `index` if it still carries `generation`, else null.
    static Object* Resolve(uint32_t index, uint32_t generation) {
        if (generation == 0 || index >= _slots.size()) return nullptr;
        const Slot& s = _slots[index];
        return s.generation == generation ? s.object : nullptr;
    }
    static size_t LiveCount() { return _slots.size() - _free.size(); }

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1; // 0 is never used, so a default Ref is null
    };
    static inline std::vector<Slot> _slots;
    static inline std::vector<uint32_t> _free;
};

} // namespace Crashmoor
