#include "engine/navigation/NavMeshBaker.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshArea.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

namespace {

struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastFree>;

// Region and simplification choices as Recast's own sample makes them, in cells.
constexpr float kMaxEdgeLength = 12.0f;
constexpr float kMaxSimplificationError = 1.3f;
constexpr int kMinRegionSize = 8;
constexpr int kMergeRegionSize = 20;
constexpr int kVertsPerPoly = 6;
constexpr float kDetailSampleDistance = 6.0f;
constexpr float kDetailSampleMaxError = 1.0f;
// The most grid cells a bake may take, a 4096-cell square: past it the scene is too large for the cell
// size and the bake would take gigabytes.
constexpr double kMaxCells = 4096.0 * 4096.0;
// The most cells the scene's height may span, far above any arena and well inside an int.
constexpr double kMaxHeightCells = 1 << 24;
// Recast keeps the agent's height and climb in cells as span heights, and twice its radius in cells
// in a byte.
constexpr float kMaxAgentHeightCells = RC_SPAN_MAX_HEIGHT;
constexpr float kMaxAgentRadiusCells = 127;
// The finest and coarsest cells (m).
constexpr float kMinCellSize = 1e-4f;
constexpr float kMaxCellSize = 10.0f;

bool Fail(const std::string& why) {
    Log::Error("navigation: the mesh could not be baked: " + why);
    return false;
}

std::string Metres(float value) {
    std::ostringstream text;
    text << value << " m";
    return text.str();
}

// Every check is written so that a value that is no number fails it: Recast turns these sizes into
// whole cells, and a float out of an int's range is undefined there.
bool SettingsMakeSense(const NavMeshBuildSettings& s) {
    if (!(s.cellSize >= kMinCellSize && s.cellSize <= kMaxCellSize && s.cellHeight >= kMinCellSize &&
          s.cellHeight <= kMaxCellSize)) {
        return Fail("the cell size " + Metres(s.cellSize) + " and height " + Metres(s.cellHeight) +
                    " must each lie between " + Metres(kMinCellSize) + " and " + Metres(kMaxCellSize));
    }
    if (!(s.agentSlope > 0 && s.agentSlope < 90)) {
        return Fail("agent and cell sizes must be positive, the slope 0-90");
    }
    return true;
}

// The agent in whole cells of the grid.
bool AgentFits(const NavMeshBuildSettings& s) {
    if (!(s.agentHeight > 0 && s.agentHeight / s.cellHeight <= kMaxAgentHeightCells && s.agentClimb >= 0 &&
          s.agentClimb / s.cellHeight <= kMaxAgentHeightCells)) {
        return Fail("the agent height " + Metres(s.agentHeight) + " and climb " + Metres(s.agentClimb) +
                    " must be positive and at most " +
                    std::to_string(static_cast<int>(kMaxAgentHeightCells)) + " cells of " +
                    Metres(s.cellHeight));
    }
    if (!(s.agentRadius >= 0 && s.agentRadius / s.cellSize <= kMaxAgentRadiusCells)) {
        return Fail("the agent radius " + Metres(s.agentRadius) + " must be positive and at most " +
                    std::to_string(static_cast<int>(kMaxAgentRadiusCells)) + " cells of " +
                    Metres(s.cellSize));
    }
    return true;
}

// The grid over the geometry's bounds, counted in double before Recast counts it in ints.
bool GridFits(const float* bmin, const float* bmax, const NavMeshBuildSettings& s) {
    const double width = (static_cast<double>(bmax[0]) - bmin[0]) / s.cellSize + 1;
    const double depth = (static_cast<double>(bmax[2]) - bmin[2]) / s.cellSize + 1;
    const double height = (static_cast<double>(bmax[1]) - bmin[1]) / s.cellHeight;
    if (!(width * depth <= kMaxCells)) {
        return Fail("the scene is too large for a cell size of " + std::to_string(s.cellSize) + " m");
    }
    if (!(height <= kMaxHeightCells)) {
        return Fail("the scene is too tall for a cell height of " + Metres(s.cellHeight));
    }
    return true;
}

// The bake's configuration; nothing, after an error line, when the scene does not fit the grid.
std::optional<rcConfig> Config(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    rcCalcBounds(&geometry.vertices.front().x, static_cast<int>(geometry.vertices.size()), cfg.bmin,
                 cfg.bmax);
    // Before any size becomes whole cells.
    if (!GridFits(cfg.bmin, cfg.bmax, s) || !AgentFits(s)) {
        return std::nullopt;
    }
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = kMaxSimplificationError;
    cfg.minRegionArea = kMinRegionSize * kMinRegionSize;
    cfg.mergeRegionArea = kMergeRegionSize * kMergeRegionSize;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = kDetailSampleDistance * cfg.cs;
    cfg.detailSampleMaxError = kDetailSampleMaxError * cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Recast rounds the grid to whole cells and writes into a grid of none.
    if (cfg.width < 1 || cfg.height < 1) {
        Fail("the scene is narrower than one cell of " + Metres(s.cellSize));
        return std::nullopt;
    }
    return cfg;
}

// The solid voxels of all triangles; only flat enough walkable ones are open to walk on.
RecastPtr<rcHeightfield> Rasterize(rcContext& ctx, const rcConfig& cfg, const NavMeshGeometry& geometry) {
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    const float* verts = &geometry.vertices.front().x;
    const int vertCount = static_cast<int>(geometry.vertices.size());
    const int triCount = geometry.triangleCount();
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return nullptr;
    }
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, geometry.triangles.data(),
                            triCount, areas.data());
    for (int i = 0; i < triCount; ++i) {
        if (!geometry.walkable[static_cast<size_t>(i)]) {
            areas[static_cast<size_t>(i)] = RC_NULL_AREA;
        }
    }
    if (!rcRasterizeTriangles(&ctx, verts, vertCount, geometry.triangles.data(), areas.data(), triCount,
                              *solid, cfg.walkableClimb)) {
        return nullptr;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    return solid;
}

// The open space above the voxels, kept the agent's radius from anything solid, cut into regions.
RecastPtr<rcCompactHeightfield> OpenSpace(rcContext& ctx, const rcConfig& cfg, rcHeightfield& solid) {
    RecastPtr<rcCompactHeightfield> open(rcAllocCompactHeightfield());
    const bool ok =
        open && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *open) &&
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *open) && rcBuildDistanceField(&ctx, *open) &&
        rcBuildRegions(&ctx, *open, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    return ok ? std::move(open) : nullptr;
}

std::optional<std::string> DetourData(const rcConfig& cfg, const NavMeshBuildSettings& s, rcPolyMesh& mesh,
                                      const rcPolyMeshDetail& detail) {
    for (int i = 0; i < mesh.npolys; ++i) {
        mesh.areas[i] = static_cast<unsigned char>(kWalkableArea);
        mesh.flags[i] = static_cast<unsigned short>(1u << kWalkableArea);
    }
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Fail("the mesh has too many vertices or polygons");
        return std::nullopt;
    }
    std::string bytes(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    dtFree(data);
    return bytes;
}

} // namespace

std::optional<std::string> NavMeshBaker::Bake(const NavMeshGeometry& geometry,
                                              const NavMeshBuildSettings& settings) {
    if (!SettingsMakeSense(settings)) {
        return std::nullopt;
    }
    if (geometry.vertices.empty() || geometry.triangles.size() != geometry.walkable.size() * 3) {
        Fail("there are no triangles, or not one walkable flag per triangle");
        return std::nullopt;
    }
    for (int index : geometry.triangles) {
        if (index < 0 || static_cast<size_t>(index) >= geometry.vertices.size()) {
            Fail("a triangle names a vertex that does not exist");
            return std::nullopt;
        }
    }
    rcContext ctx(false);
    const std::optional<rcConfig> config = Config(geometry, settings);
    if (!config) {
        return std::nullopt;
    }
    const rcConfig& cfg = *config;
    RecastPtr<rcHeightfield> solid = Rasterize(ctx, cfg, geometry);
    RecastPtr<rcCompactHeightfield> open = solid ? OpenSpace(ctx, cfg, *solid) : nullptr;
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    const bool built =
        open && contours && mesh && detail &&
        rcBuildContours(&ctx, *open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
        rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh) &&
        rcBuildPolyMeshDetail(&ctx, *mesh, *open, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
    if (!built) {
        Fail("Recast could not build the mesh from the grid");
        return std::nullopt;
    }
    if (mesh->npolys == 0) {
        Fail("no place is walkable for the agent");
        return std::nullopt;
    }
    return DetourData(cfg, settings, *mesh, *detail);
}

} // namespace engine
