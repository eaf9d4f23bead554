#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class SceneLoadOperation;
}

namespace Framework {

// A second scene switcher on the main object that can prepare the next scene in the background while
// the current one plays; nothing in the game calls it. The engine keeps one active scene, so a
// prepared scene is a load held at 90 % with its activation off, and entering it lets it replace the
// active scene (which also unloads the previous one). A prepared scene that is no longer wanted is
// cancelled, so no held load outlives its switcher or its use.
class PreLoadSceneMgr final : public engine::Behaviour {
public:
    // Receives the entered scene's operation; its failed() tells that the scene did not load.
    using CompletedCallback = std::function<void(std::shared_ptr<engine::SceneLoadOperation>)>;

    void EnterScene(const std::string& sceneName, const std::string& precacheSceneName,
                    CompletedCallback completed);
    void EnterOuterScene(const std::string& sceneName, CompletedCallback completed);
    // Forgets the prepared scene.
    void Clear();

    void LoadAsyncApi(std::shared_ptr<engine::SceneLoadOperation>& operation, const std::string& sceneName);
    // Holds the load's activation and waits while it is below 90 %.
    engine::Task LoadInProgress(std::shared_ptr<engine::SceneLoadOperation> operation);
    // Lets the load activate and waits until it is done.
    engine::Task LoadAfterProgress(std::shared_ptr<engine::SceneLoadOperation> operation);

    void OnDestroy() override;

    // The scene being entered.
    std::string _curSceneName;
    // The scene prepared in the background; empty when none.
    std::string _precacheSceneName;
    // No scene was prepared, so the scene is loaded from scratch.
    bool _fromOuterScene = false;
    std::shared_ptr<engine::SceneLoadOperation> _curResult;
    std::shared_ptr<engine::SceneLoadOperation> _precacheResult;

private:
    engine::Task LoadSceneCor(CompletedCallback completed);
    // Cancels the held load of the prepared scene, if any, and forgets it.
    void DropPrecache();
};

} // namespace Framework
