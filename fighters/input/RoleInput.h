#pragma once

#include "framework/events/MulticastAction.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Zor {

class APRController;
class Role;

// A character's move input: the user's free drag anywhere on the screen (or the desktop's keys), or
// the direction the AI writes from outside; handed to the ragdoll every frame. On the desktop a drag
// with the left mouse button reaches the touch step as touch 0 (the engine's input makes the button
// that touch), so the mouse variant is not run as well: it would raise the press and lift events twice
// for one drag.
class RoleInput : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    void Init(Role* role);
    void OnGameStart();
    void OnUpdate();
    void SetCanInput(bool toggle);
    void SetOuterInput(float x, float z);
    void ResetInputValue();
    bool IsMoveInputZero() const;
    void StartAttack();
    void OnDead();
    void OnRebirth();
    void ChangeAPR(APRController* apr);
    bool CanStartInput() const;
    // The user is steering: a finger (or the first mouse button, which is also touch 0) is on the
    // screen, or an arrow or WASD key is held.
    static bool IsUserSteering();
    void UpdateMobileInput();
    void UpdateInitPos(const glm::vec3& curPos);
    void UpdatePCInput();
    void ShowMoveInputUI(const glm::vec3& worldInputPoint);
    void HideMoveInputUI();

    float inputX() const { return inputX_; }
    float inputZ() const { return inputZ_; }

    // Raised by StartAttack while input is enabled.
    Framework::MulticastAction<> StartAttackAction;
    // The ragdoll that receives the move direction: the character's own, or its mount's while it rides.
    engine::Ref<APRController> apr;
    // When false, all four input values are held at 0.
    bool canInput = true;
    // A unit direction on the ground plane written by the AI; 0, 0 stands still.
    float outerInputX = 0;
    float outerInputZ = 0;
    // The drag anchor in screen pixels (z = 0).
    glm::vec3 initPostion{0};
    // The first-move event has fired or is not wanted.
    bool firstInput = true;
    // Seconds of move input accumulated toward the first-move event.
    float firstInputTime = 0;
    // The user has moved for 2 s in total while the first-move event was pending.
    Framework::MulticastAction<> FirstInputAction;
    // The anchor's follow radius in screen pixels.
    float _maxDis = 200;
    // The finger that held a drag was lifted.
    Framework::MulticastAction<> UpHandAction;
    // A touch began and started a drag.
    Framework::MulticastAction<> StartPressAction;
    // A drag is in progress.
    bool fingerPress = false;

    Role* role() const { return role_.get(); }

    // The drag length, in screen pixels, that a held arrow or WASD key stands for.
    static constexpr float kKeyDragPixels = 150;

private:
    // On the desktop, held arrow and WASD keys steer the user's character while no drag is in progress.
    void UpdateKeyInput();
    // The held move keys as a drag direction: each axis −1, 0 or 1.
    static glm::vec2 KeyAxes();

    // This frame's move axes: the user's finger offset from the anchor in screen pixels (right and up
    // positive), or a copy of the outer input.
    float inputX_ = 0;
    float inputZ_ = 0;
    // The owning character.
    engine::Ref<Role> role_;
    // The keys set the input last frame, so letting them go stops the character.
    bool keyInput_ = false;
    // The shield's finger bindings have been made; the user's character lives across battles, so they
    // are made once, not at every battle start.
    bool defenseBound_ = false;
};

} // namespace Zor
