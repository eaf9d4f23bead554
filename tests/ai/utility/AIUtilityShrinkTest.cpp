#include "tests/ai/utility/AIUtilityFixture.h"

#include "ai/controller/RoleAIAction.h"
#include "ai/controller/RolePathFinder.h"
#include "fighters/input/RoleInput.h"
#include "game/arena/ShrinkCircleHandler.h"

#include <functional>
#include <glm/geometric.hpp>
#include <memory>

namespace Zor {
namespace {

// The first arena's shrinking circle: its first stage ends on a circle of 10.5 at most 2.5 from the
// centre. Characters stand with a root, an input, a path follower and an agent, thinking as in a round.
class AIUtilityShrinkTest : public AIUtilityFixture {
protected:
    void SetUp() override {
        AIUtilityFixture::SetUp();
        handler = main->mapMng->shrinkHandler.get();
        ASSERT_NE(handler, nullptr);
        ASSERT_FALSE(handler->shrinkCircleList.empty());
        handler->Init();
        handler->Start({0, 0, 0}, main->mapMng->radius, true);
    }
    Role* Thinking(const std::string& name, const glm::vec3& position) {
        Role* role = Live(name, position);
        engine::Transform* root = engine::GameObject::Create("Root", role->transform())->transform();
        root->SetPosition(position + glm::vec3(0, 1, 0));
        role->rCurPosRoot = root;
        role->rInput = role->gameObject()->AddComponent<RoleInput>();
        RoleAI* ai = role->rAI.get();
        ai->pathFinder = std::make_unique<RolePathFinder>();
        ai->pathFinder->Init(role);
        ai->AfterGameStart();
        ai->canThinking = true;
        return role;
    }

    ShrinkCircleHandler* handler = nullptr;
};

// When a stage starts, a thinking computer character outside the circle it ends on walks a complete
// path into it with the intention InShrink; one inside, the user's, a dead one or one not thinking
// stays as it was.
TEST_F(AIUtilityShrinkTest, AStageStartWalksTheOnesOutsideIntoTheCircle) {
    struct Case {
        const char* name;
        glm::vec3 position;
        std::function<void(Role&)> change;
        bool walks;
    };
    const Case cases[] = {
        {"outside", {0, 0, 13}, [](Role&) {}, true},
        {"inside", {0, 0, 2}, [](Role&) {}, false},
        {"the user's", {0, 0, 13}, [](Role& r) { r.realControll = true; }, false},
        {"dead", {0, 0, 13}, [](Role& r) { r.IsDead = true; }, false},
        {"not thinking", {0, 0, 13}, [](Role& r) { r.rAI->canThinking = false; }, false},
    };
    const float finalRadius = handler->shrinkCircleList.front().finalRadius;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role* role = Thinking(c.name, c.position);
        RoleAI* ai = role->rAI.get();
        ai->targetRole = role;
        c.change(*role);
        handler->StartShrinkCircle({});
        ASSERT_TRUE(handler->shrinking());
        EXPECT_EQ(ai->HasTargetPoint(), c.walks);
        EXPECT_EQ(ai->aiAction == RoleAIAction::InShrink, c.walks);
        if (c.walks) {
            glm::vec3 end{0.0f};
            ASSERT_TRUE(ai->GetTargetPoint(end));
            EXPECT_LT(glm::distance(glm::vec3(end.x, 0, end.z), handler->targetCenterPoint()),
                      finalRadius - 1.5f);
            EXPECT_LT(glm::distance(ai->tempShrinkPath[0], c.position), 0.5f)
                << "the path starts where it stands";
            EXPECT_EQ(ai->targetRole.get(), nullptr) << "walking to a point, attacking no one";
        }
        ai->ClearThinkData();
    }
    EXPECT_FALSE(handler->ShrinkStartAction.HasListeners()) << "cleared controllers stop listening";
}

// Two game starts without a clear in between listen once.
TEST_F(AIUtilityShrinkTest, ASecondGameStartListensOnce) {
    Role* role = Thinking("Twice", {0, 0, 13});
    role->rAI->AfterGameStart();
    role->rAI->canThinking = true;
    role->rAI->ClearThinkData();
    EXPECT_FALSE(handler->ShrinkStartAction.HasListeners());
}

} // namespace
} // namespace Zor
