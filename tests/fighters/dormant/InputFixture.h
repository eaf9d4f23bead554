#pragma once

#include "tests/fighters/templates/TemplateFixture.h"

#include "engine/render/Screen.h"

// A fighter run whose fingers and mouse reach the game through the engine's input, one frame at a
// time, on a screen of the test's size.
class InputFixture : public TemplateFixture {
protected:
    void TearDown() override {
        engine::Screen::Reset();
        TemplateFixture::TearDown();
    }
};
