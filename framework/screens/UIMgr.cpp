/*
 * Keeps the registered screens and passes each call on to the controller of the given id. _uiList
 * owns the controllers in registration order, while _uiDic only points at them for lookup; the
 * pointers survive growth of the list because it holds unique_ptrs. A screen has to be registered
 * before it can be opened. The frame steps and Clear walk the list, and the gray material is
 * loaded once, at construction, for images to borrow.
 */
#include "framework/screens/UIMgr.h"

#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"

#include "engine/core/Log.h"
#include "engine/render/assets/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/widgets/Image.h"

namespace Framework {

namespace {

// A first reservation and not a limit: the map and the list both grow when more screens are
// registered.
constexpr size_t kInitialCapacity = 32;

} // namespace

UIMgr::UIMgr() : UIMgr(ResourceManagerLoader()) {}

UIMgr::UIMgr(UIController::TemplateLoader loader) : _loader(std::move(loader)) {
    _uiDic.reserve(kInitialCapacity);
    _uiList.reserve(kInitialCapacity);
    LoadGray();
}

UIMgr::~UIMgr() = default;

UIController::TemplateLoader UIMgr::ResourceManagerLoader() {
    auto manager = [](const std::string& path) {
        // Looked up at each load and not when the loader is built, so templates can load through a
        // manager that appears later.
        ResourceManager* resources = ResourceManager::instance.get();
        if (!resources) {
            engine::Log::Error("UI: no resource manager to load " + path);
        }
        return resources;
    };
    return {[manager](const std::string& path) -> engine::GameObject* {
                ResourceManager* resources = manager(path);
                std::shared_ptr<ResourceInfo> info = resources ? resources->LoadAssetSync(path) : nullptr;
                return info ? info->InstantiateGo() : nullptr;
            },
            [manager](const std::string& path, std::function<void(engine::GameObject*)> done) {
                ResourceManager* resources = manager(path);
                if (!resources) {
                    // The callback has to run on failure too: it clears the controller's
                    // _isCreateUI, without which later asynchronous opens of that screen would be
                    // ignored.
                    done(nullptr);
                    return;
                }
                resources->LoadAssetAsync(path, [done](std::shared_ptr<ResourceInfo> info) {
                    // A failed load arrives as a null info and is passed on as a null object,
                    // which the controller takes as nothing to show.
                    done(info ? info->InstantiateGo() : nullptr);
                });
            }};
}

void UIMgr::LoadGray() {
    engine::GameObject* holder = engine::GameObject::Create("grayObjRef");
    // The holder is handed to RequireAsset below and has to outlast scene loads, since _gray goes
    // on being used in later scenes.
    engine::DontDestroyOnLoad(holder);
    _grayObj = holder;
    ResourceManager* resources = ResourceManager::instance.get();
    std::shared_ptr<ResourceInfo> info = resources ? resources->LoadAssetSync(kGrayMaterialPath) : nullptr;
    _gray = info ? info->RequireAsset<engine::Material>(holder) : nullptr;
    if (!_gray) {
        engine::Log::Warning(std::string("UI: no gray material at ") + kGrayMaterialPath +
                             "; disabled images keep their look");
    }
}

UIController* UIMgr::Find(int32_t uiType) const {
    auto found = _uiDic.find(uiType);
    return found == _uiDic.end() ? nullptr : found->second;
}

void UIMgr::RegisterUI(int32_t uiType, int32_t depth, int32_t mode, const std::string& path) {
    // The first registration of an id stays; a repeat is logged and its depth, mode and path are
    // dropped.
    if (Find(uiType)) {
        engine::Log::Error("Repeat Regiser UI " + std::to_string(uiType));
        return;
    }
    // The controller keeps a reference to _loader, not a copy. This holds because _loader is
    // declared before _uiList and is therefore destroyed after it.
    auto controller = std::make_unique<UIController>(uiType, path, _loader);
    controller->depth = depth;
    controller->renderMode = mode;
    _uiDic[uiType] = controller.get();
    _uiList.push_back(std::move(controller));
}

void UIMgr::RegisterUI(int32_t uiType, int32_t depth, int32_t mode, const std::string& path,
                       std::unique_ptr<IUIHandler> handler) {
    RegisterUI(uiType, depth, mode, path);
    // Find cannot return null here: the call above either added the id or found it already
    // present.
    Find(uiType)->SetHandler(std::move(handler));
}

void UIMgr::OpenUISync(int32_t uiType, const IUIHandler::Data& data) {
    if (UIController* controller = Find(uiType)) {
        controller->OpenSync(data);
    }
}

void UIMgr::OpenUIAsync(int32_t uiType, const IUIHandler::Data& data) {
    if (UIController* controller = Find(uiType)) {
        controller->OpenAsync(data);
    }
}

void UIMgr::HideUI(int32_t uiType) {
    if (UIController* controller = Find(uiType)) {
        controller->Hide();
    }
}

void UIMgr::CloseUI(int32_t uiType) {
    if (UIController* controller = Find(uiType)) {
        controller->Close();
    }
}

void UIMgr::RefreshUI(int32_t uiType) {
    if (UIController* controller = Find(uiType)) {
        controller->Refresh();
    }
}

void UIMgr::SetCamera(int32_t uiType, engine::Camera* camera) {
    if (UIController* controller = Find(uiType)) {
        controller->SetCamera(camera);
    }
}

void UIMgr::Update(float dt) {
    // Hidden and closed screens are visited as well; their controllers skip the handler.
    EachController([dt](UIController& controller) { controller.Update(dt); });
}

void UIMgr::LateUpdate(float dt) {
    EachController([dt](UIController& controller) { controller.LateUpdate(dt); });
}

// Closes the screens but keeps their registrations, so each can be opened again by its id.
// Templates still on their way are dropped when they arrive, unless their screen is reopened
// before that.
void UIMgr::Clear() {
    EachController([](UIController& controller) { controller.Close(); });
}

void UIMgr::SetGray(engine::Image* image) {
    if (image) {
        // If the gray material failed to load this assigns null, the same as SetWhite.
        image->material = _gray;
    }
}

void UIMgr::SetWhite(engine::Image* image) {
    if (image) {
        // Takes off whatever material is set; one the image had before SetGray is not brought
        // back.
        image->material = nullptr;
    }
}

} // namespace Framework
