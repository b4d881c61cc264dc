// Particles: looks read from content and overridden by the emitter, bursts, rates,
// lifetimes and stopping, simulated only when drawn, and never drawing on the game's own
// random numbers.
#include "platform/app/Random.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistration.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Crashmoor;
using Crashmoor::Testing::TempDir;

namespace {

// The tests write small look files into a temporary content folder, make an emitter in a world and
// step it by hand with Simulate, then check its particles and the look it ended up with. The
// malformed cases instead put one wrong file into the same kind of folder and search the content
// check's messages for it. The types must be registered and the content root set before a look is
// loaded, which the fixture's constructor does. The content root and the random generator are
// shared state, so the root is set back after each test and the generator is seeded where it
// matters.
std::string LookFile(const std::string& fields) { return R"({ "type": "ParticleLook", "fields": { )" + fields + " } }"; }

// The look's path is pasted between the quotes as it is, so it must not need escaping. The
// component is the first in its list, hence the /components/0/ in the expected pointers further
// down.
std::string EmitterFile(const std::string& lookPath) {
    return R"({ "name": "Emitter", "components": [ { "type": "ParticleSystem", "fields": { "_look": { "asset": ")" +
           lookPath + R"(" } } } ] })";
}

// The same asset reference that EmitterFile writes as text, for tests that set fields directly.
Json LookField(const std::string& path) { return Json{{"asset", path}}; }

// Looks of these tests' own, in a content folder of their own.
class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() {
        RegisterRenderTypes();
        Resources::SetRoot(content.Path());
        // All 30 particles come at once and live half a second, so a test can see them appear and
        // all be gone.
        content.Write("Looks/Burst.json", LookFile(R"("_burst": 30, "_lifetime": 0.5)"));
        // The lifetime of 1.1 seconds is longer than the half second over which the rate is
        // measured, so no particle dies before the count.
        content.Write("Looks/Stream.json", LookFile(R"("_rate": 24, "_burst": 0, "_lifetime": 1.1)"));
        content.Write("Looks/Jet.json", LookFile(R"("_rate": 90, "_burst": 0, "_lifetime": 0.22, "_spread": 0.12)"));
    }
    // The root is shared by the whole process. This body runs before the members are destroyed, so
    // the root has left the temporary folder by the time that goes.
    ~ParticleTest() override { Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT); }

    // An emitter with these authored fields, set through them as content sets them.
    ParticleSystem* Make(const Json& fields) {
        GameObject* o = world.CreateObject("Emitter");
        auto* ps = o->AddComponent<ParticleSystem>();
        // Stopped first, so that emission starts only where a test calls Play.
        ps->Stop();
        ContentErrors errors;
        ReadContext ctx("test", errors);
        auto setter = ComponentRegistry::Find("ParticleSystem")->compileFields(fields, ctx);
        // The first error is shown only if there is one; indexing an empty list would break the
        // report itself.
        EXPECT_TRUE(setter) << (errors.empty() ? "" : errors[0].Text());
        // After a failed compile the emitter is returned without the fields, so the test goes on
        // to its own checks instead of calling an empty setter.
        if (setter) (*setter)(*ps, ApplyContext{});
        return ps;
    }
    ParticleSystem* Make(const std::string& look, bool loop) { return Make(Json{{"_look", LookField(look)}, {"_loop", loop}}); }

    TempDir content;
    World world;
};

} // namespace

TEST_F(ParticleTest, ABurstFliesOutAndDies) {
    ParticleSystem* sparks = Make("Looks/Burst", false);
    sparks->Play();
    // The first step after Play already releases the whole burst.
    sparks->Simulate(1.0f / 60.0f);
    EXPECT_EQ(static_cast<int>(sparks->Particles().size()), 30) << "the look's burst";
    // 120 steps of a sixtieth are two seconds, four times the lifetime of 0.5.
    for (int i = 0; i < 120; ++i) sparks->Simulate(1.0f / 60.0f);
    EXPECT_TRUE(sparks->Particles().empty()) << "every spark outlives its lifetime by two seconds";
    // Two separate states: the emitter has nothing more to give out, but IsPlaying belongs to the
    // game and changes only through its own calls, not through Simulate.
    EXPECT_FALSE(sparks->Emitting());
    EXPECT_TRUE(sparks->IsPlaying()) << "the game's own state is not touched by drawing";
}

TEST_F(ParticleTest, ALoopingEmitterEmitsAtItsRateUntilStopped) {
    ParticleSystem* smoke = Make("Looks/Stream", true);
    smoke->Play();
    for (int i = 0; i < 30; ++i) smoke->Simulate(1.0f / 60.0f); // half a second
    const size_t n = smoke->Particles().size();
    // 24 a second over 30 / 60 of a second is 12 particles. The margin of 2 allows for how
    // fractions of a particle are rounded at the ends.
    EXPECT_NEAR(static_cast<float>(n), 24.0f * 0.5f, 2.0f) << "the look's rate";
    smoke->Stop();
    smoke->Simulate(1.0f / 60.0f);
    EXPECT_LE(smoke->Particles().size(), n) << "stopping adds no more";
    // Four seconds, well past the lifetime of 1.1, so particles already in the air must still age
    // and die after Stop.
    for (int i = 0; i < 240; ++i) smoke->Simulate(1.0f / 60.0f);
    EXPECT_TRUE(smoke->Particles().empty());
}

TEST_F(ParticleTest, TheLookAssetGivesEveryValueAndTheEmittersFieldsOverrideIt) {
    // Written after the constructor set the root and before the first load of this path.
    content.Write("Looks/Full.json", LookFile(R"("_rate": 14, "_burst": 12, "_lifetime": 2.2, "_speed": 1.2,
        "_spread": 0.35, "_size": 0.6, "_endSize": 2.4, "_gravity": -1.2, "_drag": 0.8,
        "_endColor": [0.25, 0.25, 0.27, 0], "_additive": false, "_stretch": true)"));
    const ParticleLook plain = Make("Looks/Full", true)->Look();
    EXPECT_EQ(plain.rate, 14.0f);
    EXPECT_EQ(plain.burst, 12);
    EXPECT_EQ(plain.lifetime, 2.2f);
    EXPECT_EQ(plain.speed, 1.2f);
    EXPECT_EQ(plain.spread, 0.35f);
    EXPECT_EQ(plain.size, 0.6f);
    EXPECT_EQ(plain.endSize, 2.4f);
    EXPECT_EQ(plain.gravity, -1.2f);
    EXPECT_EQ(plain.drag, 0.8f);
    EXPECT_EQ(plain.endColor, Color(0.25f, 0.25f, 0.27f, 0.0f));
    EXPECT_FALSE(plain.additive);
    EXPECT_TRUE(plain.stretch);

    ParticleSystem* tuned = Make(Json{{"_look", LookField("Looks/Full")}, {"_rate", 3}, {"_burst", 0}, {"_size", 0.1},
                                      {"_endColor", "#FF0000"}, {"_additive", true}});
    const ParticleLook look = tuned->Look();
    EXPECT_EQ(look.rate, 3.0f);
    // The look asks for 12, so this shows that an authored 0 is an override and not taken for a
    // field left out.
    EXPECT_EQ(look.burst, 0);
    EXPECT_EQ(look.size, 0.1f);
    // The colour is replaced as a whole: without an alpha part, #FF0000 gives alpha 1 and does not
    // keep the look's 0.
    EXPECT_EQ(look.endColor, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(look.additive);
    EXPECT_EQ(look.lifetime, 2.2f) << "what the emitter leaves alone comes from the look";
    EXPECT_EQ(look.endSize, 2.4f);
    EXPECT_TRUE(look.stretch);
    // Both emitters refer to one loaded asset, so the overrides of one must not be written into
    // it.
    EXPECT_EQ(tuned->LookAsset(), Resources::Load<ParticleLookAsset>("Looks/Full")) << "emitters share one look";
}

TEST_F(ParticleTest, WithoutALookAnEmitterHasThePlainDefaults) {
    const ParticleLook look = Make(Json{{"_burst", 5}})->Look();
    EXPECT_EQ(look.burst, 5);
    EXPECT_FALSE(look.stretch) << "no effect's look is built in";
    // Compared with a default-built ParticleLook, so the test holds when the default numbers
    // change.
    EXPECT_EQ(look.lifetime, ParticleLook{}.lifetime);
    EXPECT_EQ(look.endColor, ParticleLook{}.endColor);
}

TEST_F(ParticleTest, DrawingParticlesLeavesTheGamesRandomNumbersAlone) {
    Random::InitState(7);
    // The first value after seeding with 7. The generator is seeded again, and if the simulation
    // drew even one number from it, the last line would get a later value.
    const float expected = Random::Value();
    Random::InitState(7);
    ParticleSystem* boom = Make("Looks/Burst", false);
    boom->Play();
    for (int i = 0; i < 10; ++i) boom->Simulate(1.0f / 60.0f);
    EXPECT_EQ(Random::Value(), expected);
}

TEST_F(ParticleTest, TheCapOnParticlesHolds) {
    ParticleSystem* nitro = Make("Looks/Jet", true);
    nitro->Play();
    // At 90 a second each step asks for 90 particles, 900 over the loop. Steps longer than the
    // lifetime of 0.22 seconds are the hard case for keeping the count bounded.
    for (int i = 0; i < 10; ++i) nitro->Simulate(1.0f); // huge steps
    EXPECT_LE(nitro->Particles().size(), 256u);
}

namespace {

// The message is only the start of the expected text, so a row may stop before the part that says
// what was found.
struct BadLook {
    const char* name;
    std::string file;     // what Bad/Case.json holds
    const char* pointer;  // where in it the problem is
    const char* message;
};

// Lets GoogleTest print the case name instead of the bytes of the struct.
void PrintTo(const BadLook& c, std::ostream* os) { *os << c.name; }

class MalformedLook : public ParticleTest, public ::testing::WithParamInterface<BadLook> {};

} // namespace

// What `--check-content` lists for a broken look or an emitter whose look is wrong.
TEST_P(MalformedLook, IsReportedWithItsFileFieldAndExpectation) {
    const BadLook& c = GetParam();
    // Written for every case, though only two rows refer to these files: an emitter pointed at
    // Paint gets an asset of the wrong type, and one pointed at Wide gets a look that is itself
    // broken.
    content.Write("Looks/Paint.json", R"({ "type": "Material" })");
    content.Write("Looks/Wide.json", LookFile(R"("_spread": 2)"));
    content.Write("Bad/Case.json", c.file);
    std::vector<std::string> texts;
    // Wide.json is wrong in every case and adds messages of its own, so the expected one is
    // searched for instead of being compared with the whole list.
    for (const ContentError& e : Resources::CheckAll()) texts.push_back(e.Text());
    // For the NegativeRate row this gives "Bad/Case.json: /fields/_rate: expected a number from 0
    // to 1000".
    const std::string expected = std::string("Bad/Case.json: ") + c.pointer + ": " + c.message;
    const bool found = std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(expected); });
    EXPECT_TRUE(found) << expected << "\n in " << ::testing::PrintToString(texts);
}

// In the last row the emitter's message carries the look's own file, field and expectation inside
// it, so whoever reads it finds the real cause without a second search.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedLook,
    ::testing::Values(
        BadLook{"SpreadBeyondEveryDirection", LookFile(R"("_spread": 1.5)"), "/fields/_spread",
                "expected a number from 0 to 1, found the number 1.5"},
        BadLook{"NoLifetime", LookFile(R"("_lifetime": 0)"), "/fields/_lifetime", "expected a number from 0.01 to 60"},
        BadLook{"NegativeRate", LookFile(R"("_rate": -4)"), "/fields/_rate", "expected a number from 0 to 1000"},
        BadLook{"BurstOfAFraction", LookFile(R"("_burst": 2.5)"), "/fields/_burst", "expected a whole number"},
        BadLook{"ShortColour", LookFile(R"("_endColor": [1, 0])"), "/fields/_endColor", "expected an array of 3 or 4 numbers"},
        BadLook{"AdditiveNotABool", LookFile(R"("_additive": "yes")"), "/fields/_additive", "expected true or false"},
        BadLook{"UnknownField", LookFile(R"("_colour": 1)"), "/fields/_colour", "unknown field of ParticleLook"},
        BadLook{"MissingLook", EmitterFile("Looks/Gone"), "/components/0/fields/_look",
                "no asset \"Looks/Gone\" in the content folder"},
        BadLook{"LookOfAnotherType", EmitterFile("Looks/Paint"), "/components/0/fields/_look",
                "expected a ParticleLook asset, \"Looks/Paint\" is a Material"},
        BadLook{"BrokenLook", EmitterFile("Looks/Wide"), "/components/0/fields/_look",
                "asset \"Looks/Wide\" is broken: Looks/Wide.json: /fields/_spread: expected a number from 0 to 1"}),
    [](const auto& info) { return std::string(info.param.name); });
