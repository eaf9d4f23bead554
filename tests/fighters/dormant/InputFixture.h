#pragma once

#include "tests/fighters/FighterFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"

// A fighter run whose fingers and mouse reach the game through the engine's input, one frame at a
// time, on a screen of the test's size.
class InputFixture : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        engine::Input::Reset();
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Screen::Reset();
        FighterFixture::TearDown();
    }
};
