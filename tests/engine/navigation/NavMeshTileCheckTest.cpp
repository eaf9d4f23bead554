/*
 * Takes sound navigation tiles, one baked from the arena and those shipped with the content,
 * damages one value at a time and checks that loading refuses the result. Tile works out where
 * Detour's sections lie in the bytes, so a case can name a polygon or tree node instead of an
 * offset. Every refusal is also checked for its log line and for leaving no mesh behind. Further
 * tests cover sound tiles, queries with extreme numbers, and a scene shipped with a damaged mesh.
 */
#include "NavArena.h"

#include "../core/LogCapture.h"

#include "tests/engine/assets/MemorySource.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Assets.h"
#include "engine/navigation/NavMeshTileCheck.h"
#include "engine/scene/SceneManager.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

using engine::NavMesh;

// A baked tile and where its sections lie, to change one value of it the way a crafted file would.
class Tile {
public:
    // Walks the sections in the order Detour stores them, each padded to 4 bytes: header,
    // vertices, polygons, links, detail meshes, detail vertices, detail triangles, bounding tree.
    // Links and detail vertices get no offset of their own and are only stepped over. The offsets
    // come from the header as it is at this point.
    explicit Tile(std::string bytes) : bytes_(std::move(bytes)) {
        std::memcpy(&header_, bytes_.data(), sizeof header_);
        size_t at = dtAlign4(sizeof(dtMeshHeader));
        verts_ = at;
        at += dtAlign4(sizeof(float) * 3 * header_.vertCount);
        polys_ = at;
        at += dtAlign4(sizeof(dtPoly) * header_.polyCount) + dtAlign4(sizeof(dtLink) * header_.maxLinkCount);
        detailMeshes_ = at;
        at += dtAlign4(sizeof(dtPolyDetail) * header_.detailMeshCount) +
              dtAlign4(sizeof(float) * 3 * header_.detailVertCount);
        detailTris_ = at;
        at += dtAlign4(4 * header_.detailTriCount);
        bvTree_ = at;
    }

    const std::string& bytes() const { return bytes_; }
    const dtMeshHeader& header() const { return header_; }
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(bytes_.data()); }
    // Copies through memcpy because an offset into a string need not be aligned for T, nor may the
    // bytes be read as a T directly.
    template <class T> T Get(size_t offset) const {
        T value;
        std::memcpy(&value, bytes_.data() + offset, sizeof value);
        return value;
    }

    // The offset is not checked, so it should come from one of the offset methods below.
    template <class T> void Set(size_t offset, T value) {
        std::memcpy(bytes_.data() + offset, &value, sizeof value);
    }
    // Changes the kept header and the bytes together, so header() stays true to the tile. The
    // section offsets are not worked out again: a changed count makes the header disagree with the
    // data, which is what the length cases want.
    template <class T> void SetHeader(T dtMeshHeader::*field, T value) {
        header_.*field = value;
        std::memcpy(bytes_.data(), &header_, sizeof header_);
    }
    void SetBounds(int axis, float min, float max) {
        header_.bmin[axis] = min;
        header_.bmax[axis] = max;
        std::memcpy(bytes_.data(), &header_, sizeof header_);
    }
    // One more detail vertex, after the others; no detail mesh uses it.
    void AddDetailVertex(float x, float y, float z) {
        dtMeshHeader header = header_;
        ++header.detailVertCount;
        std::string bytes = bytes_;
        std::memcpy(bytes.data(), &header, sizeof header);
        const float vertex[] = {x, y, z};
        // The start of the detail triangles is also the end of the detail vertices. Three floats
        // are 12 bytes, a multiple of 4, so the padding stays right; the sections behind move,
        // which is why the tile is then built anew from the bytes.
        bytes.insert(detailTris_, reinterpret_cast<const char*>(vertex), sizeof vertex);
        *this = Tile(std::move(bytes));
    }
    size_t Poly(int index, size_t member) const { return polys_ + sizeof(dtPoly) * index + member; }
    size_t Detail(int index, size_t member) const {
        return detailMeshes_ + sizeof(dtPolyDetail) * index + member;
    }
    // A detail triangle is four bytes: three corner indices and, as the fourth, its edge flags.
    size_t DetailTri(int index) const { return detailTris_ + 4 * static_cast<size_t>(index); }
    // Points at the node's index field, which holds a polygon for a leaf and, when negative, the
    // number of nodes to skip.
    size_t Node(int index) const { return bvTree_ + sizeof(dtBVNode) * index + offsetof(dtBVNode, i); }
    size_t Vert(int index) const { return verts_ + sizeof(float) * 3 * index; }
    // The flags of every detail triangle of a polygon.
    std::vector<size_t> DetailTriFlags(int polygon) const {
        const auto base = Get<unsigned>(Detail(polygon, offsetof(dtPolyDetail, triBase)));
        const auto count = Get<unsigned char>(Detail(polygon, offsetof(dtPolyDetail, triCount)));
        std::vector<size_t> flags;
        for (unsigned t = 0; t < count; ++t) {
            flags.push_back(DetailTri(static_cast<int>(base + t)) + 3);
        }
        return flags;
    }

private:
    std::string bytes_;
    dtMeshHeader header_{};
    size_t verts_ = 0, polys_ = 0, detailMeshes_ = 0, detailTris_ = 0, bvTree_ = 0;
};

// The navigation meshes shipped beside the content's scenes, by name.
std::vector<std::pair<std::string, Tile>> ShippedTiles() {
    // Finds the content beside the running program, whatever the working directory; the /proc link
    // exists on Linux.
    const std::filesystem::path content =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
    std::vector<std::pair<std::string, Tile>> tiles;
    // A bundle that does not load gives an empty list and not a failure; the test of the shipped
    // tiles asks for a minimum number and so notices.
    if (std::unique_ptr<engine::AssetBundle> scenes =
            engine::AssetBundle::LoadFromFile(content / "scenes.d", 0)) {
        for (const engine::BundleAsset& asset : scenes->assets()) {
            if (asset.type == "navmesh") {
                // Copies the bytes into the tile, since the bundle is gone when the tiles are
                // returned.
                tiles.emplace_back(asset.name, Tile(std::string(asset.bytes)));
            }
        }
    }
    return tiles;
}

class NavMeshTileCheckTest : public NavArena {
protected:
    Tile Baked() const {
        std::optional<std::string> bytes = Bake();
        EXPECT_TRUE(bytes.has_value());
        return Tile(bytes.value_or(""));
    }
    // A baked tile and every shipped one, by name.
    std::vector<std::pair<std::string, Tile>> Sound() const {
        std::vector<std::pair<std::string, Tile>> tiles = ShippedTiles();
        tiles.emplace_back("baked", Baked());
        return tiles;
    }
};

// Asks the check itself and the loader, so a rule made too strict for what the baker writes shows
// up here.
TEST_F(NavMeshTileCheckTest, ABakedTileIsSound) {
    const Tile tile = Baked();
    EXPECT_EQ(engine::NavMeshTileCheck::Problem(tile.data(), tile.bytes().size()), "");
    EXPECT_TRUE(NavMesh::SetNavMeshData(tile.bytes()));
}

// Every scene's shipped mesh is taken, and a point on it is found on it.
TEST_F(NavMeshTileCheckTest, EveryShippedTileIsSound) {
    const std::vector<std::pair<std::string, Tile>> tiles = ShippedTiles();
    // Stops an empty list from passing the loop below without checking anything.
    ASSERT_GE(tiles.size(), 4u);
    for (const auto& [name, tile] : tiles) {
        SCOPED_TRACE(name);
        EXPECT_EQ(engine::NavMeshTileCheck::Problem(tile.data(), tile.bytes().size()), "");
        ASSERT_TRUE(NavMesh::SetNavMeshData(tile.bytes()));
        // Takes the first corner of polygon 0 as a point known to be on the mesh; y and z follow x
        // at 4 and 8 bytes.
        const auto corner = tile.Get<unsigned short>(tile.Poly(0, offsetof(dtPoly, verts)));
        const glm::vec3 point(tile.Get<float>(tile.Vert(corner)), tile.Get<float>(tile.Vert(corner) + 4),
                              tile.Get<float>(tile.Vert(corner) + 8));
        engine::NavMeshHit hit;
        // Asks from 0.3 m above the corner, so the nearest point must be the corner itself, 0.3 m
        // away.
        EXPECT_TRUE(NavMesh::SamplePosition(point + glm::vec3(0, 0.3f, 0), hit, 1.0f, NavMesh::AllAreas));
        EXPECT_NEAR(hit.distance, 0.3f, 0.01f);
        EXPECT_LT(glm::distance(hit.position, point), 0.01f);
    }
}

// Each index inside a tile that Detour follows unchecked, set out of range, and each value that sends
// Detour through a null pointer or past a number's range, in a baked tile and in every shipped one; the
// tile is refused before Detour links it, and every query then answers as without a mesh.
TEST_F(NavMeshTileCheckTest, ATileWithAnIndexOutOfRangeIsRefusedBeforeDetourSeesIt) {
    // The craft function damages a copy of a sound tile, and problem is a piece of the log line
    // the refusal must leave.
    struct Case {
        const char* what;
        std::function<void(Tile&)> craft;
        const char* problem;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Where a count bounds an index, the case uses the first value that is out: with n vertices,
    // index n. A tree skip of count + 1 from node 0 lands past the end, and INT_MIN is there
    // because negating it overflows an int. The cases on polygon 1 and node 1 need a tile with at
    // least two of each.
    const Case cases[] = {
        {"a polygon vertex past the vertices",
         [](Tile& t) { t.Set<unsigned short>(t.Poly(0, offsetof(dtPoly, verts)), t.header().vertCount); },
         "polygon 0 names a vertex that does not exist"},
        {"a polygon of 200 corners",
         [](Tile& t) { t.Set<unsigned char>(t.Poly(1, offsetof(dtPoly, vertCount)), 200); },
         "polygon 1 is not a ground polygon"},
        {"an off-mesh polygon",
         [](Tile& t) { t.Set<unsigned char>(t.Poly(0, offsetof(dtPoly, areaAndtype)), 0x40); },
         "polygon 0 is not a ground polygon"},
        {"a neighbour past the polygons",
         [](Tile& t) {
             // Detour stores a neighbour as its index plus one, with 0 for none. So polyCount
             // still names the last polygon, and polyCount + 1 is the first value that names none.
             t.Set<unsigned short>(t.Poly(0, offsetof(dtPoly, neis)),
                                   static_cast<unsigned short>(t.header().polyCount + 1));
         },
         "polygon 0 names a neighbour that does not exist"},
        {"a detail mesh past the triangles",
         [](Tile& t) {
             // A base equal to the count is out for any mesh with triangles. The next case uses a
             // base near the top of 32 bits, where adding 16 or more wraps round to a small sum
             // that would look in range.
             t.Set<unsigned>(t.Detail(0, offsetof(dtPolyDetail, triBase)), t.header().detailTriCount);
         },
         "polygon 0's detail mesh lies outside"},
        {"a detail mesh past the vertices",
         [](Tile& t) { t.Set<unsigned>(t.Detail(0, offsetof(dtPolyDetail, vertBase)), 0xFFFFFFF0u); },
         "polygon 0's detail mesh lies outside"},
        {"a detail triangle corner past its vertices",
         [](Tile& t) { t.Set<unsigned char>(t.DetailTri(0), 250); },
         "detail triangle names a vertex that does not exist"},
        {"a detail mesh with no edge on its polygon's rim",
         [](Tile& t) {
             // The flags say which edges of a triangle lie on the polygon's rim. All of the
             // polygon's triangles must be cleared, as a single marked edge would be enough to
             // keep the tile sound.
             for (size_t flags : t.DetailTriFlags(0)) {
                 t.Set<unsigned char>(flags, 0);
             }
         },
         "polygon 0's detail mesh has no edge on the polygon's rim"},
        {"a detail mesh of no triangles",
         [](Tile& t) { t.Set<unsigned char>(t.Detail(1, offsetof(dtPolyDetail, triCount)), 0); },
         "polygon 1's detail mesh has no edge on the polygon's rim"},
        {"a detail vertex that is no number", [nan](Tile& t) { t.AddDetailVertex(0.0f, nan, 0.0f); },
         "a vertex is not finite"},
        {"a tree leaf past the polygons", [](Tile& t) { t.Set<int>(t.Node(0), t.header().polyCount); },
         "bounding-tree node 0 names"},
        {"a tree skip past the end", [](Tile& t) { t.Set<int>(t.Node(0), -t.header().bvNodeCount - 1); },
         "bounding-tree node 0 names"},
        {"a tree skip of the lowest int", [](Tile& t) { t.Set<int>(t.Node(1), INT_MIN); },
         "bounding-tree node 1 names"},
        {"no room for links", [](Tile& t) { t.SetHeader(&dtMeshHeader::maxLinkCount, 0); }, "length"},
        {"a tile at the far corner of the grid", [](Tile& t) { t.SetHeader(&dtMeshHeader::x, INT_MAX); },
         "not a single tile"},
        {"off-mesh polygons from the first", [](Tile& t) { t.SetHeader(&dtMeshHeader::offMeshBase, 0); },
         "not a single tile"},
        {"fewer detail meshes than polygons",
         [](Tile& t) { t.SetHeader(&dtMeshHeader::detailMeshCount, t.header().polyCount - 1); }, "length"},
        {"bounds of no width", [](Tile& t) { t.SetBounds(0, 3.0f, 3.0f); }, "bounds are empty"},
        {"bounds that are not numbers", [nan](Tile& t) { t.SetBounds(2, nan, 1.0f); },
         "bounds are not finite"},
        {"a tree scale past its coordinates",
         [](Tile& t) { t.SetHeader(&dtMeshHeader::bvQuantFactor, 1e30f); }, "bounding-tree scale"},
        {"a tree scale whose query corners reach past 16 bits",
         [](Tile& t) {
             for (int axis = 0; axis < 3; ++axis) {
                 t.SetBounds(axis, 0.0f, 1.0f);
             }
             // With bounds 1 m wide, a corner at the far side scales to 1 * 65535, which just fits
             // 16 bits. Detour adds 1 to the upper corner of a query box, and 65536 no longer
             // fits.
             t.SetHeader(&dtMeshHeader::bvQuantFactor, 65535.0f);
         },
         "bounding-tree scale"},
        {"a vertex that is no number", [nan](Tile& t) { t.Set<float>(t.Vert(2), nan); },
         "a vertex is not finite"},
    };
    for (const auto& [name, sound] : Sound()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(name + ": " + c.what);
            // Works on a copy, so each case starts from the sound tile and carries a single
            // change.
            Tile tile = sound;
            c.craft(tile);
            LogCapture log;
            // Loads the sound tile first: the refusal must take away a mesh that was in use, not
            // just fail to add one.
            ASSERT_TRUE(NavMesh::SetNavMeshData(sound.bytes()));
            EXPECT_FALSE(NavMesh::SetNavMeshData(tile.bytes()));
            EXPECT_FALSE(NavMesh::HasMesh());
            EXPECT_TRUE(log.Contains(c.problem)) << (log.lines.empty() ? "" : log.lines.back());
            engine::NavMeshHit hit;
            EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, -5}, hit, 2.0f, NavMesh::AllAreas));
        }
    }
}

// A point far off the tile, or a search box far larger than it, finds nothing or what the box finds
// over the tile, rather than sending Detour through millions of grid cells.
TEST_F(NavMeshTileCheckTest, QueriesFarOffTheTileOrFarLargerThanItAnswerAtOnce) {
    ASSERT_TRUE(NavMesh::SetNavMeshData(Baked().bytes()));
    engine::NavMeshHit hit;
    // A huge but finite reach still finds the floor below the point, while the infinite one
    // further down is refused.
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0.5f, -5}, hit, 1e30f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    EXPECT_FALSE(NavMesh::SamplePosition({1e20f, 0, 1e20f}, hit, 1e30f, NavMesh::AllAreas));
    EXPECT_FALSE(
        NavMesh::SamplePosition({-5, 0, -5}, hit, std::numeric_limits<float>::infinity(), NavMesh::AllAreas));
    engine::NavMeshPath path;
    // Start points that no grid cell can stand for, too far off or not a number, must fail and not
    // be turned into cell numbers.
    EXPECT_FALSE(NavMesh::CalculatePath({3e9f, 0, 0}, {-5, 0, -5}, NavMesh::AllAreas, path));
    EXPECT_FALSE(NavMesh::CalculatePath({std::numeric_limits<float>::quiet_NaN(), 0, 0}, {-5, 0, -5},
                                        NavMesh::AllAreas, path));
}

TEST_F(NavMeshTileCheckTest, ASceneWhoseMeshIsCraftedPlaysOnWithoutOneAndTheLineNamesIt) {
    Tile tile = Baked();
    // Damages the first corner of polygon 0, and the log line below has to name both the scene and
    // this polygon.
    tile.Set<unsigned short>(tile.Poly(0, offsetof(dtPoly, verts)), 0xFFFF);
    auto scenes = std::make_unique<engine::MemorySource>();
    scenes->scenes = {{"Arena", R"({"objects": [{"name": "Floor"}]})"},
                      {NavMesh::MeshAssetName("Arena"), tile.bytes()}};
    engine::Assets::SetSource(std::move(scenes));
    LogCapture log;
    engine::SceneManager::LoadScene("Arena");
    engine::Runtime::Get().Frame(0.02f);
    EXPECT_NE(engine::GameObject::Find("Floor"), nullptr) << "the scene itself loads";
    EXPECT_FALSE(NavMesh::HasMesh());
    EXPECT_TRUE(
        log.Contains("bytes shipped beside scene Arena are no navigation mesh (polygon 0 names a vertex"))
        << (log.lines.empty() ? "" : log.lines.back());
    // Takes the source out again, as the fixture's Reset leaves it in place.
    engine::Assets::SetSource(nullptr);
}

} // namespace
