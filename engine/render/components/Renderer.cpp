/*
 * Keeps each renderer's material and the list of active renderers that all() exposes.
 * ResolveMaterial loads the material from content on first need, and material() swaps in a private
 * copy when a caller wants one to change. OnEnable and OnDisable maintain the list, with
 * registryIndex_ holding the renderer's slot or -1 when it is absent, so subclasses that override
 * them must call these.
 */
#include "engine/render/components/Renderer.h"

#include "engine/assets/Assets.h"
#include "engine/render/assets/Material.h"
#include "engine/serial/Fields.h"

namespace engine {

namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

} // namespace

Renderer::~Renderer() {
    // The list holds plain pointers, so an entry left behind would dangle. A renderer already
    // taken out returns early.
    OnDisable();
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    ResolveMaterial();
    return sharedMaterial_;
}

void Renderer::ResolveMaterial() const {
    if (materialResolved_) {
        return;
    }
    // Set before loading, so a failed load isn't tried again on every draw.
    materialResolved_ = true;
    if (!materialPath_.empty() && !sharedMaterial_) {
        sharedMaterial_ = Assets::Load<Material>(materialPath_.path);
    }
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    materialResolved_ = true;
    sharedMaterial_ = std::move(material);
    ownsMaterial_ = false;
}

Material* Renderer::material() {
    ResolveMaterial();
    if (!ownsMaterial_) {
        // Copies the default material if none is set. The copy is complete before the old pointer
        // is let go.
        sharedMaterial_ = std::make_shared<Material>(drawMaterial());
        ownsMaterial_ = true;
    }
    return sharedMaterial_.get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    materialResolved_ = true;
    sharedMaterial_ = std::move(material);
    // The caller's material becomes this renderer's own without a copy. Null leaves nothing owned,
    // so material() would then copy the default.
    ownsMaterial_ = sharedMaterial_ != nullptr;
}

void Renderer::SetAnimatedAlpha(float alpha) {
    Color color = drawMaterial().color();
    color.a = alpha;
    material()->SetColor(color);
}

void Renderer::Fields(FieldVisitor& v) {
    v("material", materialPath_);
    v("enabled", enabled);
}

void Renderer::Awake() {
    ResolveMaterial();
}

void Renderer::OnEnable() {
    if (registryIndex_ < 0) {
        registryIndex_ = static_cast<int>(Registry().size());
        Registry().push_back(this);
    }
}

void Renderer::OnDisable() {
    if (registryIndex_ < 0) {
        return;
    }
    auto& registry = Registry();
    // Swap-remove keeps switching renderers on and off cheap; the order only matters within a queue.
    Renderer* last = registry.back();
    // Taking A out of [A, B, C] gives [C, B]. When this renderer is itself the last, these writes
    // change nothing, so the -1 has to come after them.
    registry[static_cast<size_t>(registryIndex_)] = last;
    last->registryIndex_ = registryIndex_;
    registry.pop_back();
    registryIndex_ = -1;
}

const std::vector<Renderer*>& Renderer::all() {
    // This is the live list: switching a renderer on or off while walking it changes it underfoot.
    return Registry();
}

const std::shared_ptr<Material>& Renderer::DefaultMaterial() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>();
    return material;
}

const Material& Renderer::drawMaterial() const {
    ResolveMaterial();
    return sharedMaterial_ ? *sharedMaterial_ : *DefaultMaterial();
}

} // namespace engine
