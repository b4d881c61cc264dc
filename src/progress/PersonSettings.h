#pragma once
// PersonSettings: an authored computer driver — name, country, car model, driving fractions
// and paint. All drivers live under "Scriptables/Participants/"; leagues list them, and
// generated leagues draw from all of them in path order.

#include "common/CarType.h"
#include "paint/CarVisualSettings.h"
#include "platform/resources/DataAsset.h"
#include "progress/CharacterSettings.h"
#include "progress/Country.h"

#include <memory>
#include <string>

namespace Crashmoor {

class PersonSettings : public DataAsset {
public:
    static constexpr std::string_view FOLDER = "Scriptables/Participants/";

    const std::string& Name() const { return _name; }
    Crashmoor::Country Country() const { return _country; }
    Crashmoor::CarType CarType() const { return _carType; }
    const Crashmoor::CharacterSettings& CharacterSettings() const { return _characterSettings; }
    // The driver's paint, or null when none is authored.
    const std::shared_ptr<Crashmoor::CarVisualSettings>& CarVisualSettings() const { return _carVisualSettings; }

    static void Describe(Fields<PersonSettings>& f);

    std::string _name;
    Crashmoor::Country _country = Crashmoor::Country::Undefined;
    Crashmoor::CarType _carType = Crashmoor::CarType::Kafer;
    Crashmoor::CharacterSettings _characterSettings;
    std::shared_ptr<Crashmoor::CarVisualSettings> _carVisualSettings;
};

} // namespace Crashmoor
