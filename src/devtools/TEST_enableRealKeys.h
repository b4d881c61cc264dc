#pragma once
// TEST_enableRealKeys: the developer's ad-keys button. Pressing it (BUTTON) starts the ad
// coordinator if it is not started and shows one banner, centred, for the build's production
// banner unit (a setting of the keys asset), replacing the banner of an earlier press — a
// quick look at whether the maker's own unit serves ads on this device. It does not switch
// the keys the game uses; its label says what it does and which keys the game uses (red:
// production keys, green: test keys).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace Crashmoor {

template <class T>
class Fields;
class Image;
class Text;
class AdsManager;
class SimulatedAd;

class TEST_enableRealKeys : public Component {
public:
    static constexpr const char* LABEL_REAL = "SHOW PRODUCTION BANNER\n(game uses real ad keys)";
    static constexpr const char* LABEL_TEST = "SHOW PRODUCTION BANNER\n(game uses test ad keys)";

    void BUTTON();
    void SetVisual(bool i_usingGameKeys);
    const std::shared_ptr<SimulatedAd>& TestBanner() const { return _testBanner; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(Fields<TEST_enableRealKeys>& f);

    Ref<Image> _image;
    Ref<Text> _text;
    bool _usingGameKeys = false;
    Ref<AdsManager> _adsManager;

private:
    std::shared_ptr<SimulatedAd> _testBanner;
};

} // namespace Crashmoor
