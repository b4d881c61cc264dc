// Finding components by type id: the same answers dynamic_cast gives, for bases, for a second
// base at an offset, for misses, and for components not yet on an object.
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {
struct CastListener {
    virtual ~CastListener() = default;
    int heard = 0;
};
struct CastPart : Component {};
struct CastDoor : CastPart {};
// CastListener is a second base, so its part of a CastLoudDoor does not start where the object does.
struct CastLoudDoor : CastDoor, CastListener {
    double volume = 1.0;
};
struct CastWheel : Component {};
} // namespace

TEST(ComponentCast, AnswersAsDynamicCastDoes) {
    World world;
    GameObject* car = world.CreateObject("car");
    Component* plain = car->AddComponent<CastWheel>();
    Component* door = car->AddComponent<CastDoor>();
    Component* loud = car->AddComponent<CastLoudDoor>();
    // Each asked twice: the first answer fills the table, the second reads it.
    for (int round = 0; round < 2; ++round) {
        for (Component* c : {plain, door, loud}) {
            EXPECT_EQ(ComponentCast<CastPart>(c), dynamic_cast<CastPart*>(c));
            EXPECT_EQ(ComponentCast<CastDoor>(c), dynamic_cast<CastDoor*>(c));
            EXPECT_EQ(ComponentCast<CastLoudDoor>(c), dynamic_cast<CastLoudDoor*>(c));
            EXPECT_EQ(ComponentCast<CastListener>(c), dynamic_cast<CastListener*>(c));
            EXPECT_EQ(ComponentCast<CastWheel>(c), dynamic_cast<CastWheel*>(c));
        }
    }
    ASSERT_NE(ComponentCast<CastListener>(loud), nullptr);
    EXPECT_NE(static_cast<void*>(ComponentCast<CastListener>(loud)), static_cast<void*>(loud));
    ComponentCast<CastListener>(loud)->heard = 3;
    EXPECT_EQ(dynamic_cast<CastLoudDoor*>(loud)->heard, 3);
    EXPECT_EQ(ComponentCast<CastPart>(nullptr), nullptr);

    // Found by base, in order, and skipped once destroyed.
    EXPECT_EQ(car->GetComponent<CastPart>(), door);
    EXPECT_EQ(car->GetComponents<CastDoor>().size(), 2u);
    world.Destroy(door);
    EXPECT_EQ(car->GetComponent<CastPart>(), loud);
    EXPECT_EQ(world.FindObjectsOfType<CastListener>().size(), 1u);
}

TEST(ComponentCast, AComponentOnNoObjectIsStillAnswered) {
    CastLoudDoor loose;
    EXPECT_EQ(loose.TypeId(), ComponentTypeIds::NONE);
    EXPECT_EQ(ComponentCast<CastDoor>(&loose), static_cast<CastDoor*>(&loose));
    EXPECT_EQ(ComponentCast<CastWheel>(&loose), nullptr);
}
