#include "fighters/role/Player.h"

#include "ai/controller/RoleAI.h"
#include "fighters/dress/RoleDress.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "framework/util/MathUtil.h"
#include "framework/util/QuorvExpand.h"
#include "game/Main.h"
#include "game/coinround/PlayerBonusCoinHandler.h"
#include "game/spawning/GameResMng.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace Zor {

namespace {

// How far in front of the borrowed character the slot's own fighter reappears.
constexpr float kBackToInitForward = 2;

// The fighters still in, on the round's spawning manager; null outside a round.
std::vector<engine::Ref<Role>>* AliveRoles() {
    Main* main = Main::Instance.get();
    GameResMng* spawning = main ? main->gameResMng.get() : nullptr;
    return spawning ? &spawning->aliveRoles : nullptr;
}

} // namespace

Player::Player(int idx, bool realControll) : playerIdx(idx), realControll(realControll) {}

Player::~Player() = default;

void Player::SetRole(Role* role) {
    if (!role || role->controlledByPlayer) {
        return;
    }
    std::vector<engine::Ref<Role>>* alive = AliveRoles();
    if (Role* current = curRole.get()) {
        current->OnPlayerEndCtrl();
        if (alive) {
            std::erase(*alive, current);
        }
    } else {
        initRole = role;
        if (realControll) {
            // The user's fighter lives for the whole run, through every scene load.
            Framework::QuorvExpand::DonDestoryOnLoad(role->gameObject());
        }
    }
    curRole = role;
    role->OnPlayerStartCtrl(playerIdx, realControll);
    if (alive && std::find(alive->begin(), alive->end(), role) == alive->end()) {
        alive->emplace_back(role);
    }
}

void Player::BackToInitRole() {
    Role* first = initRole.get();
    Role* current = curRole.get();
    if (!first || !current) {
        return;
    }
    if (first->apr && current->rCurPosRoot) {
        const engine::Transform& root = *current->rCurPosRoot;
        // Raised by the borrowed character's height over the navigation mesh, so the fighter stands
        // on the ground in front of it rather than inside it.
        const float navHeight = current->rAI ? current->rAI->navHeight : 0;
        first->apr->SetPosition(root.position() + glm::vec3(0, navHeight, 0) + root.forward() * kBackToInitForward);
        first->apr->SetLookRotation(
            Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(root.forward())));
    }
    if (first->rDress) {
        first->rDress->StopParachute();
    }
    SetRole(first);
    // Taking the fighter back leaves its mind off, as every change of slot does; a computer's fighter
    // returning from a borrowed character thinks again at once, or it would stand idle until hit.
    if (current != first && curRole.get() == first && first->rAI) {
        first->rAI->SetCanThinking(true);
    }
}

void Player::OnGameStart(int initCount) {
    isDead = false;
    diamondInitCount = initCount;
    if (Main::CurGameType() == GameType::BonusCoin) {
        if (!pBonusCoin) {
            pBonusCoin = std::make_unique<PlayerBonusCoinHandler>();
        }
        pBonusCoin->Reset(this);
    }
}

void Player::OnRoleDead() {
    isDead = true;
    DeadAction.Invoke();
    if (Role* current = curRole.get(); current && current->apr) {
        current->apr->ResetAllSpeed();
    }
}

void Player::ChangeDiamondCount(int addCount) {
    diamondCount += addCount;
    if (addCount != 0) {
        DiamonUpdateAction.Invoke(addCount);
    }
}

void Player::IntDiamondCount() {
    diamondCount = 0;
    ChangeDiamondCount(diamondInitCount);
}

} // namespace Zor
