#include "ArenaContentFixture.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace Zor {
namespace {

using ArenaNavMeshTest = ArenaContentFixture;

// Every scene ships its baked mesh; a fighter on one side finds a complete path round the walls and
// props to the other side, and the mesh keeps to the floor.
TEST_F(ArenaNavMeshTest, EverySceneShipsAMeshWithAPathAcrossItsGround) {
    struct Across {
        std::string scene;
        glm::vec3 from;
        glm::vec3 to;
    };
    for (const Across& across : {Across{"01 - Worlds 1", {-11, 0, -2}, {11, 0, 3}},
                                 Across{"02 - Worlds 2", {-11, 0, 1}, {11, 0, -1}},
                                 Across{"Home", {-12, 0, -4}, {12, 0, 0}}}) {
        SCOPED_TRACE(across.scene);
        ASSERT_TRUE(Load(across.scene));
        ASSERT_TRUE(engine::NavMesh::HasMesh());
        engine::NavMeshPath path;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(across.from, across.to, engine::NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
        ASSERT_FALSE(path.corners.empty());
        EXPECT_LT(glm::distance(path.corners.back(), across.to), 0.5f);
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition({0, 0, 0}, hit, 1, engine::NavMesh::AllAreas));
        EXPECT_NEAR(hit.position.y, 0, 0.3f) << "the mesh lies on the floor";
        EXPECT_FALSE(engine::NavMesh::SamplePosition({40, 0, 0}, hit, 6, engine::NavMesh::AllAreas))
            << "nothing walkable off the island";
    }
}

} // namespace
} // namespace Zor
