#pragma once

#include "framework/events/MulticastAction.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace StaticData {
class SDGameRule;
} // namespace StaticData

namespace Zor {

class GRBattleCoinPlus;
class GRHomePlus;
class Role;

// The round's referee, on the scene's configuration object: each physics step it judges where every
// character is (dead below the rule's death height, outside past the arena's edge), counts the
// fighters' deaths, declares the user's win in an arena battle and ends the game when the user's own
// character dies. The home island and the coin round plug their own steps in.
class GameRuleMng : public engine::Behaviour {
public:
    ~GameRuleMng() override;

    void Fields(engine::FieldVisitor& visitor) override;

    // The frame step (the coin round's clock and coins).
    virtual void OnUpdate();
    // The physics step: judging, then the home or coin-round plug-in.
    virtual void OnFixedUpdate();
    // The round's set-up with the SDGameRule row that judges it, and the step after the other managers'.
    virtual void Init(const std::string& ruleID);
    virtual void PostInit();
    // The game has started.
    virtual void OnGameStart();

    // A character fell below the death height (or a controlled wolf died for its rider).
    void OnRoleDead(Role* role);
    // The user's own character died: the game ends and the kind that follows it loads.
    void OnSelfDead();
    // The user's character leaves at once (sent outside, then dead), which ends the game; callers set
    // the running configuration's nextType first.
    void ActiveToNextGame();
    // An arena battle or a coin round.
    static bool IsInFightGame();
    // The user is the last fighter of an arena battle.
    void OnSelfWinGame();
    // The floor gives way under the end of a round: win object, Block floor, hiding lists.
    void HandleActiveBattleEnd();
    // Fighters still in, and all fighters of this game.
    int GetResumePlayerCount() const;
    int GetTotalPlayerCount() const;
    // The rescue hand's shove.
    static int RemoveFromWallForce();
    void RemoveFromWall(Role* role);
    // The user's fighter has landed. The rules act on nothing there: the coins of a fall home are
    // shown, not paid.
    void AfterSelfEndLeafing();
    void AfterCalReward();
    void OnRoleOutside(Role* role);

    // Opponents to spawn when above 0.
    int fixedEnemyGenerCount = 0;
    // Its children are the spawn points, in child order.
    engine::Ref<engine::Transform> rebirthPointsParent;
    // A wall shown only during the tutorial's first battle.
    engine::Ref<engine::GameObject> roundWall;
    // World positions of the spawn points, built by Init.
    std::vector<glm::vec3> rebirthPointsList;
    // The drop-in height the spawning manager uses.
    float birthY = 0;
    // Kept for the scene data; nothing reads them.
    engine::Ref<engine::GameObject> leftDeathPoint;
    engine::Ref<engine::GameObject> rightDeathPoint;
    engine::Ref<engine::GameObject> topDeathPoint;
    engine::Ref<engine::GameObject> bottomDeathPoint;
    // The win object of an arena battle, made by PostInit.
    engine::Ref<engine::GameObject> curWinObj;
    // Seconds from the win until the win edges disappear.
    float winTime = 5;
    // Roosters, wolves and map items are allowed.
    bool generLitAnimal = true;
    bool generWildAnimal = true;
    bool generMapItem = true;
    // Fighters other than the user that died this game.
    int deadRoleCount = 0;
    // Raised after a fighter's death is handled: (last attacker, victim).
    Framework::MulticastAction<Role*, Role*> AfterRoleDeadAction;
    // The rule row of this game; null until Init finds it.
    const StaticData::SDGameRule* sdGameRule = nullptr;
    // The user has won this arena battle.
    bool isSelfWin = false;
    // Judging runs only once true.
    bool gameStart = false;
    // The coin round's and the home island's plug-ins, components of this object.
    engine::Ref<GRBattleCoinPlus> battleCoinPlus;
    engine::Ref<GRHomePlus> homePlus;

private:
    // Sorts one character into the step's outside or dying list by where its root is.
    void JudgeRole(Role* role, bool atHome);
    // The win's edges go winTime after the win, with the objects hidden then.
    void OnWinTimeEnd();

    // Per-step scratch lists, filled and emptied within one physics step.
    std::vector<engine::Ref<Role>> tempOutsideRoles;
    std::vector<engine::Ref<Role>> tempDyingRoles;
    // The countdown that trims the win object; -1 when none runs.
    int32_t winTimeCDIdx_ = -1;
};

} // namespace Zor
