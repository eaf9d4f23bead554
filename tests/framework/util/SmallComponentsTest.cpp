/*
 * Exercises small scene helpers: name searches and layer changes over an object tree, get-or-add
 * of a component, a texture scroller, an object that outlives scene loads and a relay for
 * collision events. The tests share the engine's global runtime, which the fixture resets before
 * and after each of them so that objects from one test cannot reach the next. Where time matters
 * the tests advance it by hand with Frame(), so the expected numbers follow from the chosen step.
 */
#include "framework/render/UVAnim.h"
#include "framework/util/CollisionPasser.h"
#include "framework/util/DonDestroy.h"
#include "framework/util/QuorvExpand.h"

#include "engine/physics/Collision.h"
#include "engine/render/assets/Material.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace Framework {
namespace {

class SmallComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }

    // Root "Hand" > ("Hand" (inactive) > "Tip"), ("Arm" > "Hand").
    engine::GameObject* MakeTree() {
        engine::GameObject* root = engine::GameObject::Create("Hand");
        // Three nodes share one name at depths 0, 1 and 2, so a search has to show which match it
        // prefers and whether it goes on after the first.
        engine::GameObject* inner = engine::GameObject::Create("Hand", root->transform());
        engine::GameObject::Create("Tip", inner->transform());
        // Tip is not switched off itself; it is inactive through this parent.
        inner->SetActive(false);
        engine::GameObject* arm = engine::GameObject::Create("Arm", root->transform());
        engine::GameObject::Create("Hand", arm->transform());
        return root;
    }
};

TEST_F(SmallComponentsTest, FindRecuriveTriesTheNodeItselfFirstAndSeesInactiveNodes) {
    engine::GameObject* root = MakeTree();
    EXPECT_EQ(QuorvExpand::FindRecurive(root->transform(), "Hand"), root->transform());
    engine::Transform* tip = QuorvExpand::FindRecurive(root->transform(), "Tip");
    ASSERT_TRUE(tip);
    // Confirms that the node found really sits in an inactive branch, without which the search
    // would prove nothing about hidden nodes.
    EXPECT_FALSE(tip->gameObject()->activeInHierarchy());
    EXPECT_FALSE(QuorvExpand::FindRecurive(root->transform(), "Foot"));
    EXPECT_FALSE(QuorvExpand::FindRecurive(nullptr, "Hand"));

    std::vector<engine::Transform*> hands = QuorvExpand::FindMultiRecurive(root->transform(), "Hand");
    ASSERT_EQ(hands.size(), 3u);
    // The order of the matches is part of the result: the root, its first child, then the node
    // below Arm.
    EXPECT_EQ(hands[0], root->transform());
    EXPECT_EQ(hands[1], root->transform()->GetChild(0));
    EXPECT_EQ(hands[2], root->transform()->GetChild(1)->GetChild(0));
}

TEST_F(SmallComponentsTest, SetLayerRecuriveReachesInactiveDescendants) {
    engine::GameObject* root = MakeTree();
    QuorvExpand::SetLayerRecurive(root, 9);
    for (engine::Transform* node : {root->transform(), QuorvExpand::FindRecurive(root->transform(), "Tip"),
                                    QuorvExpand::FindRecurive(root->transform(), "Arm")}) {
        EXPECT_EQ(node->gameObject()->layer(), 9) << node->gameObject()->name;
    }
}

TEST_F(SmallComponentsTest, GetOrAddCmptAddsOnlyOnce) {
    engine::GameObject* object = engine::GameObject::Create("Go");
    auto* first = QuorvExpand::GetOrAddCmpt<CollisionPasser>(object);
    EXPECT_EQ(QuorvExpand::GetOrAddCmpt<CollisionPasser>(object), first);
    EXPECT_EQ(QuorvExpand::YZero({1, 2, 3}), glm::vec3(1, 0, 3));
}

TEST_F(SmallComponentsTest, UVAnimScrollsAndWrapsAfterTheSumPassesOne) {
    engine::GameObject* object = engine::GameObject::Create("Water");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>();
    renderer->SetSharedMaterial(shared);
    auto* anim = object->AddComponent<UVAnim>();
    anim->UVTime = 2;
    std::vector<float> offsets;
    for (int i = 0; i < 4; ++i) {
        // UVTime 2 over 0.3 s moves the offset by 0.6 a frame. The expected values fit a limit of
        // one on the summed time (0.3, 0.6, 0.9, 1.2) and not on the offset, which reaches 1.8
        // before the fourth frame wraps it.
        engine::Runtime::Get().Frame(0.3f);
        offsets.push_back(renderer->material()->mainTextureOffset().x);
    }
    ASSERT_EQ(offsets.size(), 4u);
    EXPECT_NEAR(offsets[0], 0.6f, 1e-5f);
    EXPECT_NEAR(offsets[1], 1.2f, 1e-5f);
    EXPECT_NEAR(offsets[2], 1.8f, 1e-5f);
    // The wrap restarts at exactly zero and carries no remainder over.
    EXPECT_EQ(offsets[3], 0);
    EXPECT_EQ(shared->mainTextureOffset(), glm::vec2(0.0f)) << "the shared material is left alone";
}

TEST_F(SmallComponentsTest, UVAnimKeepsScrollingTheMaterialItTookWhenTheRendererGetsAnother) {
    engine::GameObject* object = engine::GameObject::Create("Water");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    object->AddComponent<UVAnim>()->UVTime = 1;
    engine::Runtime::Get().Frame(0.25f);
    // A weak pointer adds no owner, so the check for expiry below shows that something other than
    // this test keeps the material alive after the swap.
    const std::weak_ptr<engine::Material> taken = renderer->sharedMaterial();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>());
    engine::Runtime::Get().Frame(0.25f);
    ASSERT_FALSE(taken.expired());
    // Two frames of 0.25 s at speed 1 add up to 0.5, so the second step also went to the first
    // material.
    EXPECT_NEAR(taken.lock()->mainTextureOffset().x, 0.5f, 1e-5f);
}

TEST_F(SmallComponentsTest, DonDestroyKeepsItsObjectAcrossSceneLoads) {
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    kept->AddComponent<DonDestroy>();
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // raw pointer could dangle.
    engine::Ref<engine::GameObject> dropped(engine::GameObject::Create("Dropped"));
    engine::Ref<engine::GameObject> keptRef(kept);
    engine::Runtime::Get().ReplaceActiveScene("Next");
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(dropped);
}

TEST_F(SmallComponentsTest, CollisionPasserCallsOnlyTheCallbacksThatAreSet) {
    auto* passer = engine::GameObject::Create("Child")->AddComponent<CollisionPasser>();
    std::vector<std::string> calls;
    passer->onCollisionEnter = [&](const engine::Collision&) { calls.push_back("enter"); };
    // Tells a null collider apart, to show that the argument is handed on even when there is none.
    passer->onTriggerExit = [&](engine::Collider* other) { calls.push_back(other ? "exit" : "exit none"); };
    engine::Collision collision;
    passer->OnCollisionEnter(collision);
    // This callback and the one for trigger entry are unset, so both calls must pass without
    // effect.
    passer->OnCollisionExit(collision);
    passer->OnTriggerEnter(nullptr);
    passer->OnTriggerExit(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit none"}));
}

} // namespace
} // namespace Framework
