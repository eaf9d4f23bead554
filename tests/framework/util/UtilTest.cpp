/*
 * Covers the general helpers of Util: material modes, file hashes, list edits, table lookup by
 * name, switches on object trees, conversion between world and canvas, and the flying coin effect.
 * The plain tests need no scene. Those on UtilSceneTest start from a reset runtime and move time
 * on in steps of 1/60 s, and GoldEffectTest adds shipped content, a resource manager and a canvas
 * with a start and a target. Failures are checked through captured log lines together with
 * callback counters that must stay at zero.
 */
#include "framework/util/Util.h"
#include "framework/resources/ResourceManager.h"
#include "framework/tasks/CoroutineHelper.h"

#include "data/static/SDLaguage.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/assets/Material.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"

#include "../../engine/core/LogCapture.h"
#include "../resources/ShippedContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Framework {
namespace {

// What a material must hold once a mode is set. The rows of the table are filled by position, so a
// field added or moved here has to be added or moved in each row as well.
struct ModeRow {
    RenderingMode mode;
    float srcBlend;
    float dstBlend;
    float zWrite;
    bool alphaTest;
    bool alphaBlend;
    bool alphaPremultiply;
    int queue;
};

class RenderingModeTable : public ::testing::TestWithParam<ModeRow> {};

TEST_P(RenderingModeTable, SetsTheBlendKeywordsAndQueueOfTheMode) {
    const ModeRow& row = GetParam();
    // Each row gets a fresh material, so the modes cannot influence one another between runs.
    engine::Material material;
    // Start from the opposite extreme, so every column must be written.
    Util::SetMaterialRenderingMode(&material, row.mode == RenderingMode::Fade ? RenderingMode::Cutout
                                                                              : RenderingMode::Fade);
    Util::SetMaterialRenderingMode(&material, row.mode);
    EXPECT_EQ(material.GetFloat("_SrcBlend"), row.srcBlend);
    EXPECT_EQ(material.GetFloat("_DstBlend"), row.dstBlend);
    EXPECT_EQ(material.GetFloat("_ZWrite"), row.zWrite);
    EXPECT_EQ(material.IsKeywordEnabled("_ALPHATEST_ON"), row.alphaTest);
    EXPECT_EQ(material.IsKeywordEnabled("_ALPHABLEND_ON"), row.alphaBlend);
    EXPECT_EQ(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), row.alphaPremultiply);
    // -1 reads back as the shader's own queue.
    EXPECT_EQ(material.renderQueue(), row.queue < 0 ? engine::Material().renderQueue() : row.queue);
}

// Fade and Transparent agree in destination factor, depth writing and queue. They differ in the
// source factor, 5 against 1, and in the keyword: _ALPHABLEND_ON for Fade, _ALPHAPREMULTIPLY_ON
// for Transparent.
INSTANTIATE_TEST_SUITE_P(Util, RenderingModeTable,
                         ::testing::Values(ModeRow{RenderingMode::Opaque, 1, 0, 1, false, false, false, -1},
                                           ModeRow{RenderingMode::Cutout, 1, 0, 1, true, false, false, 2450},
                                           ModeRow{RenderingMode::Fade, 5, 10, 0, false, true, false, 3000},
                                           ModeRow{RenderingMode::Transparent, 1, 10, 0, false, false, true,
                                                   3000}));

TEST(Util, AnUnknownRenderingModeChangesNothing) {
    engine::Material material;
    // Cutout leaves a queue and a keyword that differ from Opaque's, so falling back to Opaque for
    // the unknown value would be noticed.
    Util::SetMaterialRenderingMode(&material, RenderingMode::Cutout);
    Util::SetMaterialRenderingMode(&material, static_cast<RenderingMode>(4));
    EXPECT_EQ(material.renderQueue(), 2450);
    EXPECT_TRUE(material.IsKeywordEnabled("_ALPHATEST_ON"));
}

TEST(Util, MD5OfKnownTextsAndAMissingFile) {
    // The process id keeps test processes that run at the same time from writing to each other's
    // file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vurovir-md5-" + std::to_string(::getpid()));
    // The long text is 100000 bytes, or 1562.5 MD5 blocks of 64 bytes, so it covers input of many
    // blocks that ends in a partial one; the empty text covers a file with no data at all.
    const std::pair<std::string, std::string> known[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string(100000, 'a'), "1af6d6f2f682f76f80e606aeaaee1680"},
    };
    for (const auto& [text, digest] : known) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the hash is taken. Opening it truncates the file, which lets the texts follow one
        // another at the same path, and binary mode keeps the bytes unchanged.
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_EQ(Util::GetMD5(file.string()), digest) << text.size() << " bytes";
    }
    std::filesystem::remove(file);

    LogCapture log;
    // The path was valid a moment ago and now names a removed file: the result is an empty string
    // and an error in the log, not an exception.
    EXPECT_EQ(Util::GetMD5(file.string()), "");
    EXPECT_TRUE(log.Contains("error: GetMD5HashFromFile() fail,error:"));
}

TEST(Util, RemovingWithExchangeMovesTheLastElementIntoTheGap) {
    std::vector<std::string> list = {"a", "b", "c", "d"};
    // Index 1 holds "b". The last element "d" takes its place and the list shrinks by one, so
    // nothing is shifted but the original order is lost.
    Util::RemoveElementFromListWithExchangeAtIndex(list, 1);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "d", "c"}));
    // Here the element found is itself the last one, so it is dropped and the others stay put.
    Util::RemoveElementFromListWithExchange(list, std::string("c"));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "d"}));

    LogCapture log;
    // With two elements left, index 2 is the first one out of range. A value that is not in the
    // list is reported as index -1, and both attempts leave the list alone.
    Util::RemoveElementFromListWithExchangeAtIndex(list, 2);
    Util::RemoveElementFromListWithExchange(list, std::string("z"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"error: can remove from list at 2",
                                                   "error: can remove from list at -1"}));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "d"}));
}

TEST(Util, RandomListKeepsThatManyOfTheElements) {
    // A fixed seed makes the selection the same on each run.
    engine::Random::InitState(7);
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    Util::RandomList(list, 3);
    ASSERT_EQ(list.size(), 3u);
    // Sorting brings equal values together, so adjacent_find reaching the end proves that the
    // three are distinct. With the range check, this shows they were picked from the list without
    // repeats.
    std::sort(list.begin(), list.end());
    EXPECT_TRUE(std::adjacent_find(list.begin(), list.end()) == list.end());
    EXPECT_TRUE(std::all_of(list.begin(), list.end(), [](int value) { return value >= 1 && value <= 8; }));
}

TEST(Util, ReflectionReadsAColumnOfATableRowByName) {
    // Moving the vector keeps its rows in place, so the saved map still points at them.
    auto savedRows = std::exchange(StaticData::SDLaguage::dataList, {});
    // The tables are static and shared with the rest of the process, so their content is set aside
    // here and put back at the end.
    auto savedIds = std::exchange(StaticData::SDLaguage::dataDic, {});
    StaticData::SDLaguage row;
    row.id = "tuisong_1";
    row.english = "Come back";
    StaticData::SDLaguage::dataList.push_back(row);
    // The map stores a pointer into the vector, so the row must be in the list first, and another
    // push_back could move it and leave the pointer dangling.
    StaticData::SDLaguage::dataDic.emplace(row.id, &StaticData::SDLaguage::dataList.back());

    EXPECT_EQ(Util::Reflection("SDLaguage", "tuisong_1", "english"), "Come back");
    LogCapture log;
    // An unknown column, an unknown row and an unknown table each give an empty string and one log
    // line, which makes the three lines counted below.
    EXPECT_EQ(Util::Reflection("SDLaguage", "tuisong_1", "french"), "");
    EXPECT_EQ(Util::Reflection("SDLaguage", "tuisong_2", "english"), "");
    EXPECT_EQ(Util::Reflection("Application", "Quit", "english"), "");
    EXPECT_EQ(log.lines.size(), 3u);
    // The map goes back first, which drops its pointer to the test row before the list that owns
    // the row is replaced.
    StaticData::SDLaguage::dataDic = std::move(savedIds);
    StaticData::SDLaguage::dataList = std::move(savedRows);
}

// Adds nothing to its base, so the lookup in SetNavmeshAgent has to find a derived agent through
// the base type.
class FakeAgent : public engine::NavigationAgent {};

class UtilSceneTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
    static void Frame() { engine::Runtime::Get().Frame(1 / 60.0f); }
};

TEST_F(UtilSceneTest, ToggleRigibodyFreezesOrFreesEveryBodyOfTheTree) {
    engine::GameObject* root = engine::GameObject::Create("Item");
    engine::GameObject* child = engine::GameObject::Create("Lid", root->transform());
    // One body sits on the root and one on its child, so a helper that handled just one of the
    // levels would fail.
    std::vector<engine::Rigidbody*> bodies = {root->AddComponent<engine::Rigidbody>(),
                                              child->AddComponent<engine::Rigidbody>()};
    Util::ToggleRigibody(root, false);
    for (engine::Rigidbody* body : bodies) {
        EXPECT_FALSE(body->useGravity());
        EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeAll);
    }
    Util::ToggleRigibody(root, true);
    for (engine::Rigidbody* body : bodies) {
        // Freeing a body must undo both halves of the freeze: gravity comes back and the
        // constraints are cleared.
        EXPECT_TRUE(body->useGravity());
        EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);
    }
    Util::ToggleRigibody(nullptr, true);
}

TEST_F(UtilSceneTest, SetMatTransparentHalvesTheAlphaOfTheRenderersOwnMaterialInFadeMode) {
    auto shared = std::make_shared<engine::Material>();
    shared->SetColor("_BaseColor", {0.2f, 0.4f, 0.6f, 1});
    auto* renderer = engine::GameObject::Create("Tree")->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    Util::SetMatTransparent(renderer);
    // Alpha goes from 1 to 0.5 while red, green and blue stay as they were. The queue 3000 and the
    // keyword checked next are those of the Fade row in the mode table.
    EXPECT_EQ(renderer->material()->GetColor("_BaseColor"), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(renderer->material()->renderQueue(), 3000);
    EXPECT_TRUE(renderer->material()->IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(shared->GetColor("_BaseColor").a, 1) << "the shared material is left alone";
}

TEST_F(UtilSceneTest, TheAgentAndAnimatorSwitchesReachTheFirstOneOfTheTree) {
    engine::GameObject* root = engine::GameObject::Create("Rooster");
    engine::GameObject* legs = engine::GameObject::Create("Legs", root->transform());
    // Both components sit on the child and the helpers are given the root, so they have to look
    // further down the tree.
    auto* agent = legs->AddComponent<FakeAgent>();
    auto* animator = legs->AddComponent<engine::Animator>();
    Util::SetNavmeshAgent(root, false);
    EXPECT_FALSE(agent->enabled());
    // The agent is disabled at this point, so the search must not pass over disabled components,
    // or it could never be switched on again.
    Util::SetNavmeshAgent(root, true);
    EXPECT_TRUE(agent->enabled());
    Util::SetAnimatorUnscale(root);
    EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
    // An object without an agent must be accepted without a crash.
    Util::SetNavmeshAgent(engine::GameObject::Create("Empty"), false);
}

TEST_F(UtilSceneTest, PositionsGoFromTheWorldToTheCanvasAndBack) {
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    auto* parent = canvas->AddComponent<engine::RectTransform>();
    parent->SetSizeDelta({720, 1280});
    // Centring a 720 x 1280 rectangle on (360, 640) puts its lower left corner at the world
    // origin, so points on the canvas have the same numbers as screen pixels. The local position
    // is then the screen position minus (360, 640).
    parent->transform()->SetPosition({360, 640, 0});

    // 20 units in front of the camera.
    const glm::vec3 world(1, 2, 10);
    const glm::vec2 screen(camera->WorldToScreenPoint(world));
    const glm::vec2 local = Util::WorldToUIPos(world, camera, parent, nullptr);
    EXPECT_NEAR(local.x, screen.x - 360, 1e-3f);
    EXPECT_NEAR(local.y, screen.y - 640, 1e-3f);
    // Without a camera the result is the zero vector, as it is for the missing arguments of the
    // reverse conversion below.
    EXPECT_EQ(Util::WorldToUIPos(world, nullptr, parent, nullptr), glm::vec2(0));

    auto* box = engine::GameObject::Create("Box", canvas->transform())->AddComponent<engine::RectTransform>();
    // Places the box where the world point appeared on the canvas, so the way back starts from the
    // same screen position.
    box->SetAnchoredPosition(local);
    // Back on the same ray, at half the depth.
    const glm::vec3 back = Util::UIToWorldPos(box, camera);
    // The camera is at z -10, so the original point (1, 2) was 20 units ahead. The result lies at
    // z 0, which is 10 units ahead, and on the same ray x and y shrink by 10 / 20 to (0.5, 1).
    EXPECT_NEAR(back.x, 0.5f, 1e-3f);
    EXPECT_NEAR(back.y, 1.0f, 1e-3f);
    EXPECT_NEAR(back.z, 0.0f, 1e-3f);
    EXPECT_EQ(Util::UIToWorldPos(nullptr, camera), glm::vec3(0));
    EXPECT_EQ(Util::UIToWorldPos(box, nullptr), glm::vec3(0));
}

// No resource manager is created in this test, so the cases with complete arguments get as far as
// loading and stop there, while the others stop at the missing object. None of them may call back.
TEST_F(UtilSceneTest, AnAbsentObjectOrLoaderIsLoggedAndNothingHappens) {
    int calls = 0;
    const Callback<> count = [&calls] { ++calls; };
    auto* rect = engine::GameObject::Create("Picture")->AddComponent<engine::RectTransform>();
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    auto* raw = engine::GameObject::Create("Raw")->AddComponent<engine::RawImage>();
    const std::string coin = "Assets/ABData/Effects/Coin";
    const std::string photo = "Assets/ABData/Textures/UI/Photo.png";
    const struct {
        const char* what;
        std::function<void()> call;
        std::string line;
    } cases[] = {
        {"a move without an object",
         [&] {
             Util::DOMoveHelper(nullptr, {1, 2, 3}, 0.1f, count);
         },
         "DOMoveHelper: no object"},
        {"a slider tween without a slider", [&] { Util::DOSliderHelper(nullptr, 1, 0.1f, count); },
         "DOSliderHelper: no slider"},
        {"coins without a start", [&] { Util::PlayGoldEffect(coin, 2, rect, nullptr, count); },
         "PlayGoldEffect: no start or target"},
        {"coins without a target", [&] { Util::PlayGoldEffect(coin, 2, nullptr, rect, count); },
         "PlayGoldEffect: no start or target"},
        {"coins without a loader", [&] { Util::PlayGoldEffect(coin, 2, rect, rect, count); },
         "no resource manager to load " + coin},
        {"a sprite without a loader", [&] { Util::SetSprite(photo, image, "coin", count); },
         "no resource manager to load " + photo},
        {"a texture without a loader", [&] { Util::SetTexture(image, photo); },
         "no resource manager to load " + photo},
        {"a raw texture without a loader", [&] { Util::SetTextureNativeSize(raw, photo); },
         "no resource manager to load " + photo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps a line logged by an earlier one from satisfying a
        // later check; several cases expect the same text.
        LogCapture log;
        c.call();
        // Ten frames are about 0.17 s, longer than the 0.1 s given to the tweens, so one that had
        // started by mistake would have time to finish and call back.
        for (int i = 0; i < 10; ++i) {
            Frame();
        }
        EXPECT_TRUE(log.Contains(c.line));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(image->sprite());
    EXPECT_FALSE(raw->texture);
}

// Sets up a complete coin flight: a shipped prefab, a manager to load it and two points on one
// canvas. The coins are found by name among the children of that canvas.
class GoldEffectTest : public UtilSceneTest {
protected:
    void SetUp() override {
        // Has to come first, because it resets the runtime and would remove objects created before
        // it.
        UtilSceneTest::SetUp();
        // The prefab is shipped with its extension, while the tests pass the path without it. The
        // name "Coin" inside it is what Coins() looks for.
        content.Ship({{kCoin + ".prefab", "prefab", R"({"name": "Coin"})"}});
        auto* manager = engine::GameObject::Create("Main")->AddComponent<ResourceManager>();
        manager->Init();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({720, 1280});
        start =
            engine::GameObject::Create("Start", canvas->transform())->AddComponent<engine::RectTransform>();
        // Start and target are siblings, so their anchored positions share one origin; different
        // places give the coins a distance to fly.
        start->SetAnchoredPosition({-200, -300});
        target =
            engine::GameObject::Create("Target", canvas->transform())->AddComponent<engine::RectTransform>();
        target->SetAnchoredPosition({250, 500});
    }
    void TearDown() override {
        // Stops the coroutines of this group while the scene still exists, so none can go on with
        // coins that the reset below removes. The loader is cleared last.
        CoroutineHelper::instance().StopAllCouroutine("Home_Coroutine");
        UtilSceneTest::TearDown();
        ResourcesLoader::Reset();
    }
    // Takes a fresh snapshot on each call, so its size shows how many coins are still there.
    // Matching the start of the name also accepts instances whose name has a suffix, and leaves
    // out Start and Target.
    static std::vector<engine::GameObject*> Coins() {
        std::vector<engine::GameObject*> coins;
        for (engine::Transform* child : engine::GameObject::Find("Canvas")->transform()->children()) {
            if (child->gameObject()->name.starts_with("Coin")) {
                coins.push_back(child->gameObject());
            }
        }
        return coins;
    }
    // Frames until every coin has arrived, at most ten seconds' worth.
    static void FlyAll() {
        // The limit of 600 frames stops a coin that never arrives from hanging the test; the
        // checks after the call then report it.
        for (int i = 0; i < 600 && !Coins().empty(); ++i) {
            Frame();
        }
    }

    const std::string kCoin = "Assets/ABData/Effects/Coin";
    ShippedContent content{"gold"};
    engine::RectTransform* start = nullptr;
    engine::RectTransform* target = nullptr;
};

TEST_F(GoldEffectTest, ASingleCoinStartsExactlyAtTheStartAndCallsBackOnceOnArrival) {
    int calls = 0;
    Util::PlayGoldEffect(kCoin, 1, target, start, [&calls] { ++calls; });
    // No frame has run yet, so the coins must exist as soon as PlayGoldEffect returns.
    std::vector<engine::GameObject*> coins = Coins();
    ASSERT_EQ(coins.size(), 1u);
    // A single coin gets no random offset, unlike the coins of a larger group.
    EXPECT_EQ(coins[0]->transform()->position(), start->transform()->position());
    EXPECT_EQ(calls, 0);
    // 0.8 s of flight: arrives after 48 frames of 1/60 s, give or take rounding.
    for (int i = 0; i < 47; ++i) {
        Frame();
    }
    // 47 frames are about 0.783 s, just short of the 0.8 s flight, so an early callback would show
    // here.
    EXPECT_EQ(calls, 0);
    FlyAll();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Coins().empty());
}

TEST_F(GoldEffectTest, EachOfSeveralCoinsCallsBackExactlyOnce) {
    // The start offsets are random; the seed makes them repeat from run to run.
    engine::Random::InitState(3);
    int calls = 0;
    Util::PlayGoldEffect(kCoin, 5, target, start, [&calls] { ++calls; });
    std::vector<engine::GameObject*> coins = Coins();
    ASSERT_EQ(coins.size(), 5u);
    for (engine::GameObject* coin : coins) {
        // Coins and start share the canvas as parent, so subtracting local positions gives the
        // pure scatter. Each axis lies from -150 up to but not including 150, and z is unchanged.
        const glm::vec3 offset = coin->transform()->localPosition() - start->transform()->localPosition();
        EXPECT_TRUE(offset.x >= -150 && offset.x < 150 && offset.y >= -150 && offset.y < 150 && offset.z == 0)
            << offset.x << ", " << offset.y;
    }
    FlyAll();
    EXPECT_EQ(calls, 5);
    // Another 60 frames are one second, longer than a whole flight, so a callback that came a
    // second time would be counted.
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_EQ(calls, 5);
}

TEST_F(GoldEffectTest, NoCoinsForACountOfZeroAndNoCallbackForACoinDestroyedInFlight) {
    int calls = 0;
    // Both calls in this test count into the same variable, so the zero at the end covers the
    // empty group as well as the destroyed coin.
    Util::PlayGoldEffect(kCoin, 0, target, start, [&calls] { ++calls; });
    EXPECT_TRUE(Coins().empty());
    Util::PlayGoldEffect(kCoin, 1, target, start, [&calls] { ++calls; });
    // The coin is destroyed before its first frame of flight, so the effect has to notice that its
    // object is gone and end without reporting an arrival.
    engine::Destroy(Coins().front());
    Frame();
    FlyAll();
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace Framework
