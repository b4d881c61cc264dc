#include "devtools/DevTools.h"

#include "devtools/DeviceIDDisplay.h"
#include "devtools/TEST_enableRealKeys.h"
#include "devtools/TEST_endSession.h"
#include "devtools/TEST_PlayerParametersWindow.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <functional>

namespace Crashmoor {

// Disables the component before hiding its object, so showing the object again does not by itself
// bring the tool back. The result lets a caller do hiding of its own, as TEST_endSession does for
// its separate button group.
bool DevTools::AllowOrSwitchOff(Component& tool, bool hideObject) {
    if (s_enabled) return true;
    tool.SetEnabled(false);
    if (hideObject) tool.GetGameObject().SetActive(false);
    return false;
}

namespace {
// An element pinned to the top-left corner, `x`, `y` reference pixels in from it.
GameObject* Element(World& world, GameObject* parent, const char* name, float x, float y, float w, float h) {
    GameObject* o = world.CreateObject(name, parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.0f, 1.0f};
    // Callers give y as a distance down from the top, while the layout's y axis points up, hence
    // the sign: y = 90 becomes an anchored position of -90.
    rect->anchoredPosition = {x, -y};
    rect->sizeDelta = {w, h};
    return o;
}

// Anchors at opposite corners with a zero sizeDelta stretch the text over the whole parent, so it
// needs no size of its own.
Text* Label(World& world, GameObject* parent, const std::string& text, float size) {
    GameObject* o = world.CreateObject("Label", parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    return t;
}

Button* PanelButton(World& world, GameObject* parent, const char* name, const std::string& text, float y, float h = 60.0f) {
    GameObject* o = Element(world, parent, name, 20.0f, y, 420.0f, h);
    o->AddComponent<Image>()->SetColor(Color(0.2f, 0.22f, 0.28f, 0.9f));
    auto* button = o->AddComponent<Button>();
    Label(world, o, text, 26.0f);
    return button;
}

// Captures a Ref and tests it at each click, so a click with no target left does nothing. The
// action receives a plain Component and casts it back, so `target` must really be of the type that
// the action casts to.
void OnClick(Button* button, Component* target, std::function<void(Component&)> action) {
    Ref<Component> ref(target);
    // The subscription lives as long as the event: the panel's objects die together.
    button->OnClickEvent.Add([ref, action = std::move(action)] {
        if (ref) action(*ref.Get());
    });
}

// Returns the slider and hands its value text back through `value`. The text starts at x = 330,
// just past the slider's right edge at 20 + 300 = 320.
Slider* PanelSlider(World& world, GameObject* parent, const char* name, float y, Text*& value) {
    GameObject* o = Element(world, parent, name, 20.0f, y, 300.0f, 40.0f);
    o->AddComponent<Image>()->SetColor(Color(0.35f, 0.35f, 0.4f, 1.0f));
    auto* slider = o->AddComponent<Slider>();
    GameObject* v = Element(world, parent, "Value", 330.0f, y, 200.0f, 40.0f);
    value = v->AddComponent<Text>();
    value->SetFontSize(24.0f);
    return slider;
}
} // namespace

GameObject* DevTools::BuildPanel(World& world) {
    GameObject* root = world.CreateObject("DEV_TOOLS");
    root->SetActive(false); // the tools wake once they are wired up
    root->AddComponent<Canvas>()->SetSortingOrder(800);
    auto* rootRect = root->AddComponent<RectTransform>();
    rootRect->anchorMin = {0.0f, 0.0f};
    rootRect->anchorMax = {1.0f, 1.0f};
    rootRect->sizeDelta = {0.0f, 0.0f};

    // Ending the round and preloading ads, shown while a fight runs.
    GameObject* buttons = Element(world, root, "SessionButtons", 0.0f, 0.0f, 460.0f, 160.0f);
    // Sits on the root and not on the button group, so that hiding the group leaves the component
    // active and able to show it again.
    auto* endSession = root->AddComponent<TEST_endSession>();
    endSession->_buttons = buttons;
    OnClick(PanelButton(world, buttons, "EndGame", "END ROUND", 20.0f), endSession,
            [](Component& c) { static_cast<TEST_endSession&>(c).Button_EndGame(); });
    OnClick(PanelButton(world, buttons, "PrepareAds", "PREPARE ADS", 90.0f), endSession,
            [](Component& c) { static_cast<TEST_endSession&>(c).Button_PrepareAds(); });

    // The ad-keys button.
    Button* keys = PanelButton(world, root, "AdKeys", "", 170.0f, 80.0f);
    auto* realKeys = keys->GetGameObject().AddComponent<TEST_enableRealKeys>();
    realKeys->_image = keys->GetGameObject().GetComponent<Image>();
    realKeys->_text = keys->GetGameObject().GetComponentInChildren<Text>(true);
    OnClick(keys, realKeys, [](Component& c) { static_cast<TEST_enableRealKeys&>(c).BUTTON(); });

    // The driving-parameters window, opened and closed by its button.
    GameObject* window = Element(world, root, "Parameters", 0.0f, 340.0f, 560.0f, 200.0f);
    auto* parameters = window->AddComponent<TEST_PlayerParametersWindow>();
    // One local serves all three sliders: each PanelSlider call overwrites it, so it has to be
    // stored before the next call.
    Text* value = nullptr;
    parameters->_speedSlider = PanelSlider(world, window, "Speed", 0.0f, value);
    parameters->_speedValue = value;
    parameters->_controlsSlider = PanelSlider(world, window, "Controls", 60.0f, value);
    parameters->_controlsValue = value;
    parameters->_massSlider = PanelSlider(world, window, "Mass", 120.0f, value);
    parameters->_massValue = value;
    // Closed on its own account, so activating the root does not open it. Its switch button hangs
    // on the root because a button inside the window would vanish with it.
    window->SetActive(false);
    OnClick(PanelButton(world, root, "ParametersSwitch", "DRIVING PARAMETERS", 260.0f), parameters,
            [](Component& c) { static_cast<TEST_PlayerParametersWindow&>(c).Switch(); });

    // The device identifier and its copy button.
    GameObject* idRow = Element(world, root, "DeviceId", 20.0f, 560.0f, 700.0f, 40.0f);
    auto* display = idRow->AddComponent<DeviceIDDisplay>();
    display->_label = Label(world, idRow, "", 22.0f);
    OnClick(PanelButton(world, root, "CopyId", "COPY DEVICE ID", 610.0f), display,
            [](Component& c) { static_cast<DeviceIDDisplay&>(c).Button_Copy(); });
    root->SetActive(true);
    return root;
}

} // namespace Crashmoor
