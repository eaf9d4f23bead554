#include "framework/render/RenderTextureHelper.h"

#include "engine/render/assets/RenderTexture.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

namespace Framework {

namespace {

constexpr int kSize = 256;
constexpr int kDepthBits = 32;
constexpr int kSamples = 2;

} // namespace

void RenderTextureHelper::Fields(engine::FieldVisitor& v) {
    v("Camera", Camera);
}

void RenderTextureHelper::Awake() {
    Init(gameObject()->name, Camera.get());
}

void RenderTextureHelper::Init(const std::string& id, engine::Camera* cam) {
    if (!cam) {
        return;
    }
    Camera = cam;
    if (!RT) {
        RT = GenerRT(kSize, kSize);
    }
    cam->SetTargetTexture(RT);
    HelperDic[id] = this;
}

std::shared_ptr<engine::RenderTexture> RenderTextureHelper::GenerRT(int width, int height) {
    auto texture = std::make_shared<engine::RenderTexture>(width, height, kDepthBits,
                                                           engine::RenderTextureFormat::ARGB32);
    texture->SetAntiAliasing(kSamples);
    return texture;
}

void RenderTextureHelper::OnDestroy() {
    if (RT) {
        HelperDic.erase(gameObject()->name);
        RT->Release();
    }
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::RenderTextureHelper)
