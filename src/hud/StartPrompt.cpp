/*
 * Shows the words that lead into a round and then switches its own object off. Update polls the
 * game manager each frame and picks one phase: the tap prompt while waiting, the numbers during
 * the countdown, or the go text as play begins. Each phase sets text, size and alpha through Show.
 */
#include "hud/StartPrompt.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "session/GameManager.h"

#include <algorithm>
#include <cmath>

namespace Crashmoor {

void StartPrompt::Describe(Fields<StartPrompt>& f) {
    CM_FIELD(f, _label);
    CM_FIELD(f, _canvasGroup);
    CM_FIELD(f, _goTime);
}

// The countdown is split into three equal beats whatever its length. With 3 s in all, 2.4 s left
// gives "3" and 2.0 s gives "2". The small subtraction keeps rounding error at a beat's edge from
// holding the old number, and the clamp keeps the result within 1 to 3.
std::string StartPrompt::CountdownText(double left, double countdown) {
    if (countdown <= 0.0 || left <= 0.0) return GO_TEXT;
    const double beat = countdown / 3.0;
    const int number = std::clamp(static_cast<int>(std::ceil(left / beat - 1e-9)), 1, 3);
    return std::to_string(number);
}

void StartPrompt::Start() {
    // Show scales from this stored size; scaling the label's current size would compound from
    // frame to frame.
    if (Text* label = _label.Get()) _baseFontSize = label->FontSize();
}

void StartPrompt::Show(const std::string& words, float sizeFactor, float alpha) {
    if (Text* label = _label.Get()) {
        if (label->GetText() != words) label->SetText(words);
        label->SetFontSize(_baseFontSize * sizeFactor);
    }
    if (CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

void StartPrompt::Update() {
    const Ref<GameManager> manager = GameManager::Current();
    if (!manager) return;
    if (manager->WaitingForStart()) {
        // A slow breath of the words, on real time so it keeps breathing under the pause panel.
        const auto t = static_cast<float>(Time::RealtimeSinceStartup());
        Show(TAP_TEXT, 1.0f + 0.05f * std::sin(t * 4.0f), 1.0f);
        return;
    }
    if (manager->GameState() == GameState::Start) {
        const double countdown = manager->StartCountdown();
        const double left = manager->StartCountdownLeft();
        // Each number pops in large and settles within its beat.
        const double beat = countdown / 3.0;
        // Runs from 0 to 1 across a beat, and is 1 when there is no countdown, so nothing pops. At
        // its start pop is 1.6, at 0.1 it is 1.42, and from a third of the beat on it stays at 1.
        const double intoBeat = beat > 0.0 ? (std::ceil(left / beat - 1e-9) * beat - left) / beat : 1.0;
        const float pop = 1.0f + 0.6f * static_cast<float>(std::max(0.0, 1.0 - intoBeat * 3.0));
        Show(CountdownText(left, countdown), 2.0f * pop, 1.0f);
        return;
    }
    if (manager->GameState() != GameState::Game) {
        GetGameObject().SetActive(false);
        return;
    }
    // The tutorial's first card freezes the game as the round begins: it has the screen then.
    if (Time::TimeScale() == 0.0f) {
        GetGameObject().SetActive(false);
        return;
    }
    // A negative value means the go text has not begun; its first frame counts as time zero.
    if (_goShown < 0.0f) _goShown = 0.0f;
    else _goShown += Time::UnscaledDeltaTime();
    if (_goShown >= _goTime) {
        GetGameObject().SetActive(false);
        return;
    }
    const float fade = _goTime > 0.0f ? 1.0f - _goShown / _goTime : 0.0f;
    // Alpha holds at 1 for the first half, then falls to 0 while the text keeps growing. With a
    // _goTime of 1, 0.75 s in gives alpha 0.5 and size factor 2.3.
    Show(GO_TEXT, 2.0f + 0.4f * (1.0f - fade), std::min(1.0f, fade * 2.0f));
}

} // namespace Crashmoor
