#pragma once
// Counter: a row of up to ten segment icons across the top of `_hoster` (time left, cargo
// integrity) for the direction-arrow mode of MainIndicator. Activate shows `maxCount` icons
// centred among ten slots; each frame the value function (0 .. 1) fills the icons from the
// left, the current segment's icon blending from the empty to the filled colour. Icons are
// HUD shapes: a filled disc, a ring when empty (time) or a star when broken (cargo).

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <functional>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class HudShape;

enum class CounterType : uint8_t { TimeCounter = 0, CargoIntegrityCounter = 1 };
enum class IconType : uint8_t { TimeImageFilled = 0, TimeImageEmpty = 1, CargoImageFilled = 2, CargoImageBroken = 3 };

class Counter : public Component {
public:
    static constexpr int SLOTS = 10;
    // The first slot shown for `count` icons (the rest follow it), centred among the ten.
    static int FirstSlot(int count);

    void Prepare();
    void Activate(CounterType type, int maxCount, std::function<float()> getValFunc);
    void Stop();
    void SetPause(bool paused) { _paused = paused; }
    bool IsActive() const { return _active; }
    int ShownCount() const { return _count; }

    void Update() override;
    static void Describe(Fields<Counter>& f);

private:
    Ref<GameObject> _hoster;
    std::vector<Ref<HudShape>> _icons;
    std::function<float()> _getValue;
    Color _emptyColor{0.5f, 0.5f, 0.5f, 0.5f};
    Color _filledColor{0.5f, 0.5f, 1.0f, 1.0f};
    int _count = 0;
    int _first = 0;
    bool _active = false;
    bool _paused = false;
};

} // namespace Crashmoor
