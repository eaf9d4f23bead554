#include "ai/controller/RoleAI.h"

#include "ai/utility/AIUtility.h"
#include "fighters/role/Role.h"
#include "game/Main.h"
#include "game/MapManager.h"
#include "game/arena/ShrinkCircleHandler.h"
#include "game/pools/PoolMgrCollection.h"

#include <algorithm>

namespace Zor {

namespace {

// How near the last corner of the way into the circle the character counts as arrived.
constexpr float kInShrinkArriveDistance = 1.0f;

ShrinkCircleHandler* ShrinkHandlerOf(const MapManager* map) {
    return map ? map->shrinkHandler.get() : nullptr;
}

MapManager* ArenaMap() {
    const Main* main = Main::Instance.get();
    return main ? main->mapMng.get() : nullptr;
}

} // namespace

void RoleAI::WatchShrink(bool watch) {
    ShrinkCircleHandler* handler = ShrinkHandlerOf(ArenaMap());
    if (!handler) {
        return;
    }
    const auto listener = Framework::Bind<&RoleAI::ShrinkThinking>(this);
    // A second game start without a clear in between must not walk the character in twice.
    handler->ShrinkStartAction.Remove(listener);
    if (watch) {
        handler->ShrinkStartAction.Add(listener);
    }
}

bool RoleAI::OutsideComingCircle() const {
    const MapManager* map = ArenaMap();
    const ShrinkCircleHandler* handler = ShrinkHandlerOf(map);
    return handler && handler->curShrinkCircleData() && handler->shrinking() &&
           map->IsPointOutShrinking(RootPosition(), -kRoleRadius);
}

bool RoleAI::IsWalkingIntoShrink() const {
    return aiAction == RoleAIAction::InShrink && HasTargetPoint() && OutsideComingCircle();
}

void RoleAI::ShrinkThinking() {
    const Role* owner = role.get();
    // A walk already under way is kept rather than planned again.
    if (!canThinking || !owner || owner->realControll || owner->IsDead || owner->IsOutside ||
        !OutsideComingCircle() || IsWalkingIntoShrink()) {
        return;
    }
    const ShrinkCircleHandler* handler = ShrinkHandlerOf(ArenaMap());
    const ShrinkCricleData* stage = handler->curShrinkCircleData();
    NavMeshPoolMgr& pool = PoolMgrCollection::navMeshPathMgr;
    const std::shared_ptr<NavMeshPoolObj> borrowed = pool.Spawn();
    if (!borrowed) {
        return;
    }
    engine::NavMeshPath& path = borrowed->path;
    // The circle the stage ends on is where the character must stand: its centre, not the moving one.
    AIUtility::GetInShrinkPath(role.get(), handler->targetCenterPoint(), stage->finalRadius, path);
    const bool found = path.status == engine::NavMeshPathStatus::PathComplete && !path.corners.empty();
    if (found) {
        // The intention first: the state it ends stops its own walk, which must not be the new one.
        SetAIAction(RoleAIAction::InShrink);
        const size_t kept = std::min(path.corners.size(), tempShrinkPath.size());
        std::copy_n(path.corners.begin(), kept, tempShrinkPath.begin());
        // The walk aims at a point, not at anyone: the character is no one's attacker meanwhile.
        SetDestination(path, nullptr, path.corners.back(), kInShrinkArriveDistance);
    }
    pool.Despawn(borrowed);
}

} // namespace Zor
