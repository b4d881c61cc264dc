/*
 * Picks the surviving children at random, once, in Start; a count at or above the number of
 * children removes nothing.
 */
#include "session/PipesManager.h"

#include "platform/app/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"

#include <vector>

namespace Crashmoor {

void PipesManager::Describe(Fields<PipesManager>& f) { CM_FIELD(f, _pipesCount); }

void PipesManager::Start() {
    GameObject& self = GetGameObject();
    const int n = int(self.ChildCount());
    if (n == 0) return;
    if (_pipesCount == 1) {
        const int keep = Random::Range(0, n);
        for (int i = 0; i < n; ++i)
            if (i != keep) GetWorld().Destroy(self.Child(size_t(i)));
        return;
    }
    std::vector<GameObject*> candidates;
    for (int i = 0; i < n; ++i) candidates.push_back(self.Child(size_t(i)));
    // A drawn child leaves the list, so it cannot be drawn twice: five children with a count of 3
    // take two draws, from 5 and then from 4.
    while (int(candidates.size()) > _pipesCount) {
        const int i = Random::Range(0, int(candidates.size()));
        GetWorld().Destroy(candidates[size_t(i)]);
        candidates.erase(candidates.begin() + i);
    }
}

} // namespace Crashmoor
