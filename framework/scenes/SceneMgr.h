#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class SceneLoadOperation;
}

namespace Framework {

// The game's scene switcher: one load at a time, replacing the current scene, at once or
// asynchronously, with a callback once the engine reports that scene loaded.
class SceneMgr {
public:
    using SceneLoadCallback = std::function<void()>;

    // Refused with "Load Scene Repeated" while a load is pending. A scene that does not ship is an
    // error line and leaves no load pending, so the next load goes ahead. A scene that ships but
    // fails to load (no valid JSON) ends the pending load with an error line: the callback does not
    // run, `failed` does when given, and the next load goes ahead.
    static void LoadSceneSync(const std::string& sceneName, SceneLoadCallback callback,
                              SceneLoadCallback failed = nullptr);
    // As above; returns the engine's operation (progress 0 to 1, failed() once a load failed), or null
    // when refused.
    static std::shared_ptr<engine::SceneLoadOperation> LoadSceneAsync(const std::string& sceneName,
                                                                      SceneLoadCallback callback,
                                                                      SceneLoadCallback failed = nullptr);
    // The engine's scene-loaded handler: completes the pending load when the scene is the awaited one.
    static void OnSceneLoad(const std::string& sceneName);

    static bool isLoading();

private:
    // True when the load may start; otherwise the reason was logged.
    static bool Begin(const std::string& sceneName, SceneLoadCallback callback, SceneLoadCallback failed);
    // Ends the pending load when the engine's operation of that load failed.
    static void Watch(const std::shared_ptr<engine::SceneLoadOperation>& operation);
    static void OnSceneLoadFailed(int load);
};

} // namespace Framework
