#include "session/GameSettings.h"

namespace Crashmoor {

Color GameSettings::GetAllowedColor() const {
    return _colorPalette ? _colorPalette->GetColor() : Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void GameSettings::Describe(Fields<GameSettings>& f) {
    f.Add("_colorPalette", &GameSettings::_colorPalette)
        .Add("_enemiesRespawnTime", &GameSettings::_enemiesRespawnTime)
        .Add("_playerRespawnTime", &GameSettings::_playerRespawnTime);
}

} // namespace Crashmoor
