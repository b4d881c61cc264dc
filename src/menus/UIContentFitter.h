#pragma once
// UIContentFitter: keeps a panel clear of a screen margin (a banner advertisement along the
// top or bottom edge). SetMargin records the margin for every fitter to come and applies it
// to the active one (the last made); a fitter made later applies it at the end of its first
// frame. Applying places the panel against the top edge of its parent (the bottom edge when
// the margin is at the bottom), inset by the margin, as tall as the screen less the margin.
// Margins are reference pixels of the panel's canvas.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

class UIContentFitter : public Component {
public:
    static Ref<UIContentFitter> ActiveContent() { return s_activeContent; }
    static void SetMargin(float x, bool fromTop);
    static float Margin() { return s_margin; }
    static bool MarginFromTop() { return s_marginFromTop; }
    static void TEST_Reset() {
        s_margin = 0.0f;
        s_marginFromTop = true;
    }

    void ApplyMargin();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine ApplyAtEndOfFrame();

    static inline Ref<UIContentFitter> s_activeContent;
    static inline float s_margin = 0.0f;
    static inline bool s_marginFromTop = true;
};

} // namespace Crashmoor
