/*
 * Advances a timer by frame time and turns it into a texture offset. Start fetches the material
 * that Update then moves; without a renderer the timer runs but no offset is set.
 */
#include "framework/render/UVAnim.h"

#include "engine/core/Time.h"
#include "engine/render/assets/Material.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

namespace Framework {

void UVAnim::Fields(engine::FieldVisitor& v) {
    v("UVTime", UVTime);
}

void UVAnim::Start() {
    if (auto* renderer = gameObject()->GetComponent<engine::Renderer>()) {
        // material() makes the renderer's own copy, which sharedMaterial() then hands out shared.
        renderer->material();
        _material = renderer->sharedMaterial();
    }
}

void UVAnim::Update() {
    animateUVTime += engine::Time::deltaTime();
    // The excess is dropped, not carried over: 0.99 plus a frame of 0.02 gives 0, not 0.01.
    if (animateUVTime > 1) {
        animateUVTime = 0;
    }
    if (_material) {
        _material->SetTextureOffset("_MainTex", {animateUVTime * UVTime, 0});
    }
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::UVAnim)
