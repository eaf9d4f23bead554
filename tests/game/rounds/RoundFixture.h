#pragma once

#include "tests/game/road/RoadFixture.h"
#include "tests/support/KnockOff.h"

#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "game/MapManager.h"
#include "game/spawning/GameResMng.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/vec3.hpp>

namespace Zor {

// A whole round played headless on the shipped content, the way a player plays it: the road boots and
// loads the round, the user's fighter is steered by held keys, and opponents (no AI yet) take
// scripted hits.
class RoundFixture : public RoadFixture {
protected:
    // Most frames a round may take from its start to the next load: a minute of play.
    static constexpr int kRoundFrames = 60 * 60;

    // The frame runs the systems the game's own driver runs (held keys reach the input axes, animation,
    // sound and drawing on their null devices).
    void SetUp() override {
        RoadFixture::SetUp();
        engine::Platform::RegisterSystems();
    }

    // A fresh run as after a new install: the data folder and the world emptied, the seed set again.
    void Reinstall(uint32_t seed) {
        TearDown();
        RoundFixture::SetUp();
        engine::Random::InitState(seed);
    }

    // Boots a new player's run and goes to a fight after the tutorial's: the tutorial's fight ends at
    // once, and home is left for the fight that follows it. Null, with a failure, when a step does not
    // come.
    static Main* ToSecondFight(const std::function<void()>& atHome = {}) {
        Main* main = ToHome();
        if (!main || !Rules()) {
            return nullptr;
        }
        if (atHome) {
            atHome();
        }
        Rules()->OnSelfDead();
        if (UntilStarted(GameType::NormalFight) < 0) {
            ADD_FAILURE() << "no fight started from home";
            return nullptr;
        }
        return main;
    }
    // Boots a new player's run, ends the tutorial's fight at once and runs until home has started; with
    // bridge, the publisher bridge is bound to whatever SDK the test registered.
    static Main* ToHome(bool bridge = false) {
        Main* main = Boot(bridge);
        if (UntilStarted(GameType::NormalFight) < 0 || !Rules()) {
            ADD_FAILURE() << "the tutorial's fight did not start";
            return nullptr;
        }
        Rules()->OnSelfDead();
        if (UntilStarted(GameType::Home) < 0) {
            ADD_FAILURE() << "home did not start after the tutorial's fight";
            return nullptr;
        }
        return main;
    }

    static Main* MainObject() { return Main::Instance.get(); }
    static GameRuleMng* Rules() { return MainObject() ? MainObject()->gameRuleMng.get() : nullptr; }
    static GameResMng* Spawning() { return MainObject() ? MainObject()->gameResMng.get() : nullptr; }
    // The user's fighter; null before the spawning manager made it.
    static Role* Self() {
        const Main* main = MainObject();
        return main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
    }
    static glm::vec3 ArenaCentre() {
        const MapManager* map = MainObject() ? MainObject()->mapMng.get() : nullptr;
        return map && map->centerPoint ? map->centerPoint->position() : glm::vec3(0);
    }
    static glm::vec3 RootOf(const Role& role) {
        return role.rCurPosRoot ? role.rCurPosRoot->position() : glm::vec3(NAN);
    }
    static bool InPlay(const Role& role) { return role.isInit && !role.IsDead && !role.IsOutside; }
    static bool OnGround(const Role& role) { return InPlay(role) && role.apr && !role.apr->InAir; }

    // Every fighter of the round is there and has landed from its drop-in.
    static bool AllLanded() {
        const GameResMng* spawning = Spawning();
        return spawning && !spawning->mainRoles.empty() &&
               std::all_of(spawning->mainRoles.begin(), spawning->mainRoles.end(),
                           [](const auto& role) { return role && role->isInit && !role->isLeafing; });
    }

    // Holds the arrow keys that steer the user's fighter along the sign of each axis on the ground
    // (x right, z forward); zero lets the keys go.
    static void HoldKeys(float x, float z) {
        engine::Input::InjectKey(engine::KeyCode::RightArrow, x > 0);
        engine::Input::InjectKey(engine::KeyCode::LeftArrow, x < 0);
        engine::Input::InjectKey(engine::KeyCode::UpArrow, z > 0);
        engine::Input::InjectKey(engine::KeyCode::DownArrow, z < 0);
    }

    // Frames, each after the step, until the condition holds or the budget runs out; how many it took,
    // or -1.
    static int FramesUntil(const std::function<bool()>& done, int budget,
                           const std::function<void(int)>& step = {}) {
        for (int i = 0; i < budget; ++i) {
            if (done()) {
                return i;
            }
            if (step) {
                step(i);
            }
            Step();
        }
        return done() ? budget : -1;
    }

    // Knocks every opponent off until the user has won the arena battle; the frames it took, or -1.
    static int WinTheFight() {
        Role* self = Self();
        if (!self) {
            return -1;
        }
        return FramesUntil([] { return Rules()->isSelfWin; }, kRoundFrames,
                           [self](int frame) { KnockOffAnOpponentEachSecond(*self, frame); });
    }
    // On every 60th frame, knocks the first opponent still in play off the arena.
    static void KnockOffAnOpponentEachSecond(Role& self, int frame) {
        if (frame % 60 != 0) {
            return;
        }
        for (const auto& role : Spawning()->mainRoles) {
            if (role && role.get() != &self && InPlay(*role) &&
                tests::KnockOff(*role, &self, ArenaCentre())) {
                return;
            }
        }
    }
};

} // namespace Zor
