#pragma once
// GameSettings: the fight's global settings, an authored asset the session's GameManager
// refers to. A manager without one makes its own with the defaults below.

#include "paint/ColorPalette.h"
#include "platform/core/Math.h"
#include "platform/resources/DataAsset.h"

#include <memory>

namespace Crashmoor {

class GameSettings : public DataAsset {
public:
    // Seconds before a computer driver's / the player's wrecked car comes back.
    float EnemiesRespawnTime() const { return _enemiesRespawnTime; }
    float PlayerRespawnTime() const { return _playerRespawnTime; }
    // A random colour of the palette, or white when there is none.
    Color GetAllowedColor() const;

    static void Describe(Fields<GameSettings>& f);

    // The longest authored respawn wait, in seconds (a round lasts a few minutes).
    static constexpr float MAX_RESPAWN_TIME = 600.0f;

    std::shared_ptr<ColorPalette> _colorPalette;
    float _enemiesRespawnTime = 5.0f;
    float _playerRespawnTime = 2.0f;
};

} // namespace Crashmoor
