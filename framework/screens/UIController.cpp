/*
 * Takes one screen through open, show, hide and close. An open shows the object that exists or has
 * the loader make one, which then passes through Created, Prepare and Show; an asynchronous load
 * joins that path from its callback. uiGo says whether there is an object, hide whether it is out
 * of sight, and _openGeneration whether a close came between a request and its arrival. The
 * handler must be set before the first open, because OnCreate is called only as an object is made.
 */
#include "framework/screens/UIController.h"

#include "framework/screens/UIViewLifetime.h"
#include "framework/screens/helpers/UIAdapter.h"

#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/Canvas.h"

#include <utility>

namespace Framework {

UIController::UIController(int32_t uiType, std::string uiPrefabPath, const TemplateLoader& loader)
    : _uiType(uiType), _uiPrefabPath(std::move(uiPrefabPath)), _loader(loader) {}

UIController::~UIController() {
    ForgetView();
}

void UIController::OpenSync(const IUIHandler::Data& data) {
    _closed = false;
    if (uiGo) {
        Show(data);
        return;
    }
    engine::GameObject* object = _loader.load ? _loader.load(TemplatePath()) : nullptr;
    if (object) {
        Created(object, data);
    }
}

void UIController::OpenAsync(const IUIHandler::Data& data) {
    _closed = false;
    if (uiGo) {
        Show(data);
        return;
    }
    if (_isCreateUI) {
        // The template on its way serves the latest open after a close; a second open without a
        // close between is ignored.
        if (_pendingGeneration != _openGeneration) {
            // Open, close and open again during one load: the close raises _openGeneration from 0
            // to 1, this open moves _pendingGeneration to 1 as well, and the arriving object is
            // shown with the new data.
            _pendingGeneration = _openGeneration;
            _pendingData = data;
        }
        return;
    }
    if (!_loader.loadAsync) {
        return;
    }
    // Set before the call because a loader may report back at once, as UIMgr's does without a
    // resource manager. Set afterwards, the flag would stay true and block later asynchronous
    // opens.
    _isCreateUI = true;
    _pendingGeneration = _openGeneration;
    _pendingData = data;
    std::weak_ptr<char> alive = _life;
    _loader.loadAsync(TemplatePath(), [this, alive](engine::GameObject* object) {
        if (alive.expired()) {
            if (object) {
                // The controller is gone, so no member may be touched and the object has no other
                // taker.
                engine::Destroy(object);
            }
            return;
        }
        _isCreateUI = false;
        // Moved to a local because the handler may close and reopen this screen from within
        // Created, which would overwrite _pendingData while it is in use.
        IUIHandler::Data data = std::exchange(_pendingData, {});
        if (!object) {
            return;
        }
        // A close since the last open wins: the late object is dropped.
        if (_pendingGeneration != _openGeneration || uiGo) {
            // uiGo can already be set when a synchronous open made the object during the load;
            // that first object stays.
            engine::Destroy(object);
            return;
        }
        Created(object, data);
    });
}

void UIController::Created(engine::GameObject* object, const IUIHandler::Data& data) {
    // Set before the handler is called, so view() already returns the object inside OnCreate.
    uiGo = object;
    Prepare(object);
    if (_handler) {
        _handler->OnCreate(object);
        Show(data);
    }
}

void UIController::Prepare(engine::GameObject* object) {
    auto* adapter = object->GetComponent<UIAdapter>();
    if (!adapter) {
        adapter = object->AddComponent<UIAdapter>();
    }
    adapter->SetDepth(depth);
    adapter->SetRenderMode(renderMode);
    auto* lifetime = object->AddComponent<UIViewLifetime>();
    lifetime->onDestroyed = [this, alive = std::weak_ptr<char>(_life)] {
        if (!alive.expired()) {
            OnViewDestroyed();
        }
    };
}

void UIController::Show(const IUIHandler::Data& data) {
    hide = false;
    if (engine::GameObject* object = uiGo.get()) {
        object->SetActive(true);
    }
    if (_handler) {
        _handler->OnShow(data);
    }
    // Repeated on each show because the canvas may belong to a new object that has not been given
    // the remembered camera yet.
    ApplyCamera();
}

void UIController::ApplyCamera() {
    engine::GameObject* object = uiGo.get();
    if (renderMode != 1 || !object) {
        return;
    }
    if (auto* canvas = object->GetComponent<engine::Canvas>()) {
        canvas->worldCamera = renderCamera;
    }
}

// Only a close cancels a template on its way; after a hide it still arrives, and Show sets hide
// back to false.
void UIController::Hide() {
    if (engine::GameObject* object = uiGo.get()) {
        object->SetActive(false);
    }
    hide = true;
    if (_handler) {
        _handler->OnHide();
    }
}

// Tells the handler once per open: further closes return early until an open clears _closed.
void UIController::Close() {
    if (_closed) {
        return;
    }
    _closed = true;
    ++_openGeneration;
    if (engine::GameObject* object = uiGo.get()) {
        // The watcher is silenced first, so this destruction does not reach OnViewDestroyed; the
        // listeners are dropped below instead.
        ForgetView();
        engine::Destroy(object);
    }
    uiGo.reset();
    if (_handler) {
        _handler->UnRegisterAllActions();
        _handler->OnClose();
    }
}

void UIController::Refresh() {
    if (isShown() && _handler) {
        _handler->OnRefresh();
    }
}

void UIController::Update(float dt) {
    if (isShown() && _handler) {
        _handler->OnUpdate(dt);
    }
}

void UIController::LateUpdate(float dt) {
    if (isShown() && _handler) {
        _handler->OnLateUpdate(dt);
    }
}

void UIController::SetCamera(engine::Camera* camera) {
    // In the other render modes the camera is not even remembered.
    if (renderMode != 1) {
        return;
    }
    renderCamera = camera;
    ApplyCamera();
}

void UIController::ForgetView() {
    if (engine::GameObject* object = uiGo.get()) {
        if (auto* lifetime = object->GetComponent<UIViewLifetime>()) {
            lifetime->onDestroyed = nullptr;
        }
    }
}

// The object went away without a close, so OnClose is not called and _closed stays as it was. The
// next open finds uiGo empty and makes a new object, with a new OnCreate.
void UIController::OnViewDestroyed() {
    uiGo.reset();
    if (_handler) {
        _handler->UnRegisterAllActions();
    }
}

} // namespace Framework
