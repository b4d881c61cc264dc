#pragma once

namespace Crashmoor {

// Registers the advertising components and assets.
void RegisterAdsTypes();

} // namespace Crashmoor
