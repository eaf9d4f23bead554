#include "tests/fighters/visuals/VisualsFixture.h"

#include "fighters/role/RoleBottom.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

using namespace Zor;

namespace {

// Counts how often the object it sits on is destroyed.
class DestroyCounter : public engine::Behaviour {
public:
    void OnDestroy() override { ++*count; }
    int* count = nullptr;
};

class GroundMarkerClearTest : public VisualsFixture {};

TEST_F(GroundMarkerClearTest, BelowTheArenaEachParkedObjectIsDestroyedOnceOverConsecutiveFrames) {
    // Fallen off: the root is far below height 0 from the start.
    Role* role = SpawnTemplate({0, -30, 0});
    ASSERT_TRUE(role && role->rBottom);
    int ballDestroyed = 0;
    int hatDestroyed = 0;
    auto park = [&](const char* name, int& counter) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<DestroyCounter>()->count = &counter;
        role->rBottom->AddChild(object);
    };
    park("Ball", ballDestroyed);
    for (int frame = 0; frame < 3; ++frame) {
        role->OnUpdate();
        Step();
        if (frame == 0) {
            // Parked after the first clear: the next frame's clear takes it.
            park("Hat", hatDestroyed);
        }
    }
    EXPECT_EQ(ballDestroyed, 1);
    EXPECT_EQ(hatDestroyed, 1);
    EXPECT_TRUE(role->rBottom->_childrenList.empty());
    EXPECT_TRUE(role->rBottom->bigMoveEft) << "the super-skill bar is the marker's own, never parked";
}

} // namespace
