#pragma once

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"

#include <optional>
#include <string>

namespace engine {

// Bakes geometry into the bytes of a navigation mesh, which NavMesh::SetNavMeshData reads. The same
// geometry and settings give the same bytes. No bytes, after an error line, when the geometry holds no
// walkable place or the settings make no sense.
class NavMeshBaker {
public:
    static std::optional<std::string> Bake(const NavMeshGeometry& geometry,
                                           const NavMeshBuildSettings& settings);
};

} // namespace engine
