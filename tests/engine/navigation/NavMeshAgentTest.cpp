/*
 * Checks the agent component against a baked arena: when it counts as standing on the mesh, how it
 * plans a path, and how it and the obstacle component read their fields from scene JSON. The
 * fixture bakes and loads the mesh, then adds a walker that the tests move by setting its
 * transform.
 */
#include "NavArena.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/serial/ObjectTree.h"

#include <nlohmann/json.hpp>

namespace {

using engine::NavMeshAgent;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

class NavMeshAgentTest : public NavArena {
protected:
    // The base SetUp has to come first, since it makes the scene and the settings that BakeAndLoad
    // uses.
    void SetUp() override {
        NavArena::SetUp();
        BakeAndLoad();
        agentObject = engine::GameObject::Create("Walker");
        agent = agentObject->AddComponent<NavMeshAgent>();
    }
    void Place(const glm::vec3& position) const { agentObject->transform()->SetPosition(position); }

    engine::GameObject* agentObject = nullptr;
    NavMeshAgent* agent = nullptr;
};

// Being on the mesh allows for some height: 1 m above the floor still counts, 10 m does not. A
// disabled agent is never on it in these cases, wherever it stands.
TEST_F(NavMeshAgentTest, IsOnTheMeshWhereItsTransformStandsOnIt) {
    struct Case {
        const char* what;
        glm::vec3 position;
        bool enabled;
        bool onMesh;
    };
    const Case cases[] = {
        {"on the floor", {-5, 0.05f, -5}, true, true},
        {"a metre above the floor", {-5, 1, -5}, true, true},
        {"off the arena", {0, 0, -40}, true, false},
        {"high above the floor", {-5, 10, -5}, true, false},
        {"switched off on the floor", {-5, 0.05f, -5}, false, false},
    };
    for (const Case& c : cases) {
        Place(c.position);
        agent->SetEnabled(c.enabled);
        EXPECT_EQ(agent->isOnNavMesh(), c.onMesh) << c.what;
    }
    // The last case left the agent disabled, so it is switched on again; otherwise the answer
    // below would be false even with a mesh loaded.
    Place({-5, 0, -5});
    agent->SetEnabled(true);
    engine::NavMesh::RemoveAllNavMeshData();
    EXPECT_FALSE(agent->isOnNavMesh()) << "no mesh";
}

TEST_F(NavMeshAgentTest, PlansFromWhereItStandsOnlyWhileOnTheMesh) {
    Place({0, 0, -5});
    NavMeshPath path;
    ASSERT_TRUE(agent->CalculatePath({0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The wall blocks the straight line, so there must be at least one turn between the start and
    // the end corner.
    EXPECT_GE(path.corners.size(), 3u);
    // The floor ends at z -10, so this is 30 m off it. The same path object is used again, still
    // holding the corners found above, to show that a failed plan clears them.
    Place({0, 0, -40});
    EXPECT_FALSE(agent->CalculatePath({0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_EQ(agentObject->transform()->position(), glm::vec3(0, 0, -40)) << "planning never moves the agent";
}

TEST_F(NavMeshAgentTest, AgentAndObstacleReadTheirFieldsFromContent) {
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [{"name": "Wolf", "components": [
        {"type": "NavMeshAgent", "radius": 0.3, "height": 1.2, "areaMask": 1, "autoTraverseOffMeshLink": false,
         "autoRepath": false, "autoBraking": false},
        {"type": "NavMeshObstacle", "shape": 0, "center": [0, 1, 0], "size": [2, 3, 4], "radius": 0.7,
         "height": 1.5, "carving": true}]}]})");
    // Builds the objects through the same JSON reader that scenes use. The shape is stored as a
    // number, and 0 has to come out as Capsule.
    ASSERT_TRUE(engine::ObjectTree::BuildScene(scene, engine::Runtime::Get().activeScene(), "Wolf"));
    engine::GameObject* wolf = engine::GameObject::Find("Wolf");
    ASSERT_NE(wolf, nullptr);
    const auto* read = wolf->GetComponent<NavMeshAgent>();
    ASSERT_NE(read, nullptr);
    EXPECT_FLOAT_EQ(read->radius, 0.3f);
    EXPECT_FLOAT_EQ(read->height, 1.2f);
    EXPECT_EQ(read->areaMask, 1);
    EXPECT_FALSE(read->autoTraverseOffMeshLink);
    EXPECT_FALSE(read->autoRepath);
    EXPECT_FALSE(read->autoBraking);
    EXPECT_NE(wolf->GetComponent<engine::NavigationAgent>(), nullptr) << "game code finds it by its base";
    const auto* obstacle = wolf->GetComponent<engine::NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->shape, engine::NavMeshObstacleShape::Capsule);
    EXPECT_EQ(obstacle->center, glm::vec3(0, 1, 0));
    EXPECT_EQ(obstacle->size, glm::vec3(2, 3, 4));
    EXPECT_FLOAT_EQ(obstacle->radius, 0.7f);
    EXPECT_FLOAT_EQ(obstacle->height, 1.5f);
    EXPECT_TRUE(obstacle->carving);
}

} // namespace
