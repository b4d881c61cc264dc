#pragma once
// GrassTrampleObject: marks an object (a car's driver) whose position the grass bends away
// from. While enabled it is tracked by the fight's GrassTrampleFeature; a feature made later
// finds it itself.

#include "platform/core/Component.h"

namespace Crashmoor {

template <class T>
class Fields;

class GrassTrampleObject : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Fields<GrassTrampleObject>&) {}
};

} // namespace Crashmoor
