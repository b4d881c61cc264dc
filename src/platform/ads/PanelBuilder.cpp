/*
 * Builds panels out of plain objects: a root with its own canvas, and everything else below it,
 * laid out by RectTransform. The root comes first, and the text and button builders then hang
 * their objects under it. Those elements are offset only in y, so a caller stacks them by choosing
 * heights.
 */
#include "platform/ads/PanelBuilder.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Crashmoor {

namespace {
// Anchors at opposite corners with no extra size make the rect follow its parent at any
// resolution.
RectTransform* Stretch(GameObject& object) {
    auto* rect = object.AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    return rect;
}
} // namespace

GameObject* BuildFullScreenPanel(World& world, GameObject* parent, const std::string& name, const Color& background,
                                 int sortingOrder) {
    GameObject* root = world.CreateObject(name, parent);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    Stretch(*root);
    // The background is the root's first child; AdPlaceholder::Present puts its Button on
    // Children().front() and depends on that.
    GameObject* back = world.CreateObject("Background", root);
    Stretch(*back);
    back->AddComponent<Image>()->SetColor(background);
    return root;
}

Text* AddPanelText(World& world, GameObject& panel, const std::string& text, float fontSize, float y) {
    GameObject* object = world.CreateObject("Text", &panel);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchoredPosition = {0.0f, y};
    // The box height follows the font, so size 60 gets a box 96 high.
    rect->sizeDelta = {1600.0f, fontSize * 1.6f};
    auto* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    return label;
}

Button* AddPanelButton(World& world, GameObject& panel, const std::string& label, const Vector2& size, float y) {
    GameObject* object = world.CreateObject("Button", &panel);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchoredPosition = {0.0f, y};
    rect->sizeDelta = size;
    object->AddComponent<Image>()->SetColor(Color(0.85f, 0.85f, 0.85f, 1.0f));
    auto* button = object->AddComponent<Button>();
    GameObject* text = world.CreateObject("Label", object);
    Stretch(*text);
    auto* t = text->AddComponent<Text>();
    t->SetText(label);
    t->SetFontSize(size.y * 0.5f);
    t->SetColor(Color(0.1f, 0.1f, 0.1f, 1.0f));
    return button;
}

} // namespace Crashmoor
