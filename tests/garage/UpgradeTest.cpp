// Upgrade windows: step markers, prices by step, the maximum, the balance greying the
// button, one window's purchase greying the others, each car keeping its own progress, and
// the fight driving the player's car with the fractions bought.
#include "garage/CarParametersWindow.h"
#include "garage/UpgradeSteps.h"
#include "garage/UpgradeWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/SessionFixture.h"
#include "vehicle/CharacterParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Kafer's settings asset: the first step costs 100, each bought step adds 200.
constexpr int KAFER_COST = 100;
// With k steps already bought the next one costs KAFER_COST + k * KAFER_ADDITION, so the third
// step costs 100 + 2 * 200 = 500.
constexpr int KAFER_ADDITION = 200;

class UpgradeTest : public SessionFixture {
protected:
    // Kafer is made the car in use before a window exists, since a window takes its price and
    // progress from that car when it is shown. The price expectations below hold for this car's
    // settings.
    UpgradeTest() { Saves::SavePlayerCarType(CarType::Kafer); }

    // A window of `steps` markers, each with its "filled" mark as first child.
    UpgradeWindow* MakeWindow(int steps, UpgradeType type = UpgradeType::Engine) {
        GameObject* root = world->CreateObject("Upgrade");
        // The root stays inactive while the fields are wired, so that the window is first shown
        // with its button, labels and step host in place. Activating it earlier would show it with
        // empty references.
        root->SetActive(false);
        auto* window = root->AddComponent<UpgradeWindow>();
        window->_upgradeType = type;
        window->_button = world->CreateObject("Buy", root)->AddComponent<Button>();
        window->_costImage = world->CreateObject("Coin", root)->AddComponent<Image>();
        window->_costLabel = world->CreateObject("Cost", root)->AddComponent<Text>();
        GameObject* host = world->CreateObject("Steps", root);
        // The mark must be the first child of its step, because Filled() looks at Child(0) of each
        // child of the host.
        for (int i = 0; i < steps; ++i) world->CreateObject("Filled", world->CreateObject("Step", host));
        window->_stepsImagesHost = host;
        root->SetActive(true);
        Frames(1);
        return window;
    }
    // Counts the marks by their own active flag, not by whether their parents are active. Each
    // step needs at least one child, or Child(0) has nothing to return.
    static int Filled(const UpgradeWindow& w) {
        int n = 0;
        const GameObject* host = w._stepsImagesHost.Get();
        for (size_t i = 0; i < host->ChildCount(); ++i) n += host->Child(i)->Child(0)->ActiveSelf() ? 1 : 0;
        return n;
    }
    static const Color& CostColor(const UpgradeWindow& w) { return w._costLabel->GetColor(); }
};

const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const Color GREY{0.5f, 0.5f, 0.5f, 1.0f};

class StepCounts : public UpgradeTest, public ::testing::WithParamInterface<int> {};

TEST_P(StepCounts, EveryStepFillsOneMarkerAndRaisesThePriceUpToMax) {
    const int n = GetParam();
    // Far more than the dearest run needs: twelve steps cost 12 * 100 + 200 * (0 + 1 + ... + 11) =
    // 14,400. The button can therefore grey only because of the maximum, not because the coins ran
    // out.
    Saves::AddCoins(1'000'000);
    UpgradeWindow* w = MakeWindow(n);
    ASSERT_EQ(w->StepsCount(), n);
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(Filled(*w), k) << "before step " << k;
        EXPECT_EQ(w->Cost(), KAFER_COST + k * KAFER_ADDITION) << "step " << k;
        EXPECT_EQ(w->_costLabel->GetText(), std::to_string(KAFER_COST + k * KAFER_ADDITION));
        EXPECT_TRUE(w->_button->Interactable());
        // Read anew in each pass, so that the check after the purchase measures this one step, at
        // the price shown before it was bought.
        const int before = Saves::LoadCoins();
        w->Button_Upgrade();
        EXPECT_EQ(Saves::LoadCoins(), before - (KAFER_COST + k * KAFER_ADDITION));
    }
    EXPECT_EQ(Filled(*w), n);
    EXPECT_EQ(w->_costLabel->GetText(), "MAX");
    EXPECT_FALSE(w->_button->Interactable());
    EXPECT_EQ(CostColor(*w), GREY);
    EXPECT_FALSE(w->IsSubscribed());
    // Compared exactly: the last purchase has to land on 1.0f itself, even for 3 or 7 steps, whose
    // fraction has no exact float value.
    EXPECT_EQ(Saves::LoadCarParameter(CarType::Kafer, UpgradeType::Engine), 1.0f);
    // At the maximum a coin change does not re-enable the button, and nothing more is sold.
    Saves::AddCoins(5);
    EXPECT_FALSE(w->_button->Interactable());
    // Taken after the five extra coins arrive, so the comparison below sees only what the refused
    // purchase would have taken.
    const int coins = Saves::LoadCoins();
    w->Button_Upgrade();
    EXPECT_EQ(Saves::LoadCoins(), coins);
}

// One marker is the edge case where the first purchase is already the maximum.
INSTANTIATE_TEST_SUITE_P(Markers, StepCounts, ::testing::Values(1, 3, 7, 10, 12));

class SavedFractions : public ::testing::TestWithParam<int> {};

// Fractions saved by adding 1/n in single precision, as older saves hold them, still count
// every bought step, and n of them are the maximum.
TEST_P(SavedFractions, CountStepsByNearestStep) {
    const int n = GetParam();
    float f = 0.0f;
    for (int k = 1; k <= n; ++k) {
        // The rounding error grows with each addition. Ten additions of 0.1f end slightly above 1,
        // which std::min cuts back to 1.
        f = std::min(f + 1.0f / static_cast<float>(n), 1.0f);
        // A sum may fall just below k/n, and cutting off the decimals would then lose a step that
        // was paid for. Rounding to the nearest step does not.
        EXPECT_EQ(UpgradeSteps::BoughtSteps(f, n), k) << k << " of " << n << " saved as " << f;
        EXPECT_EQ(UpgradeSteps::IsMaximum(f, n), k == n);
    }
    for (int k = 0; k < n; ++k) {
        // Here the start is k/n computed directly, without accumulated error, and one purchase
        // must move the count by exactly one.
        const float next = UpgradeSteps::NextFraction(static_cast<float>(k) / static_cast<float>(n), n);
        EXPECT_EQ(UpgradeSteps::BoughtSteps(next, n), k + 1);
        if (k + 1 == n) { EXPECT_EQ(next, 1.0f); }
    }
}

INSTANTIATE_TEST_SUITE_P(Markers, SavedFractions, ::testing::Values(1, 2, 3, 6, 7, 10, 12, 30));

TEST(UpgradeStepsRule, OutOfRangeFractionsAndPrices) {
    EXPECT_EQ(UpgradeSteps::BoughtSteps(-0.5f, 7), 0);
    EXPECT_EQ(UpgradeSteps::BoughtSteps(3.0f, 7), 7);
    // NaN compares false with every number, so it can slip through a range check written with <
    // and >. It has to count as nothing bought.
    EXPECT_EQ(UpgradeSteps::BoughtSteps(std::nanf(""), 7), 0);
    // A step count of 0 is treated as 1, and half of that single step rounds up to one bought.
    EXPECT_EQ(UpgradeSteps::BoughtSteps(0.5f, 0), 1) << "a window without markers sells one step";
    EXPECT_EQ(UpgradeSteps::StepCost(100, 200, 3), 700);
    // The plain sum, 2,000,000,000 + 5 * 2,000,000,000, does not fit in 32 bits. The price must
    // stop at the largest int32_t, since a wrapped one could turn negative or cheap.
    EXPECT_EQ(UpgradeSteps::StepCost(2'000'000'000, 2'000'000'000, 5), std::numeric_limits<int32_t>::max());
}

TEST_F(UpgradeTest, TooFewCoinsGreyTheButtonAndBuyNothing) {
    Saves::AddCoins(KAFER_COST - 1);
    UpgradeWindow* w = MakeWindow(7);
    EXPECT_FALSE(w->_button->Interactable());
    EXPECT_EQ(CostColor(*w), GREY);
    // Calling the handler directly goes past the greyed button, so this shows that the purchase
    // itself checks the balance.
    w->Button_Upgrade();
    EXPECT_EQ(Saves::LoadCoins(), KAFER_COST - 1);
    EXPECT_EQ(Saves::LoadCarParameter(CarType::Kafer, UpgradeType::Engine), 0.0f);
    EXPECT_EQ(Filled(*w), 0);
    // One more coin, earned while the window is open, covers the price at once.
    Saves::AddCoins(1);
    EXPECT_TRUE(w->_button->Interactable());
    EXPECT_EQ(CostColor(*w), WHITE);
    w->Button_Upgrade();
    // A balance equal to the price is enough: 99 + 1 - 100 leaves 0.
    EXPECT_EQ(Saves::LoadCoins(), 0);
    EXPECT_EQ(Filled(*w), 1);
}

TEST_F(UpgradeTest, BuyingOnOneWindowGreysAnotherThatIsNoLongerCovered) {
    // 150 coins cover the first step of either window but not of both: after one purchase 50 are
    // left against a price of 100.
    Saves::AddCoins(KAFER_COST + 50);
    UpgradeWindow* engine = MakeWindow(7, UpgradeType::Engine);
    UpgradeWindow* mass = MakeWindow(12, UpgradeType::Mass);
    ASSERT_TRUE(mass->_button->Interactable());
    engine->Button_Upgrade();
    // Nothing was called on the mass window. It has to react to the changed balance by itself.
    EXPECT_FALSE(mass->_button->Interactable());
    EXPECT_FALSE(engine->_button->Interactable()) << "the next engine step costs 300";
}

TEST_F(UpgradeTest, EachCarKeepsItsOwnProgressAndThePanelFollows) {
    Saves::AddCoins(10'000);
    GameObject* panelObject = world->CreateObject("Panel");
    auto* panel = panelObject->AddComponent<CarParametersWindow>();
    // The rows are wired by hand in place of a prefab. Their order in _parametersLines matters:
    // the checks below expect the engine upgrade to show in row 0.
    for (int i = 0; i < 3; ++i) {
        GameObject* row = world->CreateObject("Row", panelObject);
        auto* p = row->AddComponent<ParametersPanel>();
        p->_progressBar = world->CreateObject("Base", row)->AddComponent<Image>();
        p->_upgradeBar = world->CreateObject("Up", row)->AddComponent<Image>();
        p->_basicValue = world->CreateObject("Value", row)->AddComponent<Text>();
        p->_upgradedValue = world->CreateObject("Plus", row)->AddComponent<Text>();
        // The label object is the one carrying the upgraded value's text, so hiding it hides the
        // "+" number as well.
        p->_upgradedLabelObject = &p->_upgradedValue->GetGameObject();
        panel->_parametersLines.push_back(p);
    }
    panel->ShowCar(CarType::Kafer);
    EXPECT_FALSE(panel->_parametersLines[0]->_upgradedLabelObject->ActiveSelf()) << "nothing bought: no \"+\"";

    UpgradeWindow* w = MakeWindow(7);
    // Linked before the purchases, so that they reach the panel without another ShowCar call. The
    // two steps cost 100 + 300 of the 10,000 coins.
    w->SetParametersWindow(panel);
    w->Button_Upgrade();
    w->Button_Upgrade();
    EXPECT_TRUE(panel->_parametersLines[0]->_upgradedLabelObject->ActiveSelf());
    EXPECT_EQ(panel->_parametersLines[0]->_upgradedValue->GetText().substr(0, 1), "+");

    // Another car in use: the window shows that car's own (empty) progress when shown again.
    Saves::SavePlayerCarType(CarType::CrownVictoria);
    w->GetGameObject().SetActive(false);
    w->GetGameObject().SetActive(true);
    EXPECT_EQ(Filled(*w), 0);
    auto crown = CarSettings::LoadCarSettings(CarType::CrownVictoria);
    ASSERT_TRUE(crown);
    // With nothing bought for this car the price is its base cost, with no addition yet.
    EXPECT_EQ(w->Cost(), crown->UpgradeCost());
    // Kafer's two steps are still saved as about 2/7 while the other car is in use.
    EXPECT_EQ(UpgradeSteps::BoughtSteps(Saves::LoadCarParameter(CarType::Kafer, UpgradeType::Engine), 7), 2);
    Saves::SavePlayerCarType(CarType::Kafer);
    w->GetGameObject().SetActive(false);
    w->GetGameObject().SetActive(true);
    EXPECT_EQ(Filled(*w), 2);
}

TEST_F(UpgradeTest, ParameterPanelShowsBaseAndUpgradedLevels) {
    GameObject* row = world->CreateObject("Row");
    auto* p = row->AddComponent<ParametersPanel>();
    p->_progressBar = world->CreateObject("Base", row)->AddComponent<Image>();
    p->_upgradeBar = world->CreateObject("Up", row)->AddComponent<Image>();
    p->_basicValue = world->CreateObject("Value", row)->AddComponent<Text>();
    p->_upgradedValue = world->CreateObject("Plus", row)->AddComponent<Text>();
    p->_upgradedLabelObject = &p->_upgradedValue->GetGameObject();
    // Equal base and upgraded values mean no upgrade, so the label is hidden and the upgrade bar
    // is empty.
    p->SetValue(2.0f, 2.0f);
    EXPECT_FALSE(p->_upgradedLabelObject->ActiveSelf());
    EXPECT_FLOAT_EQ(p->_upgradeBar->FillAmount(), 0.0f);
    EXPECT_EQ(p->_basicValue->GetText(), "2.0");
    p->SetValue(2.0f, 6.5f);
    EXPECT_TRUE(p->_upgradedLabelObject->ActiveSelf());
    // The bars are full at 10: 2.0 fills 0.2 and 6.5 fills 0.65. The label shows the difference,
    // 6.5 - 2.0 = 4.5, while _basicValue shows the upgraded total, not the base.
    EXPECT_FLOAT_EQ(p->_progressBar->FillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(p->_upgradeBar->FillAmount(), 0.65f);
    EXPECT_EQ(p->_upgradedValue->GetText(), "+4.5");
    EXPECT_EQ(p->_basicValue->GetText(), "6.5");
}

// The player's car in a fight is driven with the fractions bought for its model.
TEST_F(UpgradeTest, ThePlayersFractionsAreTheBoughtUpgradesOfTheCarInUse) {
    Saves::SetCarParameter(CarType::Kafer, UpgradeType::Engine, 1.0f);
    Saves::SetCarParameter(CarType::Kafer, UpgradeType::Controls, 0.5f);
    Saves::SetCarParameter(CarType::CrownVictoria, UpgradeType::Mass, 1.0f);
    auto* kafer = world->CreateObject("Player")->AddComponent<PlayerCharacterParameters>();
    EXPECT_FLOAT_EQ(kafer->GetSpeedParameter(), 1.0f);
    EXPECT_FLOAT_EQ(kafer->GetControlsParameter(), 0.5f);
    EXPECT_FLOAT_EQ(kafer->GetMassParameter(), 0.0f) << "another model's upgrade does not count";
    // A developer's larger value still raises a fraction.
    Saves::SavePlayerMassParameter(0.25f);
    // A second object is created after the save, so that it reads the new value. For mass the
    // bought fraction is 0 and 0.25 wins; for speed the bought 1.0 stays.
    auto* again = world->CreateObject("Player2")->AddComponent<PlayerCharacterParameters>();
    EXPECT_FLOAT_EQ(again->GetMassParameter(), 0.25f);
    EXPECT_FLOAT_EQ(again->GetSpeedParameter(), 1.0f);
}

} // namespace
