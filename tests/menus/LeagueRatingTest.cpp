// Standings lists and rows: the list with no standings yet, rows reused and hidden, the row
// colours, the player's row popping once, the stage label and the rolling coin counter.
#include "menus/CoinsTracker.h"
#include "menus/LeagueWindow.h"
#include "menus/MenuLeagueRating.h"
#include "menus/MenuTestKit.h"
#include "menus/MenuUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "uikit/RatingLine.h"

namespace Crashmoor::Testing {
namespace {

// Checks what standings rows and counters show for given saved data. The list tests save a rating,
// have MenuLeagueRating fill its rows from it and read the labels back; the row tests call Fill on
// a single RatingLine and look at its colours or scale. Animated values, the row's pop and the
// coin counter, move with the frames, so these tests run a set number of frames and compare with a
// one-second course.
class LeagueRatingTest : public MenuTest {
protected:
    // A first launch goes straight into a fight, so that is ruled out before the menu opens. Gives
    // null if the menu or its UI is missing or the rating window is of another type; callers
    // assert on it.
    MenuLeagueRating* MenuRating() {
        NotFirstLaunch();
        MenuWindowsManager* menu = OpenMenu();
        if (!menu || !menu->MenuUI()) return nullptr;
        return dynamic_cast<MenuLeagueRating*>(menu->MenuUI()->RatingWindow());
    }
    // Counts rows on screen, not rows that exist: unused ones stay in the list but are switched
    // off.
    static int LiveRows(const MenuLeagueRating& rating) {
        int n = 0;
        for (const auto& line : rating.Lines())
            if (line && line->GetGameObject().IsLive()) ++n;
        return n;
    }
};

TEST_F(LeagueRatingTest, WithNoStandingsEveryoneHasNothingAndThePlayerIsLast) {
    MenuLeagueRating* rating = MenuRating();
    ASSERT_NE(rating, nullptr);
    const auto league = Saves::GetCurrentLeague();
    const size_t n = league->Participants().size();
    // One row for each participant and one more for the player, who comes last while nobody has
    // points.
    ASSERT_EQ(rating->Lines().size(), n + 1);
    EXPECT_EQ(rating->PlayerPlace(), static_cast<int>(n + 1));
    for (size_t k = 0; k < n; ++k) {
        EXPECT_EQ(rating->Lines()[k]->Name->GetText(), league->Participants()[k]->Name());
        EXPECT_EQ(rating->Lines()[k]->PointsLabel->GetText(), "0");
        EXPECT_EQ(rating->Lines()[k]->Number->GetText(), std::to_string(k + 1));
    }
    EXPECT_EQ(rating->Lines()[n]->Name->GetText(), "Player");
}

TEST_F(LeagueRatingTest, FewerRowsHideTheRestAndMoreRowsComeBack) {
    MenuLeagueRating* rating = MenuRating();
    ASSERT_NE(rating, nullptr);
    const auto league = Saves::GetCurrentLeague();
    // Each entry is a participant's index and points, with -1 for the player. Rows follow this
    // order: the player's 850 goes to row 0, so the place is 1, and participant 4 is in row 1.
    const std::vector<RatingPosition> three = {{-1, 850}, {4, 600}, {0, 0}};
    // Saved before Fill, which is given only the league and takes the standings from the saves.
    Saves::SaveLeagueRating(three);
    rating->Fill(*league);
    EXPECT_EQ(LiveRows(*rating), 3);
    EXPECT_EQ(rating->PlayerPlace(), 1);
    EXPECT_EQ(rating->Lines()[1]->Name->GetText(), league->Participants()[4]->Name());
    EXPECT_EQ(rating->Lines()[0]->PointsLabel->GetText(), "850");
    std::vector<RatingPosition> eight;
    // Seven rivals with 100 down to 94 points, then the player with 0: eight rows, and the player
    // in place 8.
    for (int i = 0; i < 7; ++i) eight.emplace_back(i, 100 - i);
    eight.emplace_back(-1, 0);
    Saves::SaveLeagueRating(eight);
    rating->Fill(*league);
    EXPECT_EQ(LiveRows(*rating), 8);
    EXPECT_EQ(rating->PlayerPlace(), 8);
}

TEST_F(LeagueRatingTest, RowColoursFollowWhoTheRowShows) {
    MenuLeagueRating* rating = MenuRating();
    ASSERT_NE(rating, nullptr);
    RatingLine& row = *rating->Lines()[0];
    Person player = Person::CreatePlayerPerson();
    Person other = Saves::GetCurrentLeague()->GetPerson(0);
    const Color yellow = RatingLine::PLAYER_YELLOW;
    const Color white(1.0f), black(0.0f, 0.0f, 0.0f, 1.0f);
    Image& plank = *row.GetGameObject().Find("NamePlank")->GetComponent<Image>();
    // Third place, alive and not the player, gives the ordinary plank colour and the background
    // alpha that the cases are compared with.
    row.Fill(3, other, 0, false, true);
    const Color normal = plank.GetColor();
    const float alpha = row.Background->GetColor().a;
    struct ColourCase {
        const char* name;
        bool isPlayer;
        int index;
        bool dead;
        bool effects;
        Color nameColour;
    };
    const ColourCase cases[] = {
        {"the player leading", true, 1, false, true, yellow},
        {"another leading, live", false, 1, false, true, black},
        {"another leading, no effects", false, 1, false, false, white},
        {"another third", false, 3, false, true, white},
        {"another wrecked", false, 1, true, false, white},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker colour painted on before each fill, so that a plank left alone can be told from
        // one painted again.
        plank.SetColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
        row.Fill(c.index, c.isPlayer ? player : other, 10, c.dead, c.effects);
        EXPECT_EQ(row.Name->GetColor(), c.nameColour);
        EXPECT_FLOAT_EQ(row.Background->GetColor().a, alpha) << "the background keeps its alpha";
        // The special plank goes to a live leader, who must be the player or be shown with
        // effects. Of the cases, the first two get it; the leader without effects, the third place
        // and the wreck do not.
        const bool victoryPlank = c.index == 1 && !c.dead && (c.isPlayer || c.effects);
        if (c.dead) {
            EXPECT_EQ(plank.GetColor(), Color(0.1f, 0.2f, 0.3f, 1.0f)) << "a wreck keeps its plank";
        } else {
            EXPECT_EQ(plank.GetColor() == Color(0.1f, 0.2f, 0.3f, 1.0f), false);
            EXPECT_EQ(plank.GetColor() != normal, victoryPlank);
        }
    }
}

TEST_F(LeagueRatingTest, ThePlayersRowPopsOnceAndShrinksBackInASecond) {
    MenuLeagueRating* rating = MenuRating();
    ASSERT_NE(rating, nullptr);
    RatingLine& row = *rating->Lines()[0];
    Person player = Person::CreatePlayerPerson();
    Person other = Saves::GetCurrentLeague()->GetPerson(0);
    // Starts the row on somebody else, because the pop comes from the change to the player and not
    // from each fill.
    row.Fill(1, other, 0, false, true);
    ASSERT_FLOAT_EQ(row.Scale(), 1.0f);
    row.Fill(1, player, 0, false, true);
    EXPECT_FLOAT_EQ(row.Scale(), 2.0f);
    // Half of the second has passed, so the scale is halfway from 2 to 1, at 1.5. A new pop would
    // put it back to 2.
    Frames(30);
    row.Fill(1, player, 0, false, true);
    EXPECT_NEAR(row.Scale(), 1.5f, 0.05f) << "still the player's row: no second pop";
    // 30 + 40 = 70 frames, more than the 60 the shrinking takes, so the scale can be compared with
    // exactly 1.
    Frames(40);
    EXPECT_FLOAT_EQ(row.Scale(), 1.0f);
    row.Fill(1, player, 0, false, true);
    EXPECT_FLOAT_EQ(row.Scale(), 1.0f);
    // A row that stops being the player's is back to normal size at once.
    row.Fill(1, other, 0, false, true);
    row.Fill(1, player, 0, false, true);
    EXPECT_FLOAT_EQ(row.Scale(), 2.0f);
    row.Fill(1, other, 0, false, true);
    EXPECT_FLOAT_EQ(row.Scale(), 1.0f);
}

TEST_F(LeagueRatingTest, TheStageLabelCountsRoundsDone) {
    EXPECT_EQ(LeagueWindow::StageText(0, 5), "Stage 0/5");
    EXPECT_EQ(LeagueWindow::StageText(3, 5), "Stage 3/5");
    NotFirstLaunch();
    PlayerPrefs::SetInt(Saves::LEAGUE_STAGE_KEY, 2);
    OpenMenu();
    // Without this flag the test would pass when no text named "Stage" exists, as the loop would
    // check nothing.
    bool found = false;
    for (Text* t : world->FindObjectsOfType<Text>())
        if (t->GetGameObject().Name() == "Stage") {
            EXPECT_EQ(t->GetText(), "Stage 2/3");
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST_F(LeagueRatingTest, ACoinChangeInTheMiddleOfARollGoesOnFromTheNumberShown) {
    NotFirstLaunch();
    OpenMenu();
    CoinsTracker* coins = world->FindObjectOfType<CoinsTracker>();
    ASSERT_NE(coins, nullptr);
    Frames(1);
    EXPECT_EQ(coins->Shown(), 0);
    Saves::AddCoins(1000);
    Frames(30); // half a roll
    EXPECT_NEAR(coins->Shown(), 500, 20);
    // The number really on screen is kept, since the second roll has to start from it and not from
    // 0 or 1000.
    const int shown = coins->Shown();
    Saves::AddCoins(1000); // 2000 now
    Frames(30);
    // Halfway from the shown number to 2000: with 500 shown, 500 + 1500 / 2 = 1250. Starting again
    // from 0 would give 1000, and from 1000 it would give 1500, both well outside the margin of
    // 20.
    EXPECT_NEAR(coins->Shown(), shown + (2000 - shown) / 2, 20);
    Frames(40);
    EXPECT_EQ(coins->Shown(), 2000);
}

} // namespace
} // namespace Crashmoor::Testing
