#include "engine/navigation/NavMesh.h"

#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshTileCheck.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace engine {

namespace {

// Search nodes for one path query, and the most polygons and corners a path holds.
constexpr int kMaxSearchNodes = 2048;
constexpr int kMaxPolys = 256;
constexpr int kMaxCorners = 256;
// How far around a path's ends the mesh is looked for (m): a character's ground point may sit a little
// off or above the mesh.
const glm::vec3 kEndSearchExtents{1.0f, 2.0f, 1.0f};
// How far off the tile a query point may lie, in tile widths.
constexpr float kReachInTileWidths = 4.0f;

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
    // The tile's bounds.
    glm::vec3 bmin{0.0f};
    glm::vec3 bmax{0.0f};
};

std::unique_ptr<LoadedMesh>& Current() {
    static std::unique_ptr<LoadedMesh> current;
    return current;
}

// Takes the tile when it is sound; otherwise nothing, with what is wrong in `problem`.
std::unique_ptr<LoadedMesh> Load(std::string_view bytes, std::string& problem) {
    auto loaded = std::make_unique<LoadedMesh>();
    loaded->mesh.reset(dtAllocNavMesh());
    loaded->query.reset(dtAllocNavMeshQuery());
    // Detour reads the tile in place, so it is checked where it will lie, aligned as Detour reads it.
    auto* data = static_cast<unsigned char*>(dtAlloc(std::max<size_t>(bytes.size(), 1), DT_ALLOC_PERM));
    if (!loaded->mesh || !loaded->query || !data || bytes.size() > static_cast<size_t>(INT_MAX)) {
        dtFree(data);
        problem = "it is too long, or there is no memory for it";
        return nullptr;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    problem = NavMeshTileCheck::Problem(data, bytes.size());
    if (!problem.empty()) {
        dtFree(data);
        return nullptr;
    }
    if (dtStatusFailed(loaded->mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        problem = "Detour cannot take it";
        return nullptr;
    }
    if (dtStatusFailed(loaded->query->init(loaded->mesh.get(), kMaxSearchNodes))) {
        problem = "Detour cannot query it";
        return nullptr;
    }
    const dtMeshHeader& header = *reinterpret_cast<const dtMeshHeader*>(data);
    loaded->bmin = glm::vec3(header.bmin[0], header.bmin[1], header.bmin[2]);
    loaded->bmax = glm::vec3(header.bmax[0], header.bmax[1], header.bmax[2]);
    return loaded;
}

// Detour visits every grid cell a query box spans and turns the box's corners into cell numbers, so a
// box far off the tile or far larger than it would take for ever or overflow. A box reaching past the
// tile finds exactly what its part over the tile finds, so it is cut to that; a point more than a few
// tile widths off the tile finds nothing.
std::optional<glm::vec3> QueryExtents(const LoadedMesh& loaded, const glm::vec3& point,
                                      const glm::vec3& extents) {
    if (!std::isfinite(point.x + point.y + point.z) || !std::isfinite(extents.x + extents.y + extents.z)) {
        return std::nullopt;
    }
    const glm::vec3 size = loaded.bmax - loaded.bmin;
    for (int axis : {0, 2}) {
        if (point[axis] < loaded.bmin[axis] - kReachInTileWidths * size[axis] ||
            point[axis] > loaded.bmax[axis] + kReachInTileWidths * size[axis]) {
            return std::nullopt;
        }
    }
    return glm::min(extents, glm::max(glm::abs(point - loaded.bmin), glm::abs(point - loaded.bmax)));
}

dtQueryFilter Filter(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

// The polygon nearest the point within the extents, and the point on it; no polygon is 0.
dtPolyRef Nearest(const LoadedMesh& loaded, const glm::vec3& point, const glm::vec3& extents,
                  const dtQueryFilter& filter, glm::vec3& nearest) {
    const std::optional<glm::vec3> reach = QueryExtents(loaded, point, extents);
    dtPolyRef ref = 0;
    if (!reach ||
        dtStatusFailed(loaded.query->findNearestPoly(&point.x, &reach->x, &filter, &ref, &nearest.x))) {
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
        Take(*bytes, "shipped beside scene " + sceneName);
    } else {
        RemoveAllNavMeshData();
    }
}

bool NavMesh::SetNavMeshData(std::string_view bytes) {
    return Take(bytes, "given");
}

bool NavMesh::Take(std::string_view bytes, const std::string& what) {
    RemoveAllNavMeshData();
    std::string problem;
    std::unique_ptr<LoadedMesh> loaded = Load(bytes, problem);
    if (!loaded) {
        Log::Error("navigation: " + std::to_string(bytes.size()) + " bytes " + what +
                   " are no navigation mesh (" + problem + "); the scene has none");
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
    if (!loaded || !(maxDistance >= 0.0f)) {
        return false;
    }
    glm::vec3 nearest(0.0f);
    if (!Nearest(*loaded, sourcePosition, glm::vec3(maxDistance), Filter(areaMask), nearest)) {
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
