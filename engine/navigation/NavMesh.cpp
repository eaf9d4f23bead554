#include "engine/navigation/NavMesh.h"

#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace engine {

namespace {

// Search nodes for one path query, and the most polygons and corners a path holds.
constexpr int kMaxSearchNodes = 2048;
constexpr int kMaxPolys = 256;
constexpr int kMaxCorners = 256;
// How far around a path's ends the mesh is looked for (m): a character's ground point may sit a little
// off or above the mesh.
constexpr float kEndSearchExtents[3] = {1.0f, 2.0f, 1.0f};

struct DetourFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

struct LoadedMesh {
    std::unique_ptr<dtNavMesh, DetourFree> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourFree> query;
    // Reused by every path query, so queries allocate nothing.
    std::array<dtPolyRef, kMaxPolys> polys{};
    std::array<float, kMaxCorners * 3> corners{};
};

std::unique_ptr<LoadedMesh>& Current() {
    static std::unique_ptr<LoadedMesh> current;
    return current;
}

// The size the tile's header announces, as Detour lays a tile out; bytes of another size are no tile.
bool SizeMatchesHeader(std::string_view bytes) {
    if (bytes.size() < sizeof(dtMeshHeader)) {
        return false;
    }
    dtMeshHeader header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) {
        return false;
    }
    const int counts[] = {header.vertCount,       header.polyCount,       header.maxLinkCount,
                          header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                          header.bvNodeCount,     header.offMeshConCount};
    constexpr int kMaxCount = 1 << 24;
    for (int count : counts) {
        if (count < 0 || count > kMaxCount) {
            return false;
        }
    }
    const size_t expected =
        static_cast<size_t>(dtAlign4(sizeof(dtMeshHeader))) + dtAlign4(sizeof(float) * 3 * header.vertCount) +
        dtAlign4(sizeof(dtPoly) * header.polyCount) + dtAlign4(sizeof(dtLink) * header.maxLinkCount) +
        dtAlign4(sizeof(dtPolyDetail) * header.detailMeshCount) +
        dtAlign4(sizeof(float) * 3 * header.detailVertCount) + dtAlign4(4 * header.detailTriCount) +
        dtAlign4(sizeof(dtBVNode) * header.bvNodeCount) +
        dtAlign4(sizeof(dtOffMeshConnection) * header.offMeshConCount);
    return expected == bytes.size() && header.polyCount > 0;
}

std::unique_ptr<LoadedMesh> Load(std::string_view bytes) {
    auto loaded = std::make_unique<LoadedMesh>();
    loaded->mesh.reset(dtAllocNavMesh());
    loaded->query.reset(dtAllocNavMeshQuery());
    const int size = static_cast<int>(bytes.size());
    auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    if (!loaded->mesh || !loaded->query || !data) {
        dtFree(data);
        return nullptr;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    if (dtStatusFailed(loaded->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    if (dtStatusFailed(loaded->query->init(loaded->mesh.get(), kMaxSearchNodes))) {
        return nullptr;
    }
    return loaded;
}

dtQueryFilter Filter(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

// The polygon nearest the point within the extents, and the point on it; no polygon is 0.
dtPolyRef Nearest(const LoadedMesh& loaded, const glm::vec3& point, const float* extents,
                  const dtQueryFilter& filter, glm::vec3& nearest) {
    dtPolyRef ref = 0;
    if (dtStatusFailed(loaded.query->findNearestPoly(&point.x, extents, &filter, &ref, &nearest.x))) {
        return 0;
    }
    return ref;
}

} // namespace

std::string NavMesh::MeshAssetName(std::string_view sceneName) {
    return std::string(sceneName) + ".navmesh";
}

void NavMesh::LoadSceneMesh(const std::string& sceneName) {
    AssetSource* source = Assets::source();
    const std::string name = MeshAssetName(sceneName);
    const std::optional<std::string> bytes =
        source && source->HasScene(name) ? source->ReadScene(name) : std::nullopt;
    if (bytes) {
        SetNavMeshData(*bytes);
    } else {
        RemoveAllNavMeshData();
    }
}

bool NavMesh::SetNavMeshData(std::string_view bytes) {
    RemoveAllNavMeshData();
    std::unique_ptr<LoadedMesh> loaded = SizeMatchesHeader(bytes) ? Load(bytes) : nullptr;
    if (!loaded) {
        Log::Error("navigation: " + std::to_string(bytes.size()) +
                   " bytes are no navigation mesh; the scene has none");
        return false;
    }
    Current() = std::move(loaded);
    return true;
}

void NavMesh::RemoveAllNavMeshData() {
    Current().reset();
}

bool NavMesh::HasMesh() {
    return Current() != nullptr;
}

bool NavMesh::SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    hit = NavMeshHit{sourcePosition, std::numeric_limits<float>::infinity(), false};
    const LoadedMesh* loaded = Current().get();
    if (!loaded || !(maxDistance >= 0.0f) ||
        !std::isfinite(sourcePosition.x + sourcePosition.y + sourcePosition.z)) {
        return false;
    }
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    glm::vec3 nearest(0.0f);
    if (!Nearest(*loaded, sourcePosition, extents, Filter(areaMask), nearest)) {
        return false;
    }
    const float distance = glm::distance(sourcePosition, nearest);
    if (distance > maxDistance) {
        return false;
    }
    hit = NavMeshHit{nearest, distance, true};
    return true;
}

bool NavMesh::CalculatePath(const glm::vec3& sourcePosition, const glm::vec3& targetPosition, int areaMask,
                            NavMeshPath& path) {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    LoadedMesh* loaded = Current().get();
    if (!loaded) {
        return false;
    }
    const dtQueryFilter filter = Filter(areaMask);
    glm::vec3 start(0.0f);
    glm::vec3 end(0.0f);
    const dtPolyRef startRef = Nearest(*loaded, sourcePosition, kEndSearchExtents, filter, start);
    const dtPolyRef endRef = Nearest(*loaded, targetPosition, kEndSearchExtents, filter, end);
    if (!startRef || !endRef) {
        return false;
    }
    int polyCount = 0;
    const dtStatus found = loaded->query->findPath(startRef, endRef, &start.x, &end.x, &filter,
                                                   loaded->polys.data(), &polyCount, kMaxPolys);
    if (dtStatusFailed(found) || polyCount == 0) {
        return false;
    }
    const bool partial = loaded->polys[static_cast<size_t>(polyCount - 1)] != endRef;
    if (partial) {
        loaded->query->closestPointOnPoly(loaded->polys[static_cast<size_t>(polyCount - 1)], &end.x, &end.x,
                                          nullptr);
    }
    int cornerCount = 0;
    if (dtStatusFailed(loaded->query->findStraightPath(&start.x, &end.x, loaded->polys.data(), polyCount,
                                                       loaded->corners.data(), nullptr, nullptr, &cornerCount,
                                                       kMaxCorners))) {
        return false;
    }
    for (int i = 0; i < cornerCount; ++i) {
        const float* corner = &loaded->corners[static_cast<size_t>(i) * 3];
        path.corners.emplace_back(corner[0], corner[1], corner[2]);
    }
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

} // namespace engine
