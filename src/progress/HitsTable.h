#pragma once
// HitsTable: the round's scoreboard, one per arena, created on first use.
//
// For now it is only the entry point the round's end calls: SaveRating, which is to merge
// the finished round's points into the stored league standings. The scoring itself (hits,
// kills, the live and final rankings) comes with the scoreboard; until then a round adds
// nothing to the standings.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

class HitsTable : public Component {
public:
    // The scoreboard; when there is none, an object "hitsTableInstance" is created in the
    // current world with one.
    static Ref<HitsTable> Instance();

    // Merges the finished round's points into the stored standings.
    void SaveRating();

    void Awake() override;

private:
    static inline Ref<HitsTable> s_current;
};

} // namespace Crashmoor
