/*
 * Collects the template paths the next league fight needs and reports those that fail to load.
 */
#include "fight/FightContent.h"

#include "platform/resources/Resources.h"
#include "progress/ILeagueDataContainer.h"
#include "progress/PersonSettings.h"
#include "progress/Saves.h"
#include "session/LevelManager.h"
#include "vehicle/ResourcesManager.h"

#include <vector>

namespace Crashmoor {

std::string FightContent::Missing() {
    const auto league = Saves::GetCurrentLeague();
    if (!league) return "";
    // The arena, both driver templates and the player's car are needed whoever takes part; the
    // opponents' cars are added below.
    std::vector<std::string> needed{ResourceLevelLoader::LevelPath(league->ArenaType()), std::string(ResourcesManager::PLAYER_PATH),
                                    std::string(ResourcesManager::ENEMY_PATH), ResourcesManager::CarModelPath(Saves::LoadPlayerCarType())};
    for (const auto& person : league->Participants())
        if (person) needed.push_back(ResourcesManager::CarModelPath(person->CarType()));
    std::string missing;
    // Several participants may drive the same car, so a path already in the message is not added
    // again.
    for (const std::string& path : needed)
        if (!Resources::LoadTemplate(path) && missing.find(path + ".json") == std::string::npos)
            missing += (missing.empty() ? "" : ", ") + path + ".json";
    return missing.empty() ? "" : "cannot load " + missing;
}

} // namespace Crashmoor
