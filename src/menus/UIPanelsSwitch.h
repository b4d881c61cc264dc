#pragma once
// UIPanelsSwitch: two panels behind two tabs (the settings' controls and camera pages). One
// panel shows at a time; its tab is white, the other grey. The controls page shows first.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class Button;
class Image;

class UIPanelsSwitch : public Component {
public:
    static constexpr float INACTIVE_TAB_GREY = 0.5f;

    void SetWindow(int x);
    int Shown() const { return _shown; }

    void Awake() override;
    void Start() override;

    static void Describe(Fields<UIPanelsSwitch>& f);

private:
    Ref<GameObject> _controlsPanel;
    Ref<GameObject> _cameraPanel;
    Ref<Image> _controlsPanelImage;
    Ref<Image> _cameraPanelImage;
    Ref<Button> _controlsTab;
    Ref<Button> _cameraTab;
    int _shown = 0;
    Subscription _controlsClick, _cameraClick;
};

} // namespace Crashmoor
