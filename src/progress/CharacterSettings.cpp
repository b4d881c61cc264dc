/*
 * Names the three driving fractions to the field description, keyed by their member names.
 */
#include "progress/CharacterSettings.h"

#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void CharacterSettings::Describe(Fields<CharacterSettings>& f) {
    CM_FIELD(f, _speedParameter);
    CM_FIELD(f, _controlsParameter);
    CM_FIELD(f, _massParameter);
}

} // namespace Crashmoor
