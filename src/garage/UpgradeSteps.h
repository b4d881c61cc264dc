#pragma once
// UpgradeSteps: the arithmetic of a car's upgrade steps, shared by the upgrade windows and
// the parameter panel.
//
// A car model's upgrade of one parameter is saved as a fraction 0..1 (Saves, key
// car name + ":" + upgrade name). A window with n step markers sells n steps of 1/n each.
// The number of bought steps is the stored fraction times n rounded to the nearest whole
// step (clamped to 0..n), not truncated: adding 1/n n times in single precision can land a
// hair below k/n (with 12 markers the sum never reaches 1), and truncation would then show
// one marker too few and sell a step already bought. A car is at its maximum once all n
// steps are bought. Step k (counting from 0) costs UpgradeCost + k x UpgradeCostAddition.

#include <cstdint>

namespace Crashmoor {

struct UpgradeSteps {
    // Bought steps of a saved fraction on a window of `stepsCount` markers (at least 1).
    static int32_t BoughtSteps(float fraction, int32_t stepsCount);
    static bool IsMaximum(float fraction, int32_t stepsCount);
    // Price of the next step after `boughtSteps`.
    static int32_t StepCost(int32_t upgradeCost, int32_t upgradeCostAddition, int32_t boughtSteps);
    // The fraction saved after buying one more step: (bought + 1) / n, exactly 1 at the top.
    static float NextFraction(float fraction, int32_t stepsCount);
};

} // namespace Crashmoor
