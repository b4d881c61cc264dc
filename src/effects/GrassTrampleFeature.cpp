/*
 * Gathers the positions of tracked objects into a list of its own and, for the current feature,
 * into the static inputs the grass reads. Objects arrive through Track, either from the search in
 * Awake or when they are enabled later. Refresh rebuilds everything from scratch, so repeating it
 * within a frame gives the same result.
 */
#include "effects/GrassTrampleFeature.h"

#include "effects/GrassTrampleObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"

#include <algorithm>

namespace Crashmoor {

void GrassTrampleFeature::Describe(Fields<GrassTrampleFeature>& f) { CM_FIELD(f, _maxTrackedTransforms).Range(0, 64); }

void GrassTrampleFeature::Awake() {
    // The first feature to wake stays current; another one fills only its own list.
    if (!s_current) s_current = this;
    _tramplePositions.assign(static_cast<size_t>(std::max(0, _maxTrackedTransforms)), Vector4(0.0f));
    _trackingTransforms.reserve(16);
    for (GrassTrampleObject* o : GetWorld().FindObjectsOfType<GrassTrampleObject>())
        if (o->IsActiveAndEnabled()) Track(o->GetGameObject());
}

void GrassTrampleFeature::OnDestroy() {
    // The inputs are static and outlive the feature, so old positions are wiped.
    if (s_current.Get() == this) {
        s_current = nullptr;
        s_globals.positions.fill(Vector4(0.0f));
        s_globals.count = 0;
    }
}

void GrassTrampleFeature::Track(GameObject& object) {
    // Keeps an object found by Awake and also enabled later from taking two slots.
    for (const Ref<GameObject>& t : _trackingTransforms)
        if (t.Get() == &object) return;
    _trackingTransforms.push_back(&object);
}

void GrassTrampleFeature::Untrack(const GameObject& object) {
    std::erase_if(_trackingTransforms, [&](const Ref<GameObject>& t) { return !t || t.Get() == &object; });
}

void GrassTrampleFeature::Refresh() {
    std::fill(_tramplePositions.begin(), _tramplePositions.end(), Vector4(0.0f));
    // Objects destroyed without being disabled first drop out here.
    std::erase_if(_trackingTransforms, [](const Ref<GameObject>& t) { return !t; });
    // Objects beyond the capacity stay tracked and move up when earlier ones leave.
    const size_t n = std::min(_trackingTransforms.size(), _tramplePositions.size());
    for (size_t i = 0; i < n; ++i) _tramplePositions[i] = Vector4(_trackingTransforms[i]->GetTransform().Position(), 1.0f);
    _numTramplePositions = static_cast<int>(n);
    if (s_current.Get() != this) return;
    s_globals.positions.fill(Vector4(0.0f));
    const size_t g = std::min(n, s_globals.positions.size());
    for (size_t i = 0; i < g; ++i) s_globals.positions[i] = _tramplePositions[i];
    s_globals.count = static_cast<int>(g);
}

} // namespace Crashmoor
