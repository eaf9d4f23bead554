/*
 * Shows one object at a time in front of a rig's own camera, which draws into a texture. Awake
 * finds the camera and the mounting point, Init then creates the texture, and both Refresh
 * overloads and the finished preload end in Mount, which swaps the shown object. _goPath remembers
 * which prefab is mounted, and _startPreLoad tells whether a background load may still mount its
 * result.
 */
#include "framework/render/RenderObject.h"

#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"
#include "framework/util/LoaderFor.h"
#include "framework/util/QuorvExpand.h"

#include "engine/core/Log.h"
#include "engine/render/assets/RenderTexture.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace Framework {

namespace {

constexpr float kRigSpacing = 100;
const std::string kPrefabSuffix = ".prefab";

} // namespace

void RenderObject::Awake() {
    _renderObjPos.x -= kRigSpacing;
    transform()->SetPosition(_renderObjPos);
    renderCam = gameObject()->GetComponentInChildren<engine::Camera>(true);
    if (engine::Camera* camera = renderCam.get()) {
        // The camera draws only the rig's layer, so layer 5 gives the mask 32. Mount moves each
        // object to that layer, without which the camera would skip it.
        camera->cullingMask = 1 << gameObject()->layer();
    } else {
        engine::Log::Error("preview rig " + gameObject()->name + " lacks a camera");
    }
    _targetPos = QuorvExpand::FindRecurive(transform(), "TargetPos");
    if (!_targetPos) {
        engine::Log::Error("preview rig " + gameObject()->name + " lacks TargetPos");
    }
}

void RenderObject::OnDestroy() {
    // A preload that completes after this finds the flag down and mounts nothing.
    _startPreLoad = false;
    if (renderTexture) {
        renderTexture->Release();
        renderTexture.reset();
    }
}

// Call it after Awake, which finds the camera; without a camera the texture is made but no camera
// is pointed at it.
void RenderObject::Init(int width, int height, int depth) {
    renderTexture =
        std::make_shared<engine::RenderTexture>(width, height, depth, engine::RenderTextureFormat::ARGB32);
    if (engine::Camera* camera = renderCam.get()) {
        camera->SetTargetTexture(renderTexture);
    }
}

void RenderObject::Refresh(engine::GameObject* go) {
    // Withdraws a pending preload, whose callback mounts only while the flag is set.
    _startPreLoad = false;
    OnShow();
    // The empty path equals no prefab path, so a later Refresh by path does not mistake this
    // object for its own.
    Mount(go, "");
}

void RenderObject::Refresh(const std::string& goPath) {
    _startPreLoad = false;
    OnShow();
    const std::string path = goPath + kPrefabSuffix;
    // A goPath of "hero" is compared as "hero.prefab"; when that is already mounted, the instance
    // stays and only the camera is switched on.
    if (path == _goPath) {
        return;
    }
    ResourceManager* loader = LoaderFor("RenderObject", path);
    Mount(loader ? loader->InstantiatePrefab(goPath) : nullptr, path);
}

void RenderObject::PreLoadPrefab(const std::string& goPath) {
    const std::string path = goPath + kPrefabSuffix;
    // One preload runs at a time: a request made while another is pending is dropped, even for a
    // different path.
    if (path == _goPath || _startPreLoad) {
        return;
    }
    ResourceManager* loader = LoaderFor("RenderObject", path);
    if (!loader) {
        return;
    }
    // Raised before the load starts, because a callback run inside LoadAssetAsync would otherwise
    // find it down and mount nothing.
    _startPreLoad = true;
    // The rig may be destroyed while the load runs, so the callback holds a Ref it can test
    // instead of a bare this.
    engine::Ref<RenderObject> self(this);
    loader->LoadAssetAsync(path, [self, path](std::shared_ptr<ResourceInfo> record) {
        RenderObject* rig = self.get();
        // A refresh in the meantime has mounted something else, which stays.
        if (!rig || !rig->_startPreLoad) {
            return;
        }
        rig->_startPreLoad = false;
        rig->Mount(record ? record->InstantiateGo() : nullptr, path);
    });
}

void RenderObject::OnShow() {
    ShowCamera(true);
}

void RenderObject::OnHide() {
    ShowCamera(false);
}

void RenderObject::ShowCamera(bool visible) {
    if (engine::Camera* camera = renderCam.get()) {
        camera->gameObject()->SetActive(visible);
    }
}

void RenderObject::Mount(engine::GameObject* go, const std::string& path) {
    // Mounting the object already shown must not destroy it. A null go still removes the previous
    // one and leaves the rig empty.
    if (engine::GameObject* previous = targetGo.get(); previous && previous != go) {
        engine::Destroy(previous);
    }
    targetGo = go;
    // Only a template actually shown counts as shown: one that failed is tried again next time.
    _goPath = go ? path : std::string();
    if (!go) {
        return;
    }
    go->transform()->SetParent(_targetPos.get(), false);
    go->transform()->SetLocalPosition(glm::vec3(0.0f));
    QuorvExpand::SetLayerRecurive(go, gameObject()->layer());
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::RenderObject)
