#include "progress/HitsTable.h"

#include "platform/core/World.h"

namespace Crashmoor {

Ref<HitsTable> HitsTable::Instance() {
    if (!s_current) {
        if (World* world = World::Current()) world->CreateObject("hitsTableInstance")->AddComponent<HitsTable>();
    }
    return s_current;
}

void HitsTable::Awake() {
    // The first table keeps the role; a later one does not replace it.
    if (!s_current) s_current = this;
}

// The round's points are not counted yet, so there is nothing to merge.
void HitsTable::SaveRating() {}

} // namespace Crashmoor
