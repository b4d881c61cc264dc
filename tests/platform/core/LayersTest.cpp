// Naming layers: the engine's own names, names defined at start-up, and clashes refused.
#include "platform/core/Layers.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {

// These names are expected without a Define call in this test. Layer 3 has no name and reads as an
// empty string, and an unknown name adds no bit to a mask: the last check expects 1 + 32 = 33.
TEST(Layers, EngineLayersAreNamedFromTheStart) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::NameToLayer("Water"), 4);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::GetMask({"Default", "UI", "NoSuchLayer"}), (1u << 0) | (1u << 5));
}

// Layers 24 to 31 are left to these cases; the names are theirs alone.
struct DefineCase {
    // Becomes the test's name through the generator at the end of the table, so it must be unique
    // and made of letters and digits.
    const char* name;
    int index;
    const char* layerName;
    bool accepted;
    const char* warning; // fragment of the warning when refused
};

// Runs one table row per test. Definitions outlive a single test, so rows share the layer table:
// an accepted row needs a layer and name that no other row expects to be free.
class LayersDefine : public ::testing::TestWithParam<DefineCase> {
protected:
    // Runs once before the rows. The rows that repeat, rename or reuse "Mist" depend on layer 24
    // having that name already.
    static void SetUpTestSuite() { ASSERT_TRUE(Layers::Define(24, "Mist")); }
};

TEST_P(LayersDefine, RefusesEveryClashAndChangesNothing) {
    const DefineCase& c = GetParam();
    // Both lookups are taken before Define so that a refusal can be shown to change neither
    // direction. They also run for layers -1 and 32, so LayerToName has to accept an index outside
    // 0 to 31.
    const std::string before = Layers::LayerToName(c.index);
    const int namedBefore = Layers::NameToLayer(c.layerName);
    LogCapture capture;
    EXPECT_EQ(Layers::Define(c.index, c.layerName), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(Layers::NameToLayer(c.layerName), c.index);
        EXPECT_EQ(Layers::LayerToName(c.index), c.layerName);
        // Only accepted rows reach this shift, and their indexes lie within 0 to 31, so it stays
        // within the 32 bits of the mask.
        EXPECT_EQ(Layers::GetMask({c.layerName}), 1u << c.index);
        EXPECT_TRUE(capture.Lines().empty());
    } else {
        EXPECT_EQ(Layers::LayerToName(c.index), before);
        EXPECT_EQ(Layers::NameToLayer(c.layerName), namedBefore);
        // The failure message shows the first captured line. The empty check comes first because
        // front() on an empty vector is undefined.
        EXPECT_EQ(capture.Count(c.warning), 1u) << (capture.Lines().empty() ? "" : capture.Lines().front());
    }
}

// Giving a layer the name it already has is accepted silently; a different name for it, or its
// name on another layer, is refused. The refused rows on 26, 27 and 28 leave those layers unnamed.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayersDefine,
    ::testing::Values(DefineCase{"AFreeLayer", 25, "Haze", true, ""},
                      DefineCase{"TheSameNameAgain", 24, "Mist", true, ""},
                      DefineCase{"AnEngineNameAgain", 5, "UI", true, ""},
                      DefineCase{"RenamingALayer", 24, "Fog", false, "that layer is already \"Mist\""},
                      DefineCase{"RenamingAnEngineLayer", 0, "Ground", false, "that layer is already \"Default\""},
                      DefineCase{"ANameTwice", 26, "Mist", false, "the name is already layer 24"},
                      DefineCase{"AnEngineNameElsewhere", 27, "Water", false, "the name is already layer 4"},
                      DefineCase{"AnEmptyName", 28, "", false, "need a name"},
                      DefineCase{"PastTheLastLayer", 32, "Deep", false, "layers are 0 to 31"},
                      DefineCase{"ANegativeLayer", -1, "Deep", false, "layers are 0 to 31"}),
    [](const ::testing::TestParamInfo<DefineCase>& info) { return std::string(info.param.name); });

} // namespace
