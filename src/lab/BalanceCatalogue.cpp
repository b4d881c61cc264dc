/*
 * Price rows are gathered by loading the menu scene into a temporary world and copying what its
 * hangar and upgrade windows hold. Prices sets up the preference store and lab save first, and
 * clears the store again once that world is gone. CarNames needs only the car settings. Both label
 * cars through ShownName, so the rows and the name map agree.
 */
#include "lab/BalanceCatalogue.h"

#include "common/CarType.h"
#include "common/GameConstants.h"
#include "garage/HangarWindow.h"
#include "garage/UpgradeSteps.h"
#include "garage/UpgradeWindow.h"
#include "lab/LabSave.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/Saves.h"
#include "session/SceneLoader.h"
#include "vehicle/CarSettings.h"

namespace Crashmoor {
namespace {

// Missing settings or an empty name fall back to the enum name, so a car type with an enum name
// still gets a label.
std::string ShownName(CarType type) {
    const std::shared_ptr<CarSettings> settings = CarSettings::LoadCarSettings(type);
    return settings && !settings->CarName().empty() ? settings->CarName() : std::string(EnumName(type));
}

} // namespace

std::map<std::string, std::string> BalanceCatalogue::CarNames() {
    std::map<std::string, std::string> names;
    for (const auto& [type, name] : EnumNames<CarType>::entries)
        if (type != CarType::Undefined) names[std::string(name)] = ShownName(type);
    return names;
}

std::vector<BalancePrice> BalanceCatalogue::Prices() {
    std::vector<BalancePrice> out;
    // The switch to memory comes before Prepare so that the lab save is made there, and the caches
    // are dropped so that values from an earlier store do not carry over.
    PlayerPrefs::UseMemory();
    Saves::ForgetCaches();
    LabSave::Prepare(0);
    {
        // The block ends the world's life before the store is reset below. The rows hold copied
        // strings and numbers, so they outlive it.
        World world;
        world.MakeCurrent();
        if (SceneLoader::LoadNow(world, GameConstants::MENU_SCENE_NAME)) {
            const HangarWindow* hangar = world.FindObjectOfType<HangarWindow>(true);
            const std::vector<UpgradeWindow*> upgrades = world.FindObjectsOfType<UpgradeWindow>(true);
            // Without a hangar the list is empty and both loops add nothing.
            const std::vector<HangarWindow::CarPosition> cars = hangar ? hangar->CarsList() : std::vector<HangarWindow::CarPosition>{};
            for (const HangarWindow::CarPosition& car : cars) {
                BalancePrice p;
                p.car = ShownName(car.CarType);
                p.item = p.car;
                p.group = "car";
                p.price = car.Cost;
                p.league = car.MinLeagueIndex;
                out.push_back(std::move(p));
            }
            for (const HangarWindow::CarPosition& car : cars) {
                const std::shared_ptr<CarSettings> settings = CarSettings::LoadCarSettings(car.CarType);
                // Such a car keeps its purchase row from the first loop but gets no upgrade rows.
                if (!settings) continue;
                for (const UpgradeWindow* window : upgrades) {
                    // The window counts its steps by its markers, as it does when it opens.
                    const GameObject* markers = window->_stepsImagesHost.Get();
                    const int steps = markers ? static_cast<int>(markers->ChildCount()) : 1;
                    for (int k = 0; k < steps; ++k) {
                        BalancePrice p;
                        p.car = ShownName(car.CarType);
                        p.parameter = std::string(EnumName(window->_upgradeType));
                        // Steps are labelled from 1 but priced from 0: three markers give steps 1
                        // to 3, priced with k = 0 to 2.
                        p.step = k + 1;
                        p.item = p.car + " " + p.parameter + " step " + std::to_string(p.step);
                        p.group = "upgrade";
                        p.price = UpgradeSteps::StepCost(settings->UpgradeCost(), settings->UpgradeCostAddition(), k);
                        p.league = car.MinLeagueIndex;
                        out.push_back(std::move(p));
                    }
                }
            }
        }
    }
    PlayerPrefs::UseMemory();
    Saves::ForgetCaches();
    return out;
}

} // namespace Crashmoor
