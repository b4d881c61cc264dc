/*
 * Start builds the label from GameConstants::SUICIDE_REWARD, so a changed reward needs no new
 * text; without a Text component it only removes itself.
 */
#include "menus/SuicideRewardFiller.h"

#include "common/GameConstants.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace Crashmoor {

std::string SuicideRewardFiller::Label() { return '+' + std::to_string(GameConstants::SUICIDE_REWARD); }

void SuicideRewardFiller::Start() {
    if (Text* text = GetGameObject().GetComponent<Text>()) text->SetText(Label());
    GetWorld().Destroy(this);
}

} // namespace Crashmoor
