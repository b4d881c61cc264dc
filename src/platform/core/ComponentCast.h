#pragma once
// ComponentCast: "is this component a T?" answered by the component's type id, with no
// string compare in the frame.
//
// Every component added to a game object carries a small type id: one number per concrete
// (most derived) type, handed out the first time that type is added. Whether a type is a T,
// and where its T part lies, never changes, so each T keeps a table indexed by type id of
// that answer (the offset of the T part, or "not a T"), filled by one dynamic_cast the first
// time a type is asked about. After that a lookup is an index and an add. A component with
// no type id yet (not added to an object), or of a type past the table's end, is asked with
// dynamic_cast. Main thread only.

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace Crashmoor {

class Component;

class ComponentTypeIds {
public:
    static constexpr uint32_t NONE = 0;
    // The id of the concrete type `type` (1, 2, ... in the order types are first seen).
    static uint32_t Of(const std::type_info& type);
};

namespace Detail {
// The answers for T, by type id: unknown until asked, then whether the type is a T and
// where its T part lies. Fixed arrays in static storage, so that a first question in the
// middle of a fight allocates nothing; types past the end are asked with dynamic_cast.
template <class T>
struct CastTable {
    static constexpr uint32_t SIZE = 1024;
    enum State : uint8_t { UNKNOWN = 0, IS_A, NOT_A };
    static inline State states[SIZE]{};
    static inline std::ptrdiff_t offsets[SIZE]{};
};
} // namespace Detail

template <class T>
T* ComponentCast(Component* c);

} // namespace Crashmoor
