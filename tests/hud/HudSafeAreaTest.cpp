// The on-screen controls, the camera panel's button and the HUD's widgets laid out on a
// monitor, a phone with a notch and a tablet: every one inside the safe area, no control
// under another control or a widget, and no widget over another.

#include "drivers/ButtonZone.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VirtualJoystick.h"
#include "support/SessionFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace Crashmoor::Testing {
namespace {

// Lays the real control, camera and HUD templates out on three screen shapes and compares the
// resulting rectangles. A test loads its templates once, then for each entry of SCREENS calls
// LayOut and only afterwards reads the rectangles, since they belong to the last layout made.
// Inside and Overlap do the geometry, and ElementsUnder gathers the shown parts of a tree with
// paths that name the culprit in a failure message.
struct Screen {
    const char* name;
    int width, height;
    float notch; // pixels of the safe area's left and right insets
};

// The notch is taken off both sides: on the phone the safe area runs from x = 110 to 2400 - 110 =
// 2290. Top and bottom have no inset on any of the three.
const Screen SCREENS[] = {
    {"16:9 monitor", 1280, 720, 0.0f},
    {"20:9 phone with a notch", 2400, 1080, 110.0f},
    {"4:3 tablet", 1024, 768, 0.0f},
};

// A rectangle copied out of one layout, with the name to report it by; it does not follow a later
// LayOut.
struct Element {
    std::string path;
    UiRect rect;
};

// Touching the border counts as inside, and half a pixel beyond it is still accepted.
bool Inside(const UiRect& inner, const UiRect& outer) {
    constexpr float SLACK = 0.5f; // rounding of the layout
    return inner.min.x >= outer.min.x - SLACK && inner.min.y >= outer.min.y - SLACK &&
           inner.max.x <= outer.max.x + SLACK && inner.max.y <= outer.max.y + SLACK;
}

// The comparisons are strict, so neighbours that share an edge do not overlap: with spans 0 .. 10
// and 10 .. 20 the test 10 < 10 fails. There is no slack here, so even a sliver of common area
// counts.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class HudSafeArea : public SessionFixture {
protected:
    // The world must exist by now. It keeps the system; `ui` only points to it.
    void SetUp() override { ui = &world->GetOrCreateSystem<UiSystem>(); }

    // Returns null when the template is missing, after recording the failure. An ASSERT cannot
    // stand here because it returns without a value, so the callers assert on the pointer.
    GameObject* Load(const char* path) {
        auto tpl = Resources::LoadTemplate(path);
        EXPECT_TRUE(tpl) << path;
        return tpl ? Instantiate(*world, *tpl, nullptr) : nullptr;
    }
    // Size and safe area are both set before Layout(), which works the rectangles out from them. A
    // rectangle read before this call would still be that of the previous screen.
    void LayOut(const Screen& s) {
        ui->SetScreenSize(s.width, s.height);
        ui->SetSafeArea(UiRect{Vector2(s.notch, 0.0f), Vector2(static_cast<float>(s.width) - s.notch,
                                                                static_cast<float>(s.height))});
        ui->Layout();
    }
    // Every shown element under `root` (root included) that has a rectangle.
    static std::vector<Element> ElementsUnder(GameObject& root) {
        std::vector<Element> out;
        // A std::function, because the lambda has to call itself by name. It captures by
        // reference, which is fine as it does not outlive this call.
        std::function<void(GameObject&, const std::string&)> visit = [&](GameObject& o, const std::string& path) {
            // A hidden object ends the walk for its whole branch, so its children are not listed
            // either.
            if (!o.ActiveInHierarchy()) return;
            // An object without a rectangle is left out of the list, but its children are still
            // visited.
            if (const auto* rt = o.GetComponent<RectTransform>()) out.push_back({path, rt->Rect()});
            for (const auto& child : o.Children()) visit(*child, path + "/" + child->Name());
        };
        visit(root, root.Name());
        return out;
    }

    UiSystem* ui = nullptr;
};

TEST_F(HudSafeArea, ControlsAndWidgetsStayInsideTheSafeArea) {
    GameObject* buttons = Load("Main/ControlsUI");
    GameObject* stick = Load("Main/JoystickControls");
    GameObject* hud = Load("Main/GameHUD");
    ASSERT_TRUE(buttons && stick && hud);
    GameObject* widgets = hud->Find("SafeArea");
    ASSERT_TRUE(widgets) << "the HUD's widgets hang from its safe area";
    GameObject* buttonsPanel = buttons->Find("Panel");
    GameObject* stickPanel = stick->Find("Panel");
    ASSERT_TRUE(buttonsPanel && stickPanel) << "each control layout holds its controls in a panel";
    GameObject* camera = Load("Main/CameraParameters");
    ASSERT_TRUE(camera);
    GameObject* cameraButton = camera->Find("Safe/SwitchButton");
    ASSERT_TRUE(cameraButton) << "the camera panel's button";
    for (const Screen& s : SCREENS) {
        LayOut(s);
        const UiRect safe = ui->SafeArea();
        int checked = 0;
        // Only the panels and the camera panel's button are measured, not the roots of their
        // templates.
        for (GameObject* root : {buttonsPanel, stickPanel, widgets, cameraButton})
            for (const Element& e : ElementsUnder(*root)) {
                EXPECT_TRUE(Inside(e.rect, safe)) << s.name << ": " << e.path << " spans x " << e.rect.min.x << " .. "
                                                  << e.rect.max.x << ", y " << e.rect.min.y << " .. " << e.rect.max.y
                                                  << " outside x " << safe.min.x << " .. " << safe.max.x;
                ++checked;
            }
        // Guards against an empty pass: were the panels hidden, ElementsUnder would return nothing
        // and the checks above would not run at all.
        EXPECT_GT(checked, 40) << s.name;
    }
}

TEST_F(HudSafeArea, NoControlLiesUnderAnotherControlOrAWidget) {
    GameObject* buttons = Load("Main/ControlsUI");
    GameObject* stick = Load("Main/JoystickControls");
    GameObject* hud = Load("Main/GameHUD");
    ASSERT_TRUE(buttons && stick && hud);
    GameObject* widgets = hud->Find("SafeArea");
    ASSERT_TRUE(widgets);
    GameObject* camera = Load("Main/CameraParameters");
    ASSERT_TRUE(camera && camera->Find("Safe/SwitchButton"));
    for (const Screen& s : SCREENS) {
        LayOut(s);
        std::vector<Element> controls;
        for (const ButtonZone* b : buttons->GetComponentsInChildren<ButtonZone>())
            controls.push_back({b->GetGameObject().Name(), b->GetGameObject().GetComponent<RectTransform>()->Rect()});
        // Stops here if a button is missing, since the pairs below would pass just as well with
        // fewer of them.
        ASSERT_EQ(controls.size(), 5u) << "gas, brake, nitro and the two steering buttons";
        const VirtualJoystick* joystick = stick->GetComponentInChildren<VirtualJoystick>();
        ASSERT_TRUE(joystick);
        const Element stickElement{"Stick", joystick->GetGameObject().GetComponent<RectTransform>()->Rect()};
        // Starting j after i compares each pair once and no button with itself: ten pairs for five
        // buttons.
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(controls[i].rect, controls[j].rect))
                    << s.name << ": " << controls[i].path << " and " << controls[j].path;
        // The stick and the camera button join after the button pairs are done, making seven
        // controls to hold against the widgets.
        controls.push_back(stickElement);
        controls.push_back({"camera button", camera->Find("Safe/SwitchButton")->GetComponent<RectTransform>()->Rect()});
        // Takes the direct children whether shown or not, unlike ElementsUnder, so a widget that
        // is hidden now must keep clear of the controls too. Each child needs a RectTransform, as
        // its own rectangle stands for the whole widget.
        for (const auto& widget : widgets->Children()) {
            // The nitro rings are drawn round the nitro button on purpose.
            if (widget->Name() == "NitroEffect") continue;
            const UiRect w = widget->GetComponent<RectTransform>()->Rect();
            for (const Element& c : controls)
                EXPECT_FALSE(Overlap(c.rect, w)) << s.name << ": " << c.path << " under " << widget->Name();
        }
    }
}

TEST_F(HudSafeArea, NoWidgetCoversAnother) {
    GameObject* hud = Load("Main/GameHUD");
    ASSERT_TRUE(hud);
    GameObject* widgets = hud->Find("SafeArea");
    ASSERT_TRUE(widgets);
    // These four are asked for by name so that the overlap check cannot pass merely because one of
    // them is gone.
    for (const char* name : {"LiveStandings", "StartPrompt", "HitAnnouncer", "KillCounter"})
        ASSERT_TRUE(widgets->Find(name)) << name;
    for (const Screen& s : SCREENS) {
        LayOut(s);
        std::vector<Element> placed;
        for (const auto& widget : widgets->Children())
            // The nitro rings belong to the controls' nitro button (checked below).
            if (widget->Name() != "NitroEffect") placed.push_back({widget->Name(), widget->GetComponent<RectTransform>()->Rect()});
        // Each pair is compared once, hidden widgets included, so two widgets may not share a
        // place even if they would be shown at different times.
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(Overlap(placed[i].rect, placed[j].rect)) << s.name << ": " << placed[i].path << " and " << placed[j].path;
    }
}

// The button and the rings come from separate templates, so nothing but their matching layout
// keeps them together on each screen shape. Only the centres are compared, to within a pixel; the
// sizes may differ. This covers the widget that the two overlap tests leave out.
TEST_F(HudSafeArea, NitroRingsSitOnTheNitroButton) {
    GameObject* buttons = Load("Main/ControlsUI");
    GameObject* hud = Load("Main/GameHUD");
    ASSERT_TRUE(buttons && hud);
    GameObject* nitro = buttons->Find("Panel/NitroButton");
    GameObject* rings = hud->Find("SafeArea/NitroEffect");
    ASSERT_TRUE(nitro && rings);
    for (const Screen& s : SCREENS) {
        LayOut(s);
        const Vector2 a = nitro->GetComponent<RectTransform>()->Rect().Center();
        const Vector2 b = rings->GetComponent<RectTransform>()->Rect().Center();
        EXPECT_NEAR(a.x, b.x, 1.0f) << s.name;
        EXPECT_NEAR(a.y, b.y, 1.0f) << s.name;
    }
}

} // namespace
} // namespace Crashmoor::Testing
