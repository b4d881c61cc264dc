/*
 * Shows a 0 to 1 value as a row of coloured icons. Prepare builds the ten slots and hides the
 * host, Activate picks the centred run of slots and stores the value function, and Update polls
 * that function to recolour the run until Stop.
 */
#include "hud/Counter.h"

#include "hud/HudShape.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Crashmoor {

void Counter::Describe(Fields<Counter>& f) { CM_FIELD(f, _hoster); }

int Counter::FirstSlot(int count) {
    count = std::clamp(count, 0, SLOTS);
    if (count >= SLOTS - 1) return 0; // nine icons leave the last slot empty
    // Four icons start at slot 3 and fill 3 to 6; five start at slot 2, leaving the spare slot on
    // the right.
    return (SLOTS - count) / 2;
}

void Counter::Prepare() {
    GameObject* host = _hoster.Get();
    if (!host) return;
    // The icons are built once; a repeated call only hides the host again.
    if (_icons.empty())
        for (int i = 0; i < SLOTS; ++i) {
            GameObject* o = GetWorld().CreateObject("Segment" + std::to_string(i), host);
            auto* rect = o->AddComponent<RectTransform>();
            rect->anchorMin = Vector2(static_cast<float>(i) / SLOTS, 0.0f);
            rect->anchorMax = Vector2(static_cast<float>(i + 1) / SLOTS, 1.0f);
            rect->sizeDelta = Vector2(-4.0f, -4.0f);
            auto* shape = o->AddComponent<HudShape>();
            shape->SetDesign("sprite");
            _icons.push_back(shape);
        }
    host->SetActive(false);
}

// Prepare must have built the icons first, because Update indexes them from _first on. A pause set
// earlier stays in force, as _paused is not reset here.
void Counter::Activate(CounterType type, int maxCount, std::function<float()> getValFunc) {
    _count = std::clamp(maxCount, 0, SLOTS);
    _first = FirstSlot(_count);
    _getValue = std::move(getValFunc);
    const bool time = type == CounterType::TimeCounter;
    for (int i = 0; i < static_cast<int>(_icons.size()); ++i) {
        HudShape* icon = _icons[static_cast<size_t>(i)].Get();
        if (!icon) continue;
        const bool shown = i >= _first && i < _first + _count;
        icon->GetGameObject().SetActive(shown);
        icon->SetDesign(time ? "arc" : "star");
    }
    _active = true;
    if (GameObject* host = _hoster.Get()) host->SetActive(true);
}

void Counter::Stop() {
    _active = false;
    if (GameObject* host = _hoster.Get()) host->SetActive(false);
}

void Counter::Update() {
    if (!_active || _paused || !_getValue || _count == 0) return;
    const float v = Clamp01(_getValue()) * static_cast<float>(_count);
    for (int k = 0; k < _count; ++k) {
        HudShape* icon = _icons[static_cast<size_t>(_first + k)].Get();
        if (!icon) continue;
        // A value of 0.55 over 4 icons gives v = 2.2: icons 0 and 1 are full, icon 2 is blended at
        // 0.2 and icon 3 is empty.
        const float within = Clamp01(v - static_cast<float>(k));
        icon->SetColor(glm::mix(_emptyColor, _filledColor, within));
    }
}

} // namespace Crashmoor
