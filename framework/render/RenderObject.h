#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
class Transform;
} // namespace engine

namespace Framework {

// A preview rig far from the play area: a camera that sees only the rig's layer draws the object on
// the mount "TargetPos" into a texture a screen shows. Each rig of a run stands 100 units beyond
// the last, so rigs never see each other.
class RenderObject : public engine::Behaviour {
public:
    std::shared_ptr<engine::RenderTexture> renderTexture;
    // The first camera among the rig's descendants.
    engine::Ref<engine::Camera> renderCam;
    // The object on the mount, or none.
    engine::Ref<engine::GameObject> targetGo;
    // The mount: the descendant named "TargetPos".
    engine::Ref<engine::Transform> _targetPos;
    // The template path, ".prefab" included, of the object shown; empty when the object shown was
    // given directly or none is.
    std::string _goPath;
    // Where the last rig made stands; (0, 10000, 0) at start.
    static inline glm::vec3 _renderObjPos{0, 10000, 0};
    // An asynchronous preload is under way.
    bool _startPreLoad = false;

    static void ResetPos() { _renderObjPos = {0, 10000, 0}; }

    void Init(int width, int height, int depth = 16);
    void Refresh(engine::GameObject* gameObject);
    // Shows an object made from the template goPath + ".prefab", unless that template is shown already.
    void Refresh(const std::string& goPath);
    // Loads the same template in the background and shows it when it arrives, unless it is shown
    // already, another preload is under way, or a Refresh comes first.
    void PreLoadPrefab(const std::string& goPath);
    void OnShow();
    void OnHide();

    void Awake() override;
    void OnDestroy() override;

private:
    // Shows go, made from the template at path (empty for an object given directly), on the mount in
    // place of the object shown before.
    void Mount(engine::GameObject* go, const std::string& path);
    void ShowCamera(bool visible);
};

} // namespace Framework
