#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/immediate/GuiBehaviour.h"

#include <deque>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace Framework {

class ResourceInfo;
class ResourceManager;

// A developer's test bench for loading and the hot update, drawn with the developer GUI: buttons that
// load test prefabs, a material and a text file synchronously or asynchronously, destroy what they
// made oldest first, and start the update check. Nothing in the game creates it.
class ResourceSample final : public engine::GuiBehaviour {
public:
    void OnGUI() override;

    static constexpr const char* kCubePath = "Assets/ABData/Prefab/Cube.prefab";
    static constexpr const char* kSpherePath = "Assets/ABData/Prefab/Sphere.prefab";
    static constexpr const char* kMatPath = "Assets/ABData/Mat/Test2.mat";
    static constexpr const char* kTextPath = "Assets/ABData/Config/itemconfig.bytes";

    // The target version typed into the text field; nothing reads it.
    std::string _targetVersion = "191101.2";
    // The byte length of the text file, once loaded.
    std::string _text;

private:
    using Queue = std::deque<engine::Ref<engine::GameObject>>;
    // What is done with a loaded record.
    using Use = void (ResourceSample::*)(const std::shared_ptr<ResourceInfo>&);

    // The loader, or null after an error line.
    static ResourceManager* Loader();
    // Loads the path synchronously or asynchronously and hands the record to use, on this sample's
    // behalf: never once it is destroyed, never with a record the load did not find.
    void Load(const char* path, bool async, Use use);
    void QueueCube(const std::shared_ptr<ResourceInfo>& record);
    void QueueSphere(const std::shared_ptr<ResourceInfo>& record);
    void QueueMat(const std::shared_ptr<ResourceInfo>& record);
    void StoreText(const std::shared_ptr<ResourceInfo>& record);
    void LogText(const std::shared_ptr<ResourceInfo>& record);
    static void DestroyOldest(Queue& queue);

    // The copies and holders made so far, oldest first.
    Queue _cubes;
    Queue _spheres;
    Queue _mats;
};

} // namespace Framework
