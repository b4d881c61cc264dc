/*
 * Counts the player's kills and turns the count into icons and text. Start launches a routine that
 * blanks the display, waits for the scoreboard and subscribes OnPlayerKill to its kill event. From
 * then on each event raises the count and updates the display.
 */
#include "hud/KillCountUI.h"

#include "hud/ActivateScaleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "scoring/HitsTable.h"

namespace Crashmoor {

void KillCountUI::Describe(Fields<KillCountUI>& f) {
    CM_FIELD(f, _images);
    CM_FIELD(f, _label);
}

void KillCountUI::Start() { StartRoutine(StartSequence(), "kill counter start"); }

Routine KillCountUI::StartSequence() {
    // Hidden before the wait, so nothing is shown while the scoreboard is still getting ready.
    if (Text* label = _label.Get()) label->SetEnabled(false);
    for (const Ref<GameObject>& icon : _images)
        if (GameObject* o = icon.Get()) o->SetActive(false);
    auto tableReady = [] {
        Ref<HitsTable> t = HitsTable::Instance();
        return t && t->IsReady();
    };
    co_await WaitUntil(tableReady);
    if (Ref<HitsTable> table = HitsTable::Instance())
        _killSubscription = table->OnPlayerKillEvent.Subscribe([this](const Person& p) { OnPlayerKill(p); });
    if (Text* label = _label.Get()) _scaleEffect = label->GetComponent<ActivateScaleEffect>();
}

void KillCountUI::OnPlayerKill(const Person&) {
    ++_killsCount;
    // Kill n lights icon n - 1 and leaves the earlier ones lit, so the second kill shows icons 0
    // and 1.
    if (_killsCount <= 3) {
        const size_t i = static_cast<size_t>(_killsCount - 1);
        if (i < _images.size())
            if (GameObject* o = _images[i].Get()) o->SetActive(true);
        return;
    }
    // Entered once, at the fourth kill: icons 0 and 1 go dark while icon 2, lit by the third kill,
    // stays on beside the label.
    if (!_showNumbers) {
        _showNumbers = true;
        for (size_t i = 0; i < 2 && i < _images.size(); ++i)
            if (GameObject* o = _images[i].Get()) o->SetActive(false);
        if (Text* label = _label.Get()) label->SetEnabled(true);
    }
    if (Text* label = _label.Get()) label->SetText('x' + std::to_string(_killsCount));
    if (ActivateScaleEffect* pulse = _scaleEffect.Get()) pulse->ActivateEffect();
}

} // namespace Crashmoor
