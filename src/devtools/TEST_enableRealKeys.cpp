/*
 * Start reads which keys the game uses and passes that to SetVisual, which sets the button's text
 * and colour together. BUTTON finds the ad manager, initializes it if needed, then replaces the
 * earlier banner with a new one; OnDestroy takes the last banner down with the component.
 */
#include "devtools/TEST_enableRealKeys.h"

#include "ads/AdsManager.h"
#include "devtools/DevTools.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Crashmoor {

void TEST_enableRealKeys::Describe(Fields<TEST_enableRealKeys>& f) {
    CM_FIELD(f, _image);
    CM_FIELD(f, _text);
    CM_FIELD(f, _usingGameKeys);
    CM_FIELD(f, _adsManager);
}

void TEST_enableRealKeys::Awake() { DevTools::AllowOrSwitchOff(*this, true); }

void TEST_enableRealKeys::Start() {
    // A manager assigned beforehand is kept. BUTTON repeats this lookup, so a manager that appears
    // after Start is still found.
    if (!_adsManager) _adsManager = AdsManager::Current();
    _usingGameKeys = _adsManager && _adsManager->TEST_UsingRealKeys();
    SetVisual(_usingGameKeys);
}

void TEST_enableRealKeys::SetVisual(bool i_usingGameKeys) {
    if (_text) _text->SetText(i_usingGameKeys ? LABEL_REAL : LABEL_TEST);
    if (_image) _image->SetColor(i_usingGameKeys ? Color(0.85f, 0.2f, 0.2f, 1.0f) : Color(0.2f, 0.7f, 0.3f, 1.0f));
}

void TEST_enableRealKeys::BUTTON() {
    if (!DevTools::Enabled()) return;
    if (!_adsManager) _adsManager = AdsManager::Current();
    if (!_adsManager) return;
    if (!_adsManager->IsInitialized()) _adsManager->Initialize();
    // The old banner is destroyed first, since the assignment below drops the pointer to it.
    if (_testBanner) _testBanner->Destroy();
    const std::string& unit = _adsManager->Keys()->DevToolsBannerKey();
    _testBanner = AdNetworks::First().Create(AdKind::Banner, unit, AdSize::Standard(), AdPosition::Centre);
    _testBanner->Load(AdRequest{});
}

void TEST_enableRealKeys::OnDestroy() {
    if (_testBanner) _testBanner->Destroy();
    _testBanner.reset();
}

} // namespace Crashmoor
