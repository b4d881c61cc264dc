/*
 * Converts a saved upgrade fraction into whole steps and prices. IsMaximum and NextFraction both
 * count through BoughtSteps, so they agree on rounding.
 */
#include "garage/UpgradeSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Crashmoor {

int32_t UpgradeSteps::BoughtSteps(float fraction, int32_t stepsCount) {
    const int32_t n = std::max<int32_t>(stepsCount, 1);
    // NaN and both infinities count as nothing bought.
    if (!std::isfinite(fraction) || fraction <= 0.0f) return 0;
    if (fraction >= 1.0f) return n;
    const double steps = std::round(static_cast<double>(fraction) * n);
    return static_cast<int32_t>(std::clamp(steps, 0.0, static_cast<double>(n)));
}

bool UpgradeSteps::IsMaximum(float fraction, int32_t stepsCount) {
    return BoughtSteps(fraction, stepsCount) >= std::max<int32_t>(stepsCount, 1);
}

// With a cost of 100 and an addition of 50, the step after three bought ones costs 250.
int32_t UpgradeSteps::StepCost(int32_t upgradeCost, int32_t upgradeCostAddition, int32_t boughtSteps) {
    // Authored prices are small; a damaged asset must not wrap into a negative price.
    const int64_t cost = static_cast<int64_t>(upgradeCost) + static_cast<int64_t>(boughtSteps) * upgradeCostAddition;
    return static_cast<int32_t>(
        std::clamp<int64_t>(cost, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// With four markers, 0.5 is two bought steps, so the result is 0.75; from 0.75 or above it is
// exactly 1.
float UpgradeSteps::NextFraction(float fraction, int32_t stepsCount) {
    const int32_t n = std::max<int32_t>(stepsCount, 1);
    const int32_t next = BoughtSteps(fraction, n) + 1;
    if (next >= n) return 1.0f;
    return static_cast<float>(next) / static_cast<float>(n);
}

} // namespace Crashmoor
