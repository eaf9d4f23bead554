#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

namespace engine {
class MeshCollider;
class MeshRenderer;
class Rigidbody;
} // namespace engine

namespace Zor {

class WallBoom;
struct WallBoomData;

// One pre-cut piece of a breakable wall; its wall sets it up and counts the blows it takes.
class WallBoomChild : public engine::Behaviour {
public:
    // The impulse of a burst on this piece, once its wall has taken enough blows.
    void Boom(const WallBoomData& data);
    // Waits as a burst wall does, lets the piece fall through the floor, then destroys it.
    engine::Task RemoveSelf();

    // The wall that collected the piece; a cut-off piece keeps it, and it may be gone.
    engine::Ref<WallBoom> rootBoom;
    // The piece's own body; null once a slice has made it part of the cut-off body.
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::MeshCollider> col;
    engine::Ref<engine::MeshRenderer> render;
    // The piece has had a burst impulse.
    bool isBoom = false;
};

} // namespace Zor
