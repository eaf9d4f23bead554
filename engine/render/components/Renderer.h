#pragma once

#include "engine/animation/AlphaTarget.h"
#include "engine/scene/Component.h"
#include "engine/serial/AssetPath.h"

#include <memory>
#include <vector>

namespace engine {

class Material;
struct CameraPass;
struct DrawCommand;

// Base of everything drawn: its material (shared from content, or its own copy once `material()` is
// asked for) and the draws it adds to a camera's pass while its object is active.
class Renderer : public Component, public AlphaTarget {
public:
    ~Renderer() override;

    // A switched-off renderer keeps its state but draws nothing.
    bool enabled = true;

    // The material named in content is there from the moment the renderer is made, before its own
    // Awake, so components woken earlier on a parent already see it.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: a copy of the shared one made on first use, so changing it
    // changes no other renderer.
    Material* material();
    void SetMaterial(std::shared_ptr<Material> material);

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Adds this renderer's draws for the pass (already past the layer test).
    virtual void CollectDraws(const CameraPass& pass, std::vector<DrawCommand>& out) = 0;
    // Called once a frame after LateUpdate, for renderers that change over time.
    virtual void LateFrame(float) {}

    // Animation curves fade the renderer's own material.
    void SetAnimatedAlpha(float alpha) override;

    // The active renderers, in the order they were switched on.
    static const std::vector<Renderer*>& all();

    // The material drawn when none is set: plain white, lit.
    static const std::shared_ptr<Material>& DefaultMaterial();

protected:
    // The material to draw with.
    const Material& drawMaterial() const;

private:
    // Loads the material named in content once, unless one was set first.
    void ResolveMaterial() const;

    AssetPath materialPath_;
    mutable std::shared_ptr<Material> sharedMaterial_;
    // The named material has been loaded, or another was set in its place.
    mutable bool materialResolved_ = false;
    bool ownsMaterial_ = false;
    int registryIndex_ = -1;
};

} // namespace engine
