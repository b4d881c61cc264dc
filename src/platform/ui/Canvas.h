#pragma once
// Canvas: the root of a screen-space UI (a HUD, the on-screen controls, a menu).
//
// Everything below it is laid out in reference pixels: `_referenceResolution` is the screen
// the layout was authored for, and the scale factor maps it onto the real screen, matching
// its width (`_matchWidthOrHeight` 0), its height (1) or a blend in between (geometric,
// 0.5 by default), so a layout keeps its proportions from a phone to a monitor. Canvases
// draw in `_sortingOrder` (higher on top; ties in scene order) and are hit-tested topmost
// first. The screen size and safe area come from the UI system (UiSystem.h). A canvas
// inside another canvas is an ordinary element of the outer one.
// `_scaleMode` Expand instead fits the whole reference screen inside the safe area (the
// smaller of the two ratios), so a window laid out for the reference screen is never cut
// by a narrower (4:3) or shorter (20:9 less a notch) screen: what grows is the room between
// the corners, never the window.

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace Crashmoor {

template <class T>
class Fields;

enum class CanvasScaleMode : uint8_t { MatchWidthOrHeight, Expand };

template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::pair<CanvasScaleMode, std::string_view> entries[] = {
        {CanvasScaleMode::MatchWidthOrHeight, "MatchWidthOrHeight"}, {CanvasScaleMode::Expand, "Expand"}};
};

class Canvas : public Component {
public:
    const Vector2& ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const Vector2& r) { _referenceResolution = r; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { _matchWidthOrHeight = m; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }

    // Screen pixels per reference pixel for a screen of `screen` pixels whose safe area
    // measures `safeArea` pixels (the whole screen when not given).
    float ScaleFactorFor(const Vector2& screen) const { return ScaleFactorFor(screen, screen); }
    float ScaleFactorFor(const Vector2& screen, const Vector2& safeArea) const;
    // The scale factor of the last layout.
    float ScaleFactor() const { return _scaleFactor; }
    void SetLaidOut(float scaleFactor) { _scaleFactor = scaleFactor; }

    static void Describe(Fields<Canvas>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 _referenceResolution{1920.0f, 1080.0f};
    float _matchWidthOrHeight = 0.5f;
    CanvasScaleMode _scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;
};

} // namespace Crashmoor
