#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AsyncOperation;

// Loads scenes by name, single mode: the new scene replaces the active one, the persistent scene stays.
class SceneManager {
public:
    using LoadedCallback = std::function<void(const std::string& sceneName)>;

    // Takes effect at the end of the current frame.
    static void LoadScene(const std::string& name);
    // Reads the scene over the next frames; it takes effect once allowSceneActivation is true.
    // An unknown scene finishes the operation with an error line and changes nothing.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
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
