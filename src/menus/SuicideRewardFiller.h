#pragma once
// SuicideRewardFiller: writes the coins a wreck with no opponent to blame pays ("+10") into
// the suicide banner's text when the banner first shows, then removes itself.

#include "platform/core/Component.h"

#include <string>

namespace Crashmoor {

class SuicideRewardFiller : public Component {
public:
    static std::string Label();
    void Start() override;
};

} // namespace Crashmoor
