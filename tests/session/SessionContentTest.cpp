// The fight's and the leagues' authored content passes the content check and holds what
// the game needs.
#include "platform/resources/Resources.h"
#include "common/GameConstants.h"
#include "session/RoundTimer.h"
#include "session/SessionTestKit.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

TEST_F(SessionTest, SessionAndLeagueContentPassesTheContentCheck) {
    size_t files = 0;
    const ContentErrors errors = Resources::CheckAll(&files);
    EXPECT_GT(files, 30u);
    for (const ContentError& e : errors) {
        const bool ours = e.file.rfind("Main/GameSessionObject", 0) == 0 || e.file.rfind("Scriptables/", 0) == 0;
        EXPECT_FALSE(ours) << e.Text();
    }
}

TEST_F(SessionTest, SessionTemplateHoldsTheManagerAndTheRoundTimer) {
    auto tpl = Resources::LoadTemplate("Main/GameSessionObject");
    ASSERT_TRUE(tpl);
    GameObject* session = Instantiate(*world, *tpl, nullptr);
    EXPECT_TRUE(session->GetComponent<GameManager>());
    EXPECT_TRUE(session->GetComponent<RoundTimer>());
}

} // namespace
TEST(GameConstants, DefaultCarBoxIsTwoByOneBySixMetres) {
    EXPECT_EQ(GameConstants::DefaultCarBounds.Size(), Vector3(2.0f, 1.0f, 6.0f));
    EXPECT_EQ(GameConstants::DefaultCarBounds.center, Vec3::Zero);
    EXPECT_EQ(1 << static_cast<int>(GameConstants::DefaultPlayerCar), 8) << "the bought-car mask of a fresh installation";
}
