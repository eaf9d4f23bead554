/*
 * Carries a blow from a weapon to the wall pieces it breaks. TryBoomWall has the weapon's row and
 * the collider or sphere search fill a BoomTargetData, then the row's broken type picks the path:
 * a slice acts on one piece, a burst on every piece found. Both paths raise the wall's hit count
 * before asking whether it gives way. Sphere searches share one static buffer, so its results are
 * copied into the target's list before another search can overwrite them.
 */
#include "fighters/scenery/BoomHelper.h"

#include "data/static/SDBullet.h"
#include "data/static/SDWeapon.h"
#include "fighters/scenery/WallBoom.h"
#include "fighters/scenery/WallBoomChild.h"
#include "fighters/scenery/WallBoomData.h"
#include "fighters/weapons/WeaponData.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "game/Main.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <string>

namespace Zor {

namespace {

constexpr const char* kNoTags = "Null";
constexpr const char* kAnyTag = "All";

// A melee weapon breaks only the pieces its row names by tag.
bool TagsAllow(const StaticData::SDWeapon& row, const engine::Collider& collider) {
    // Both special words count only as the first entry; further back they are compared like
    // ordinary tags. An empty list breaks nothing.
    const std::vector<std::string>& tags = row.torranBrokenTags;
    if (tags.empty() || tags.front() == kNoTags) {
        return false;
    }
    return tags.front() == kAnyTag || std::ranges::any_of(tags, [&](const std::string& tag) {
               return collider.gameObject()->CompareTag(tag);
           });
}

// The broken type is cast unchecked; a value that is neither Single nor Slice matches no branch in
// TryBoomWall, so the blow breaks nothing.
void TakeRow(const StaticData::SDWeapon& row, WeaponAtkType type, BoomHelper::BoomTargetData& result) {
    result.weaponType = type;
    result.brokenType = static_cast<TerranBrokenType>(row.torranBrokenType);
    result.dirForce = static_cast<float>(row.dirForce);
    result.outerForce = static_cast<float>(row.outerForce);
}

} // namespace

std::array<engine::Collider*, BoomHelper::kFindBuffer> BoomHelper::findWallBoomResults{};

void BoomHelper::TryBoomWall(WeaponAtkType atkType, const WeaponData* weaponData, engine::Collider* other,
                             const glm::vec3& originPos) {
    BoomTargetData target;
    if (!TryFindTargetWallBooms(atkType, weaponData, other, originPos, target)) {
        return;
    }
    if (target.brokenType == TerranBrokenType::Slice) {
        SlicePiece(target, originPos);
    } else if (target.brokenType == TerranBrokenType::Single) {
        BurstPieces(target, originPos);
    }
}

bool BoomHelper::TryFindTargetWallBooms(WeaponAtkType atkType, const WeaponData* data,
                                        engine::Collider* collider, const glm::vec3& centerPos,
                                        BoomTargetData& result) {
    const StaticData::SDWeapon* row = data ? data->sdWeapon : nullptr;
    if (!row || !row->canBoomWall) {
        return false;
    }
    // A melee blow must pass the tag test and hit an actual piece. The bullet path below tests no
    // tags and returns true even with no pieces found, which both breaking methods accept.
    if (atkType == WeaponAtkType::Self) {
        if (!collider || !TagsAllow(*row, *collider)) {
            return false;
        }
        TakeRow(*row, atkType, result);
        GetWallBoomChilds(BoomTargetFindType::Single, centerPos, 0, collider, result.childs);
        return !result.childs.empty();
    }
    if (atkType == WeaponAtkType::Bullet && data->sdBullet) {
        TakeRow(*row, atkType, result);
        const float radius = data->sdBullet->radius;
        // A bullet with radius 0 reaches just the piece it hit; with radius 3 it reaches the
        // pieces within 3 units of the impact, whatever collider was hit.
        GetWallBoomChilds(radius > 0 ? BoomTargetFindType::Sphere : BoomTargetFindType::Single, centerPos,
                          radius, collider, result.childs);
        return true;
    }
    return false;
}

void BoomHelper::GetWallBoomChilds(BoomTargetFindType findType, const glm::vec3& centerPos, float radius,
                                   engine::Collider* collider, std::vector<WallBoomChild*>& result) {
    if (findType == BoomTargetFindType::Single) {
        // The component is looked up on the collider's own object, so a collider on a child object
        // of a piece finds nothing.
        if (WallBoomChild* child = collider ? collider->gameObject()->GetComponent<WallBoomChild>() : nullptr) {
            result.push_back(child);
        }
        return;
    }
    const WeaponsDatabase* db = Main::Instance ? Main::Instance->weaponDB : nullptr;
    if (findType != BoomTargetFindType::Sphere || !db) {
        return;
    }
    const int n = engine::Physics::OverlapSphereNonAlloc(centerPos, radius, findWallBoomResults, db->wallMask);
    // Only the first n entries belong to this search; those after them may be left from an earlier
    // one.
    for (int i = 0; i < n; ++i) {
        engine::Collider* found = findWallBoomResults[static_cast<size_t>(i)];
        if (WallBoomChild* child = found->gameObject()->GetComponent<WallBoomChild>()) {
            result.push_back(child);
        }
    }
}

void BoomHelper::SlicePiece(const BoomTargetData& target, const glm::vec3& originPos) {
    if (target.childs.empty()) {
        return;
    }
    // One piece sets the cut, even when a sphere search found several.
    WallBoomChild* piece = target.childs.front();
    WallBoom* wall = piece->rootBoom.get();
    if (!wall) {
        return;
    }
    wall->AddHitCount();
    // The blow just counted is included: with maxHitTime 3 the third blow slices, and the fourth
    // makes the count 4 and no longer matches.
    if (wall->CanSlice()) {
        wall->StartSlice(piece, BlowOn(target, *piece, originPos));
    }
}

void BoomHelper::BurstPieces(const BoomTargetData& target, const glm::vec3& originPos) {
    const std::vector<WallBoomChild*>& pieces = target.childs;
    // For pieces A1, A2 and B1 of walls A and B, A is counted at A1, skipped at A2, and B is
    // counted at B1. The search covers just the pieces before the current one, so the first piece
    // of each wall does the counting.
    for (auto it = pieces.begin(); it != pieces.end(); ++it) {
        WallBoomChild* piece = *it;
        WallBoom* wall = piece->rootBoom.get();
        // A wall counts one blow however many of its pieces the blow reaches.
        const bool counted = std::any_of(pieces.begin(), it, [wall](const WallBoomChild* earlier) {
            return earlier->rootBoom == wall;
        });
        if (wall && !counted) {
            wall->AddHitCount();
            if (wall->CanBoom()) {
                wall->StartBoom();
            }
        }
        // This follows the counting because Boom ignores a piece whose wall is below its limit,
        // and follows StartBoom because that makes the bodies non-kinematic.
        piece->Boom(BlowOn(target, *piece, originPos));
    }
}

WallBoomData BoomHelper::BlowOn(const BoomTargetData& target, const WallBoomChild& piece,
                                const glm::vec3& originPos) {
    WallBoomData data;
    data.dirForce = target.dirForce;
    data.outerForce = target.outerForce;
    // Points from the blow to the piece at full length; the receivers flatten and normalize it.
    // From (0, 1, 0) to a piece at (3, 2, 4) it is (3, 1, 4), later used as (0.6, 0, 0.8).
    data.hitDir = piece.transform()->position() - originPos;
    return data;
}

} // namespace Zor
