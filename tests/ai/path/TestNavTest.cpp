/*
 * Loads the first arena, sets a probe carrying TestNav at one point on the ground and one off it,
 * and compares the error lines logged over two frames with what IsTargetPointValid answers for the
 * same point.
 */
#include "tests/game/ShippedRunFixture.h"

#include "ai/tools/TestNav.h"
#include "ai/utility/NewAIUtility.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <string>
#include <vector>

namespace Zor {
namespace {

class TestNavTest : public ShippedRunFixture {
protected:
    TestNavTest() : ShippedRunFixture("testnav") {}
};

// The developer tool logs, as an error line every frame, the AI's point test of where it stands: on
// the arena's ground and off the island alike.
TEST_F(TestNavTest, LogsTheAIsPointTestOfItsPositionEveryFrame) {
    engine::SceneManager::LoadScene("01 - Worlds 1");
    Frames(1);
    ASSERT_TRUE(engine::NavMesh::HasMesh());
    std::vector<std::string> errors;
    const int listener = engine::Log::AddListener([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    for (const glm::vec3 position : {glm::vec3(0, 0, 0), glm::vec3(40, 0, 0)}) {
        engine::GameObject* probe = engine::GameObject::Create("Probe");
        probe->transform()->SetPosition(position);
        probe->AddComponent<Framework::TestNav>();
        // Creating the probe may log errors too, so the list is emptied here and only the two
        // frames below count, one line each.
        errors.clear();
        Frames(2);
        engine::NavMeshHit hit;
        const std::string expected = NewAIUtility::IsTargetPointValid(position, hit) ? "True" : "False";
        EXPECT_EQ(errors, std::vector<std::string>(2, expected)) << position.x;
        // A probe left alive would go on logging during the next position and spoil its count of
        // two.
        engine::Runtime::Get().DestroyNow(probe);
    }
    // The listener writes into the local errors vector, so it must go before the test returns.
    engine::Log::RemoveListener(listener);
}

} // namespace
} // namespace Zor
