#include "engine/navigation/NavMeshTileCheck.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// Far more of each than a baked arena holds, and few enough that no size below overflows.
constexpr int kMaxCount = 1 << 20;
// The tile's extent on the ground (m): no arena is smaller or larger, and within these Detour's cell
// numbers of any query stay small.
constexpr float kMinWidth = 0.1f;
constexpr float kMaxCoordinate = 1e5f;
// Past the largest quantised bounding-tree coordinate: Detour quantises a query's upper corner one past
// the tile's, and that must still fit its 16 bits.
constexpr float kQuantisedLimit = 65535.0f;
// The flags of a detail triangle that mark one of its three edges as lying on its polygon's rim.
constexpr unsigned char kAnyRimEdge =
    DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 | DT_DETAIL_EDGE_BOUNDARY << 4;

// The sections of a tile in the order Detour lays them out, as Detour reads them.
struct Sections {
    const dtMeshHeader* header;
    const float* verts;
    const dtPoly* polys;
    const dtPolyDetail* detailMeshes;
    const float* detailVerts;
    const unsigned char* detailTris;
    const dtBVNode* bvTree;
};

size_t SizeOf(const dtMeshHeader& h) {
    return static_cast<size_t>(dtAlign4(sizeof(dtMeshHeader))) + dtAlign4(sizeof(float) * 3 * h.vertCount) +
           dtAlign4(sizeof(dtPoly) * h.polyCount) + dtAlign4(sizeof(dtLink) * h.maxLinkCount) +
           dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) +
           dtAlign4(sizeof(float) * 3 * h.detailVertCount) + dtAlign4(4 * h.detailTriCount) +
           dtAlign4(sizeof(dtBVNode) * h.bvNodeCount) +
           dtAlign4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
}

Sections Split(const unsigned char* data) {
    const auto* h = reinterpret_cast<const dtMeshHeader*>(data);
    const unsigned char* d = data + dtAlign4(sizeof(dtMeshHeader));
    Sections s{h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    s.verts = reinterpret_cast<const float*>(d);
    d += dtAlign4(sizeof(float) * 3 * h->vertCount);
    s.polys = reinterpret_cast<const dtPoly*>(d);
    d += dtAlign4(sizeof(dtPoly) * h->polyCount) + dtAlign4(sizeof(dtLink) * h->maxLinkCount);
    s.detailMeshes = reinterpret_cast<const dtPolyDetail*>(d);
    d += dtAlign4(sizeof(dtPolyDetail) * h->detailMeshCount);
    s.detailVerts = reinterpret_cast<const float*>(d);
    d += dtAlign4(sizeof(float) * 3 * h->detailVertCount);
    s.detailTris = d;
    d += dtAlign4(4 * h->detailTriCount);
    s.bvTree = reinterpret_cast<const dtBVNode*>(d);
    return s;
}

bool Finite(const float* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i]) || std::fabs(values[i]) > kMaxCoordinate) {
            return false;
        }
    }
    return true;
}

std::string HeaderProblem(const dtMeshHeader& h, size_t size) {
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
        return "it is no Detour tile of this version";
    }
    for (int count : {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                      h.detailTriCount, h.bvNodeCount, h.offMeshConCount}) {
        if (count < 0 || count > kMaxCount) {
            return "a count of its header is out of range";
        }
    }
    if (SizeOf(h) != size) {
        return "its length is not the one its header announces";
    }
    if (h.polyCount == 0 || h.maxLinkCount == 0) {
        return "it has no polygons or no room for links";
    }
    // The baker makes one tile at the grid's origin without off-mesh connections.
    if (h.x != 0 || h.y != 0 || h.layer != 0 || h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) {
        return "it is not a single tile without off-mesh connections";
    }
    if (h.detailMeshCount < h.polyCount) {
        return "some polygons have no detail mesh";
    }
    const float agent[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb};
    if (!Finite(agent, 3) || !Finite(h.bmin, 3) || !Finite(h.bmax, 3)) {
        return "its agent or its bounds are not finite";
    }
    if (!(h.bmax[0] - h.bmin[0] >= kMinWidth && h.bmax[2] - h.bmin[2] >= kMinWidth &&
          h.bmax[1] >= h.bmin[1])) {
        return "its bounds are empty or inside out";
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (!(h.bvQuantFactor > 0 && h.bvQuantFactor * (h.bmax[axis] - h.bmin[axis]) < kQuantisedLimit)) {
            return "its bounding-tree scale does not fit its bounds";
        }
    }
    return {};
}

// A detail triangle's corner is a vertex of its polygon, then one of the detail mesh's own.
bool CornerExists(unsigned char corner, const dtPoly& poly, const dtPolyDetail& detail) {
    return corner < poly.vertCount || corner - poly.vertCount < detail.vertCount;
}

std::string PolygonProblem(const Sections& s, int index) {
    const dtMeshHeader& h = *s.header;
    const dtPoly& poly = s.polys[index];
    const std::string which = "polygon " + std::to_string(index);
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) {
        return which + " is not a ground polygon of 3 to 6 corners";
    }
    for (int j = 0; j < poly.vertCount; ++j) {
        if (poly.verts[j] >= h.vertCount) {
            return which + " names a vertex that does not exist";
        }
        const bool external = (poly.neis[j] & DT_EXT_LINK) != 0;
        if (!external && poly.neis[j] > h.polyCount) {
            return which + " names a neighbour that does not exist";
        }
    }
    const dtPolyDetail& detail = s.detailMeshes[index];
    const auto detailVerts = static_cast<unsigned>(h.detailVertCount);
    const auto detailTris = static_cast<unsigned>(h.detailTriCount);
    if (detail.vertBase > detailVerts || detail.vertCount > detailVerts - detail.vertBase ||
        detail.triBase > detailTris || detail.triCount > detailTris - detail.triBase) {
        return which + "'s detail mesh lies outside the detail vertices or triangles";
    }
    bool rim = false;
    for (unsigned t = 0; t < detail.triCount; ++t) {
        const unsigned char* corners = &s.detailTris[(detail.triBase + t) * 4];
        for (int k = 0; k < 3; ++k) {
            if (!CornerExists(corners[k], poly, detail)) {
                return which + "'s detail triangle names a vertex that does not exist";
            }
        }
        rim = rim || (corners[3] & kAnyRimEdge) != 0;
    }
    // Detour finds the nearest point of a polygon beside a query point among the detail edges marked
    // as its rim, and reads through a null pointer when there are none.
    if (!rim) {
        return which + "'s detail mesh has no edge on the polygon's rim";
    }
    return {};
}

// A leaf names a polygon; any other node says how many nodes to skip, never past the end.
std::string TreeProblem(const Sections& s) {
    const int count = s.header->bvNodeCount;
    for (int n = 0; n < count; ++n) {
        const int i = s.bvTree[n].i;
        const bool fits = i >= 0 ? i < s.header->polyCount : i != INT_MIN && -i <= count - n;
        if (!fits) {
            return "bounding-tree node " + std::to_string(n) + " names a polygon or node that does not exist";
        }
    }
    return {};
}

} // namespace

std::string NavMeshTileCheck::Problem(const unsigned char* data, size_t size) {
    if (size < sizeof(dtMeshHeader)) {
        return "it is shorter than a tile header";
    }
    if (std::string problem = HeaderProblem(*reinterpret_cast<const dtMeshHeader*>(data), size);
        !problem.empty()) {
        return problem;
    }
    const Sections s = Split(data);
    if (!Finite(s.verts, s.header->vertCount * 3) || !Finite(s.detailVerts, s.header->detailVertCount * 3)) {
        return "a vertex is not finite";
    }
    for (int p = 0; p < s.header->polyCount; ++p) {
        if (std::string problem = PolygonProblem(s, p); !problem.empty()) {
            return problem;
        }
    }
    return TreeProblem(s);
}

} // namespace engine
