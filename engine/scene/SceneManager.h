#pragma once

#include "engine/scene/SceneLoadOperation.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// Loads scenes by name, single mode: the new scene replaces the active one, the persistent scene stays.
class SceneManager {
public:
    using LoadedCallback = std::function<void(const std::string& sceneName)>;

    // Takes effect at the end of the current frame; the operation is done then.
    static std::shared_ptr<SceneLoadOperation> LoadScene(const std::string& name);
    // Reads the scene over the next frames; it takes effect once allowSceneActivation is true.
    // A scene that is unknown or no valid JSON finishes the operation failed, with an error line, and
    // changes nothing; so does a cancelled load at its next step.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    static const std::string& GetActiveSceneName();

    static int AddSceneLoaded(LoadedCallback callback);
    static void RemoveSceneLoaded(int id);
    static void ClearSceneLoaded();

private:
    struct AsyncLoadState;
    static void StepAsyncLoad(const std::shared_ptr<AsyncLoadState>& load);
    static bool Activate(const std::string& name, const std::string& text);
};

} // namespace engine
