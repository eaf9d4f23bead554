#pragma once

#include "fighters/scenery/TerranBrokenType.h"
#include "fighters/weapons/WeaponAtkType.h"

#include <array>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Collider;
}

namespace Zor {

class WallBoomChild;
struct WallBoomData;
struct WeaponData;

// Decides which wall pieces a weapon's contact or a bullet's impact reaches, and applies the weapon
// row's way of breaking them.
class BoomHelper {
public:
    // How the pieces of a blow are found.
    enum class BoomTargetFindType {
        Null = 0,
        // Every piece within a radius of the blow.
        Sphere = 1,
        // The piece of the collider hit.
        Single = 2,
    };

    // The pieces one blow reaches and how it breaks them.
    struct BoomTargetData {
        std::vector<WallBoomChild*> childs;
        WeaponAtkType weaponType = WeaponAtkType::Null;
        TerranBrokenType brokenType = TerranBrokenType::Null;
        float dirForce = 0;
        float outerForce = 0;
    };

    // Most colliders one sphere search reads.
    static constexpr int kFindBuffer = 100;

    // One blow of a melee weapon (Self) or a bullet (Bullet) struck at originPos on the collider.
    static void TryBoomWall(WeaponAtkType atkType, const WeaponData* weaponData, engine::Collider* other,
                            const glm::vec3& originPos);
    // Fills data for the blow; true when the weapon's row lets it break anything.
    static bool TryFindTargetWallBooms(WeaponAtkType atkType, const WeaponData* data,
                                       engine::Collider* collider, const glm::vec3& centerPos,
                                       BoomTargetData& result);
    // The pieces a blow found that way reaches, appended to result.
    static void GetWallBoomChilds(BoomTargetFindType findType, const glm::vec3& centerPos, float radius,
                                  engine::Collider* collider, std::vector<WallBoomChild*>& result);

private:
    static void BurstPieces(const BoomTargetData& target, const glm::vec3& originPos);
    static void SlicePiece(const BoomTargetData& target, const glm::vec3& originPos);
    static WallBoomData BlowOn(const BoomTargetData& target, const WallBoomChild& piece,
                               const glm::vec3& originPos);

    // The sphere search's results, reused by every blow.
    static std::array<engine::Collider*, kFindBuffer> findWallBoomResults;
};

} // namespace Zor
