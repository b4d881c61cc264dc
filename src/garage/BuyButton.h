#pragma once
// BuyButton: the hangar's use/buy button. In label mode it reads "In use" or "Select" on a
// background tinted active or inactive; in buy mode it shows the price on a background
// tinted by whether the balance covers it. The tint never disables the button: a press on an
// unaffordable price reaches the hangar, where the spend is refused.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>

namespace Crashmoor {

template <class T>
class Fields;
class GameObject;
class Image;
class Text;

class BuyButton : public Component {
public:
    void SetLabel(const std::string& s, bool isActive);
    void SetCost(const std::string& s, bool buyPossible);
    void SetVisualAcception(bool x);
    bool BuyMode() const { return _buyMode; }

    static void Describe(Fields<BuyButton>& f);

    Ref<GameObject> _costObject;
    Ref<Text> _textLabel;
    Ref<Text> _costLabel;
    Ref<Image> _backImage;
    Color _activeColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color _inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
    Color _buyReadyColor{0.0f, 1.0f, 0.0f, 1.0f};
    Color _buyImpossibleColor{0.5f, 0.5f, 0.5f, 1.0f};

private:
    bool _buyMode = false;
};

} // namespace Crashmoor
