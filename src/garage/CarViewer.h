#pragma once
// CarViewer: the main menu's display of the player's car, standing at `_carPoint` in the
// paint the player chose.
//
// The main menu calls ShowPlayerCar() each time it opens: the saved car is built as a
// display model (no physics wheels, not driving) and painted like the fight paints it. A
// model of the same type stays when its paint is the saved one; another type, or a paint
// changed since (a car chosen in the hangar in another paint), builds it again.

#include "common/CarType.h"
#include "paint/CarVisualSettingsContainer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <optional>

namespace Crashmoor {

template <class T>
class Fields;
class GameObject;

class CarViewer : public Component {
public:
    void ShowPlayerCar();

    GameObject* CurrentModel() const { return _currentModel.Get(); }
    CarType ShownCarType() const { return _carType; }

    static void Describe(Fields<CarViewer>& f);

    Ref<GameObject> _carPoint;

private:
    Ref<GameObject> _currentModel;
    CarType _carType = CarType::Undefined;
    std::optional<CarVisualSettingsContainer> _paint;
};

} // namespace Crashmoor
