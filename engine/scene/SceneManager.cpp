/*
 * Loads scenes by name along two routes that meet in Activate, which parses the text, replaces the
 * active scene, builds its objects and then calls the listeners. LoadScene reads and switches in
 * one end-of-frame callback, while LoadSceneAsync queues StepAsyncLoad, which queues itself again
 * until the load is done. Callers get the operation at once and learn from it how the load ended.
 * The listeners live in one list shared by all callers.
 */
#include "engine/scene/SceneManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/serial/ObjectTree.h"

#include <optional>
#include <vector>

namespace engine {

namespace {

struct LoadedListeners {
    std::vector<std::pair<int, SceneManager::LoadedCallback>> callbacks;
    int nextId = 1;
};

LoadedListeners& Listeners() {
    static LoadedListeners listeners;
    return listeners;
}

std::optional<std::string> ReadScene(const std::string& name) {
    AssetSource* source = Assets::source();
    std::optional<std::string> text = source ? source->ReadScene(name) : std::nullopt;
    if (!text) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not among the shipped scenes");
    }
    return text;
}

} // namespace

// One step of an asynchronous load per frame end: read, then wait for activation, then switch.
struct SceneManager::AsyncLoadState {
    std::string name;
    std::shared_ptr<SceneLoadOperation> operation;
    std::optional<std::string> text;
    bool read = false;
};

// The parser is told not to throw, so bad text comes back as a discarded value. That test has to
// stay ahead of ReplaceActiveScene, or a broken scene would cost the running one. Listeners come
// last, when BuildScene has returned.
bool SceneManager::Activate(const std::string& name, const std::string& text) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("Scene '" + name + "' is not valid JSON");
        return false;
    }
    Scene& scene = Runtime::Get().ReplaceActiveScene(name);
    NavMesh::LoadSceneMesh(name);
    ObjectTree::BuildScene(json, scene, "Scenes/" + name + ".json");
    // Works on a copy because a callback may add or remove listeners, which would upset a loop
    // over the shared list. A listener removed during this round is still called in it.
    auto callbacks = Listeners().callbacks;
    for (auto& [id, callback] : callbacks) {
        callback(name);
    }
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(const std::string& name) {
    auto operation = std::make_shared<SceneLoadOperation>();
    Runtime::Get().AtEndOfFrame([name, operation] {
        std::optional<std::string> text = ReadScene(name);
        operation->Finish(text && Activate(name, *text));
    });
    return operation;
}

void SceneManager::StepAsyncLoad(const std::shared_ptr<AsyncLoadState>& load) {
    SceneLoadOperation& operation = *load->operation;
    if (operation.cancelled()) {
        operation.Finish(false);
        return;
    }
    // Reading and switching fall into separate steps even when activation is allowed from the
    // start: the first step reads, and the next one is the earliest that can switch.
    if (!load->read) {
        load->read = true;
        load->text = ReadScene(load->name);
        if (!load->text) {
            operation.Finish(false);
            return;
        }
        // Read but not switched: the common model reports 0.9 until activation.
        operation.SetProgress(0.9f);
    } else if (operation.allowSceneActivation) {
        operation.Finish(Activate(load->name, *load->text));
        return;
    }
    // The queued callback holds a share of the state, so the load goes on even if the caller drops
    // its operation.
    Runtime::Get().AtEndOfFrame([load] { StepAsyncLoad(load); });
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncLoadState>();
    load->name = name;
    load->operation = std::make_shared<SceneLoadOperation>();
    Runtime::Get().AtEndOfFrame([load] { StepAsyncLoad(load); });
    return load->operation;
}

const std::string& SceneManager::GetActiveSceneName() {
    return Runtime::Get().activeScene().name();
}

int SceneManager::AddSceneLoaded(LoadedCallback callback) {
    LoadedListeners& listeners = Listeners();
    // The counter is not reset by ClearSceneLoaded, so an old id cannot remove a listener added
    // later.
    int id = listeners.nextId++;
    listeners.callbacks.emplace_back(id, std::move(callback));
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
    std::erase_if(Listeners().callbacks, [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::ClearSceneLoaded() {
    Listeners().callbacks.clear();
}

} // namespace engine
