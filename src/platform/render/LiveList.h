#pragma once
// LiveList<T>: the enabled components of one kind, for the renderer to walk without
// searching the scene. A component joins in OnEnable and leaves in OnDisable (which also
// runs before destruction), so the list never holds a disabled or destroyed component.
// Components of every world share one list; readers filter by world. Main thread only.

#include <algorithm>
#include <vector>

namespace Crashmoor {

template <class T>
class LiveList {
public:
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) {
        auto& v = Items();
        auto it = std::find(v.begin(), v.end(), item);
        if (it != v.end()) {
            *it = v.back();
            v.pop_back();
        }
    }
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

} // namespace Crashmoor
