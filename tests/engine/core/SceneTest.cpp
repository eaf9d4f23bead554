/*
 * Checks scene loading, plain and asynchronous, and the delivery of named messages, with scenes
 * served from memory instead of files. A request only queues work; running a frame carries it out,
 * so the tests look at the state both before and after Frame. The fixture installs the scene
 * source and a listener that records the names of loaded scenes, and takes both away again before
 * the next test.
 */
#include "../assets/MemorySource.h"
#include "LogCapture.h"

#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/AsyncOperation.h"

#include <gtest/gtest.h>
#include <map>

using namespace engine;

namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        auto source = std::make_unique<MemorySource>();
        source->scenes["Home"] =
            R"({"objects": [{"name": "Island"}, {"name": "Boat", "children": [{"name": "Oar"}]}]})";
        source->scenes["Arena"] = R"({"objects": [{"name": "Ring"}]})";
        Assets::SetSource(std::move(source));
        // The listener captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        loadedId = SceneManager::AddSceneLoaded([this](const std::string& name) { loaded.push_back(name); });
    }
    void TearDown() override {
        SceneManager::RemoveSceneLoaded(loadedId);
        Assets::SetSource(nullptr);
        Runtime::Reset();
    }

    static void Frame() { Runtime::Get().Frame(1.0f / 60.0f); }

    std::vector<std::string> loaded;
    int loadedId = 0;
};

TEST_F(SceneTest, LoadReplacesTheActiveSceneAndKeepsPersistentObjects) {
    GameObject* keeper = GameObject::Create("Main");
    GameObject* keeperChild = GameObject::Create("Child", keeper->transform());
    // Only the child is marked, yet its root must survive as well, since the child hangs below it.
    DontDestroyOnLoad(keeperChild);
    Ref<GameObject> temporary(GameObject::Create("Temporary"));

    SceneManager::LoadScene("Home");
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Untitled")
        << "a load takes effect at the end of the frame";
    Frame();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Home");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Home"}));
    // The reference reads null because the object belonged to the replaced scene and wasn't marked
    // persistent.
    EXPECT_FALSE(temporary);
    EXPECT_NE(GameObject::Find("Boat/Oar"), nullptr);
    EXPECT_EQ(GameObject::Find("Main"), keeper) << "the root of a persistent child moves with it";

    SceneManager::LoadScene("Arena");
    Frame();
    EXPECT_EQ(GameObject::Find("Island"), nullptr);
    EXPECT_NE(GameObject::Find("Ring"), nullptr);
    // Checked after a second load, so persistence isn't used up by the first one, and the child
    // still hangs under its parent.
    EXPECT_EQ(GameObject::Find("Main/Child"), keeperChild);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    auto operation = SceneManager::LoadSceneAsync("Arena");
    // Holds the load short of the switch: progress stops at 0.9 and the old scene stays active for
    // as long as this is false.
    operation->allowSceneActivation = false;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Untitled");
    operation->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Arena");
}

TEST_F(SceneTest, UnknownSceneIsAnErrorLineAndNeverBlocksTheNextLoad) {
    LogCapture log;
    // The same unknown name goes through both ways of loading. The failed operation must still
    // report done, or a task waiting for it would never go on.
    auto missing = SceneManager::LoadSceneAsync("Nowhere");
    SceneManager::LoadScene("Nowhere");
    Frame();
    Frame();
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded"));
    SceneManager::LoadScene("Home");
    Frame();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Home");
}

class Receiver : public Behaviour {
public:
    std::vector<std::string> received;
    void Awake() override {
        // Awake runs inside AddComponent, so the handler is in place before the test sends its
        // first message.
        RegisterMessage("OnLogin", [this](const std::string& text) { received.push_back(text); });
    }
};

TEST_F(SceneTest, MessagesReachTheNamedObjectAtTheStartOfTheNextFrame) {
    LogCapture log;
    auto* receiver = GameObject::Create("SDKBridge")->AddComponent<Receiver>();
    // One message for each outcome: a handler that exists, an object without a handler for that
    // name, and an object that doesn't exist. The last two end as log lines and don't disturb the
    // first.
    SendMessage("SDKBridge", "OnLogin", "ok");
    SendMessage("SDKBridge", "OnPay", "x");
    SendMessage("Nobody", "OnLogin", "x");
    EXPECT_TRUE(receiver->received.empty());
    Frame();
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"ok"}));
    EXPECT_TRUE(log.Contains("'SDKBridge' has no receiver for OnPay"));
    EXPECT_TRUE(log.Contains("no object named 'Nobody'"));
}

} // namespace
