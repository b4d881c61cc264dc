/*
 * Registers the vehicle asset and component types under fixed string names, then declares the
 * templates and settings that cars, drivers and effects need. The car entries come from the
 * CarType names and the rest from the ResourcesManager path constants, so the declared paths
 * follow the ones its loaders use.
 */
#include "vehicle/VehicleTypes.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataAsset.h"
#include "platform/resources/Resources.h"
#include "vehicle/CarController.h"
#include "vehicle/CarSettings.h"
#include "vehicle/CharacterParameters.h"
#include "vehicle/ResourcesManager.h"

namespace Crashmoor {

void RegisterVehicleTypes() {
    AssetRegistry::Register<CarSettings>("CarSettings");
    ComponentRegistry::Register<CarController>("CarController");
    ComponentRegistry::Register<SimpleCharacterParameters>("SimpleCharacterParameters");
    ComponentRegistry::Register<PlayerCharacterParameters>("PlayerCharacterParameters");
    ComponentRegistry::Register<ScriptableCharacterParameters>("ScriptableCharacterParameters");
    // Every car the game can seat, by the paths its loaders build.
    for (const auto& [car, name] : EnumNames<CarType>::entries) {
        // Undefined stands for no car, so it has no model or settings to require.
        if (car == CarType::Undefined) continue;
        // A new CarType entry is covered here without an edit, but needs both a model template and
        // a settings asset under its name.
        Resources::RequireTemplate(ResourcesManager::CarModelPath(car), "the model of the car " + std::string(name));
        Resources::RequireAsset<CarSettings>(std::string(CarSettings::FOLDER) + std::string(name), "the settings of the car " + std::string(name));
    }
    // The path constants are string views, which do not turn into std::string implicitly, hence
    // the explicit conversions.
    Resources::RequireTemplate(std::string(ResourcesManager::PLAYER_PATH), "the player's driver, around the player's car");
    Resources::RequireTemplate(std::string(ResourcesManager::ENEMY_PATH), "a computer driver, around its car");
    Resources::RequireTemplate(std::string(ResourcesManager::CRUSH_EFFECT_PATH), "the sparks of a hard hit");
    Resources::RequireTemplate(std::string(ResourcesManager::EXPLOSION_EFFECT_PATH), "a wreck's explosion");
    Resources::RequireTemplate(std::string(ResourcesManager::SPAWN_EFFECT_PATH), "the flash of a car coming back");
}

} // namespace Crashmoor
