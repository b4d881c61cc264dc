// Every window round the fight, laid out on the screens the game is played on: a 16:9 phone,
// the 1920 x 1080 screen the windows are drawn for, a 20:9 phone with a notch at each side and
// a 4:3 tablet. On each, every button and every text of the window on top lies inside the
// safe area (nothing under the notch, nothing off the screen), no two buttons overlap, no
// two texts overlap, no text runs under a button but its own caption, every text fits its
// box and is tall enough to read, and the main menu's fight button is its biggest button (a
// new player finds it without reading). The tutorial's lesson cards, shown over a fight, keep
// clear of the HUD's texts and of every control.
#include "garage/HangarWindow.h"
#include "hud/DriverMarker.h"
#include "menus/LeaguesListWindow.h"
#include "menus/MenuTestKit.h"
#include "menus/MenuUI.h"
#include "menus/PanelToggle.h"
#include "menus/UIPanelsSwitch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiSystem.h"
#include "tutorial/TutorialCanvas.h"
#include "uikit/NoConnectionWindow.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace Crashmoor::Testing {
namespace {

struct Screen {
    const char* name;
    int width, height;
    float notch;       // pixels kept clear at the left and at the right
    float minTextLine; // the smallest readable line of text there, in screen pixels
};

const Screen SCREENS[] = {
    {"16:9 phone, 1280x720", 1280, 720, 0.0f, 18.0f},
    {"16:9, 1920x1080", 1920, 1080, 0.0f, 18.0f},
    {"20:9 phone with a notch, 2400x1080", 2400, 1080, 110.0f, 18.0f},
    {"4:3 tablet, 1024x768", 1024, 768, 0.0f, 16.0f},
};

// Screen pixels of overlap forgiven (rounding of the layout).
constexpr float SLACK = 0.5f;

bool Inside(const UiRect& r, const UiRect& area) {
    return r.min.x >= area.min.x - SLACK && r.min.y >= area.min.y - SLACK && r.max.x <= area.max.x + SLACK &&
           r.max.y <= area.max.y + SLACK;
}

bool Overlap(const UiRect& a, const UiRect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > SLACK &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > SLACK;
}

std::string Describe(const UiRect& r) {
    std::ostringstream s;
    s << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
    return s.str();
}

std::string PathOf(const GameObject& o, const GameObject& root) {
    std::string path = o.Name();
    for (const GameObject* p = o.Parent(); p && p != &root; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

float CanvasScale(const GameObject& o) {
    float scale = 1.0f;
    for (const GameObject* p = &o; p; p = p->Parent())
        if (const Canvas* c = p->GetComponent<Canvas>()) scale = c->ScaleFactor();
    return scale;
}

// Whether anything of `o` shows: its colour times every alpha group above it.
bool Seen(const GameObject& o, float alpha) {
    for (const GameObject* p = &o; p; p = p->Parent())
        if (const CanvasGroup* g = p->GetComponent<CanvasGroup>()) alpha *= g->Alpha();
    return alpha > 0.01f;
}

// A text's ink: the block of its lines placed in its rectangle as it is drawn.
UiRect InkOf(const Text& text, const UiRect& rect, float lineHeight) {
    const std::vector<TextLine> lines =
        Text::Layout(text.GetText(), lineHeight, text.WordWrap() ? rect.Size().x : 0.0f, text.GetColor());
    float width = 0.0f;
    for (const TextLine& line : lines) width = std::max(width, line.width);
    const float height = static_cast<float>(lines.size()) * lineHeight;
    const int a = static_cast<int>(text.Alignment());
    const int h = a % 3, v = a / 3;
    const float left = h == 0 ? rect.min.x : h == 1 ? rect.Center().x - width * 0.5f : rect.max.x - width;
    const float top = v == 0 ? rect.max.y : v == 1 ? rect.Center().y + height * 0.5f : rect.min.y + height;
    return UiRect{Vector2(left, top - height), Vector2(left + width, top)};
}

struct Found {
    std::string path;
    UiRect rect;
    const GameObject* object = nullptr;
};

bool Under(const GameObject& o, const GameObject& root) {
    for (const GameObject* p = &o; p; p = p->Parent())
        if (p == &root) return true;
    return false;
}

// What is wrong with the window under `root` as laid out now; `buttons` gets the buttons seen.
std::vector<std::string> LayoutFaults(const GameObject& root, const UiRect& safe, float minTextLine,
                                      std::vector<Found>* buttons = nullptr) {
    std::vector<std::string> faults;
    std::vector<Found> seenButtons, inks;
    for (const Button* b : root.GetComponentsInChildren<Button>()) {
        const RectTransform* rt = b->GetGameObject().GetComponent<RectTransform>();
        if (!b->Enabled() || !rt) continue;
        seenButtons.push_back({PathOf(b->GetGameObject(), root), rt->Rect(), &b->GetGameObject()});
    }
    for (const Text* t : root.GetComponentsInChildren<Text>()) {
        const RectTransform* rt = t->GetGameObject().GetComponent<RectTransform>();
        if (!t->Enabled() || !rt || t->GetText().empty() || !Seen(t->GetGameObject(), t->GetColor().a)) continue;
        const std::string path = PathOf(t->GetGameObject(), root);
        const float line = t->FontSize() * CanvasScale(t->GetGameObject());
        if (line < minTextLine)
            faults.push_back(path + " \"" + t->GetText() + "\": lines of " + std::to_string(line) + " px, too small to read");
        const UiRect ink = InkOf(*t, rt->Rect(), line);
        if (!t->WordWrap() && ink.Size().x > rt->Rect().Size().x + 1.0f)
            faults.push_back(path + " \"" + t->GetText() + "\": " + std::to_string(ink.Size().x) +
                             " px wide in a box of " + std::to_string(rt->Rect().Size().x));
        inks.push_back({path + " \"" + t->GetText() + "\"", ink, &t->GetGameObject()});
    }
    for (const Found& b : seenButtons)
        if (!Inside(b.rect, safe)) faults.push_back(b.path + " " + Describe(b.rect) + " is outside the safe area " + Describe(safe));
    for (const Found& t : inks)
        if (!Inside(t.rect, safe)) faults.push_back(t.path + " " + Describe(t.rect) + " is outside the safe area " + Describe(safe));
    for (size_t i = 0; i < seenButtons.size(); ++i)
        for (size_t j = i + 1; j < seenButtons.size(); ++j)
            if (Overlap(seenButtons[i].rect, seenButtons[j].rect))
                faults.push_back(seenButtons[i].path + " overlaps " + seenButtons[j].path);
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j)
            if (Overlap(inks[i].rect, inks[j].rect)) faults.push_back(inks[i].path + " overlaps " + inks[j].path);
    // A text runs under a button only when it is the button's own caption.
    for (const Found& t : inks)
        for (const Found& b : seenButtons)
            if (!Under(*t.object, *b.object) && Overlap(t.rect, b.rect)) faults.push_back(t.path + " runs under " + b.path);
    if (buttons) *buttons = seenButtons;
    return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "\n  " + l;
    return all;
}

class WindowLayoutTest : public MenuTest {
protected:
    void SetUp() override {
        // Texts are measured with the game's font; without it there are no widths to check.
        ASSERT_TRUE(UiAtlas::Instance().HasFont()) << "the font (fonts-dejavu-core) is missing";
    }
    // A fresh save that has seen the menu, on `screen`, with the main menu open.
    MenuWindowsManager* MenuOn(const Screen& screen) {
        FreshGame();
        NotFirstLaunch();
        ui = &world->GetOrCreateSystem<UiSystem>();
        ui->SetScreenSize(screen.width, screen.height);
        ui->SetSafeArea(UiRect{Vector2(screen.notch, 0.0f),
                               Vector2(static_cast<float>(screen.width) - screen.notch, static_cast<float>(screen.height))});
        MenuWindowsManager* menu = OpenMenu();
        Frames(2);
        return menu;
    }
    // The faults of the window under `root`, laid out now.
    std::vector<std::string> Check(const GameObject* root, const Screen& screen, std::vector<Found>* buttons = nullptr) {
        if (!root) return {"the window is missing"};
        if (!root->ActiveInHierarchy()) return {root->Name() + " is not on screen"};
        ui->Layout();
        return LayoutFaults(*root, ui->SafeArea(), screen.minTextLine, buttons);
    }
    static const Found* Named(const std::vector<Found>& buttons, const std::string& name) {
        for (const Found& b : buttons)
            if (b.path == name || b.path.ends_with("/" + name)) return &b;
        return nullptr;
    }
    static float Area(const UiRect& r) { return r.Size().x * r.Size().y; }

    UiSystem* ui = nullptr;
};

TEST_F(WindowLayoutTest, MenuWindowsFitEveryScreen) {
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        MenuWindowsManager* menu = MenuOn(screen);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->MenuUI());
        const GameObject* main = &menu->MenuUI()->GetGameObject();

        std::vector<Found> buttons;
        std::vector<std::string> faults = Check(main, screen, &buttons);
        EXPECT_TRUE(faults.empty()) << "main menu:" << Joined(faults);
        // The fight, the hangar and the settings are each one button on the main menu, and
        // the fight's is the biggest of all.
        const Found* play = Named(buttons, "Play");
        ASSERT_NE(play, nullptr) << "no Play button on the main menu";
        for (const char* name : {"Hangar", "Leagues", "SettingsButton"}) EXPECT_NE(Named(buttons, name), nullptr) << name;
        for (const Found& b : buttons) {
            if (&b != play) {
                EXPECT_GT(Area(play->rect), Area(b.rect)) << b.path << " is as big as the Play button";
            }
        }

        PanelToggle* settings = main->GetComponent<PanelToggle>();
        ASSERT_NE(settings, nullptr);
        settings->Open();
        Frames(1);
        const UIPanelsSwitch* settingsWindow = main->GetComponentInChildren<UIPanelsSwitch>(true);
        faults = Check(settingsWindow ? &settingsWindow->GetGameObject() : nullptr, screen, &buttons);
        EXPECT_TRUE(faults.empty()) << "settings:" << Joined(faults);
        for (const char* name : {"Buttons", "Stick", "Keyboard", "Close"}) EXPECT_NE(Named(buttons, name), nullptr) << name;
        settings->Close();

        menu->ChangeWindow(MenuWindow::LeaguesList, true);
        Frames(1);
        const LeaguesListWindow* leagues = world->FindObjectOfType<LeaguesListWindow>();
        faults = Check(leagues ? &leagues->GetGameObject() : nullptr, screen);
        EXPECT_TRUE(faults.empty()) << "leagues:" << Joined(faults);

        menu->ChangeWindow(MenuWindow::Hangar, true);
        Frames(1);
        HangarWindow* hangar = world->FindObjectOfType<HangarWindow>();
        ASSERT_NE(hangar, nullptr);
        faults = Check(&hangar->GetGameObject(), screen, &buttons);
        EXPECT_TRUE(faults.empty()) << "hangar:" << Joined(faults);
        for (const char* name : {"ReturnButton", "UseButton", "RightArrow"}) EXPECT_NE(Named(buttons, name), nullptr) << name;
        // Further along the catalogue the cars are locked: the lock's label names a league.
        hangar->SwipeRight();
        Frames(90);
        hangar->SwipeRight();
        Frames(90);
        faults = Check(&hangar->GetGameObject(), screen, &buttons);
        EXPECT_TRUE(faults.empty()) << "hangar, a locked car:" << Joined(faults);
        EXPECT_NE(Named(buttons, "LeftArrow"), nullptr);
    }
}

TEST_F(WindowLayoutTest, FightWindowsFitEveryScreen) {
    // A rewarded video can be shown, so the finish panel offers both of its buttons.
    FinishPanelUI::SetRewardedAdProvider([] { return true; }, [](std::function<void()>, std::function<void()> closed) { closed(); });
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        MenuWindowsManager* menu = MenuOn(screen);
        ASSERT_NE(menu, nullptr);
        menu->StartGame();
        EndRoundNow();
        Frames(200); // the skip button's wait
        FinishPanelUI* finish = Panel();
        ASSERT_NE(finish, nullptr);

        std::vector<Found> buttons;
        std::vector<std::string> faults = Check(&finish->GetGameObject(), screen, &buttons);
        EXPECT_TRUE(faults.empty()) << "finish panel:" << Joined(faults);
        EXPECT_NE(Named(buttons, "Skip"), nullptr);
        EXPECT_NE(Named(buttons, "Watch"), nullptr);

        LeagueRewardPanel* reward = RewardPanel();
        ASSERT_NE(reward, nullptr);
        reward->Show();
        Frames(1);
        faults = Check(&reward->GetGameObject(), screen, &buttons);
        EXPECT_TRUE(faults.empty()) << "league reward panel:" << Joined(faults);
        EXPECT_NE(Named(buttons, "Claim"), nullptr);
        reward->GetGameObject().SetActive(false);

        NoConnectionWindow* offline = world->FindObjectOfType<NoConnectionWindow>(true);
        ASSERT_NE(offline, nullptr);
        offline->Show();
        Frames(1);
        faults = Check(&offline->GetGameObject(), screen, &buttons);
        EXPECT_TRUE(faults.empty()) << "no connection:" << Joined(faults);
        EXPECT_NE(Named(buttons, "Close"), nullptr);
    }
}

TEST_F(WindowLayoutTest, TutorialCardsKeepClearOfTheHud) {
    const char* const lessons[] = {"NitroWindow", "GasWindow", "SteeringWindow", "HitWindow", "ReverseWindow"};
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        // A new player's first fight: it starts at once, with the tutorial.
        FreshGame();
        GameManager::TEST_SetTutorialAllowed(true);
        ui = &world->GetOrCreateSystem<UiSystem>();
        ui->SetScreenSize(screen.width, screen.height);
        ui->SetSafeArea(UiRect{Vector2(screen.notch, 0.0f),
                               Vector2(static_cast<float>(screen.width) - screen.notch, static_cast<float>(screen.height))});
        OpenMenu();
        ASSERT_TRUE(FightRunning());
        Frames(2);
        Tap();
        Frames(30);
        const TutorialCanvas* canvas = world->FindObjectOfType<TutorialCanvas>(true);
        ASSERT_NE(canvas, nullptr) << "no tutorial in the first fight";
        const GameObject& tutorial = canvas->GetGameObject();

        // What a card must not cover: the HUD's fixed texts (not the markers that follow the
        // cars) and every button, the controls included.
        ui->Layout();
        std::vector<Found> hud;
        for (const Button* b : world->FindObjectsOfType<Button>())
            if (const RectTransform* rt = b->GetGameObject().GetComponent<RectTransform>();
                rt && !Under(b->GetGameObject(), tutorial) && Seen(b->GetGameObject(), 1.0f))
                hud.push_back({b->GetGameObject().Name() + " button", rt->Rect()});
        for (const Text* t : world->FindObjectsOfType<Text>()) {
            const GameObject& o = t->GetGameObject();
            const RectTransform* rt = o.GetComponent<RectTransform>();
            if (!rt || !t->Enabled() || t->GetText().empty() || !Seen(o, t->GetColor().a) || Under(o, tutorial) ||
                o.GetComponentInParent<DriverMarker>())
                continue;
            hud.push_back({o.Name() + " \"" + t->GetText() + "\"", InkOf(*t, rt->Rect(), t->FontSize() * CanvasScale(o))});
        }
        ASSERT_GT(hud.size(), 5u) << "the fight's HUD and controls are missing";

        for (const char* lesson : lessons) {
            SCOPED_TRACE(lesson);
            for (const char* other : lessons)
                if (GameObject* w = tutorial.Find(other)) w->SetActive(other == std::string(lesson));
            const GameObject* window = tutorial.Find(lesson);
            ASSERT_NE(window, nullptr);
            std::vector<std::string> faults = Check(window, screen);
            std::vector<Found> covers;
            if (const GameObject* o = window->Find("Card"); o && o->ActiveInHierarchy())
                covers.push_back({"Card", o->GetComponent<RectTransform>()->Rect()});
            ASSERT_FALSE(covers.empty());
            for (const Found& c : covers)
                for (const Found& h : hud)
                    if (Overlap(c.rect, h.rect)) faults.push_back(c.path + " " + Describe(c.rect) + " covers " + h.path + " " + Describe(h.rect));
            EXPECT_TRUE(faults.empty()) << Joined(faults);
        }
    }
}

} // namespace
} // namespace Crashmoor::Testing
