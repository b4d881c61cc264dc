#pragma once
// PointerSet: the fingers (pointer ids) currently on a button, so that a button stays
// pressed while any of them is on it. Fixed capacity, no allocation: a touch screen reports
// at most a handful of fingers, and a finger beyond the capacity is simply not counted.

#include <algorithm>
#include <array>
#include <cstddef>

namespace Crashmoor {

class PointerSet {
public:
    static constexpr size_t CAPACITY = 10;

    // Adds the pointer; false when it was already in (or there is no room).
    bool Add(int pointerId) {
        if (Contains(pointerId) || _count == CAPACITY) return false;
        _ids[_count++] = pointerId;
        return true;
    }
    // Removes the pointer; false when it was not in.
    bool Remove(int pointerId) {
        auto end = _ids.begin() + _count;
        auto it = std::find(_ids.begin(), end, pointerId);
        if (it == end) return false;
        *it = _ids[--_count];
        return true;
    }
    bool Contains(int pointerId) const {
        return std::find(_ids.begin(), _ids.begin() + _count, pointerId) != _ids.begin() + _count;
    }
    bool Empty() const { return _count == 0; }
    size_t Count() const { return _count; }
    void Clear() { _count = 0; }

private:
    std::array<int, CAPACITY> _ids{};
    size_t _count = 0;
};

} // namespace Crashmoor
