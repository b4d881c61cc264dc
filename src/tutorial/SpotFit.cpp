/*
 * Computes screen rectangles for the tutorial's spotlight. RoomBeside works out the area left free
 * by a lesson's card, and Fit shrinks and slides a spot into such an area; neither changes the
 * objects it reads.
 */
#include "tutorial/SpotFit.h"

#include "hud/HudLayout.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Crashmoor {

UiRect SpotFit::Fit(const UiRect& spot, const UiRect& room) {
    const Vector2 size = spot.Size(), roomSize = room.Size();
    if (roomSize.x <= 0.0f || roomSize.y <= 0.0f) return spot; // no screen to fit to
    // The smaller ratio wins, which keeps the shape: a 300 x 100 spot in a 200 x 200 room shrinks
    // by 200/300 to about 200 x 67.
    float shrink = 1.0f;
    if (size.x > roomSize.x && size.x > 0.0f) shrink = std::min(shrink, roomSize.x / size.x);
    if (size.y > roomSize.y && size.y > 0.0f) shrink = std::min(shrink, roomSize.y / size.y);
    const Vector2 half = size * (0.5f * std::max(0.0f, shrink));
    // With a room from 0 to 200 and a half width of 50, a centre at 180 moves to 150. The inner
    // max keeps the upper bound from falling below the lower one through rounding, which
    // std::clamp does not allow.
    const Vector2 center(std::clamp(spot.Center().x, room.min.x + half.x, std::max(room.min.x + half.x, room.max.x - half.x)),
                         std::clamp(spot.Center().y, room.min.y + half.y, std::max(room.min.y + half.y, room.max.y - half.y)));
    return UiRect{center - half, center + half};
}

UiRect SpotFit::RoomBeside(const GameObject& window, const UiRect& spot) {
    const RectTransform* own = window.GetComponent<RectTransform>();
    if (!own) return UiRect{Vector2(0.0f), HudLayout::ScreenSize()};
    UiRect room = HudLayout::SafeArea(*own);
    const GameObject* card = window.Find("Card");
    const RectTransform* rect = card ? card->GetComponent<RectTransform>() : nullptr;
    if (!rect) return room;
    // Worked out from its anchoring rather than read from the last layout: the card may have
    // been shown this very frame.
    const float scale = HudLayout::CanvasScale(*rect);
    const float anchorX = room.min.x + rect->anchorMin.x * room.Size().x;
    const float left = anchorX + (rect->anchoredPosition.x - rect->pivot.x * rect->sizeDelta.x) * scale;
    const float right = left + rect->sizeDelta.x * scale;
    if (spot.max.x <= left || spot.min.x >= right) return room;
    const float bottom = room.max.y + (rect->anchoredPosition.y - rect->pivot.y * rect->sizeDelta.y) * scale;
    // A card reaching past the room's bottom leaves a room of zero height, for which Fit returns
    // the spot unchanged.
    room.max.y = std::max(room.min.y, std::min(room.max.y, bottom));
    return room;
}

} // namespace Crashmoor
