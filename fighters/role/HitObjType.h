#pragma once

namespace Zor {

// What dealt a hit.
enum class HitObjType { Null = 0, Weapon = 1, Bullet = 2, Shield = 3 };

// How a bullet hit: one target, or an explosion.
enum class BulletHitType { Null = 0, Single = 1, Boom = 2 };

} // namespace Zor
