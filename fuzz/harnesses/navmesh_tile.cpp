#include "FuzzSupport.h"

#include "engine/navigation/NavMesh.h"

#include <glm/glm.hpp>

namespace {

// Points over and around an arena: the queries the characters and the AI ask of a scene's mesh.
constexpr float kSpan[] = {-12.0f, -3.0f, 0.0f, 4.0f, 15.0f};

} // namespace

// A scene's navigation mesh as shipped beside it; when it is taken, the nearest points and the paths
// between points over it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    if (engine::NavMesh::SetNavMeshData(fuzz::Text(data, size))) {
        engine::NavMeshHit hit;
        engine::NavMeshPath path;
        glm::vec3 previous(0.0f);
        for (float x : kSpan) {
            for (float z : kSpan) {
                const glm::vec3 point(x, 0.5f, z);
                engine::NavMesh::SamplePosition(point, hit, 3.0f, engine::NavMesh::AllAreas);
                engine::NavMesh::CalculatePath(previous, point, engine::NavMesh::AllAreas, path);
                previous = point;
            }
        }
    }
    engine::NavMesh::RemoveAllNavMeshData();
    return 0;
}
