#pragma once
// PointerHold: the part every on-screen game button shares, held while at least one pointer
// (a finger, the mouse, a program's pointer id) holds it. The first pointer to take hold
// shows the pressed view and raises the button's held event; the last to let go shows the
// released view and raises its released event. A hidden or disabled button takes no
// pointers, and disabling it lets go of the ones it had, so that every held is followed by a
// released and no button stays down behind a hidden panel. Its views start released.

#include "drivers/PointerSet.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

class PointerHold : public Component {
public:
    bool IsHeld() const { return !_pointers.Empty(); }
    bool HasPointer(int pointerId) const { return _pointers.Contains(pointerId); }
    // Lets go of every pointer, raising the released event if it was held.
    void ReleaseAll();

    void Awake() override;
    void OnDisable() override;

protected:
    void TakeHold(int pointerId);
    void LetGo(int pointerId);
    // The first pointer took hold / the last one let go (after the views changed).
    virtual void OnHeld() = 0;
    virtual void OnReleased() = 0;

    Ref<GameObject> _pressedView;
    Ref<GameObject> _releasedView; // none: only the pressed view shows

private:
    void ShowPressed(bool pressed);

    PointerSet _pointers;
};

} // namespace Crashmoor
