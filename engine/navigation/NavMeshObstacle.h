#pragma once

#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

// A shape agents should keep out of, read by game code; it does not change the baked mesh.
class NavMeshObstacle final : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;

    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    // In the object's local space.
    glm::vec3 center{0.0f};
    // The box's full edge lengths (m).
    glm::vec3 size{1.0f};
    // The capsule's radius and height (m).
    float radius = 0.5f;
    float height = 2.0f;
    // Whether it should cut its shape out of the mesh where the engine carves meshes at run time.
    bool carving = false;
};

} // namespace engine
