/*
 * Picks paint colours from the palette and declares a range of 0 to 600 seconds for both respawn
 * waits.
 */
#include "session/GameSettings.h"

namespace Crashmoor {

Color GameSettings::GetAllowedColor() const {
    return _colorPalette ? _colorPalette->GetColor() : Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void GameSettings::Describe(Fields<GameSettings>& f) {
    CM_FIELD(f, _colorPalette);
    CM_FIELD(f, _enemiesRespawnTime).Range(0, MAX_RESPAWN_TIME);
    CM_FIELD(f, _playerRespawnTime).Range(0, MAX_RESPAWN_TIME);
}

} // namespace Crashmoor
