#include "game/rules/GameRuleMng.h"

#include "game/GameConfig.h"
#include "game/Main.h"
#include "game/coinround/GRBattleCoinPlus.h"
#include "game/rules/GRHomePlus.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

GameRuleMng::~GameRuleMng() = default;

void GameRuleMng::Fields(engine::FieldVisitor& visitor) {
    visitor("fixedEnemyGenerCount", fixedEnemyGenerCount);
    visitor("rebirthPointsParent", rebirthPointsParent);
    visitor("roundWall", roundWall);
    visitor("leftDeathPoint", leftDeathPoint);
    visitor("rightDeathPoint", rightDeathPoint);
    visitor("topDeathPoint", topDeathPoint);
    visitor("bottomDeathPoint", bottomDeathPoint);
    visitor("winTime", winTime);
    visitor("generLitAnimal", generLitAnimal);
    visitor("generWildAnimal", generWildAnimal);
    visitor("generMapItem", generMapItem);
}

void GameRuleMng::OnUpdate() {}

void GameRuleMng::OnFixedUpdate() {}

void GameRuleMng::Init(const std::string& /*ruleID*/) {}

void GameRuleMng::PostInit() {}

void GameRuleMng::OnGameStart() {}

void GameRuleMng::OnRoleDead(Role* /*role*/) {}

void GameRuleMng::OnSelfDead() {
    Main* main = Main::Instance.get();
    if (!main) {
        return;
    }
    main->OnGameEnd();
    if (main->curGameConfig) {
        main->StartLoadScene(main->curGameConfig->nextType, false);
    }
}

void GameRuleMng::OnSelfWinGame() {}

void GameRuleMng::HandleActiveBattleEnd() {}

int GameRuleMng::GetResumePlayerCount() const { return 0; }

int GameRuleMng::GetTotalPlayerCount() const { return 0; }

int GameRuleMng::RemoveFromWallForce() const { return 0; }

void GameRuleMng::RemoveFromWall(Role* /*role*/) {}

void GameRuleMng::AfterCalReward() {}

void GameRuleMng::OnRoleOutside(Role* /*role*/) {}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GameRuleMng)
