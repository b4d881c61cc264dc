#pragma once
// DeviceIDDisplay: shows the device's identifier (to register it as a test device with the ad
// networks) and copies it to the clipboard. A developer tool: off without --dev-tools.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace Crashmoor {

template <class T>
class Fields;
class Text;

class DeviceIDDisplay : public Component {
public:
    void Button_Copy();
    void Awake() override;
    void Start() override;
    static void Describe(Fields<DeviceIDDisplay>& f);

    Ref<Text> _label;
    std::string id;
};

} // namespace Crashmoor
