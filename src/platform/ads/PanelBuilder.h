#pragma once
// Small builders for the plain full-screen panels the ad stand-ins and the offline notice
// use: a canvas of its own on top of everything, a stretched background, centred texts and
// a button. Made in code, so they need no authored content and work the same headless.

#include "platform/core/Math.h"

#include <string>

namespace Crashmoor {

class Button;
class GameObject;
class Text;
class World;

// A full-screen canvas (reference 1920 × 1080) with a background image that catches pointers.
GameObject* BuildFullScreenPanel(World& world, GameObject* parent, const std::string& name, const Color& background,
                                 int sortingOrder);
// A centred text, `y` reference pixels above the centre.
Text* AddPanelText(World& world, GameObject& panel, const std::string& text, float fontSize, float y);
// A button of `size` reference pixels with a label, `y` above the centre.
Button* AddPanelButton(World& world, GameObject& panel, const std::string& label, const Vector2& size, float y);

} // namespace Crashmoor
