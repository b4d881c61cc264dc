// The fight's HUD in a whole headless fight built from the real session template: it is
// made with the fight, the markers follow the computer drivers the camera sees, and the
// player's hits are announced.
#include "drivers/PlayerController.h"
#include "fight/Autopilot.h"
#include "hud/DriverMarker.h"
#include "hud/DriverMarkersPanel.h"
#include "hud/GameHudLoader.h"
#include "hud/HitAnnounceUI.h"
#include "hud/HudLayout.h"
#include "hud/HudVisibility.h"
#include "hud/RoundTimerUI.h"
#include "menus/RatingWindow.h"
#include "platform/ui/Text.h"
#include "uikit/RatingLine.h"
#include "platform/app/Random.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scoring/HitsTable.h"
#include "session/GameSessionContainer.h"
#include "session/SessionTestKit.h"
#include "vehicle/CarController.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

class GameHudFightTest : public SessionTest {
protected:
    void StartFight(bool waitForTheRound = true) {
        world->GetOrCreateSystem<UiSystem>().SetScreenSize(1280, 720);
        Random::InitState(7);
        Ref<GameSessionContainer> container = GameSessionContainer::Instance();
        container->StartGameSession();
        session = container->GameSessionObject();
        ASSERT_TRUE(session);
        session->AddComponent<Autopilot>();
        Frames(2);
        Tap();
        Frames(2);
        if (waitForTheRound) {
            ASSERT_TRUE(GameManager::Current()->SessionStarted());
        }
    }
    Ref<GameObject> session;
};

TEST_F(GameHudFightTest, TheHudComesWithTheFightAndMarksOnlyCarsInFrontAndNear) {
    StartFight();
    auto* loader = session->GetComponent<GameHudLoader>();
    ASSERT_TRUE(loader && loader->Hud()) << "the session template loads Main/GameHUD";
    auto* panel = world->FindObjectOfType<DriverMarkersPanel>();
    ASSERT_TRUE(panel);
    auto* clock = world->FindObjectOfType<RoundTimerUI>();
    ASSERT_TRUE(clock);
    int framesWithMarkers = 0, announced = 0, crowdedPairs = 0;
    auto token = HitsTable::Instance()->PlayerHitEvent.Subscribe([&](const CarCollisionResult&) { ++announced; });
    // The HUD's panels no marker may be drawn over while they are seen.
    std::vector<const RectTransform*> keepOff;
    for (const char* path : {"SafeArea/LiveStandings", "Splashes/Splash/Content/MainPlank", "Splashes/Splash/Content/PointsPlank"}) {
        GameObject* panel = loader->Hud()->Find(path);
        ASSERT_TRUE(panel) << path;
        keepOff.push_back(panel->GetComponent<RectTransform>());
    }
    // Where the panel put a marker this frame (its laid-out rectangle follows in the next):
    // the box hangs above its point.
    auto rectOf = [](const DriverMarker& m) {
        const RectTransform& r = *m.GetGameObject().GetComponent<RectTransform>();
        const Vector2 point = HudLayout::ScreenPointOf(r), size = r.sizeDelta * HudLayout::CanvasScale(r);
        return UiRect{point - Vector2(size.x * 0.5f, 0.0f), point + Vector2(size.x * 0.5f, size.y)};
    };
    auto overlap = [](const UiRect& a, const UiRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (int i = 0; i < 60 * 30; ++i) {
        // The markers are placed in the frame's updates, from where the camera was left by
        // the last frame (it follows the car after the updates).
        Camera* camera = Camera::Main();
        ASSERT_TRUE(camera);
        const Vector3 p = camera->GetTransform().Position(), f = camera->GetTransform().Forward();
        // A panel that shows up in a frame's physics (the plank of a hit) is kept clear from the next.
        bool seen[3];
        for (size_t k = 0; k < keepOff.size(); ++k) seen[k] = HudVisibility::IsSeen(keepOff[k]->GetGameObject());
        Frames(1);
        ASSERT_TRUE(clock->IsReady() || i < 2);
        for (DriverMarker* m : world->FindObjectsOfType<DriverMarker>()) {
            if (!m->IsTracking()) continue;
            ++framesWithMarkers;
            CarController* car = m->Target().Get();
            ASSERT_TRUE(car);
            const Vector3 v = car->GetTransform().Position() - p;
            EXPECT_GE(glm::dot(v, f), 0.0f) << "a marked car is never behind the camera";
            EXPECT_LT(glm::length(v), panel->MaxVisibilityDistance()) << "nor beyond the visibility distance";
            ASSERT_TRUE(m->CarOwner());
            EXPECT_FALSE(m->CarOwner().Get() == PlayerController::Current().Get()) << "the player's car carries no marker";
            if (m->Alpha() <= 0.0f) continue;
            for (size_t k = 0; k < keepOff.size(); ++k) {
                if (!seen[k] || !HudVisibility::IsSeen(keepOff[k]->GetGameObject())) continue;
                EXPECT_FALSE(overlap(rectOf(*m), keepOff[k]->Rect())) << "a marker over " << keepOff[k]->GetGameObject().Name();
            }
        }
        // Of two shown markers that overlap, the nearer car's is drawn on top and the other faded.
        std::vector<DriverMarker*> shown;
        for (DriverMarker* m : world->FindObjectsOfType<DriverMarker>())
            if (m->IsTracking() && m->Alpha() > 0.0f) shown.push_back(m);
        auto distance = [&](const DriverMarker& m) { return glm::length(m.Target()->GetTransform().Position() - p); };
        auto drawnAt = [&](const DriverMarker& m) {
            const GameObject* o = &m.GetGameObject();
            while (o->Parent() && o->Parent() != &panel->GetGameObject()) o = o->Parent();
            return o->SiblingIndex();
        };
        for (DriverMarker* a : shown)
            for (DriverMarker* b : shown) {
                if (a == b || distance(*a) >= distance(*b) || !overlap(rectOf(*a), rectOf(*b))) continue;
                ++crowdedPairs;
                EXPECT_GT(drawnAt(*a), drawnAt(*b)) << "the nearer marker is drawn over the farther";
                EXPECT_LE(b->Alpha(), DriverMarker::CROWDED_ALPHA + 1e-4f) << "the farther marker is faded";
            }
    }
    EXPECT_GT(framesWithMarkers, 0) << "in 30 s of fighting some opponent came near and in front";
    RecordProperty("overlapping_marker_pairs", std::to_string(crowdedPairs));
    EXPECT_GT(announced, 0);
    ASSERT_TRUE(HitAnnounceUI::Current());
}

TEST_F(GameHudFightTest, TheNitroRingsAreClearUntilTheRoundRuns) {
    GameManager::TEST_SetStartCountdownAllowed(true);
    StartFight(false);
    auto* loader = session->GetComponent<GameHudLoader>();
    ASSERT_TRUE(loader && loader->Hud());
    GameObject* rings = loader->Hud()->Find("SafeArea/NitroEffect");
    ASSERT_TRUE(rings);
    auto brightest = [&] {
        float a = 0.0f;
        for (const Graphic* g : rings->GetComponentsInChildren<Graphic>())
            if (g->GetGameObject().Name().rfind("Ring", 0) == 0) a = std::max(a, g->GetColor().a);
        return a;
    };
    Frames(30);
    ASSERT_EQ(GameManager::Current()->GameState(), GameState::Start) << "counting down";
    EXPECT_EQ(brightest(), 0.0f);
    for (int i = 0; i < 200 && !GameManager::Current()->SessionStarted(); ++i) Frames(1);
    ASSERT_TRUE(GameManager::Current()->SessionStarted());
    Frames(1);
    EXPECT_GT(brightest(), 0.0f) << "shown with the nitro button";
}

TEST_F(GameHudFightTest, TheLiveStandingsFollowTheScoreboardWithThePlayersPlaceAndPoints) {
    StartFight();
    auto* loader = session->GetComponent<GameHudLoader>();
    ASSERT_TRUE(loader && loader->Hud());
    auto* standings = loader->Hud()->GetComponentInChildren<RatingWindow>();
    ASSERT_TRUE(standings) << "the HUD shows the fight's standings";
    Ref<HitsTable> table = HitsTable::Instance();
    ASSERT_TRUE(table);
    const std::vector<RatingLine*> rows = standings->GetGameObject().GetComponentsInChildren<RatingLine>();
    ASSERT_EQ(rows.size(), static_cast<size_t>(table->ParticipantsCount())) << "one row for every car of the fight";
    auto textOf = [](RatingLine* row, const char* name) {
        for (Text* t : row->GetGameObject().GetComponentsInChildren<Text>())
            if (t->GetGameObject().Name() == name) return t->GetText();
        return std::string();
    };
    bool playerScored = false;
    // Looked at three times a second: a kill's points reach the rows well before the
    // scoreboard ranks again.
    for (int look = 0; look < 60; ++look) {
        Frames(20);
        const int second = look / 3;
        // The rows read from the most points down, even between a kill's points and the
        // scoreboard's next ranking; ties keep the scoreboard's order.
        std::vector<const HitsTable::Participant*> rating(table->Rating().begin(), table->Rating().end());
        std::stable_sort(rating.begin(), rating.end(), [](auto* a, auto* b) { return a->Score > b->Score; });
        for (size_t k = 0; k < rating.size(); ++k) {
            ASSERT_EQ(textOf(rows[k], "Name"), rating[k]->Person.Name) << "row " << k + 1 << " at " << second << " s";
            ASSERT_EQ(textOf(rows[k], "Points"), std::to_string(rating[k]->Score));
            ASSERT_EQ(textOf(rows[k], "Number"), std::to_string(k + 1));
            if (rating[k]->Person.IsPlayer && rating[k]->Score > 0) playerScored = true;
        }
    }
    EXPECT_TRUE(playerScored) << "in 20 s the autopilot scored, and its row said so";
}

} // namespace
} // namespace Crashmoor::Testing
