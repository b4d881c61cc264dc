#pragma once
// PipesManager: thins out decoration variants of a level. When it first runs, all but
// `_pipesCount` of its children (chosen at random) are destroyed.

#include "platform/core/Component.h"

namespace Crashmoor {

template <class T>
class Fields;

class PipesManager : public Component {
public:
    void Start() override;

    static void Describe(Fields<PipesManager>& f);

private:
    int _pipesCount = 1;
};

} // namespace Crashmoor
