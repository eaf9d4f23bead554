/*
 * Tests the two limits on building objects from JSON: how deep they may nest and how many one
 * build may make. Prefab texts are generated into a MemorySource, loaded through Assets and built
 * by Instantiate or ObjectTree::BuildScene, while a LogCapture collects what is logged. The limits
 * act differently: a tree that is too deep is cut and the rest kept, while a build with too many
 * objects is refused whole. Either way one log line is expected.
 */
#include "../assets/MemorySource.h"
#include "../core/LogCapture.h"

#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Instantiate.h"
#include "engine/serial/ObjectTree.h"

#include <gtest/gtest.h>
#include <map>

using namespace engine;

namespace {

class ObjectTreeLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        auto owned = std::make_unique<MemorySource>();
        // Assets takes ownership of the source; the raw pointer stays so that a test can add
        // assets to it until TearDown replaces it.
        source = owned.get();
        Assets::SetSource(std::move(owned));
    }
    void TearDown() override {
        Assets::SetSource(nullptr);
        Assets::ClearCache();
        Runtime::Reset();
    }

    // Prefabs "Fan0.prefab" to "Fan<levels-1>.prefab", each holding four instances of the next.
    void AddFanOut(int levels) {
        // The last level gets no children, which ends the chain. AddFanOut(3) describes 1 + 4 + 16
        // = 21 objects in three short texts, since each level has four times the objects of the
        // one above.
        for (int level = 0; level < levels; ++level) {
            std::string children;
            if (level + 1 < levels) {
                std::string next = R"({"prefab": "Fan)" + std::to_string(level + 1) + R"(.prefab"})";
                children = R"(, "children": [)" + next + "," + next + "," + next + "," + next + "]";
            }
            source->assets["Fan" + std::to_string(level) + ".prefab"] =
                R"({"name": "Fan)" + std::to_string(level) + "\"" + children + "}";
        }
    }

    static size_t ObjectCount() { return Runtime::Get().activeScene().objectCount(); }

    // A build refused whole: nothing left behind and one line, naming what was built.
    static void ExpectRefusedWhole(const LogCapture& log, const std::string& name) {
        EXPECT_EQ(ObjectCount(), 0u);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.Contains(name)) << log.lines[0];
    }

    MemorySource* source = nullptr;
};

// levels objects, each the only child of the one before, around leaf.
std::string Nest(int levels, const std::string& leaf) {
    // Nest(2, "{}") gives two named objects around an empty one, three deep in all.
    std::string text;
    for (int level = 0; level < levels; ++level) {
        text += R"({"name": "Level", "children": [)";
    }
    text += leaf;
    for (int level = 0; level < levels; ++level) {
        text += "]}";
    }
    return text;
}

// How many objects deep the first-child line under object goes, object included.
int Depth(const GameObject* object) {
    // Counts the steps down and adds the object itself at the end, so an object without children
    // has depth 1.
    int deepest = 0;
    for (const Transform* t = object->transform(); !t->children().empty(); t = t->children().front()) {
        ++deepest;
    }
    return deepest + 1;
}

// A build cut at the depth limit: built that deep and no deeper, with one line naming the asset.
void ExpectCutAtTheDepthLimit(const GameObject* root, const LogCapture& log, const std::string& asset) {
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Depth(root), ObjectTree::kMaxObjectDepth);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains(asset)) << log.lines[0];
}

TEST_F(ObjectTreeLimitsTest, ChildrenNestedPastTheDepthLimitAreRefusedWithALineNamingTheAsset) {
    source->assets["Deep.prefab"] = Nest(10000, "{}");
    std::shared_ptr<const Prefab> prefab = Assets::LoadPrefab("Deep");
    ASSERT_NE(prefab, nullptr);

    // Captured from here on, so the single line expected belongs to the build and not to the load.
    LogCapture log;
    ExpectCutAtTheDepthLimit(Instantiate(*prefab), log, "Deep.prefab");
    // A failed ASSERT inside the helper returns from the helper alone, so the count is checked
    // again before lines[0] is read.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("nested deeper than " + std::to_string(ObjectTree::kMaxObjectDepth)))
        << log.lines[0];
}

TEST_F(ObjectTreeLimitsTest, TheDepthCountsOnThroughANestedPrefab) {
    // Neither prefab is past the limit alone, but together they are. With a limit of 100, half
    // would be 51: 51 outer levels, 51 inner ones and the leaf make 103, so the cut falls inside
    // Inner, whose name the log line must carry.
    const int half = ObjectTree::kMaxObjectDepth / 2 + 1;
    source->assets["Inner.prefab"] = Nest(half, "{}");
    source->assets["Outer.prefab"] = Nest(half, R"({"prefab": "Inner"})");
    std::shared_ptr<const Prefab> prefab = Assets::LoadPrefab("Outer");
    ASSERT_NE(prefab, nullptr);
    LogCapture log;
    ExpectCutAtTheDepthLimit(Instantiate(*prefab), log, "Inner.prefab");
}

TEST_F(ObjectTreeLimitsTest, APrefabThatFansOutPastTheObjectLimitFailsWholeAndLeavesNothing) {
    // Four to the eighth leaves and the levels above them: far past the limit.
    AddFanOut(8);
    std::shared_ptr<const Prefab> prefab = Assets::LoadPrefab("Fan0");
    ASSERT_NE(prefab, nullptr);
    LogCapture log;
    EXPECT_EQ(Instantiate(*prefab), nullptr);
    ExpectRefusedWhole(log, "Fan0.prefab");
    EXPECT_TRUE(log.Contains("more than " + std::to_string(ObjectTree::kMaxObjectsPerBuild) + " objects"))
        << log.lines[0];
}

TEST_F(ObjectTreeLimitsTest, ASceneThatFansOutPastTheObjectLimitIsLeftEmpty) {
    AddFanOut(8);
    LogCapture log;
    Scene& scene = Runtime::Get().activeScene();
    // Floor would fit within the limit, yet it must go too: the refusal covers the whole scene,
    // and the line names the scene's asset.
    EXPECT_FALSE(ObjectTree::BuildScene(
        nlohmann::json::parse(R"({"objects": [{"name": "Floor"}, {"prefab": "Fan0"}]})"), scene,
        "Fans.json"));
    ExpectRefusedWhole(log, "Fans.json");
}

TEST_F(ObjectTreeLimitsTest, AFanOutWithinTheLimitBuildsEveryObject) {
    // 1 + 4 + 16 + 64 + 256 + 1024 objects.
    AddFanOut(6);
    std::shared_ptr<const Prefab> prefab = Assets::LoadPrefab("Fan0");
    ASSERT_NE(prefab, nullptr);
    LogCapture log;
    EXPECT_NE(Instantiate(*prefab), nullptr);
    EXPECT_EQ(ObjectCount(), 1365u);
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
