#pragma once
// TutorialStage: the lessons of the first fights, in the order they can come. Completed is
// never shown.

#include "platform/core/EnumNames.h"

#include <cstdint>

namespace Crashmoor {

enum class TutorialStage : uint8_t {
    NotStarted = 0,
    NitroAdvice = 1,
    GasAdvice = 2,
    SteeringAdvice = 3,
    HitAdvice = 4,
    ReverseAdvice = 5,
    Completed = 6,
};

template <>
struct EnumNames<TutorialStage> {
    static constexpr std::pair<TutorialStage, std::string_view> entries[] = {
        {TutorialStage::NotStarted, "NotStarted"},         {TutorialStage::NitroAdvice, "NitroAdvice"},
        {TutorialStage::GasAdvice, "GasAdvice"},           {TutorialStage::SteeringAdvice, "SteeringAdvice"},
        {TutorialStage::HitAdvice, "HitAdvice"},           {TutorialStage::ReverseAdvice, "ReverseAdvice"},
        {TutorialStage::Completed, "Completed"}};
};

} // namespace Crashmoor
