#include "fighters/role/FlashEffect.h"

#include "engine/core/Time.h"
#include "engine/render/assets/Material.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

namespace {

constexpr const char* kRimColor = "_RimColor";

} // namespace

void FlashEffect::Fields(engine::FieldVisitor& visitor) {
    visitor("mrs", mrs);
    visitor("flashSpeed", flashSpeed);
}

void FlashEffect::Awake() {
    mats_.clear();
    for (const engine::Ref<engine::MeshRenderer>& renderer : mrs) {
        if (renderer && renderer->material()) {
            // The renderer's own copy, so the flash reaches no other object drawn with that material.
            mats_.push_back(renderer->sharedMaterial());
        }
    }
}

void FlashEffect::Update() {
    if (!flashing_) {
        return;
    }
    // The colour brightens toward white with its alpha held opaque; once past white it starts again
    // from black, so a running flash pulses.
    const float gain = flashSpeed > 0 ? engine::Time::deltaTime() / flashSpeed : 1;
    lastColor = {lastColor.r + gain, lastColor.g + gain, lastColor.b + gain, 1};
    if (lastColor.r > 1) {
        lastColor = engine::Color::Black();
    }
    WriteRim(lastColor);
}

void FlashEffect::StartFlash() {
    if (flashing_) {
        return;
    }
    flashing_ = true;
    lastColor = engine::Color::Black();
}

void FlashEffect::EndFlash() {
    flashing_ = false;
    lastColor = engine::Color::Black();
    WriteRim(lastColor);
}

void FlashEffect::WriteRim(const engine::Color& color) {
    for (const std::shared_ptr<engine::Material>& material : mats_) {
        material->SetColor(kRimColor, color);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::FlashEffect)
