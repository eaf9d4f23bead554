#pragma once

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {

// Marks a scene as having a navigation mesh and says how to bake it: the agent it is for and the layers
// whose static colliders are walkable. The other static colliders are obstacles.
class NavMeshSettings final : public Component {
public:
    void Fields(FieldVisitor& v) override;

    NavMeshBuildSettings build;
    std::vector<std::string> walkableLayers{"Ground"};
};

} // namespace engine
