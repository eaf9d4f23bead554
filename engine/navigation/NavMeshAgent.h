#pragma once

#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavigationAgent.h"

#include <glm/glm.hpp>

namespace engine {

// A character's place on the navigation mesh, where its transform puts it. It plans paths from there but
// never moves anything: the character walks by its own input.
class NavMeshAgent final : public NavigationAgent {
public:
    // Enabled and within its height of the mesh.
    bool isOnNavMesh() const;
    // A path from the agent to the target; false, with an invalid path, while it is not on the mesh.
    bool CalculatePath(const glm::vec3& targetPosition, NavMeshPath& path) const;
    // Ends a crossing of an off-mesh link; the baked meshes hold none, so there is nothing to end.
    void CompleteOffMeshLink() {}

    void Fields(FieldVisitor& v) override;

    // Size of the agent (m).
    float radius = 0.5f;
    float height = 2.0f;
    // Areas the agent walks on.
    int areaMask = -1;
    // Movement choices kept for content; the agent never steers, so they change nothing here.
    bool autoTraverseOffMeshLink = true;
    bool autoRepath = true;
    bool autoBraking = true;
};

} // namespace engine
