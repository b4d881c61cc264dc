/*
 * Builds persons from authored settings, for the player, or as a placeholder. The placeholder also
 * carries PLAYER_LIST_ID, so LeagueListID alone does not identify the player; IsPlayer tells the
 * two apart.
 */
#include "progress/Person.h"

#include "platform/app/Application.h"

namespace Crashmoor {

Person::Person(int32_t i_id, const PersonSettings& i_settings)
    : Name(i_settings.Name()), Country(i_settings.Country()), IsPlayer(false), LeagueListID(i_id) {}

Person Person::CreatePlayerPerson() {
    Person p;
    p.Name = "Player";
    p.Country = CountryFromLanguage(Application::SystemLanguage());
    p.IsPlayer = true;
    p.LeagueListID = PLAYER_LIST_ID;
    return p;
}

Person Person::UndefinedPerson() {
    Person p;
    p.Name = "Undefined";
    p.IsPlayer = false;
    p.LeagueListID = PLAYER_LIST_ID;
    return p;
}

} // namespace Crashmoor
