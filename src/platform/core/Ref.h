#pragma once
// Ref<T>: a safe reference to a scene object or component.
//
// It reads as null once its target has been destroyed (not merely marked for destruction),
// so "if it still exists" is `if (ref)`. Holding a Ref never keeps the target alive.
// Re-read a Ref after every co_await and every call that may destroy things.

#include "platform/core/Object.h"

#include <cstdint>
#include <type_traits>

namespace Crashmoor {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            const Object* o = target;
            _index = o->SlotIndex();
            _generation = o->SlotGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(_index, _generation)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Two Refs are equal when they were made from the same target (even if it is gone).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return _index == other._index && _generation == other._generation;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* target) const { return Get() == target; }

    void Reset() { _index = 0; _generation = 0; }

    // A Ref of a derived type when the target is one, else null.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    template <class U>
    friend class Ref;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

} // namespace Crashmoor
