/*
 * Draws rows of buttons and turns each press into a load whose record goes to one of the member
 * functions named in the row. Cube, sphere and material presses make an object and append it to a
 * queue, from which the unload button destroys the front. That object is the bundle's recorded
 * user, so destroying it is what lets the release pass unload the bundle later. Loads and the
 * update check go through Loader, which logs an error when there is no resource manager.
 */
#include "framework/resources/ResourceSample.h"

#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/assets/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/immediate/GUI.h"

namespace Framework {

namespace {

constexpr float kSize = 200;
const glm::vec3 kSpherePosition{2, 0, 0};

engine::GUI::Rect At(float x, float y) {
    return {x, y, kSize, kSize};
}

} // namespace

void ResourceSample::OnGUI() {
    using engine::GUI;
    // Starting 300 from the right edge leaves a margin of 100 beside a control 200 wide.
    const float right = static_cast<float>(engine::Screen::width()) - 300;
    _targetVersion = GUI::TextField(At(right, 100), _targetVersion);
    if (GUI::Button(At(right, 300), "Check")) {
        if (ResourceManager* loader = Loader()) {
            // The progress callback is left empty; just the final result is logged.
            loader->CheckUpdate({}, ResourceManager::FinishedCallback(this, [](bool ok) {
                                    engine::Log::Info(std::string("finished download ") +
                                                      (ok ? "True" : "False"));
                                }));
        }
    }

    // A row of buttons for each test asset: load, load asynchronously, unload. The text keeps no copies,
    // so its unload ends the bench instead.
    static constexpr struct {
        float y;
        const char* load;
        const char* loadAsync;
        const char* unload;
        const char* path;
        Use use;
        Use useAsync;
        // The member pointers let one loop serve every row; a null here marks the row that has no
        // queue.
        Queue ResourceSample::*copies;
    } kRows[] = {
        {10, "load cube", "load cube Async", "unload cube", kCubePath, &ResourceSample::QueueCube,
         &ResourceSample::QueueCube, &ResourceSample::_cubes},
        {210, "load spehere", "load spehere", "unload spehere", kSpherePath, &ResourceSample::QueueSphere,
         &ResourceSample::QueueSphere, &ResourceSample::_spheres},
        {410, "load Mat", "load mat async", "unload Mat", kMatPath, &ResourceSample::QueueMat,
         &ResourceSample::QueueMat, &ResourceSample::_mats},
        {610, "load Text", "load Text async", "unload Text", kTextPath, &ResourceSample::LogText,
         &ResourceSample::StoreText, nullptr},
    };
    // Buttons start at x = 100, 300 and 500 and rows are 200 apart, so controls of size 200 touch
    // without overlapping.
    for (const auto& row : kRows) {
        if (GUI::Button(At(100, row.y), row.load)) {
            Load(row.path, false, row.use);
        }
        if (GUI::Button(At(300, row.y), row.loadAsync)) {
            Load(row.path, true, row.useAsync);
        }
        if (GUI::Button(At(500, row.y), row.unload)) {
            if (row.copies) {
                DestroyOldest(this->*row.copies);
            } else {
                engine::Destroy(gameObject());
            }
        }
    }
}

ResourceManager* ResourceSample::Loader() {
    ResourceManager* loader = ResourceManager::instance.get();
    if (!loader) {
        engine::Log::Error("ResourceSample: no resource manager to load with");
    }
    return loader;
}

void ResourceSample::Load(const char* path, bool async, Use use) {
    ResourceManager* loader = Loader();
    if (!loader) {
        return;
    }
    if (!async) {
        // The synchronous load answers at once, so the sample is certain to exist when the record
        // is used; a failed load has been logged already.
        if (std::shared_ptr<ResourceInfo> record = loader->LoadAssetSync(path)) {
            (this->*use)(record);
        }
        return;
    }
    // The load is hosted on the resource manager and may end after this sample is gone.
    loader->LoadAssetAsync(
        path, [self = engine::Ref<ResourceSample>(this), use](std::shared_ptr<ResourceInfo> record) {
            if (self && record) {
                (self.get()->*use)(record);
            }
        });
}

void ResourceSample::QueueCube(const std::shared_ptr<ResourceInfo>& record) {
    // The copy is recorded as the bundle's user inside InstantiateGo. Null means the bundle holds
    // no prefab, and then nothing is queued.
    if (engine::GameObject* cube = record->InstantiateGo()) {
        _cubes.emplace_back(cube);
    }
}

void ResourceSample::QueueSphere(const std::shared_ptr<ResourceInfo>& record) {
    // glm's quaternion constructor takes w first, so 1, 0, 0, 0 is the identity: no rotation.
    if (engine::GameObject* sphere = record->InstantiateGo(kSpherePosition, glm::quat(1, 0, 0, 0))) {
        _spheres.emplace_back(sphere);
    }
}

void ResourceSample::QueueMat(const std::shared_ptr<ResourceInfo>& record) {
    // A material is no scene object, so this holder's life stands for its use: the bundle counts
    // as used until the holder is destroyed.
    engine::GameObject* holder = engine::GameObject::Create("mat");
    _mats.emplace_back(holder);
    record->RequireAsset<engine::Material>(holder);
}

void ResourceSample::StoreText(const std::shared_ptr<ResourceInfo>& record) {
    // The null user is never live, so this does not keep the bundle loaded; the length is copied
    // out and the asset let go.
    if (std::shared_ptr<engine::TextAsset> text = record->RequireAsset<engine::TextAsset>(nullptr)) {
        _text = std::to_string(text->bytes().size());
    }
}

void ResourceSample::LogText(const std::shared_ptr<ResourceInfo>& record) {
    // If the asset is no text, StoreText leaves _text alone and the line below shows what it held
    // before.
    StoreText(record);
    engine::Log::Info("this text " + _text);
}

void ResourceSample::DestroyOldest(Queue& queue) {
    // Unload may be pressed with nothing made yet, and front() on an empty deque is undefined.
    if (queue.empty()) {
        return;
    }
    engine::Destroy(queue.front().get());
    queue.pop_front();
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::ResourceSample)
