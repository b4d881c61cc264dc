// Sound packs from the content: every car model names its own pack with all four loops, the
// default pack exists, and settings without a pack fall back to it.
#include "audio/CarSoundPack.h"
#include "common/CarType.h"
#include "support/SessionFixture.h"
#include "vehicle/CarSettings.h"

#include <set>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

using CarSoundPacks = SessionFixture;

// Walks the car enum, so a new model is checked without a change to the loop. The messages carry
// the name because a failure inside a loop would not say which car it was.
TEST_F(CarSoundPacks, EveryCarModelHasItsOwnCompletePack) {
    std::set<std::string> packs;
    for (const auto& [type, name] : EnumNames<CarType>::entries) {
        if (type == CarType::Undefined) continue;
        auto settings = CarSettings::LoadCarSettings(type);
        ASSERT_TRUE(settings) << name;
        auto pack = settings->CarSoundPack();
        ASSERT_TRUE(pack) << name;
        // The pack's file is named after the enum entry, so renaming an entry means renaming its
        // pack.
        EXPECT_EQ(pack->AssetPath(), "Sound/CarSoundPacks/" + std::string(name));
        for (EngineSoundState state : {EngineSoundState::Accelerating, EngineSoundState::FullThrottle, EngineSoundState::Braking,
                                       EngineSoundState::Backway}) {
            auto clip = pack->GetClip(state);
            ASSERT_TRUE(clip) << name << " " << EnumName(state);
            EXPECT_GT(clip->Length(), 1.0) << clip->Name();
        }
        // Disabled means silence and has no loop, so callers get an empty clip for it.
        EXPECT_FALSE(pack->GetClip(EngineSoundState::Disabled));
        packs.insert(pack->AssetPath());
    }
    // The set merges equal paths, so six entries mean six different packs. A new car model raises
    // this number.
    EXPECT_EQ(packs.size(), 6u);
}

TEST_F(CarSoundPacks, SettingsWithoutAPackUseTheDefault) {
    // Built in code and not loaded, so no pack has been set.
    CarSettings settings;
    auto pack = settings.CarSoundPack();
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->AssetPath(), CarSoundPack::DEFAULT_PATH);
    EXPECT_TRUE(pack->GetClip(EngineSoundState::FullThrottle));
}

} // namespace
