#pragma once
// GameState: the state of one fight, owned by its GameManager. A fight is created in Start,
// enters Game at the player's first press, and ends in Complete when the round is over.
// LoadingLevel is passed through while the arena is rebuilt. Fail is shown by the fight's
// window switcher if it is ever entered; UpgradeRoom is never used.

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class GameState : uint8_t {
    Start = 0,
    Game = 1,
    Complete = 2,
    Fail = 3,
    LoadingLevel = 4,
    UpgradeRoom = 5,
};

template <>
struct EnumNames<GameState> {
    static constexpr std::pair<GameState, std::string_view> entries[] = {
        {GameState::Start, "Start"},     {GameState::Game, "Game"},
        {GameState::Complete, "Complete"}, {GameState::Fail, "Fail"},
        {GameState::LoadingLevel, "LoadingLevel"}, {GameState::UpgradeRoom, "UpgradeRoom"},
    };
};

} // namespace Crashmoor
