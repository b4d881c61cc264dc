#pragma once
// Person: a driver as the standings and markers show it — a name, a country, whether it is
// the player, and its league list identifier (-1 for the player, otherwise the index in the
// league's participant list). Two persons are the same driver when their names and
// countries match.

#include "progress/Country.h"
#include "progress/PersonSettings.h"

#include <string>

namespace Crashmoor {

class Person {
public:
    static constexpr int32_t PLAYER_LIST_ID = -1;

    Person() = default;
    Person(int32_t i_id, const PersonSettings& i_settings);

    // The player: named "Player", with the country of the device's language.
    static Person CreatePlayerPerson();
    // What a computer driver holds until its own person is set.
    static Person UndefinedPerson();

    bool operator==(const Person& other) const { return Name == other.Name && Country == other.Country; }

    std::string Name;
    Crashmoor::Country Country = Crashmoor::Country::Undefined;
    bool IsPlayer = false;
    int32_t LeagueListID = PLAYER_LIST_ID;
};

} // namespace Crashmoor
