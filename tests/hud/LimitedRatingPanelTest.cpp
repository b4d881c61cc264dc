// The short final ranking: the top of the round's ranking, or the top cut short with a dots
// line and the player at their own place; and the finish panel of a real fight showing it.

#include "hud/LimitedRatingPanel.h"
#include "menus/MenuTestKit.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/SessionFixture.h"
#include "uikit/RatingLine.h"

#include <memory>
#include <string>
#include <vector>

namespace Crashmoor::Testing {
namespace {

// Checks which lines a LimitedRatingPanel shows for a ranking of a given length and player place,
// then that the finish panel of a played round carries one filled the same way. The fixture path
// is: Make builds a panel from its template, Rank builds the participants, Fill hands them to the
// panel, and Shown reads the visible result back from the host's children. `store` owns the
// participants and `ranking` points into it, so Rank has to run before each Fill that expects new
// data. The last test uses MenuTest instead and lets a real fight produce the ranking.
class ShortRanking : public SessionFixture {
protected:
    // Returns null when the template fails to load or the root has no panel, so callers assert on
    // the result. The load check is an EXPECT because gtest's ASSERT macros return void and cannot
    // be used in a method that returns a value.
    LimitedRatingPanel* Make() {
        auto tpl = Resources::LoadTemplate("Main/ShortRanking");
        EXPECT_TRUE(tpl);
        if (!tpl) return nullptr;
        GameObject* root = Instantiate(*world, *tpl, nullptr);
        return root ? root->GetComponent<LimitedRatingPanel>() : nullptr;
    }
    // A final ranking of `count` drivers, best first, with the player at `player` (0-based).
    void Rank(int count, int player) {
        // Frees the participants of an earlier Rank, so the pointers still in `ranking` are dead
        // until the next line drops them.
        store.clear();
        ranking.clear();
        for (int i = 0; i < count; ++i) {
            Person p = i == player ? Person::CreatePlayerPerson() : Person();
            // The number in the name is the driver's place, so with the player at 0 the others
            // start at "Driver 2".
            if (i != player) p.Name = "Driver " + std::to_string(i + 1);
            store.push_back(std::make_unique<HitsTable::Participant>(p, Ref<CarBehaviourScript>{}));
            // Strictly falling scores keep the list in ranking order without ties: eight drivers
            // get 1000 down to 300.
            store.back()->Score = 1000 - 100 * i;
            ranking.push_back(store.back().get());
        }
    }
    // The host's shown children top to bottom: each line's place, "..." for the dots line.
    static std::vector<std::string> Shown(const LimitedRatingPanel& panel) {
        std::vector<std::string> out;
        GameObject* host = panel.LinesHost().Get();
        // A missing host gives an empty list, which matches none of the expected ones, so the test
        // fails instead of crashing.
        for (size_t i = 0; host && i < host->ChildCount(); ++i) {
            GameObject* child = host->Child(i);
            if (!child->ActiveSelf()) continue;
            // The dots line is known by identity and tested first; a visible child that is neither
            // dots nor a rating line becomes "?", so a stray object breaks the comparison instead
            // of going unnoticed.
            if (child == panel.DotsLine().Get()) out.emplace_back("...");
            else if (const auto* line = child->GetComponent<RatingLine>()) out.push_back(line->Number->GetText());
            else out.emplace_back("?");
        }
        return out;
    }

    // Held by pointer so that the addresses in `ranking` stay valid while the vector grows.
    std::vector<std::unique_ptr<HitsTable::Participant>> store;
    std::vector<HitsTable::Participant*> ranking;
};

TEST_F(ShortRanking, ThePlayerInsideOrBelowTheTopLines) {
    struct Case {
        const char* name;
        int drivers, player; // the player's 0-based place
        std::vector<std::string> shown;
    };
    // The edge lies between 0-based places 4 and 5: up to 4 the player is within the five lines,
    // from 5 on the top shrinks to three, followed by the dots and the player's own line, so five
    // children still show.
    const Case cases[] = {
        {"the player wins", 8, 0, {"1", "2", "3", "4", "5"}},
        {"the player 2nd", 8, 1, {"1", "2", "3", "4", "5"}},
        {"the player on the last of the lines", 8, 4, {"1", "2", "3", "4", "5"}},
        {"the player just below the lines", 8, 5, {"1", "2", "3", "...", "6"}},
        {"the player last", 8, 7, {"1", "2", "3", "...", "8"}},
        {"three drivers, the player last", 3, 2, {"1", "2", "3"}},
        {"three drivers, the player first", 3, 0, {"1", "2", "3"}},
        {"the player alone", 1, 0, {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for each case keeps lines left by one Fill from hiding a mistake in the
        // next.
        LimitedRatingPanel* panel = Make();
        ASSERT_TRUE(panel);
        Rank(c.drivers, c.player);
        panel->Fill(ranking, c.player);
        EXPECT_EQ(Shown(*panel), c.shown);
        // Exactly one line is the player's, showing the player at their own place.
        int players = 0;
        for (const auto& ref : panel->Lines()) {
            const RatingLine* line = ref.Get();
            ASSERT_TRUE(line);
            if (!line->IsPlayersLine()) continue;
            ++players;
            EXPECT_EQ(line->Name->GetText(), "Player");
            EXPECT_EQ(line->Number->GetText(), std::to_string(c.player + 1));
        }
        EXPECT_EQ(players, 1);
        const bool dots = c.player >= 5;
        EXPECT_EQ(panel->DotsLine()->ActiveSelf(), dots);
        if (dots) { EXPECT_EQ(panel->DotsLine()->SiblingIndex(), 3u) << "child n - 2 of the host"; }
        world->Destroy(&panel->GetGameObject());
        Frames(1);
    }
}

TEST_F(ShortRanking, LinesAreStackedWithoutOverlapping) {
    LimitedRatingPanel* panel = Make();
    ASSERT_TRUE(panel);
    Rank(8, 6);
    panel->Fill(ranking, 6);
    GameObject* host = panel->LinesHost().Get();
    ASSERT_TRUE(host);
    // Higher than any real line, so the first one passes without a special case.
    float lastBottom = 1e9f;
    int shown = 0;
    for (size_t i = 0; i < host->ChildCount(); ++i) {
        GameObject* child = host->Child(i);
        if (!child->ActiveSelf()) continue;
        const auto* rect = child->GetComponent<RectTransform>();
        ASSERT_TRUE(rect) << child->Name();
        // y grows upwards and the pivot's share of the height lies below the anchored position: at
        // y = -20, height 40 and pivot 0.5 the top is 0 and the bottom -40. The next line's top
        // may touch that bottom but not pass it.
        const float top = rect->anchoredPosition.y + rect->sizeDelta.y * (1.0f - rect->pivot.y);
        EXPECT_LE(top, lastBottom + 0.01f) << "line " << shown << " runs into the one above";
        lastBottom = rect->anchoredPosition.y - rect->sizeDelta.y * rect->pivot.y;
        ++shown;
    }
    // Three top lines, the dots and the player's line; the count also keeps the loop from passing
    // with nothing shown.
    EXPECT_EQ(shown, 5);
}

TEST_F(ShortRanking, ASecondFillWithFewerDriversHidesTheRest) {
    LimitedRatingPanel* panel = Make();
    ASSERT_TRUE(panel);
    Rank(8, 7);
    panel->Fill(ranking, 7);
    // Goes from the cut form to one that fits whole, so both the surplus lines and the dots have
    // to disappear, and Lines() has to shrink with them.
    Rank(2, 1);
    panel->Fill(ranking, 1);
    EXPECT_EQ(Shown(*panel), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(panel->Lines().size(), 2u);
}

class ShortRankingOnTheFinishPanel : public MenuTest {};

TEST_F(ShortRankingOnTheFinishPanel, TheRoundOverScreenShowsTheTopWithThePlayer) {
    FreshGame();
    OpenMenu(); // a first launch: straight into a fight
    ASSERT_TRUE(FightRunning());
    EndRoundNow();
    Frames(2);
    FinishPanelUI* finish = Panel();
    ASSERT_TRUE(finish && finish->GetGameObject().IsLive());
    auto* panel = finish->GetGameObject().GetComponentInChildren<LimitedRatingPanel>();
    ASSERT_TRUE(panel) << "the finish panel carries the short ranking";
    const Ref<HitsTable> table = HitsTable::Instance();
    ASSERT_TRUE(table && table->FinalRatingCalculated());
    const size_t drivers = table->GetFinalRating().size();
    ASSERT_GE(drivers, 2u);
    // The number of drivers comes from the fight's setup, so the expected count is taken from the
    // table and capped at the panel's five lines.
    EXPECT_EQ(panel->Lines().size(), std::min<size_t>(drivers, 5));
    ASSERT_FALSE(panel->Lines().empty());
    // Every driver on 0 points: the player ranks first, on the first line.
    EXPECT_TRUE(panel->Lines()[0]->IsPlayersLine());
    EXPECT_EQ(panel->Lines()[0]->Number->GetText(), "1");
    for (const auto& line : panel->Lines()) EXPECT_TRUE(line->GetGameObject().IsLive());
}

} // namespace
} // namespace Crashmoor::Testing
