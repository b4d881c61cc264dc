#pragma once
// SplashInfo: one splash to show — the hit's words and its points text (HudTexts::PointsText).

#include "hud/HudTexts.h"

#include <string>
#include <string_view>

namespace Crashmoor {

struct SplashInfo {
    SplashInfo() = default;
    SplashInfo(std::string mainLabel, std::string pointsLabel)
        : MainLabel(std::move(mainLabel)), PointsLabel(std::move(pointsLabel)) {}
    SplashInfo(std::string_view mainLabel, int score, bool extraTime)
        : MainLabel(mainLabel), PointsLabel(HudTexts::PointsText(score, extraTime)) {}

    std::string MainLabel;
    std::string PointsLabel;
};

} // namespace Crashmoor
