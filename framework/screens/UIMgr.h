#pragma once

#include "framework/screens/IUIHandler.h"
#include "framework/screens/UIController.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Image;
class Material;
} // namespace engine

namespace Framework {

// The screen manager: every screen is registered once under an id and from then on opened, hidden,
// closed and refreshed by that id. Operations on an unregistered id do nothing.
class UIMgr {
public:
    static constexpr const char* kGrayMaterialPath = "Assets/ABData/Materials/UIGray.mat";

    UIMgr();
    // Loads screen templates through the given loader instead of the resource manager.
    explicit UIMgr(UIController::TemplateLoader loader);
    ~UIMgr();

    void RegisterUI(int32_t uiType, int32_t depth, int32_t mode, const std::string& path);
    void RegisterUI(int32_t uiType, int32_t depth, int32_t mode, const std::string& path,
                    std::unique_ptr<IUIHandler> handler);
    void OpenUISync(int32_t uiType, const IUIHandler::Data& data = {});
    void OpenUIAsync(int32_t uiType, const IUIHandler::Data& data = {});
    void HideUI(int32_t uiType);
    void CloseUI(int32_t uiType);
    void RefreshUI(int32_t uiType);
    void SetCamera(int32_t uiType, engine::Camera* camera);
    template <class T> T* GetUIHandler(int32_t uiType) const {
        UIController* controller = Find(uiType);
        return controller ? dynamic_cast<T*>(controller->handler()) : nullptr;
    }
    // The controller of a registered id, or null.
    UIController* Find(int32_t uiType) const;

    void Update(float dt);
    void LateUpdate(float dt);
    void Clear();

    void SetGray(engine::Image* image);
    void SetWhite(engine::Image* image);

private:
    static UIController::TemplateLoader ResourceManagerLoader();
    void LoadGray();
    // Visits the controllers in registration order by index: a screen's logic may register another
    // screen meanwhile, which grows the list (and is visited too).
    template <class Step> void EachController(Step step) {
        for (size_t i = 0; i < _uiList.size(); ++i) {
            step(*_uiList[i]);
        }
    }

    UIController::TemplateLoader _loader;
    std::unordered_map<int32_t, UIController*> _uiDic;
    std::vector<std::unique_ptr<UIController>> _uiList;
    std::shared_ptr<engine::Material> _gray;
    engine::Ref<engine::GameObject> _grayObj;
};

} // namespace Framework
