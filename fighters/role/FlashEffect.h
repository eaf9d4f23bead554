#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

namespace Zor {

// A rim-colour flash over a set of renderers: while it runs the rim brightens from black toward
// white at a set speed and drops back to black once it is fully white, over and over.
class FlashEffect : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Update() override;

    // Starts the flash from black, unless it already runs.
    void StartFlash();
    // Stops the flash and leaves every material with a black rim.
    void EndFlash();

    // Every material of every renderer, in order.
    const std::vector<std::shared_ptr<engine::Material>>& mats() const { return mats_; }
    bool flashing() const { return flashing_; }

    // The renderers that flash. The engine draws no skinned meshes, so mesh renderers are all there is.
    std::vector<engine::Ref<engine::MeshRenderer>> mrs;
    // Seconds the rim takes from black to white.
    float flashSpeed = 0.2f;
    // The rim colour written last.
    engine::Color lastColor = engine::Color::Black();

private:
    void WriteRim(const engine::Color& color);

    std::vector<std::shared_ptr<engine::Material>> mats_;
    bool flashing_ = false;
};

} // namespace Zor
