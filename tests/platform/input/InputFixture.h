#pragma once
// A clean Input with a ScriptedInput backend, and a way to run one input frame.

#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <memory>

namespace Crashmoor {

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetBackend(script);
    }
    void TearDown() override {
        Input::Reset();
        Application::SetMultiTouchEnabled(true);
    }
    // One frame of input, `seconds` long.
    void Frame(float seconds = 1.0f / 60.0f) { Input::NewFrame(seconds); }

    std::shared_ptr<ScriptedInput> script = std::make_shared<ScriptedInput>();
};

} // namespace Crashmoor
