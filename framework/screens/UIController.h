#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace Framework {

// One registered screen: makes its object from the template on first open, keeps it while hidden,
// destroys it on close, and hands the frame steps to its handler while it is shown.
class UIController {
public:
    // Where screen objects come from: made from the template at the path (with its suffix), at once
    // or in a later frame. The default loads through the resource manager; tests give their own.
    struct TemplateLoader {
        std::function<engine::GameObject*(const std::string& path)> load;
        std::function<void(const std::string& path, std::function<void(engine::GameObject*)> done)> loadAsync;
    };

    UIController(int32_t uiType, std::string uiPrefabPath, const TemplateLoader& loader);
    ~UIController();

    void OpenSync(const IUIHandler::Data& data);
    void OpenAsync(const IUIHandler::Data& data);
    void Hide();
    void Close();
    void Refresh();
    void Update(float dt);
    void LateUpdate(float dt);
    void SetCamera(engine::Camera* camera);

    IUIHandler* handler() const { return _handler.get(); }
    void SetHandler(std::unique_ptr<IUIHandler> handler) { _handler = std::move(handler); }
    engine::GameObject* view() const { return uiGo.get(); }
    bool isShown() const { return uiGo && !hide; }

    int32_t _uiType;
    std::string _uiPrefabPath;
    bool _isCreateUI = false;
    int32_t depth = 0;
    // 0 over the screen, 1 camera space, 2 world.
    int32_t renderMode = 0;
    engine::Ref<engine::Camera> renderCamera;
    bool hide = false;
    bool _closed = false;
    std::unique_ptr<IUIHandler> _handler;
    engine::Ref<engine::GameObject> uiGo;

private:
    std::string TemplatePath() const { return _uiPrefabPath + ".prefab"; }
    void Created(engine::GameObject* object, const IUIHandler::Data& data);
    void Prepare(engine::GameObject* object);
    void Show(const IUIHandler::Data& data);
    void ApplyCamera();
    // Stops watching the current object, so its later destruction is not taken for the next one's.
    void ForgetView();
    void OnViewDestroyed();

    const TemplateLoader& _loader;
    // Counts closes, so a template that arrives after a close is dropped.
    uint32_t _openGeneration = 0;
    // The open that the template on its way serves: the count of closes before it, and its data.
    uint32_t _pendingGeneration = 0;
    IUIHandler::Data _pendingData;
    // Expires with the controller, so a late asynchronous load finds it gone.
    std::shared_ptr<char> _life = std::make_shared<char>(0);
};

} // namespace Framework
