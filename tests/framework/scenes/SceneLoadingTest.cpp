/*
 * Drives scene loads through SceneMgr and PreLoadSceneMgr against scenes held in memory, with the
 * engine stepped by hand. A test starts a load, Frames() lets the runtime carry it out, and the
 * callbacks append to a shared list whose content and order show what ran and how often. Error
 * paths are checked through the captured log as well. Loading state is static and outlives a
 * single test, so the fixture finishes a pending load before it takes the runtime down.
 */
#include "../../engine/core/LogCapture.h"

#include "framework/scenes/PreLoadSceneMgr.h"
#include "framework/scenes/SceneMgr.h"

#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <map>

namespace Framework {
namespace {

// Knows three kinds of scene: valid ones, one whose JSON is cut off, and unknown names, which give
// nullopt. The last two take different error paths in the tests below.
class SceneSource final : public engine::AssetSource {
public:
    std::optional<std::string> ReadAsset(const std::string&) override { return std::nullopt; }
    std::optional<std::string> ReadScene(const std::string& name) override {
        if (name == "Home" || name == "Battle" || name == "Coin") {
            // For "Home" the pieces join to {"objects": [{"name": "HomeRoot"}]}, so each scene has
            // a root object that a test can look up by name.
            return R"({"objects": [{"name": ")" + name + R"(Root"}]})";
        }
        if (name == "Broken") {
            return R"({"objects": [)";
        }
        return std::nullopt;
    }
};

class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Assets::SetSource(std::make_unique<SceneSource>());
    }
    void TearDown() override {
        // A test may leave a load pending; its scene's report clears it for the next test.
        if (SceneMgr::isLoading()) {
            // This has to come before the source and the runtime are reset, because the pending
            // load finishes through the runtime's frames.
            Frames(3);
        }
        engine::Assets::SetSource(nullptr);
        engine::Runtime::Reset();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(1.0f / 60.0f);
        }
    }
    static const std::string& Active() { return engine::SceneManager::GetActiveSceneName(); }

    LogCapture log;
    // Callbacks write here and may still run in TearDown. As a fixture member the list is alive
    // then, which a local of the test body would not be.
    std::vector<std::string> calls;
};

TEST_F(SceneLoadingTest, ASyncLoadCallsBackOnceTheSceneIsLoaded) {
    SceneMgr::LoadSceneSync("Home", [&] {
        EXPECT_FALSE(SceneMgr::isLoading()) << "idle again before the callback runs";
        calls.push_back(Active());
    });
    // Even the synchronous form only starts the load here; the scene and the callback come with
    // the next frame.
    EXPECT_TRUE(SceneMgr::isLoading());
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Home"}));
    EXPECT_TRUE(engine::GameObject::Find("HomeRoot"));

    SceneMgr::LoadSceneSync("Home", [&] { calls.push_back("again"); });
    // One frame is enough for the load, so the second would show a callback that runs twice.
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"Home", "again"}))
        << "the current scene reloads like any other";
}

TEST_F(SceneLoadingTest, ASecondRequestWhileOneIsPendingIsRefused) {
    std::shared_ptr<engine::AsyncOperation> first =
        SceneMgr::LoadSceneAsync("Battle", [&] { calls.push_back("Battle"); });
    std::shared_ptr<engine::AsyncOperation> second =
        SceneMgr::LoadSceneAsync("Coin", [&] { calls.push_back("Coin"); });
    EXPECT_TRUE(first);
    // The refused asynchronous request returns null. The synchronous form has no result to check,
    // so its refusal shows only in "Coin" missing from the calls.
    EXPECT_FALSE(second);
    EXPECT_TRUE(log.Contains("error: Load Scene Repeated"));
    SceneMgr::LoadSceneSync("Coin", [&] { calls.push_back("Coin"); });
    Frames(4);
    EXPECT_TRUE(first->isDone());
    EXPECT_EQ(calls, (std::vector<std::string>{"Battle"}));
    EXPECT_EQ(Active(), "Battle");
}

TEST_F(SceneLoadingTest, AReportForAnotherSceneLeavesTheLoadPending) {
    // The returned operation is dropped on purpose of the test: the load goes on without the
    // caller holding it.
    SceneMgr::LoadSceneAsync("Battle", [&] { calls.push_back("Battle"); });
    // Makes the report by hand for a scene other than the pending one. Only a report whose name
    // matches may end the load, otherwise Battle's callback would run with Battle not yet there.
    SceneMgr::OnSceneLoad("Home");
    EXPECT_TRUE(SceneMgr::isLoading());
    EXPECT_TRUE(calls.empty());
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"Battle"}));
}

TEST_F(SceneLoadingTest, ACallbackCanStartTheNextLoad) {
    SceneMgr::LoadSceneSync("Home", [&] {
        calls.push_back("Home");
        // The inner lambda reaches the list through the test object, not through a local of the
        // outer lambda, so it stays valid after the outer one is gone. Starting a load here works
        // because the manager is idle again before it calls back.
        SceneMgr::LoadSceneSync("Battle", [&] { calls.push_back("Battle"); });
    });
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"Home", "Battle"}));
    // A further load would run the earlier callbacks again if any of them had been kept.
    SceneMgr::LoadSceneSync("Coin", [&] { calls.push_back("Coin"); });
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Home", "Battle", "Coin"})) << "each callback runs once";
}

TEST_F(SceneLoadingTest, AnUnknownSceneIsAnErrorAndTheNextLoadStillWorks) {
    SceneMgr::LoadSceneSync("Nowhere", [&] { calls.push_back("Nowhere"); });
    EXPECT_FALSE(SceneMgr::LoadSceneAsync("Nowhere", [&] { calls.push_back("Nowhere"); }));
    EXPECT_TRUE(log.Contains("error: Scene Nowhere is not among the shipped scenes"));
    // An unknown scene is turned down during the call itself: nothing is pending afterwards, no
    // frame is needed, and neither callback runs.
    EXPECT_FALSE(SceneMgr::isLoading());
    SceneMgr::LoadSceneSync("Home", [&] { calls.push_back("Home"); });
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Home"}));
}

TEST_F(SceneLoadingTest, AShippedSceneThatIsNoJsonFailsTheLoadAndTheNextOneGoesAhead) {
    using Start = std::function<std::shared_ptr<engine::SceneLoadOperation>(SceneMgr::SceneLoadCallback,
                                                                            SceneMgr::SceneLoadCallback)>;
    // Wraps both ways of loading in one signature so that the same checks run on each. The
    // synchronous one has no operation to give, and its nullptr becomes an empty pointer that
    // skips the operation checks below.
    const std::pair<const char*, Start> forms[] = {
        {"at once",
         [](SceneMgr::SceneLoadCallback loaded, SceneMgr::SceneLoadCallback failed) {
             SceneMgr::LoadSceneSync("Broken", std::move(loaded), std::move(failed));
             return nullptr;
         }},
        {"asynchronously",
         [](SceneMgr::SceneLoadCallback loaded, SceneMgr::SceneLoadCallback failed) {
             return SceneMgr::LoadSceneAsync("Broken", std::move(loaded), std::move(failed));
         }},
    };
    // Gives the failing loads an active scene to fall back on, and shows that a null callback is
    // accepted.
    SceneMgr::LoadSceneSync("Home", nullptr);
    Frames(1);
    for (const auto& [form, start] : forms) {
        // Without clearing, the second form could pass on the log line that the first one left
        // behind.
        calls.clear();
        log.lines.clear();
        std::shared_ptr<engine::SceneLoadOperation> operation =
            start([&] { calls.push_back("loaded"); }, [&] { calls.push_back("failed"); });
        Frames(3);
        EXPECT_FALSE(SceneMgr::isLoading()) << form;
        EXPECT_EQ(calls, (std::vector<std::string>{"failed"})) << form;
        EXPECT_TRUE(log.Contains("error: Load Scene Broken failed")) << form;
        if (operation) {
            // A failed load counts as done too, so code that waits for isDone() must also ask
            // failed().
            EXPECT_TRUE(operation->isDone());
            EXPECT_TRUE(operation->failed());
        }
        EXPECT_EQ(Active(), "Home") << form << ": the scene before stays";

        SceneMgr::LoadSceneSync("Home", [&] { calls.push_back("Home"); });
        Frames(1);
        // The new load runs its own callback only; the failure callback of the broken load is not
        // repeated.
        EXPECT_EQ(calls, (std::vector<std::string>{"failed", "Home"})) << form;
    }
}

TEST_F(SceneLoadingTest, EnteringASceneThatIsNoJsonReportsTheFailure) {
    auto* switcher = engine::GameObject::Create("Main")->AddComponent<PreLoadSceneMgr>();
    // The switcher has to outlive the scene changes it starts, or it would be destroyed along with
    // the scene it leaves.
    engine::DontDestroyOnLoad(switcher->gameObject());
    std::shared_ptr<engine::SceneLoadOperation> entered;
    // The callback runs for a failed load as well and receives the operation, which is how the
    // caller learns of the failure.
    switcher->EnterOuterScene("Broken", [&](std::shared_ptr<engine::SceneLoadOperation> operation) {
        entered = std::move(operation);
    });
    Frames(20);
    ASSERT_TRUE(entered);
    EXPECT_TRUE(entered->failed());
    EXPECT_TRUE(log.Contains("error: Entering scene Broken failed"));
}

// A held scene load steps every frame until it is entered; one that will never be entered is freed.
TEST_F(SceneLoadingTest, APreparedSceneNoLongerWantedIsFreed) {
    struct Case {
        const char* how;
        std::function<void(PreLoadSceneMgr*)> drop;
        const char* active;
    };
    // Only the first way changes the active scene, to Coin. The other two just let go of the held
    // Battle, so Home stays.
    const Case cases[] = {
        {"entering another scene",
         [](PreLoadSceneMgr* switcher) { switcher->EnterScene("Coin", "", nullptr); }, "Coin"},
        {"clearing", [](PreLoadSceneMgr* switcher) { switcher->Clear(); }, "Home"},
        {"destroying the switcher", [](PreLoadSceneMgr* switcher) { engine::Destroy(switcher); }, "Home"},
    };
    for (const Case& c : cases) {
        auto* created = engine::GameObject::Create("Main")->AddComponent<PreLoadSceneMgr>();
        engine::DontDestroyOnLoad(created->gameObject());
        // The reference tests false once the component is destroyed, as in the third case, where a
        // raw pointer would dangle.
        engine::Ref<PreLoadSceneMgr> switcher(created);
        // Enters Home and then prepares Battle, which is loaded but held back in _precacheResult.
        switcher->EnterScene("Home", "Battle", nullptr);
        Frames(20);
        // The test's own share keeps the operation readable after the switcher has let go of it.
        std::shared_ptr<engine::SceneLoadOperation> held = switcher->_precacheResult;
        ASSERT_TRUE(held) << c.how;
        ASSERT_FALSE(held->isDone()) << c.how;

        c.drop(switcher.get());
        Frames(20);
        EXPECT_TRUE(held->isDone()) << c.how;
        // An abandoned load ends as done and failed, the same end state as a broken scene.
        EXPECT_TRUE(held->failed()) << c.how << ": the held scene never took effect";
        EXPECT_EQ(Active(), c.active) << c.how;
        if (switcher) {
            EXPECT_FALSE(switcher->_precacheResult) << c.how;
            engine::Destroy(switcher->gameObject());
        }
        // Gives the destruction a frame to take effect before the next case creates its own
        // switcher.
        Frames(1);
    }
}

TEST_F(SceneLoadingTest, PreparedScenesWaitAtNinetyPercentUntilEntered) {
    auto* switcher = engine::GameObject::Create("Main")->AddComponent<PreLoadSceneMgr>();
    engine::DontDestroyOnLoad(switcher->gameObject());
    switcher->EnterScene("Home", "Battle",
                         [&](std::shared_ptr<engine::AsyncOperation>) { calls.push_back(Active()); });
    Frames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"Home"}));
    ASSERT_TRUE(switcher->_precacheResult);
    // Twenty frames have passed and the load is still not done: it stops at 0.9 and leaves Home
    // active until someone enters Battle.
    EXPECT_FALSE(switcher->_precacheResult->isDone());
    EXPECT_FLOAT_EQ(switcher->_precacheResult->progress(), 0.9f);
    EXPECT_EQ(Active(), "Home");

    switcher->EnterScene("Battle", "",
                         [&](std::shared_ptr<engine::AsyncOperation>) { calls.push_back(Active()); });
    Frames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"Home", "Battle"}));
    EXPECT_FALSE(switcher->_fromOuterScene);

    // Coin was not prepared beforehand, so this entry has to load it from the start.
    switcher->EnterOuterScene("Coin",
                              [&](std::shared_ptr<engine::AsyncOperation>) { calls.push_back(Active()); });
    Frames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"Home", "Battle", "Coin"}));
}

} // namespace
} // namespace Framework
