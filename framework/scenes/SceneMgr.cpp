#include "framework/scenes/SceneMgr.h"

#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/AsyncOperation.h"

namespace Framework {

namespace {

struct SceneMgrState {
    bool _isLoad = false;
    SceneMgr::SceneLoadCallback _sceneLoadCallback;
    std::string _curLoadName;
    // The engine subscription of OnSceneLoad while a load is pending; 0 when none.
    int subscription = 0;
};

SceneMgrState& State() {
    static SceneMgrState state;
    return state;
}

} // namespace

bool SceneMgr::Begin(const std::string& sceneName, SceneLoadCallback callback) {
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
    state.subscription = engine::SceneManager::AddSceneLoaded(&SceneMgr::OnSceneLoad);
    return true;
}

void SceneMgr::LoadSceneSync(const std::string& sceneName, SceneLoadCallback callback) {
    if (Begin(sceneName, std::move(callback))) {
        engine::SceneManager::LoadScene(sceneName);
    }
}

std::shared_ptr<engine::AsyncOperation> SceneMgr::LoadSceneAsync(const std::string& sceneName,
                                                                 SceneLoadCallback callback) {
    if (!Begin(sceneName, std::move(callback))) {
        return nullptr;
    }
    return engine::SceneManager::LoadSceneAsync(sceneName);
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
    if (callback) {
        callback();
    }
    engine::SceneManager::RemoveSceneLoaded(subscription);
}

bool SceneMgr::isLoading() {
    return State()._isLoad;
}

} // namespace Framework
