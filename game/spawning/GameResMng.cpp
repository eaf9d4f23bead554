#include "game/spawning/GameResMng.h"

#include "fighters/items/Diamond.h"
#include "fighters/items/MapItem.h"
#include "fighters/riding/Rider.h"
#include "fighters/role/Role.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

int GameResMng::standardAIEvaluation = 0;

GameResMng::~GameResMng() = default;

void GameResMng::Fields(engine::FieldVisitor& visitor) {
    visitor("groundCollider", groundCollider);
    visitor("riders", riders);
    visitor("winObjName", winObjName);
    visitor("roleStartWinHiding", roleStartWinHiding);
    visitor("roleEndWinHiding", roleEndWinHiding);
    visitor("mapItemGenerParent", mapItemGenerParent);
}

void GameResMng::OnUpdate() {}

void GameResMng::OnFixedUpdate() {}

void GameResMng::Init() {}

void GameResMng::OnGameStart() {}

void GameResMng::OnGameEnd() {}

void GameResMng::OnSelfWinGame() {}

void GameResMng::StartQuickGenerMapItem() {}

void GameResMng::StopGenerMapItem() {}

Role* GameResMng::GenerWildAnimal(const std::string& /*id*/, const glm::vec3& /*pos*/) { return nullptr; }

const StaticData::SDMapItem* GameResMng::GetMapItemData(const std::string& /*id*/, int /*lv*/) const {
    return nullptr;
}

int GameResMng::GetEnemyGenerIdx(int /*ruleID*/, int /*curIdx*/, int /*rolePoolCount*/) { return -1; }

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GameResMng)
