// The hangar built from its real template ("Main/Hangar"): what the use/buy button reads for
// each catalogue entry and league, buying and choosing, swipes, the three showroom models,
// repainting, and the main menu's car viewer.
#include "garage/BuyButton.h"
#include "garage/CarViewer.h"
#include "garage/HangarWindow.h"
#include "paint/CarVisualSettings.h"
#include "platform/render/Camera.h"
#include "platform/resources/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/LeagueSettings.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Tests set the saves first and then open a hangar, because the car in use is taken from the saves
// on opening. One overload builds the real template, the other a small catalogue given by the
// test. The static helpers read the button and lock straight from the window's own fields.
class HangarTest : public SessionFixture {
protected:
    // The swipe cases are in pixels and depend on this width: a tenth of 1280 is the 128 pixels of
    // the threshold case.
    HangarTest() { Camera::SetScreenSize(1280, 720); }

    // Returns null, with a failure recorded, when the template does not load, so callers assert
    // the result before using it. The frame after Activate lets the opened window run once before
    // it is examined.
    HangarWindow* OpenHangar() {
        auto tpl = Resources::LoadTemplate("Main/Hangar");
        EXPECT_TRUE(tpl);
        if (!tpl) return nullptr;
        GameObject* root = Instantiate(*world, *tpl, nullptr);
        auto* hangar = root->GetComponentInChildren<HangarWindow>(true);
        hangar->Activate();
        Frames(1);
        return hangar;
    }
    // A hangar of an inline catalogue (car types and paints), for the cases the shipped
    // catalogue cannot show.
    HangarWindow* OpenHangar(const std::vector<std::pair<std::string, std::string>>& entries) {
        // Each pair becomes one entry costing 500, with no league given. The names go into the
        // JSON unescaped, so they must be plain identifiers.
        std::string list;
        for (const auto& [car, paint] : entries)
            list += std::string(list.empty() ? "" : ",") + R"({ "CarType": ")" + car + R"(", "Cost": 500, "VisualSettings": { "asset": "Scriptables/Paints/)" +
                    paint + R"(" } })";
        // The root starts inactive and is opened by Activate below. Just the circle and the use
        // button are wired up: there are no arrows, car view object, cost label or blocking
        // window, so tests on this hangar must not call LockShown, which dereferences the blocking
        // window's object.
        const std::string json = R"({ "name": "Hangar", "active": false, "components": [ { "type": "HangarWindow", "fields": {
            "_circle": { "ref": "Circle" }, "_buyButton": { "ref": "Use#BuyButton" }, "_carsList": [ )" + list + R"( ] } } ],
            "children": [ { "name": "Circle" },
              { "name": "Use", "components": [ { "type": "Image" }, { "type": "BuyButton", "fields": {
                  "_textLabel": { "ref": "Use/Label#Text" }, "_backImage": { "ref": "Use#Image" } } } ],
                "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] } ] })";
        ContentErrors errors;
        // The compiled template is held by the fixture, and a second call replaces it. Content
        // errors are reported as test failures one by one without stopping the build.
        _inline = Template::Compile(Json::parse(json), "inline", errors);
        for (const auto& e : errors) ADD_FAILURE() << e.Text();
        auto* hangar = Instantiate(*world, *_inline, nullptr)->GetComponent<HangarWindow>();
        hangar->Activate();
        Frames(1);
        return hangar;
    }
    static std::string Label(const HangarWindow& h) { return h._buyButton->_textLabel->GetText(); }
    static bool ButtonShown(const HangarWindow& h) { return h._buyButton->GetGameObject().ActiveSelf(); }
    static bool LockShown(const HangarWindow& h) { return h._carBlockingWindow.WindowObject->ActiveSelf(); }
    // Gives the first entry of that type, or -1 when there is none. With the same car listed at 0
    // and 3 in two paints it gives 0.
    static int IndexOf(const HangarWindow& h, CarType t) {
        for (size_t i = 0; i < h.CarsList().size(); ++i)
            if (h.CarsList()[i].CarType == t) return static_cast<int>(i);
        return -1;
    }

    std::shared_ptr<const Template> _inline;
};

TEST_F(HangarTest, TheShippedCatalogueStartsOnTheCarInUseWithItsModelOnTheFrontPoint) {
    HangarWindow* h = OpenHangar();
    ASSERT_TRUE(h);
    ASSERT_GE(h->CarsList().size(), 4u);
    for (const auto& entry : h->CarsList()) EXPECT_TRUE(entry.VisualSettings) << "every entry wears a paint";
    // A new save is used as it stands, so this is the car a new player starts with.
    const int inUse = IndexOf(*h, Saves::LoadPlayerCarType());
    ASSERT_GE(inUse, 0) << "the car a new player drives is in the catalogue";
    EXPECT_EQ(h->ViewingArrayIndex(), inUse);
    EXPECT_EQ(Label(*h), "In use");
    // View point 1 is the front one, where the entry shown on opening stands.
    EXPECT_TRUE(h->LoadedModel(1));
    EXPECT_EQ(h->LoadedCarType(1), Saves::LoadPlayerCarType());
    EXPECT_TRUE(h->_carViewObject->ActiveSelf());
    // This holds only while the starting car is entry 0 of the shipped catalogue; moving that car
    // down the list would give it a previous entry.
    EXPECT_FALSE(h->_leftArrow->ActiveSelf()) << "entry 0 has no previous";
    EXPECT_TRUE(h->_rightArrow->ActiveSelf());
}

// One question to the lock rule: may a player at savedLeague have an entry that asks for
// minLeague? Saved leagues below zero are generated ones and count by their size.
struct LockCase {
    int minLeague;
    int savedLeague;
    bool locked;
};

class LeagueLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(LeagueLocks, ByTheAbsoluteLeagueNumber) {
    const LockCase& c = GetParam();
    EXPECT_EQ(HangarWindow::IsLocked(c.minLeague, c.savedLeague), c.locked)
        << "entry of league " << c.minLeague << " at saved league " << c.savedLeague;
}

// Saved league -4 counts as 4, so it opens an entry of league 4 but not one of league 5. INT_MIN
// is the edge case: its absolute value does not fit in an int, yet it must still count as a league
// beyond 3.
INSTANTIATE_TEST_SUITE_P(Cases, LeagueLocks,
                         ::testing::Values(LockCase{0, 0, false}, LockCase{0, -7, false}, LockCase{1, 0, true},
                                           LockCase{1, 1, false}, LockCase{2, 1, true}, LockCase{4, -4, false},
                                           LockCase{5, -4, true}, LockCase{3, -3, false}, LockCase{3, 2, true},
                                           LockCase{3, INT_MIN, false}));

TEST_F(HangarTest, TheLockNamesTheUnlockingLeagueAuthoredOrGenerated) {
    // Authored leagues by their asset's name; past them, the generated league the player
    // meets as that number (saved as its negative).
    for (int league : {1, 2}) {
        const auto authored = LeagueSettings::LoadLeague(league);
        ASSERT_TRUE(authored);
        EXPECT_EQ(HangarWindow::LockLabel(league), "Reach " + authored->LeagueName() + " to unlock");
    }
    for (int league : {3, 4, 9}) {
        const std::string generated = LeagueSettings::LoadLeague(-league)->LeagueName();
        // An empty name would still match the label built from it below, so it is ruled out first.
        EXPECT_FALSE(generated.empty());
        EXPECT_EQ(HangarWindow::LockLabel(league), "Reach " + generated + " to unlock");
    }
}

TEST_F(HangarTest, EachEntryReadsInUseSelectItsPriceOrItsLock) {
    // League 1 and the coins are saved before opening. The balance starts at 0, so the colour
    // check below can compare prices with 1000 directly.
    Saves::SaveCurrentLeagueNumber(1);
    Saves::AddCoins(1000);
    HangarWindow* h = OpenHangar();
    ASSERT_TRUE(h);
    const auto& list = h->CarsList();
    for (size_t i = 0; i < list.size(); ++i) {
        // Show jumps straight to the entry while keeping the current view point, so no turn has to
        // be waited for.
        h->Show(static_cast<int>(i), h->ViewPointIndex());
        const auto& e = list[i];
        SCOPED_TRACE(std::string(EnumName(e.CarType)));
        // The car in use is tested first, since it reads "In use" whatever league its entry asks
        // for. The rest split at the saved league: an entry of league 1 is for sale, one of league
        // 2 is locked.
        if (static_cast<int>(i) == h->PlayerCarIndex()) {
            EXPECT_EQ(Label(*h), "In use");
        } else if (e.MinLeagueIndex > 1) {
            EXPECT_FALSE(ButtonShown(*h));
            ASSERT_TRUE(LockShown(*h));
            EXPECT_EQ(h->_carBlockingWindow.BlockLabel->GetText(), HangarWindow::LockLabel(e.MinLeagueIndex));
        } else {
            EXPECT_TRUE(ButtonShown(*h));
            EXPECT_FALSE(LockShown(*h));
            // A new player owns no other car of the catalogue, so each unlocked entry is expected
            // to show a price and not "Select".
            EXPECT_TRUE(h->_buyButton->BuyMode());
            EXPECT_EQ(h->_buyButton->_costLabel->GetText(), std::to_string(e.Cost));
            // A price equal to the balance counts as affordable: 1000 gets the ready colour, 1001
            // the impossible one.
            EXPECT_EQ(h->_buyButton->_backImage->GetColor(),
                      1000 >= e.Cost ? h->_buyButton->_buyReadyColor : h->_buyButton->_buyImpossibleColor);
        }
    }
}

TEST_F(HangarTest, BuyingNeedsThePriceAndChoosingSavesTheCarAndItsPaint) {
    HangarWindow* h = OpenHangar();
    ASSERT_TRUE(h);
    int target = -1;
    // The loop does not stop at a match, so the last suitable entry is taken. It must be unlocked
    // in league 0, cost something and not be the car in use.
    for (size_t i = 0; i < h->CarsList().size(); ++i)
        if (static_cast<int>(i) != h->PlayerCarIndex() && h->CarsList()[i].MinLeagueIndex == 0 && h->CarsList()[i].Cost > 0)
            target = static_cast<int>(i);
    ASSERT_GE(target, 0) << "a buyable entry in the first league";
    const auto& entry = h->CarsList()[static_cast<size_t>(target)];
    const CarType before = Saves::LoadPlayerCarType();

    // One coin short of the price: the press must leave the coins, the ownership and the chosen
    // car as they were.
    Saves::AddCoins(entry.Cost - 1);
    h->Show(target, h->ViewPointIndex());
    h->Button_Use();
    EXPECT_EQ(Saves::LoadCoins(), entry.Cost - 1);
    EXPECT_FALSE(Saves::IsCarBought(entry.CarType));
    EXPECT_EQ(Saves::LoadPlayerCarType(), before);

    Saves::AddCoins(1);
    // The entry is shown again after the last coin is added, so that the button's colour is read
    // for the new balance.
    h->Show(target, h->ViewPointIndex());
    EXPECT_EQ(h->_buyButton->_backImage->GetColor(), h->_buyButton->_buyReadyColor);
    // One press both buys and chooses: the full price goes, leaving 0, and the car and its entry's
    // paint are saved as the player's.
    h->Button_Use();
    EXPECT_EQ(Saves::LoadCoins(), 0);
    EXPECT_TRUE(Saves::IsCarBought(entry.CarType));
    EXPECT_EQ(Saves::LoadPlayerCarType(), entry.CarType);
    EXPECT_EQ(Saves::LoadPlayerVisualSettings(), entry.VisualSettings->SettingsContainer());
    EXPECT_EQ(Label(*h), "In use");

    // The old car, bought long ago, is chosen again for nothing.
    const int old = IndexOf(*h, before);
    h->Show(old, h->ViewPointIndex());
    EXPECT_EQ(Label(*h), "Select");
    h->Button_Use();
    EXPECT_EQ(Saves::LoadPlayerCarType(), before);
    EXPECT_EQ(Saves::LoadCoins(), 0);
}

TEST_F(HangarTest, ASavedCarMissingFromTheCatalogueIsNotTakenAsTheFirstEntry) {
    Saves::SavePlayerCarType(CarType::VWMinibus);
    HangarWindow* h = OpenHangar({{"FordMustang1965", "RustRed"}, {"CrownVictoria", "ChalkWhite"}});
    // The missing car is kept apart as -1 while entry 0 is merely viewed. Were it reported as 0,
    // entry 0 would pass for the car in use.
    EXPECT_EQ(h->PlayerCarIndex(), -1);
    EXPECT_EQ(h->ViewingArrayIndex(), 0);
    EXPECT_TRUE(h->_buyButton->BuyMode()) << "entry 0 is for sale, not in use";
    h->Button_Use();
    EXPECT_EQ(Saves::LoadPlayerCarType(), CarType::VWMinibus) << "no coins: nothing is taken for free";
    EXPECT_FALSE(Saves::IsCarBought(CarType::FordMustang1965));
}

struct SwipeCase {
    const char* name;
    Vector2 drag; // pixels on a 1280 x 720 screen
    int shownAfter;
};

// HangarTest already brings the gtest base class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second copy of that base.
class Swipes : public HangarTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, ChangeTheModelOnlyForAClearSidewaysDrag) {
    const SwipeCase& c = GetParam();
    // The middle entry is in use, so a swipe either way has a neighbour to show and an unchanged
    // index really means the drag was refused.
    Saves::SavePlayerCarType(CarType::CrownVictoria);
    HangarWindow* h = OpenHangar({{"FordMustang1965", "RustRed"}, {"CrownVictoria", "ChalkWhite"}, {"Kafer", "SunYellow"}});
    ASSERT_EQ(h->ViewingArrayIndex(), 1);
    h->PointerPressed({600.0f, 300.0f});
    h->PointerReleased(Vector2(600.0f, 300.0f) + c.drag);
    EXPECT_EQ(h->ViewingArrayIndex(), c.shownAfter);
}

// A drag must be longer than 128 pixels and clearly more sideways than upright. 300 across with 10
// down passes; 200 by 200 is long enough but fails on direction. Dragging left brings in the next
// entry, dragging right the previous one.
INSTANTIATE_TEST_SUITE_P(Cases, Swipes,
                         ::testing::Values(SwipeCase{"LeftShowsNext", {-300.0f, 0.0f}, 2},
                                           SwipeCase{"RightShowsPrevious", {300.0f, 10.0f}, 0},
                                           SwipeCase{"ExactlyATenthDoesNothing", {128.0f, 0.0f}, 1},
                                           SwipeCase{"DiagonalDoesNothing", {200.0f, 200.0f}, 1},
                                           SwipeCase{"UpDoesNothing", {0.0f, -400.0f}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HangarTest, TurningReusesStandingModelsAndIgnoresPressesMidTurn) {
    Saves::SavePlayerCarType(CarType::FordMustang1965);
    HangarWindow* h = OpenHangar({{"FordMustang1965", "RustRed"}, {"CrownVictoria", "ChalkWhite"}, {"Kafer", "SunYellow"}});
    // Opening on entry 0 puts its model on view point 1 and its right neighbour's on view point 2.
    // These pointers are compared later to prove that the models are reused, not rebuilt.
    GameObject* first = h->LoadedModel(1);
    GameObject* second = h->LoadedModel(2);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(h->LoadedModel(0)) << "entry 0 has no left neighbour";
    h->SwipeRight();
    EXPECT_TRUE(h->Animating());
    EXPECT_EQ(h->ViewPointIndex(), 2);
    EXPECT_EQ(h->LoadedModel(2), second) << "the next model already stood there";
    EXPECT_EQ(h->LoadedModel(1), first);
    // A 500 pixel drag to the left would show entry 2 if it counted, but it starts while the
    // circle is still turning.
    h->PointerPressed({600.0f, 300.0f});
    h->PointerReleased({100.0f, 300.0f});
    EXPECT_EQ(h->ViewingArrayIndex(), 1) << "a press that began mid-turn is ignored";
    // Ninety frames are enough for a turn to end, after which the circle must rest at the rotation
    // of view point 2.
    Frames(90);
    EXPECT_FALSE(h->Animating());
    EXPECT_LT(QuatAngle(h->_circle->GetTransform().Rotation(), HangarWindow::GetViewPointRotation(2)), 0.5f);
    h->SwipeLeft();
    Frames(90);
    EXPECT_EQ(h->ViewingArrayIndex(), 0);
    EXPECT_EQ(h->LoadedModel(1), first);
}

TEST_F(HangarTest, AModelStandingAgainInAnotherPaintIsRepainted) {
    // Entries 0 and 3 fall on the same view point; the second wears another paint.
    Saves::SavePlayerCarType(CarType::Kafer);
    // Three view points serve four entries, so they repeat: entries 0, 1, 2 and 3 stand on points
    // 1, 2, 0 and 1. The last swipe therefore finds the first Kafer's place again, with the right
    // car type but the wrong paint.
    HangarWindow* h = OpenHangar(
        {{"Kafer", "SunYellow"}, {"FordMustang1965", "RustRed"}, {"CrownVictoria", "ChalkWhite"}, {"Kafer", "NightFlames"}});
    // A Ref reads as null once its object is destroyed, which is how the replacement is detected
    // below; a raw pointer would be left dangling.
    Ref<GameObject> yellow = h->LoadedModel(1);
    for (int i = 0; i < 3; ++i) {
        h->SwipeRight();
        Frames(90);
    }
    ASSERT_EQ(h->ViewingArrayIndex(), 3);
    ASSERT_EQ(h->ViewPointIndex(), 1);
    EXPECT_EQ(h->LoadedCarType(1), CarType::Kafer);
    EXPECT_FALSE(yellow) << "the yellow model was replaced by one in the new paint";
    EXPECT_TRUE(h->LoadedModel(1));
    // Reopening starts on the car in use, wherever browsing stopped.
    h->Deactivate();
    // Browsing saved nothing, as the use button was not pressed. The saved Kafer matches entries 0
    // and 3, and the first of them is shown.
    h->Activate();
    EXPECT_EQ(h->ViewingArrayIndex(), 0);
}

TEST_F(HangarTest, TheMenuCarViewerShowsTheCarInUseAndFollowsItsPaint) {
    GameObject* viewerObject = world->CreateObject("Viewer");
    auto* viewer = viewerObject->AddComponent<CarViewer>();
    viewer->ShowPlayerCar();
    Ref<GameObject> first = viewer->CurrentModel();
    // Without a model here, the later check that this Ref has become null would pass for nothing.
    ASSERT_TRUE(first);
    EXPECT_EQ(viewer->ShownCarType(), Saves::LoadPlayerCarType());
    viewer->ShowPlayerCar();
    EXPECT_EQ(viewer->CurrentModel(), first.Get()) << "same car, same paint: the model stays";
    auto paint = Resources::Load<CarVisualSettings>("Scriptables/Paints/NightFlames");
    ASSERT_TRUE(paint);
    // Only the saved paint changes, so a viewer that compared car types alone would keep the old
    // model.
    Saves::SavePlayerVisualSettings(paint->SettingsContainer());
    viewer->ShowPlayerCar();
    // The old model is looked at a frame later, which gives its removal time to take effect.
    Frames(1);
    EXPECT_FALSE(first) << "a new paint on the same car builds the model again";
    EXPECT_TRUE(viewer->CurrentModel());
    Saves::SavePlayerCarType(CarType::CrownVictoria);
    viewer->ShowPlayerCar();
    EXPECT_EQ(viewer->ShownCarType(), CarType::CrownVictoria);
}

} // namespace
