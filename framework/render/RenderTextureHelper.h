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
    // The helpers by the id each was initialised with, its object's name unless told otherwise.
    static inline std::map<std::string, RenderTextureHelper*> HelperDic;

    void Init(const std::string& id, engine::Camera* cam);
    // A texture with a 32-bit depth buffer, 8-bit colour channels with alpha and 2x anti-aliasing.
    static std::shared_ptr<engine::RenderTexture> GenerRT(int width, int height);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    // Takes this helper's entry out of HelperDic, unless a later helper holds that id now.
    void Unregister();

    // The id this helper was last recorded under in HelperDic.
    std::string _id;
};

} // namespace Framework
