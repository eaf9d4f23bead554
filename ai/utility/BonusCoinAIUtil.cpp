/*
 * Turns physics queries into lists of collectable coins with a summed value, and uses those sums
 * to pick a walking direction. Overlap and sweep results land first in buffers held by the
 * character's coin-round part, then CoinInPlay filters them, so a second query for the same
 * character overwrites the results of the first. GetMovePoint drives the sweep once for each
 * walkable direction of a fan, keeps the richest, and ForwardEdgePoint turns that direction into a
 * destination. Missing game objects, parts or pushers end a query early with zero or false.
 */
#include "ai/utility/BonusCoinAIUtil.h"

#include "ai/controller/RoleAI.h"
#include "ai/utility/NewAIUtility.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/util/MathUtil.h"
#include "framework/util/PosUtility.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/MapManager.h"
#include "game/coinround/BonusPushObj.h"
#include "game/coinround/CoinPusherPlus.h"
#include "game/coinround/RoleBonusCoinPlus.h"

#include "engine/navigation/NavMeshHit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Zor {

namespace {

using Framework::MathUtil;

// Null while there is no Main instance, so callers test the result before reading the radius or
// centre.
const MapManager* Map() {
    const Main* main = Main::Instance.get();
    return main ? main->mapMng.get() : nullptr;
}

int BlockMask() {
    const Main* main = Main::Instance.get();
    return main && main->weaponDB ? main->weaponDB->blockMask : engine::LayerMask::GetMask({Const::BlockMask});
}

} // namespace

int BonusCoinAIUtil::BoxCastAllBattleCoins(std::span<engine::RaycastHit> hits, const glm::vec3& center,
                                           const glm::vec3& dir, const glm::vec3& halfExtents, float distance) {
    // Only the test uses the normalised copy; the sweep below receives dir as given.
    if (MathUtil::Normalize(dir) == glm::vec3(0.0f)) {
        return 0;
    }
    return engine::Physics::BoxCastNonAlloc(center, halfExtents, dir, hits, glm::quat(1, 0, 0, 0), distance,
                                            BattleCoinMask());
}

int BonusCoinAIUtil::OverlapBoxAllBattleCoins(std::span<engine::Collider*> colliders, const glm::vec3& center,
                                              const glm::quat& rotation, const glm::vec3& halfExtents) {
    return engine::Physics::OverlapBoxNonAlloc(center, halfExtents, colliders, rotation, BattleCoinMask());
}

// The out parameter is set even when the result is 0 and may then be null, so callers read the
// part's buffer only for indices below the returned count.
int BonusCoinAIUtil::OverlapPusherBox(Role* self, float extentsDivisor, RoleBonusCoinPlus*& part) {
    part = self ? self->rBonusCoin.get() : nullptr;
    const CoinPusherPlus* pusher = part ? part->coinPusherPlus.get() : nullptr;
    if (!pusher) {
        return 0;
    }
    // The query takes half extents, so a divisor of 2 gives the full box. With kPushingBoxDivisor,
    // a full size of 2.2 gives a half extent of 1.0 instead of 1.1.
    return OverlapBoxAllBattleCoins(part->tempOverlapColliderCoins, pusher->GetPushingCenter(),
                                    pusher->GetPushingRotation(), pusher->GetPushingExtends() / extentsDivisor);
}

BonusPushObj* BonusCoinAIUtil::CoinInPlay(const engine::Collider* collider) {
    BonusPushObj* coin = collider ? collider->gameObject()->GetComponent<BonusPushObj>() : nullptr;
    return coin && coin->CanEat() ? coin : nullptr;
}

int BonusCoinAIUtil::GetRolePushingBattleCoins(Role* self, std::span<BonusPushObj*> pushingCoins,
                                               int& totalValue) {
    totalValue = 0;
    RoleBonusCoinPlus* part = nullptr;
    const int found = OverlapPusherBox(self, kPushingBoxDivisor, part);
    int listed = 0;
    // Coins that no longer fit are left out of the sum too, so totalValue always matches the
    // listed coins.
    for (int i = 0; i < found && listed < static_cast<int>(pushingCoins.size()); ++i) {
        if (BonusPushObj* coin = CoinInPlay(part->tempOverlapColliderCoins[static_cast<size_t>(i)])) {
            pushingCoins[static_cast<size_t>(listed++)] = coin;
            totalValue += coin->count;
        }
    }
    return listed;
}

void BonusCoinAIUtil::HandleRolePushCoins(Role* self, const Framework::Callback<BonusPushObj*>& handler) {
    RoleBonusCoinPlus* part = nullptr;
    const int found = OverlapPusherBox(self, 2.0f, part);
    for (int i = 0; i < found; ++i) {
        BonusPushObj* coin = CoinInPlay(part->tempOverlapColliderCoins[static_cast<size_t>(i)]);
        // CoinInPlay runs right before each call, so a coin that an earlier handler call made
        // uneatable is skipped. A handler that runs another overlap query for this character would
        // replace the buffer being walked.
        if (coin && handler) {
            handler(coin);
        }
    }
}

int BonusCoinAIUtil::GetRoleTargetBattleCoins(Role* self, const glm::vec3& dir, std::span<BonusPushObj*> targetCoins,
                                              int& totalValue) {
    totalValue = 0;
    RoleBonusCoinPlus* part = self ? self->rBonusCoin.get() : nullptr;
    const CoinPusherPlus* pusher = part ? part->coinPusherPlus.get() : nullptr;
    const MapManager* map = Map();
    const glm::vec3 flatDir = MathUtil::Normalize(dir);
    // A non-null pusher implies a non-null self, so testing it first makes the later reads through
    // self valid.
    if (!pusher || !map || !self->rCurPosRoot || !self->rAI || flatDir == glm::vec3(0.0f)) {
        return 0;
    }
    // As wide as a character and half as deep, as tall as the pusher's box; it keeps to the world axes
    // whichever way it is swept.
    const float radius = self->rAI->roleRadius();
    const glm::vec3 halfExtents{radius / 2, pusher->GetPushingExtends().y / 2, radius * 0.25f};
    // Starting one radius ahead at ground height keeps the sweep from beginning at the character's
    // own centre.
    const glm::vec3 start = MathUtil::ClearY(self->rCurPosRoot->position()) + flatDir * radius;
    // Twice the arena radius is its longest chord, so the sweep reaches the far edge from anywhere
    // inside.
    const int found = BoxCastAllBattleCoins(part->tempRaycastColliderCoins, start, flatDir, halfExtents,
                                            map->radius * 2);
    int listed = 0;
    for (int i = 0; i < found && listed < static_cast<int>(targetCoins.size()); ++i) {
        if (BonusPushObj* coin = CoinInPlay(part->tempRaycastColliderCoins[static_cast<size_t>(i)].collider)) {
            targetCoins[static_cast<size_t>(listed++)] = coin;
            totalValue += coin->count;
        }
    }
    return listed;
}

bool BonusCoinAIUtil::GetMovePoint(Role* self, float totalAngle, glm::vec3& targetPoint) {
    const RoleAI* ai = self ? self->rAI.get() : nullptr;
    const MapManager* map = Map();
    if (!ai || !map) {
        targetPoint = ai ? ai->navPosition : glm::vec3(0.0f);
        return false;
    }
    targetPoint = ai->navPosition;
    const glm::vec3 forward = MathUtil::Normalize(MathUtil::ClearY(self->transform()->forward()));
    Framework::PosUtility::GetCircleAroundDir(forward, totalAngle, tempGetMoveDirs,
                                              Framework::AroundPointSortType::Split);
    const float probeLength = ai->roleRadius() * kProbeRadii;
    int bestValue = 0;
    glm::vec3 bestDir(0.0f);
    for (const glm::vec3& dir : tempGetMoveDirs) {
        engine::NavMeshHit hit;
        // With a character radius of 1.5 the probe lies 2.25 ahead. Rejecting a direction here
        // also saves its sweep.
        if (!NewAIUtility::IsTargetPointValid(ai->navPosition + dir * probeLength, hit)) {
            continue;
        }
        int value = 0;
        // Only the value matters here; the shared coin list is overwritten for each direction. The
        // sum covers at most kTargetCoinCount coins.
        GetRoleTargetBattleCoins(self, dir, targetCoins, value);
        // The strict comparison keeps the earlier direction on a tie and never selects one worth
        // nothing.
        if (value > bestValue) {
            bestValue = value;
            bestDir = dir;
        }
    }
    if (bestValue <= 0) {
        return false;
    }
    targetPoint = ForwardEdgePoint(*map, ai->navPosition, bestDir, -ai->roleRadius());
    targetPoint.y = 0;
    return true;
}

glm::vec3 BonusCoinAIUtil::ForwardEdgePoint(const MapManager& map, const glm::vec3& origin, const glm::vec3& dir,
                                            float lengthOffset) {
    const glm::vec3 from = MathUtil::ClearY(origin);
    const glm::vec3 along = MathUtil::Normalize(MathUtil::ClearY(dir));
    const glm::vec3 centre = map.centerPoint ? MathUtil::ClearY(map.centerPoint->position()) : glm::vec3(0.0f);
    // The ray's nearest approach to the centre is `ahead` along it; the circle is crossed the half
    // chord beyond that, whether the centre lies ahead of the origin or behind it.
    const glm::vec3 toCentre = centre - from;
    // Example: centre (0, 0, 0), radius 10, origin (2, 0, 6), direction +x. ahead is -2,
    // missSquared is 40 - 4 = 36 and halfChord is 8, so the edge is 6 away at x = 8. An offset of
    // -1.5 leaves 4.5, ending at x = 6.5.
    const float ahead = glm::dot(toCentre, along);
    const float missSquared = glm::dot(toCentre, toCentre) - ahead * ahead;
    // A line that misses the circle makes the difference negative; clamping it avoids a NaN and
    // leaves the point of nearest approach as the base.
    const float halfChord = std::sqrt(std::max(0.0f, map.radius * map.radius - missSquared));
    // An origin already closer to the edge than the offset keeps its place rather than stepping back.
    return from + along * std::max(0.0f, ahead + halfChord + lengthOffset);
}

// The colliders found are not used, only whether there were any, so a tiny buffer is enough.
bool BonusCoinAIUtil::HasWallObstacle(const glm::vec3& point, float radius) {
    return engine::Physics::OverlapSphereNonAlloc(point, radius, tempWallObstacles, BlockMask()) > 0;
}

// Prefers the weapon database's mask and builds one from the layer name when no database is
// available, so queries also work without it.
int BonusCoinAIUtil::BattleCoinMask() {
    const Main* main = Main::Instance.get();
    if (main && main->weaponDB) {
        return main->weaponDB->battleCoinMask;
    }
    return engine::LayerMask::GetMask({Const::BattleCoinMask});
}

} // namespace Zor
