// Fuzz target: a car's saved paint text ("PlayerVisualSettings", a car's ":Design").
#include "FuzzTarget.h"

#include "paint/CarVisualSettingsContainer.h"
#include "platform/core/Log.h"

#include <string>
#include <string_view>

using namespace Crashmoor;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CarVisualSettingsContainer paint = CarVisualSettingsContainer::Decode(text);
    // Whatever was decoded (or the default paint) writes a text that decodes to itself.
    const std::string encoded = paint.Encode();
    const CarVisualSettingsContainer again = CarVisualSettingsContainer::Decode(encoded);
    FUZZ_REQUIRE(again == paint, "paint does not read back as written");
    FUZZ_REQUIRE(again.Encode() == encoded, "paint text is not stable");
    return 0;
}
