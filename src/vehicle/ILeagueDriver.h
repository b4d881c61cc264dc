#pragma once
// ILeagueDriver: a driver that drives for one of the league's participants (the computer
// driver). ResourcesManager::LoadEnemyController hands it its person and participant number
// right after the driver's template is made, before its car is built.

namespace Crashmoor {

class PersonSettings;

class ILeagueDriver {
public:
    virtual ~ILeagueDriver() = default;
    virtual void SetInitialValues(const PersonSettings& person, int id) = 0;
};

} // namespace Crashmoor
