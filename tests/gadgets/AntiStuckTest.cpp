// The anti-stuck watch: pairs timed while their cars touch, pushed apart once after three
// seconds, dropped when they part or a car is killed; the car model's component reporting the
// contacts of the car that owns it.
#include "damage/ModelController.h"
#include "gadgets/AntiStuckComponent.h"
#include "gadgets/GadgetsTestKit.h"
#include "platform/physics/Collision.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

class AntiStuckTest : public GadgetsTestKit {
protected:
    void SetUp() override {
        ground = Ground();
        system = StuckSystem();
        a = Car({-3.0f, REST_HEIGHT, 0.0f}, "A");
        b = Car({3.0f, REST_HEIGHT, 0.0f}, "B");
        ASSERT_TRUE(a && b);
        StartSession();
        Steps(10); // settled on their wheels
    }
    // The car's model set up as a driver sets it up: health, sounds, the anti-stuck component.
    static AntiStuckComponent* SetUp(CarController& car) {
        CarModel* model = nullptr;
        car.SetInitialParameters(nullptr, nullptr, model);
        return model ? model->GetGameObject().GetComponent<AntiStuckComponent>() : nullptr;
    }

    GameObject* ground = nullptr;
    AntiStuckSystem* system = nullptr;
    CarController* a = nullptr;
    CarController* b = nullptr;
};

// Pairs are timed through the system's own operations here: the cars stand apart, so any
// sideways speed is the push.
struct TimingCase {
    const char* name;
    double touching; // seconds before the cars part (or forever)
    bool pushed;
};

class AntiStuckTimingTest : public AntiStuckTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(AntiStuckTimingTest, PairsArePushedApartOnceAfterThreeSecondsOfContact) {
    const TimingCase& c = GetParam();
    system->AddCarSituation(a, b);
    Seconds(c.touching);
    system->RemoveCarSituation(b, a); // they part (either order names the pair)
    Steps(5);
    if (c.pushed) {
        // Each car gets its own mass as an acceleration for one step, away from the other.
        EXPECT_LT(a->Position().x, -3.1f);
        EXPECT_GT(b->Position().x, 3.1f);
        EXPECT_EQ(system->UnstuckCount(), 1);
    } else {
        EXPECT_NEAR(a->Position().x, -3.0f, 0.02f);
        EXPECT_NEAR(b->Position().x, 3.0f, 0.02f);
        EXPECT_EQ(system->UnstuckCount(), 0);
    }
    EXPECT_EQ(system->SituationCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Contact, AntiStuckTimingTest,
                         ::testing::Values(TimingCase{"PartedAt2_9s", 2.9, false},
                                           TimingCase{"HeldFor3s", 3.04, true},
                                           TimingCase{"HeldFor5s", 5.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AntiStuckTest, AfterThePushAPairMustMeetAgainToBeTimedAgain) {
    system->AddCarSituation(a, b);
    Seconds(3.1);
    ASSERT_EQ(system->UnstuckCount(), 1);
    ASSERT_EQ(system->SituationCount(), 0u);
    Seconds(4.0);
    EXPECT_EQ(system->UnstuckCount(), 1) << "pushed once";
    system->AddCarSituation(b, a);
    EXPECT_EQ(system->SituationCount(), 1u) << "a new contact is timed from 0";
    EXPECT_NEAR(system->FindSituation(a, b)->TimeGone, 0.0f, 1e-6f);
}

TEST_F(AntiStuckTest, ThePairInEitherOrderIsOneRecordAndRepeatsLeaveNoHandler) {
    const size_t killHandlersA = a->OnCarKilled.Count();
    const size_t killHandlersB = b->OnCarKilled.Count();
    system->AddCarSituation(a, b);
    Seconds(1.0);
    system->AddCarSituation(a, b);
    system->AddCarSituation(b, a);
    EXPECT_EQ(system->SituationCount(), 1u);
    EXPECT_NEAR(system->FindSituation(b, a)->TimeGone, 1.0f, 0.03f) << "the running record is kept";
    EXPECT_EQ(a->OnCarKilled.Count(), killHandlersA + 1);
    EXPECT_EQ(b->OnCarKilled.Count(), killHandlersB + 1);
    system->RemoveCarSituation(a, b);
    EXPECT_EQ(a->OnCarKilled.Count(), killHandlersA) << "a dropped record unsubscribes";
    EXPECT_EQ(b->OnCarKilled.Count(), killHandlersB);
}

TEST_F(AntiStuckTest, IgnoresMissingDeadAndSelfPairs) {
    system->AddCarSituation(a, nullptr);
    system->AddCarSituation(nullptr, b);
    system->AddCarSituation(a, a);
    EXPECT_EQ(system->SituationCount(), 0u);
    b->Kill();
    system->AddCarSituation(a, b);
    EXPECT_EQ(system->SituationCount(), 0u) << "a killed car's wreck is not timed";
}

TEST_F(AntiStuckTest, KillingOneCarOfATimedPairDropsItWithoutAPush) {
    const size_t killHandlersA = a->OnCarKilled.Count();
    system->AddCarSituation(a, b);
    Seconds(2.0);
    b->Kill();
    EXPECT_EQ(system->SituationCount(), 0u);
    EXPECT_EQ(a->OnCarKilled.Count(), killHandlersA) << "the other car's handler went with the record";
    Seconds(2.0);
    EXPECT_EQ(system->UnstuckCount(), 0);
    EXPECT_NEAR(a->Position().x, -3.0f, 0.02f);
}

TEST_F(AntiStuckTest, TheModelsComponentWorksForTheControllerThatOwnsTheModel) {
    AntiStuckComponent* component = SetUp(*a);
    ASSERT_TRUE(component) << "added to the car model";
    ASSERT_NE(&component->GetGameObject(), &a->GetGameObject()) << "the model is the controller's child";
    Steps(2);
    ASSERT_TRUE(a->GetGameObject().GetComponentInChildren<AntiStuckComponent>()) << "it stays";
    EXPECT_EQ(component->Car().Get(), a);
    // Without a controller above it, it has nothing to watch.
    GameObject* loose = world->CreateObject("LooseModel");
    AntiStuckComponent::AddTo(*loose);
    Steps(2);
    EXPECT_EQ(loose->GetComponent<AntiStuckComponent>(), nullptr);
}

TEST_F(AntiStuckTest, TwoCarsPressedTogetherArePushedApartAndThenLeftAlone) {
    SetUp(*a);
    SetUp(*b);
    Steps(2);
    // Nose to nose, 0.1 apart, pressed together until the watch lets go of them.
    a->Rigidbody()->GetTransform().SetPosition({0.0f, REST_HEIGHT, -2.05f});
    b->Rigidbody()->GetTransform().SetPosition({0.0f, REST_HEIGHT, 2.05f});
    int timedFrom = -1;
    int steps = 0;
    for (; steps < 300 && system->UnstuckCount() == 0; ++steps) {
        a->Rigidbody()->AddForce({0.0f, 0.0f, 400.0f});
        b->Rigidbody()->AddForce({0.0f, 0.0f, -400.0f});
        Steps(1);
        if (timedFrom < 0 && system->SituationCount() == 1) timedFrom = steps;
    }
    ASSERT_GE(timedFrom, 0) << "the contact made a pair";
    EXPECT_NEAR((steps - timedFrom) * STEP, 3.0, 0.05) << "pushed after three seconds of contact";
    Steps(30);
    EXPECT_GT(b->Position().z - a->Position().z, 4.5f) << "apart";
    EXPECT_EQ(system->SituationCount(), 0u);
    EXPECT_EQ(system->UnstuckCount(), 1);
}

TEST_F(AntiStuckTest, CarsTouchingThroughSeveralPartsAreTimedUntilTheLastPartLetsGo) {
    AntiStuckComponent* component = SetUp(*a);
    Steps(2);
    ASSERT_TRUE(component);
    // Two parts of B against A: the body and a bumper under the same body.
    Collider* bodyPart = b->GetGameObject().Find("Model/Body")->GetComponent<Collider>();
    GameObject* bumper = world->CreateObject("Bumper");
    bumper->SetParent(b->GetGameObject().Find("Model"), false);
    bumper->GetTransform().SetLocalPosition({0.0f, 0.0f, 2.2f});
    Collider* bumperPart = bumper->AddComponent<BoxCollider>();
    Steps(1);
    auto contact = [&](Collider* part) { return Collision(part, b->Rigidbody(), Vec3::Zero, Vec3::Zero, {}); };
    a->OnContactBeginEvent.Invoke(contact(bodyPart));
    a->OnContactBeginEvent.Invoke(contact(bumperPart));
    EXPECT_EQ(system->SituationCount(), 1u);
    a->OnContactEndEvent.Invoke(contact(bodyPart));
    EXPECT_EQ(system->SituationCount(), 1u) << "the bumper still touches";
    EXPECT_TRUE(component->Touches(*b));
    a->OnContactEndEvent.Invoke(contact(bumperPart));
    EXPECT_EQ(system->SituationCount(), 0u);
    EXPECT_FALSE(component->Touches(*b));
    // A contact with something that is no car is ignored.
    a->OnContactBeginEvent.Invoke(Collision(ground->GetComponent<Collider>(), nullptr, Vec3::Zero, Vec3::Zero, {}));
    EXPECT_EQ(system->SituationCount(), 0u);
}

} // namespace
