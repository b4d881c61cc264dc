// A paint's body materials: one damaged copy per damage map, the stage lookup, deep copies
// and darkening for wrecks.
#include "common/GameConstants.h"
#include "launcher/GameTypes.h"
#include "paint/DamageMapPack.h"
#include "paint/MaterialsContainer.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

class ContainerTest : public ::testing::Test {
protected:
    ContainerTest() {
        RegisterGameTypes();
        body = std::make_shared<Material>();
        body->SetShader("CarBody");
        // The last part of this path is what the damaged copies are named after, as in
        // "Test_detailed_damaged0".
        body->SetAssetPath("Materials/CarBody/Test_detailed");
        body->SetMainColor(Color{0.8f, 0.4f, 0.2f, 1.0f});
        // The alpha is below 1 so that darkening has something to move; at 1 it would already
        // equal black's.
        body->SetColor(GameConstants::DAMAGEABLE_DETAIL_COLOR_NAME, Color{1.0f, 1.0f, 1.0f, 0.5f});
        // The maps are separate objects, so comparing pointers tells which map a damaged copy
        // carries.
        for (int i = 0; i < 3; ++i) maps.push_back(std::make_shared<Texture2D>(2, 2));
        pack.SetMaps(maps);
    }
    std::shared_ptr<Material> body;
    std::vector<std::shared_ptr<Texture2D>> maps;
    DamageMapPack pack;
};

TEST_F(ContainerTest, OneDamagedCopyPerMapCarryingThatMap) {
    MaterialsContainer c(body, &pack, "key");
    EXPECT_EQ(c.HashString(), "key");
    EXPECT_EQ(c.BasicMaterial(), body) << "the container keeps the material it is given";
    ASSERT_EQ(c.StagesCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& damaged = c.DamagedMaterials()[static_cast<size_t>(i)];
        // The damaged materials must be new objects, since setting a damage map on the shared body
        // would mark the undamaged material too.
        EXPECT_NE(damaged, body);
        EXPECT_EQ(damaged->Name(), "Test_detailed_damaged" + std::to_string(i));
        EXPECT_EQ(damaged->GetTexture(GameConstants::DAMAGE_TEXTURE_NAME), maps[static_cast<size_t>(i)]);
        EXPECT_EQ(damaged->MainColor(), body->MainColor());
    }
    EXPECT_EQ(body->GetTexture(GameConstants::DAMAGE_TEXTURE_NAME), nullptr) << "the undamaged material stays clean";
}

TEST_F(ContainerTest, StageLookupClampsToBothEnds) {
    MaterialsContainer c(body, &pack, "key");
    const struct {
        int stage;
        int expected; // -1: the basic material
    } cases[] = {{-5, -1}, {-1, -1}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {100, 2}};
    // Stages below 0 mean undamaged and give the basic material. Stages past the end stay on the
    // last damaged one, so with three maps both 3 and 100 give index 2.
    for (const auto& k : cases) {
        const auto& want = k.expected < 0 ? c.BasicMaterial() : c.DamagedMaterials()[static_cast<size_t>(k.expected)];
        EXPECT_EQ(c.GetMaterial(k.stage), want) << "stage " << k.stage;
    }
}

TEST_F(ContainerTest, WithoutDamageMapsEveryStageIsTheBasicMaterial) {
    DamageMapPack empty;
    // A missing pack and a pack without maps must behave alike. With no stages there is no last
    // damaged material to clamp to, so even stages 0 and 2 fall back to the basic one.
    const DamageMapPack* packs[] = {nullptr, &empty};
    for (const DamageMapPack* p : packs) {
        MaterialsContainer c(body, p, "plain");
        EXPECT_EQ(c.StagesCount(), 0);
        for (int stage : {-1, 0, 2}) EXPECT_EQ(c.GetMaterial(stage), body);
    }
}

TEST_F(ContainerTest, DeepCopyOwnsEveryMaterial) {
    MaterialsContainer origin(body, &pack, "key");
    // The copy gets its own key and its own material objects, but the damage textures inside them
    // are still the same shared maps, as the loop checks by pointer.
    MaterialsContainer copy(origin, "dkey");
    EXPECT_EQ(copy.HashString(), "dkey");
    ASSERT_EQ(copy.StagesCount(), origin.StagesCount());
    EXPECT_NE(copy.BasicMaterial(), origin.BasicMaterial());
    for (int i = 0; i < copy.StagesCount(); ++i) {
        EXPECT_NE(copy.GetMaterial(i), origin.GetMaterial(i));
        EXPECT_EQ(copy.GetMaterial(i)->GetTexture(GameConstants::DAMAGE_TEXTURE_NAME), maps[static_cast<size_t>(i)]);
    }
    copy.DarkenMaterials();
    EXPECT_EQ(origin.BasicMaterial()->MainColor(), body->MainColor()) << "darkening the copy leaves the paint alone";
}

TEST_F(ContainerTest, DarkeningHalvesTheWayToBlackEachTime) {
    MaterialsContainer c(body, &pack, "key");
    c.DarkenMaterials();
    const Color once{0.4f, 0.2f, 0.1f, 1.0f};
    // Starts at -1 to take in the basic material along with every damaged one. Each channel moves
    // halfway to opaque black: 0.8 becomes 0.4, while the detail alpha goes up from 0.5 to 0.75.
    for (int stage = -1; stage < c.StagesCount(); ++stage) {
        EXPECT_EQ(c.GetMaterial(stage)->MainColor(), once) << "stage " << stage;
        EXPECT_EQ(c.GetMaterial(stage)->GetColor(GameConstants::DAMAGEABLE_DETAIL_COLOR_NAME), Color(0.5f, 0.5f, 0.5f, 0.75f))
            << "alpha moves towards black's 1 too";
    }
    // The second call starts from the darkened colour and not from the original, so red goes from
    // 0.4 to 0.2. The main alpha is already 1 and stays there.
    c.DarkenMaterials();
    EXPECT_EQ(c.BasicMaterial()->MainColor(), Color(0.2f, 0.1f, 0.05f, 1.0f));
}

} // namespace
} // namespace Crashmoor::Testing
