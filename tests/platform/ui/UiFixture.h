#pragma once
// A headless UI world: scripted input polled each frame, the UI system after it, a
// 1280 × 720 screen, and helpers to build canvases and elements.

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace Crashmoor::Testing {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Input::Reset();
        Input::SetBackend(input);
        world = std::make_unique<World>();
        world->GetOrCreateSystem<InputSystem>();
        ui = &world->GetOrCreateSystem<UiSystem>();
        ui->SetScreenSize(1280, 720);
    }
    ~UiFixture() override {
        world.reset();
        Input::Reset();
    }

    // A canvas authored for 1280 × 720 (scale 1 on this screen).
    GameObject* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        GameObject* o = world->CreateObject(name);
        auto* c = o->AddComponent<Canvas>();
        c->SetReferenceResolution(Vector2(1280.0f, 720.0f));
        c->SetSortingOrder(sortingOrder);
        o->AddComponent<RectTransform>();
        return o;
    }
    // An element with anchors pinned at `anchor`, its centre `offset` reference pixels away.
    GameObject* MakeElement(GameObject* parent, const char* name, const Vector2& anchor, const Vector2& offset, const Vector2& size) {
        GameObject* o = world->CreateObject(name, parent);
        auto* r = o->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = anchor;
        r->anchoredPosition = offset;
        r->sizeDelta = size;
        return o;
    }
    Button* MakeButton(GameObject* parent, const char* name, const Vector2& centre, const Vector2& size) {
        GameObject* o = MakeElement(parent, name, Vector2(0.0f), centre, size);
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    }
    void Frame() { world->RunFrame(1.0 / 60.0); }

    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    std::unique_ptr<World> world;
    UiSystem* ui = nullptr;
};

} // namespace Crashmoor::Testing
