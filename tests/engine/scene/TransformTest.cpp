/*
 * Pins down when Transform::hierarchyVersion() changes: with a new parent, a new place among
 * siblings or a destroyed child, but not with position, rotation, scale or a repeated parent. A
 * table of steps runs against one small hierarchy, with the counter read before and after each
 * step. The objects live in the shared Runtime, so the fixture resets it on both sides of the
 * test.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

TEST_F(TransformTest, TheHierarchyVersionMovesOnEveryChangeOfParentOrOrderAndOnNothingElse) {
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    Transform* child = GameObject::Create("Child", a)->transform();
    GameObject::Create("Sibling", a);

    struct Step {
        const char* change;
        void (*apply)(Transform& a, Transform& b, Transform& child);
        bool moves;
    };
    // The steps build on one another: the child must still be under A for the repeated parent to
    // change nothing, and under B for the last step to make it a root.
    const Step steps[] = {
        {"moved", [](Transform&, Transform&, Transform& c) { c.SetLocalPosition({1, 2, 3}); }, false},
        {"turned and scaled",
         [](Transform&, Transform&, Transform& c) {
             c.SetLocalEulerAngles({0, 90, 0});
             c.SetLocalScale({2, 2, 2});
         },
         false},
        {"same parent again", [](Transform& a, Transform&, Transform& c) { c.SetParent(&a); }, false},
        {"reparented", [](Transform&, Transform& b, Transform& c) { c.SetParent(&b); }, true},
        {"reordered", [](Transform& a, Transform&, Transform&) { a.GetChild(0)->SetAsLastSibling(); }, true},
        {"root reordered", [](Transform&, Transform& b, Transform&) { b.SetAsFirstSibling(); }, true},
        {"made a root", [](Transform&, Transform&, Transform& c) { c.SetParent(nullptr); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        const uint64_t before = Transform::hierarchyVersion();
        step.apply(*a, *b, *child);
        // Looks for a difference, not for an increase of one, so a change may move the counter
        // further.
        EXPECT_EQ(Transform::hierarchyVersion() != before, step.moves);
    }

    // Destroying an object takes it out of its parent's children.
    GameObject::Create("Doomed", a);
    // Read after Doomed is created, so that its arrival under A can't pass for its removal.
    const uint64_t before = Transform::hierarchyVersion();
    Destroy(a->GetChild(a->childCount() - 1)->gameObject());
    Runtime::Get().Frame(1.0f / 60);
    EXPECT_NE(Transform::hierarchyVersion(), before);
}

} // namespace
