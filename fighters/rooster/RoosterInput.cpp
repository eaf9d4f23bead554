/*
 * Turns the first touch into the offset that RoosterMove walks along. Each OnUpdate writes either
 * a fresh offset or zero, so no old offset outlives a lifted finger. OnDead clears canInput, which
 * zeroes the offset from the next update on and keeps StartAttack from raising its event.
 */
#include "fighters/rooster/RoosterInput.h"

#include "fighters/rooster/Rooster.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <cmath>

namespace Zor {

namespace {

// Below this sum of the two offsets the input counts as zero.
constexpr float kZeroInput = 0.01f;

// Sets touch whenever a finger exists, even if the phase makes the result false, so the caller may
// use it only on true.
bool FingerOnScreen(const engine::Touch*& touch) {
    if (engine::Input::touchCount() == 0) {
        return false;
    }
    touch = &engine::Input::GetTouch(0);
    return touch->phase == engine::TouchPhase::Moved || touch->phase == engine::TouchPhase::Stationary;
}

} // namespace

void RoosterInput::Fields(engine::FieldVisitor& visitor) {
    visitor("canInput", canInput);
    visitor("inputXAxis", inputXAxis);
    visitor("inputZAxis", inputZAxis);
}

void RoosterInput::Init(Rooster* owner) {
    rooster = owner;
}

void RoosterInput::OnUpdate() {
    const engine::Touch* touch = nullptr;
    if (!canInput || !FingerOnScreen(touch)) {
        ResetInputValue();
        return;
    }
    // Whole pixels, as the screen's size halves and quarters into them.
    inputX = touch->position.x - static_cast<float>(engine::Screen::width() / 2);
    // On a 1080 by 1920 screen a finger at (700, 800) gives inputX 700 - 540 = 160 and inputZ 800
    // - 480 = 320.
    inputZ = touch->position.y - static_cast<float>(engine::Screen::height() / 4);
}

bool RoosterInput::IsMoveInputZero() const {
    return std::abs(inputX) + std::abs(inputZ) < kZeroInput;
}

void RoosterInput::ResetInputValue() {
    inputX = 0;
    inputZ = 0;
}

void RoosterInput::StartAttack() {
    if (canInput) {
        StartAttackAction.Invoke();
    }
}

void RoosterInput::OnDead() {
    canInput = false;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoosterInput)
