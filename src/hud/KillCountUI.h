#pragma once
// KillCountUI: the player's kills this round — one, two, three skull icons, then from the
// fourth kill a single icon with "x4", "x5" ... that pulses at each new kill.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class Text;
class Person;
class ActivateScaleEffect;

class KillCountUI : public Component {
public:
    void OnPlayerKill(const Person& person);
    int KillsCount() const { return _killsCount; }

    void Start() override;
    static void Describe(Fields<KillCountUI>& f);

private:
    Routine StartSequence();

    std::vector<Ref<GameObject>> _images;
    Ref<Text> _label;
    bool _showNumbers = false;
    int _killsCount = 0;
    Ref<ActivateScaleEffect> _scaleEffect;
    Subscription _killSubscription;
};

} // namespace Crashmoor
