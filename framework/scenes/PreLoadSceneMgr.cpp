/*
 * Switches scenes and can keep the next one loaded in the background, held just short of
 * activation. EnterScene either starts LoadSceneCor, which takes over the held load or begins a
 * new one, activates it and then prepares the following scene, or cancels the preparation and
 * loads directly. The coroutine reads the scene names and operations from the shared fields after
 * each wait, so changes made meanwhile affect its later steps.
 */
#include "framework/scenes/PreLoadSceneMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Wait.h"

namespace Framework {

namespace {

// A held load reports this progress until it may activate.
constexpr float kHeldProgress = 0.9f;
// Seconds the switch waits before it starts, so the frame that asked for it finishes first.
constexpr float kSwitchDelay = 0.1f;

// Runs the callback for failed loads too, so the receiver has to check failed() itself.
void Entered(const std::string& sceneName, const std::shared_ptr<engine::SceneLoadOperation>& operation,
             const PreLoadSceneMgr::CompletedCallback& completed) {
    if (operation->failed()) {
        engine::Log::Error("Entering scene " + sceneName + " failed");
    }
    if (completed) {
        completed(operation);
    }
}

} // namespace

void PreLoadSceneMgr::EnterScene(const std::string& sceneName, const std::string& precacheSceneName,
                                 CompletedCallback completed) {
    _curSceneName = sceneName;
    // Must be read before the prepared name is overwritten below. With "B" prepared, entering "B"
    // with "C" next takes the held load and then prepares "C", while entering "D" drops "B".
    _fromOuterScene = _precacheSceneName.empty();
    if (_fromOuterScene || sceneName == _precacheSceneName) {
        _precacheSceneName = precacheSceneName;
        StartCoroutine(LoadSceneCor(std::move(completed)));
        return;
    }
    DropPrecache();
    _curResult = engine::SceneManager::LoadSceneAsync(sceneName);
    // Held weakly: the operation owns this callback.
    _curResult->OnCompleted([sceneName, weak = std::weak_ptr(_curResult), completed = std::move(completed)] {
        if (auto operation = weak.lock()) {
            Entered(sceneName, operation, completed);
        }
    });
}

void PreLoadSceneMgr::EnterOuterScene(const std::string& sceneName, CompletedCallback completed) {
    EnterScene(sceneName, "", std::move(completed));
}

void PreLoadSceneMgr::Clear() {
    DropPrecache();
}

void PreLoadSceneMgr::OnDestroy() {
    DropPrecache();
}

void PreLoadSceneMgr::DropPrecache() {
    // An empty name also stops a LoadSceneCor that has not yet reached its last step from starting
    // the preparation.
    _precacheSceneName.clear();
    if (_precacheResult) {
        _precacheResult->Cancel();
        _precacheResult.reset();
    }
}

void PreLoadSceneMgr::LoadAsyncApi(std::shared_ptr<engine::SceneLoadOperation>& operation,
                                   const std::string& sceneName) {
    operation = engine::SceneManager::LoadSceneAsync(sceneName);
}

engine::Task PreLoadSceneMgr::LoadInProgress(std::shared_ptr<engine::SceneLoadOperation> operation) {
    operation->allowSceneActivation = false;
    // With activation off the load is not done, so waiting for isDone() alone would not end.
    while (!operation->isDone() && operation->progress() < kHeldProgress) {
        co_await engine::NextFrame();
    }
}

engine::Task PreLoadSceneMgr::LoadAfterProgress(std::shared_ptr<engine::SceneLoadOperation> operation) {
    operation->allowSceneActivation = true;
    while (!operation->isDone()) {
        co_await engine::NextFrame();
    }
}

engine::Task PreLoadSceneMgr::LoadSceneCor(CompletedCallback completed) {
    co_await engine::WaitForSeconds(kSwitchDelay);
    // A prepared scene whose load has not started yet is loaded like any other.
    if (_fromOuterScene || !_precacheResult) {
        LoadAsyncApi(_curResult, _curSceneName);
        co_await LoadInProgress(_curResult);
    } else {
        // The move empties _precacheResult, so a later DropPrecache cannot cancel the scene being
        // entered.
        _curResult = std::move(_precacheResult);
    }
    co_await LoadAfterProgress(_curResult);
    Entered(_curSceneName, _curResult, completed);
    // Checked after the callback, which may have called Clear().
    if (!_precacheSceneName.empty()) {
        LoadAsyncApi(_precacheResult, _precacheSceneName);
        co_await LoadInProgress(_precacheResult);
    }
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::PreLoadSceneMgr)
