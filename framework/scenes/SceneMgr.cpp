#include "framework/scenes/SceneMgr.h"

#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/scene/SceneManager.h"

namespace Framework {

namespace {

struct SceneMgrState {
    bool _isLoad = false;
    SceneMgr::SceneLoadCallback _sceneLoadCallback;
    SceneMgr::SceneLoadCallback failedCallback;
    std::string _curLoadName;
    // The engine subscription of OnSceneLoad while a load is pending; 0 when none.
    int subscription = 0;
    // Counts the loads begun, so a late report of an earlier load never ends the pending one.
    int load = 0;
};

SceneMgrState& State() {
    static SceneMgrState state;
    return state;
}

} // namespace

bool SceneMgr::Begin(const std::string& sceneName, SceneLoadCallback callback, SceneLoadCallback failed) {
    SceneMgrState& state = State();
    if (state._isLoad) {
        engine::Log::Error("Load Scene Repeated");
        return false;
    }
    // The engine reports nothing for a scene it cannot find, which would leave this load pending
    // forever and refuse every later one; such a request is refused here instead.
    engine::AssetSource* source = engine::Assets::source();
    if (!source || !source->HasScene(sceneName)) {
        engine::Log::Error("Scene " + sceneName + " is not among the shipped scenes");
        return false;
    }
    state._isLoad = true;
    state._curLoadName = sceneName;
    state._sceneLoadCallback = std::move(callback);
    state.failedCallback = std::move(failed);
    ++state.load;
    state.subscription = engine::SceneManager::AddSceneLoaded(&SceneMgr::OnSceneLoad);
    return true;
}

void SceneMgr::LoadSceneSync(const std::string& sceneName, SceneLoadCallback callback,
                             SceneLoadCallback failed) {
    if (Begin(sceneName, std::move(callback), std::move(failed))) {
        Watch(engine::SceneManager::LoadScene(sceneName));
    }
}

std::shared_ptr<engine::SceneLoadOperation>
SceneMgr::LoadSceneAsync(const std::string& sceneName, SceneLoadCallback callback, SceneLoadCallback failed) {
    if (!Begin(sceneName, std::move(callback), std::move(failed))) {
        return nullptr;
    }
    std::shared_ptr<engine::SceneLoadOperation> operation = engine::SceneManager::LoadSceneAsync(sceneName);
    Watch(operation);
    return operation;
}

void SceneMgr::Watch(const std::shared_ptr<engine::SceneLoadOperation>& operation) {
    // The operation owns the callback, so it is alive whenever the callback runs.
    engine::SceneLoadOperation* watched = operation.get();
    watched->OnCompleted([watched, load = State().load] {
        if (watched->failed()) {
            OnSceneLoadFailed(load);
        }
    });
}

void SceneMgr::OnSceneLoadFailed(int load) {
    SceneMgrState& state = State();
    if (!state._isLoad || state.load != load) {
        return;
    }
    engine::Log::Error("Load Scene " + state._curLoadName + " failed");
    state._isLoad = false;
    engine::SceneManager::RemoveSceneLoaded(state.subscription);
    state._sceneLoadCallback = nullptr;
    SceneLoadCallback failed = std::move(state.failedCallback);
    state.failedCallback = nullptr;
    if (failed) {
        failed();
    }
}

void SceneMgr::OnSceneLoad(const std::string& sceneName) {
    SceneMgrState& state = State();
    if (!state._isLoad || sceneName != state._curLoadName) {
        return;
    }
    state._isLoad = false;
    // The callback may start the next load, which subscribes anew: only this load's subscription goes.
    const int subscription = state.subscription;
    SceneLoadCallback callback = std::move(state._sceneLoadCallback);
    state._sceneLoadCallback = nullptr;
    state.failedCallback = nullptr;
    if (callback) {
        callback();
    }
    engine::SceneManager::RemoveSceneLoaded(subscription);
}

bool SceneMgr::isLoading() {
    return State()._isLoad;
}

} // namespace Framework
