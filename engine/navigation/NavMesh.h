#pragma once

#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {

// The navigation mesh of the current scene and the queries on it. A scene shipped without a mesh has
// none: every query then answers that nothing was found.
class NavMesh {
public:
    // Every area.
    static constexpr int AllAreas = -1;
    // Where a scene's baked mesh ships, beside the scene of that name.
    static std::string MeshAssetName(std::string_view sceneName);

    // Loads the mesh shipped beside the scene, or drops the current one when there is none.
    static void LoadSceneMesh(const std::string& sceneName);
    // Takes baked bytes as the current mesh; bytes that are no sound mesh leave none, after an error line
    // (the scene's, naming it).
    static bool SetNavMeshData(std::string_view bytes);
    static void RemoveAllNavMeshData();
    static bool HasMesh();

    // The nearest point on the mesh of an area in `areaMask` within `maxDistance` of `sourcePosition`.
    static bool SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    // A path over areas in `areaMask`. True when a path was found, complete or partial; the path's status
    // says which. The ends are looked for a little around the given points.
    static bool CalculatePath(const glm::vec3& sourcePosition, const glm::vec3& targetPosition, int areaMask,
                              NavMeshPath& path);

private:
    // Takes the bytes as the current mesh when they are a sound tile; `what` names them in the error line.
    static bool Take(std::string_view bytes, const std::string& what);
};

} // namespace engine
