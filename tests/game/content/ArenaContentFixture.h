#pragma once

#include "tests/game/ShippedRunFixture.h"

#include "data/static/StaticDataLoader.h"
#include "framework/resources/ResourceManager.h"
#include "game/Const.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zor {

// A shipped run that loads the home island and the arena scenes the way the road of a game loads them,
// with no main object: what is checked is the scenes' own data.
class ArenaContentFixture : public ShippedRunFixture {
public:
    // The arena scenes whose content is checked.
    static std::vector<std::string> Arenas() { return {"01 - Worlds 1", "02 - Worlds 2"}; }

protected:
    ArenaContentFixture() : ShippedRunFixture("content") {}

    // Loads the scene and runs its first frame; false when it did not become the active scene.
    static bool Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(1);
        return engine::SceneManager::GetActiveSceneName() == scene;
    }
    // The object at that path from a root of the active scene, active or not; null when there is none.
    static engine::GameObject* Object(std::string_view path) {
        const size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (engine::GameObject* root : engine::Runtime::Get().activeScene().GetRootGameObjects()) {
            if (root->name != rootName) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return root;
            }
            engine::Transform* found = root->transform()->Find(path.substr(slash + 1));
            return found ? found->gameObject() : nullptr;
        }
        return nullptr;
    }
    template <class T> static T* OnSceneCfg() {
        engine::GameObject* config = Object("SceneCfg");
        return config ? config->GetComponent<T>() : nullptr;
    }
    // The shipped tables of those names, read through a resource manager of their own.
    static void LoadTables(const std::vector<std::string>& names) {
        engine::GameObject* loader = engine::GameObject::Create("TableLoader");
        loader->AddComponent<Framework::ResourceManager>()->Init();
        EXPECT_TRUE(Framework::StaticDataLoader::InitStaticData(names, Const::STATIC_DATA_PATH));
        engine::Runtime::Get().DestroyNow(loader);
    }
};

} // namespace Zor
