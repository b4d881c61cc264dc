#pragma once
// A fresh game world for one test of the fight and of saved progress: every game type
// registered, the real content folder, an empty in-memory preference store with Saves'
// caches dropped, scripted input polled each frame, and the application "playing".
// Frames advance the clock by a fixed frame time (1/60 s unless told).

#include "launcher/GameTypes.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "progress/Saves.h"
#include "session/GameManager.h"
#include "session/GameSessionContainer.h"

#include <gtest/gtest.h>

#include <memory>

namespace Crashmoor::Testing {

class SessionFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    SessionFixture() {
        RegisterGameTypes();
        Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
        PlayerPrefs::UseMemory();
        Saves::TEST_ResetCaches();
        Application::ResetQuit();
        GameSessionContainer::TEST_ResetApplicationIsClosing();
        Application::SetPlaying(true);
        Application::SetSystemLanguageOverride(SystemLanguage::English);
        Input::Reset();
        Input::SetBackend(input);
        Time::SetTimeScale(1.0f);
        world = std::make_unique<World>();
        world->GetOrCreateSystem<InputSystem>();
    }
    ~SessionFixture() override {
        world.reset();
        Input::Reset();
        Application::SetPlaying(false);
        Application::ResetQuit();
        GameSessionContainer::TEST_ResetApplicationIsClosing();
        Application::SetSystemLanguageOverride(std::nullopt);
        Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
        Saves::TEST_ResetCaches();
        PlayerPrefs::UseMemory();
        // A test that froze the game (the tutorial) leaves it running for the next.
        GameManager::TEST_SetTutorialAllowed(false);
        GameManager::TEST_SetStartCountdownAllowed(false);
        Time::SetTimeScale(1.0f);
    }

    void Frames(int count, double frameTime = FRAME) {
        for (int i = 0; i < count; ++i) world->RunFrame(frameTime);
    }
    // A press of the primary pointer seen by the next frame only.
    void Tap() {
        input->PressPointer({10.0f, 10.0f});
        input->ReleasePointer();
    }

    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    std::unique_ptr<World> world;
};

} // namespace Crashmoor::Testing
