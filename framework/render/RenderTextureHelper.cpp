/*
 * Gives a camera an off-screen texture and records the helper under an id in a shared map. Waking
 * runs Init with the object's name and the template's camera; destruction takes the entry out and
 * releases the texture.
 */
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
    // A repeated Init keeps the first texture and changes only the camera and the id.
    if (!RT) {
        RT = GenerRT(kSize, kSize);
    }
    cam->SetTargetTexture(RT);
    // The old entry goes first, while _id still names it; once _id is overwritten below it could
    // no longer be found.
    Unregister();
    HelperDic[id] = this;
    _id = id;
}

void RenderTextureHelper::Unregister() {
    if (auto entry = HelperDic.find(_id); entry != HelperDic.end() && entry->second == this) {
        HelperDic.erase(entry);
    }
    _id.clear();
}

std::shared_ptr<engine::RenderTexture> RenderTextureHelper::GenerRT(int width, int height) {
    auto texture = std::make_shared<engine::RenderTexture>(width, height, kDepthBits,
                                                           engine::RenderTextureFormat::ARGB32);
    texture->SetAntiAliasing(kSamples);
    return texture;
}

void RenderTextureHelper::OnDestroy() {
    Unregister();
    if (RT) {
        RT->Release();
    }
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::RenderTextureHelper)
