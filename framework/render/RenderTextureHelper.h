#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class Camera;
class RenderTexture;
} // namespace engine

namespace Framework {

// Makes its camera draw into a 256 × 256 texture and keeps itself findable by its object's name.
class RenderTextureHelper : public engine::Behaviour {
public:
    // Set on the template.
    engine::Ref<engine::Camera> Camera;
    std::shared_ptr<engine::RenderTexture> RT;
    // The helpers by object name.
    static inline std::map<std::string, RenderTextureHelper*> HelperDic;

    void Init(const std::string& id, engine::Camera* cam);
    // A texture with a 32-bit depth buffer, 8-bit colour channels with alpha and 2x anti-aliasing.
    static std::shared_ptr<engine::RenderTexture> GenerRT(int width, int height);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Framework
