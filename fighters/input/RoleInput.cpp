/*
 * Gathers one character's move input each frame and passes it to its ragdoll. OnUpdate picks the
 * source: zero while input is off, touch and then keys for the character the user controls, or the
 * outer values for the others. Touch and keys write the same two axes, and fingerPress and
 * keyInput_ settle which of them wins. Init has to supply the character before OnGameStart can
 * bind its defense to the press and lift events.
 */
#include "fighters/input/RoleInput.h"

#include "data/archives/PlayerArchive.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "framework/screens/helpers/UIEventHelper.h"
#include "framework/util/MathUtil.h"
#include "game/Main.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Zor {

namespace {

// Seconds of movement after which the tutorial hears that the user has moved.
constexpr float kFirstInputSeconds = 2;
// How fast, per second of frame time, the drag anchor eases toward a finger out of its radius.
constexpr float kAnchorFollowRate = 5;

} // namespace

void RoleInput::Fields(engine::FieldVisitor& visitor) {
    visitor("canInput", canInput);
    visitor("_maxDis", _maxDis);
}

void RoleInput::Init(Role* role) {
    role_ = role;
    apr = role ? role->apr.get() : nullptr;
    // The first-move event is pending only during the guide's first battle; otherwise it counts as
    // fired from the start.
    firstInput = !PlayerArchive::IsGuideFirstBattle();
}

void RoleInput::OnGameStart() {
    canInput = true;
    ResetInputValue();
    // The flag keeps a second battle start from adding the listeners again, which would call each
    // defense method twice per press or lift. Lifting the finger starts the defense and pressing
    // ends it.
    if (Main::CurGameType() == GameType::NormalFight && !defenseBound_) {
        defenseBound_ = true;
        if (Role* owner = role_.get()) {
            UpHandAction.Add(Framework::Bind<&Role::TryStartDefense>(owner));
            StartPressAction.Add(Framework::Bind<&Role::TryEndDefense>(owner));
        }
    }
}

void RoleInput::OnUpdate() {
    if (!canInput) {
        // This clears the outer values too, so a direction written while input is off does not
        // survive until it is switched on again.
        ResetInputValue();
    } else if (role_ && role_->realControll) {
        // Touch goes first, since UpdateKeyInput reads the fingerPress it leaves behind.
        UpdateMobileInput();
        UpdateKeyInput();
        if (!firstInput && !IsMoveInputZero()) {
            // The time is a running total that pauses while the character stands still and does
            // not restart.
            firstInputTime += engine::Time::deltaTime();
            if (firstInputTime >= kFirstInputSeconds) {
                firstInput = true;
                FirstInputAction.Invoke();
            }
        }
    } else {
        inputX_ = outerInputX;
        inputZ_ = outerInputZ;
    }
    if (apr) {
        // The vector's length depends on the source: a finger 120 pixels right of the anchor gives
        // (120, 0, 0), while an outer direction to the right gives (1, 0, 0).
        apr->SetMoveDir(glm::vec3(inputX_, 0, inputZ_));
    }
}

void RoleInput::SetCanInput(bool toggle) {
    canInput = toggle;
}

void RoleInput::SetOuterInput(float x, float z) {
    outerInputX = x;
    outerInputZ = z;
}

void RoleInput::ResetInputValue() {
    inputX_ = 0;
    inputZ_ = 0;
    outerInputX = 0;
    outerInputZ = 0;
}

bool RoleInput::IsMoveInputZero() const {
    // A drag of a single pixel already counts as movement against this threshold.
    return std::abs(inputX_) + std::abs(inputZ_) < 0.01f;
}

void RoleInput::StartAttack() {
    if (canInput) {
        StartAttackAction.Invoke();
    }
}

// StartAttackAction keeps its listeners, unlike the three events cleared here.
void RoleInput::OnDead() {
    canInput = false;
    FirstInputAction.Clear();
    UpHandAction.Clear();
    StartPressAction.Clear();
    // The shield's bindings went with the listeners; the next battle start makes them again.
    defenseBound_ = false;
}

void RoleInput::OnRebirth() {
    canInput = true;
}

void RoleInput::ChangeAPR(APRController* target) {
    // A null target is ignored, so the previous ragdoll goes on receiving the direction.
    if (target) {
        apr = target;
    }
}

bool RoleInput::CanStartInput() const {
    // Only in the Home game type does a finger on the UI keep a drag from starting.
    return !(Main::CurGameType() == GameType::Home && Framework::UIEventHelper::CheckFingerOnUI());
}

bool RoleInput::IsUserSteering() {
    return engine::Input::GetMouseButton(0) || KeyAxes() != glm::vec2(0);
}

glm::vec2 RoleInput::KeyAxes() {
    return {engine::Input::GetAxisRaw("Horizontal"), engine::Input::GetAxisRaw("Vertical")};
}

void RoleInput::UpdateMobileInput() {
    if (engine::Input::touchCount() == 0) {
        // The axes are left alone here: the end of a drag has already zeroed them, and
        // UpdateKeyInput may be holding a key direction in them.
        return;
    }
    const engine::Touch& touch = engine::Input::GetTouch(0);
    const glm::vec3 point(touch.position.x, touch.position.y, 0);
    if (touch.phase == engine::TouchPhase::Began && CanStartInput()) {
        fingerPress = true;
        initPostion = point;
        StartPressAction.Invoke();
        return;
    }
    if (fingerPress &&
        (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary)) {
        // The offset is taken before the anchor moves, so the easing below shows from the next
        // frame on.
        inputX_ = point.x - initPostion.x;
        inputZ_ = point.y - initPostion.y;
        UpdateInitPos(point);
        return;
    }
    if (touch.phase == engine::TouchPhase::Ended && fingerPress) {
        fingerPress = false;
        UpHandAction.Invoke();
    }
    // Also reached by a touch that was refused as a drag because it began on the UI: it never set
    // fingerPress, so its movement steers nothing.
    inputX_ = 0;
    inputZ_ = 0;
}

void RoleInput::UpdateInitPos(const glm::vec3& curPos) {
    if (glm::distance(initPostion, curPos) > _maxDis) {
        // Clamped like any interpolation fraction, so a long frame lands on the finger, never past it.
        const float fraction = std::clamp(engine::Time::deltaTime() * kAnchorFollowRate, 0.0f, 1.0f);
        // With the default radius of 200, a finger 300 pixels away and a frame of 1/60 s, the
        // fraction is about 0.083: the anchor moves 25 pixels and the distance drops to 275.
        initPostion = glm::mix(initPostion, curPos, fraction);
    }
}

void RoleInput::UpdatePCInput() {
    const glm::vec2 mouse = engine::Input::mousePosition();
    const glm::vec3 pointer(mouse.x, mouse.y, 0);
    if (engine::Input::GetMouseButtonDown(0) && CanStartInput()) {
        fingerPress = true;
        initPostion = pointer;
        StartPressAction.Invoke();
    } else if (engine::Input::GetMouseButton(0) && fingerPress) {
        // This variant leaves a unit direction in the outer values, whereas the touch variant
        // writes pixel offsets straight into inputX_ and inputZ_.
        const glm::vec3 dir = Framework::MathUtil::Normalize(pointer - initPostion);
        outerInputX = dir.x;
        outerInputZ = dir.y;
        UpdateInitPos(pointer);
    } else if (engine::Input::GetMouseButtonUp(0) && fingerPress) {
        fingerPress = false;
        outerInputX = 0;
        outerInputZ = 0;
        UpHandAction.Invoke();
    }
}

void RoleInput::UpdateKeyInput() {
    // A drag outranks the keys. Forgetting the key state here keeps a later frame from zeroing the
    // axes on its account.
    if (fingerPress) {
        keyInput_ = false;
        return;
    }
    const glm::vec2 axes = KeyAxes();
    const bool held = axes != glm::vec2(0);
    // The frame after the keys are let go must still write, because the axes would otherwise keep
    // their last value, such as 150, and the character would walk on. With no keys in either
    // frame, the touch result stands.
    if (held || keyInput_) {
        inputX_ = axes.x * kKeyDragPixels;
        inputZ_ = axes.y * kKeyDragPixels;
    }
    keyInput_ = held;
}

void RoleInput::ShowMoveInputUI(const glm::vec3&) {}

void RoleInput::HideMoveInputUI() {}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleInput)
