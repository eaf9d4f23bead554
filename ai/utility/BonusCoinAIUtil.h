#pragma once

#include "framework/events/Callback.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>

namespace engine {
class Collider;
struct RaycastHit;
} // namespace engine

namespace Zor {

class BonusPushObj;
class MapManager;
class RoleBonusCoinPlus;
class Role;

// The coin round's box queries on the battle-coin layer, shared by the coin round and its AI, and the
// coin AI's choice of where to walk.
class BonusCoinAIUtil {
public:
    // Sizes of the shared buffers.
    static constexpr int kTargetCoinCount = 100;
    static constexpr int kMoveDirCount = 12;
    static constexpr int kWallObstacleCount = 2;
    // The pusher's full size is divided by this for the AI's own test of the coins it holds: a little
    // smaller than the box that marks the coins' last pusher, so a coin at the box's rim is not counted.
    static constexpr float kPushingBoxDivisor = 2.2f;
    // The probe point of a direction lies this many character radii ahead.
    static constexpr float kProbeRadii = 1.5f;

    // The colliders on the battle-coin layer hit by the unturned box swept along dir over distance,
    // nearest first, as many as fit; how many. Nothing for a zero direction.
    static int BoxCastAllBattleCoins(std::span<engine::RaycastHit> hits, const glm::vec3& center,
                                     const glm::vec3& dir, const glm::vec3& halfExtents, float distance);
    // The colliders on the battle-coin layer touching the turned box, as many as fit; how many.
    static int OverlapBoxAllBattleCoins(std::span<engine::Collider*> colliders, const glm::vec3& center,
                                        const glm::quat& rotation, const glm::vec3& halfExtents);
    // The coins still on the arena inside the character's pusher box (its full size / kPushingBoxDivisor),
    // as many as fit into pushingCoins, their value summed into totalValue; how many.
    static int GetRolePushingBattleCoins(Role* self, std::span<BonusPushObj*> pushingCoins, int& totalValue);
    // Calls handler with every coin still on the arena inside the character's pusher box (its full
    // size, turned with it); nothing for a character without a coin-round part or a pusher.
    static void HandleRolePushCoins(Role* self, const Framework::Callback<BonusPushObj*>& handler);
    // The coins still on the arena ahead of the character along dir, across the arena, as many as fit
    // into targetCoins, their value summed into totalValue; how many.
    static int GetRoleTargetBattleCoins(Role* self, const glm::vec3& dir, std::span<BonusPushObj*> targetCoins,
                                        int& totalValue);
    // Of a fan of kMoveDirCount directions over totalAngle around the character's forward, the one with
    // the most coin value ahead (the earlier in the fan's order on a tie) whose first step is walkable;
    // targetPoint is the arena edge point along it, a character radius short of the edge. False, with
    // targetPoint the character's ground point, when no direction has any coin ahead.
    static bool GetMovePoint(Role* self, float totalAngle, glm::vec3& targetPoint);
    // A collider on the block layer within radius of the point.
    static bool HasWallObstacle(const glm::vec3& point, float radius);
    // The battle-coin layer's mask.
    static int BattleCoinMask();

    // Shared buffers, used only inside one call.
    static inline std::array<BonusPushObj*, kTargetCoinCount> targetCoins{};
    static inline std::array<glm::vec3, kMoveDirCount> tempGetMoveDirs{};
    static inline std::array<engine::Collider*, kWallObstacleCount> tempWallObstacles{};

private:
    // The colliders on the battle-coin layer inside the pusher box of the character's coin-round part,
    // its full size divided by extentsDivisor, into the part's overlap buffer; how many (0 without a
    // part or a pusher). part is set to the character's coin-round part.
    static int OverlapPusherBox(Role* self, float extentsDivisor, RoleBonusCoinPlus*& part);
    // The coin of a collider while it is still on the arena; null otherwise.
    static BonusPushObj* CoinInPlay(const engine::Collider* collider);
    // Where the ray from origin along dir crosses the arena's circle, moved lengthOffset along the ray
    // but never behind the origin; the origin itself for a zero direction.
    static glm::vec3 ForwardEdgePoint(const MapManager& map, const glm::vec3& origin, const glm::vec3& dir,
                                      float lengthOffset);
};

} // namespace Zor
