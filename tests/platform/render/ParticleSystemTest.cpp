// Particles: bursts, rates, lifetimes and stopping, simulated only when drawn, and never
// drawing on the game's own random numbers.
#include "platform/app/Random.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {
// Drives ParticleSystem by hand: Make builds an emitter in the fixture's own World from a preset
// and a loop flag, and the tests call Play, Simulate with a chosen step and sometimes Stop. They
// then read Particles() and Look() to see the effect. No world frame is run here, so the
// particles' time moves on through the Simulate calls.
class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem* Make(const char* preset, bool loop) {
        GameObject* o = world.CreateObject(preset);
        auto* ps = o->AddComponent<ParticleSystem>();
        // Leaves the emitter stopped however it starts out, so that a test decides when Play
        // begins.
        ps->Stop();
        // Set through the authored fields, as content does.
        std::string p = preset;
        TEST_SetPreset(*ps, p, loop);
        return ps;
    }
    static void TEST_SetPreset(ParticleSystem& ps, const std::string& preset, bool loop);
    World world;
};
} // namespace

#include "platform/resources/ComponentRegistry.h"
#include "platform/render/RenderRegistration.h"
#include "platform/resources/Template.h"

// Compiles a two-field JSON object into a setter and applies it to the component. It returns void
// because ASSERT_TRUE needs that; a failed assertion leaves just this helper, and Make still
// returns the emitter.
void ParticleTest::TEST_SetPreset(ParticleSystem& ps, const std::string& preset, bool loop) {
    // Has to come before Find, whose result is used below without a null check.
    RegisterRenderTypes();
    const ComponentType* type = ComponentRegistry::Find("ParticleSystem");
    ContentErrors errors;
    ReadContext ctx("test", errors);
    auto setter = type->compileFields(Json{{"_preset", preset}, {"_loop", loop}}, ctx);
    ASSERT_TRUE(setter) << (errors.empty() ? "" : errors[0].Text());
    (*setter)(ps, ApplyContext{});
}

TEST_F(ParticleTest, ABurstFliesOutAndDies) {
    ParticleSystem* sparks = Make("sparks", false);
    sparks->Play();
    sparks->Simulate(1.0f / 60.0f);
    const ParticleLook look = sparks->Look();
    EXPECT_EQ(static_cast<int>(sparks->Particles().size()), look.burst);
    // With the step above this makes 121 steps, a little over two seconds.
    for (int i = 0; i < 120; ++i) sparks->Simulate(1.0f / 60.0f);
    EXPECT_TRUE(sparks->Particles().empty()) << "every spark outlives its lifetime by two seconds";
    EXPECT_FALSE(sparks->Emitting());
    EXPECT_TRUE(sparks->IsPlaying()) << "the game's own state is not touched by drawing";
}

TEST_F(ParticleTest, ALoopingEmitterEmitsAtItsRateUntilStopped) {
    ParticleSystem* smoke = Make("tyre_smoke", true);
    smoke->Play();
    for (int i = 0; i < 30; ++i) smoke->Simulate(1.0f / 60.0f); // half a second
    const size_t n = smoke->Particles().size();
    // Half a second should give half the hourly-style rate figure's worth of one second, with a
    // slack of two particles; it also relies on no particle dying within that half second.
    EXPECT_NEAR(static_cast<float>(n), smoke->Look().rate * 0.5f, 2.0f);
    smoke->Stop();
    smoke->Simulate(1.0f / 60.0f);
    EXPECT_LE(smoke->Particles().size(), n) << "stopping adds no more";
    for (int i = 0; i < 240; ++i) smoke->Simulate(1.0f / 60.0f);
    EXPECT_TRUE(smoke->Particles().empty());
}

TEST_F(ParticleTest, PresetsLookDifferentAndUnknownOnesLookLikeSparks) {
    EXPECT_FALSE(ParticleSystem::PresetLook("smoke").additive) << "smoke covers";
    EXPECT_TRUE(ParticleSystem::PresetLook("explosion").additive) << "fire glows";
    EXPECT_GT(ParticleSystem::PresetLook("nitro_flame").rate, 0.0f);
    EXPECT_EQ(ParticleSystem::PresetLook("no such").burst, ParticleSystem::PresetLook("sparks").burst);
}

TEST_F(ParticleTest, DrawingParticlesLeavesTheGamesRandomNumbersAlone) {
    Random::InitState(7);
    const float expected = Random::Value();
    // The same seed gives the same sequence again, so one draw by Make, Play or Simulate would
    // shift the value compared at the end.
    Random::InitState(7);
    ParticleSystem* boom = Make("explosion", false);
    boom->Play();
    for (int i = 0; i < 10; ++i) boom->Simulate(1.0f / 60.0f);
    EXPECT_EQ(Random::Value(), expected);
}

TEST_F(ParticleTest, TheCapOnParticlesHolds) {
    ParticleSystem* nitro = Make("nitro_flame", true);
    nitro->Play();
    // Each step asks for a whole second of emission at once, so the cap has to hold within a step
    // too.
    for (int i = 0; i < 10; ++i) nitro->Simulate(1.0f); // huge steps
    EXPECT_LE(nitro->Particles().size(), 256u);
}
