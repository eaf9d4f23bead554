#pragma once

#include "engine/render/components/Renderer.h"

#include <string>

namespace engine {

class Mesh;

// Draws one mesh, a primitive ("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad") or an OBJ
// mesh by asset path, with the object's transform.
class MeshRenderer : public Renderer {
public:
    // The mesh named in content is there from the moment it is first asked for, before the renderer's
    // own Awake, so components woken earlier on a parent already see it.
    const std::shared_ptr<Mesh>& sharedMesh() const;
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void CollectDraws(const CameraPass& pass, std::vector<DrawCommand>& out) override;

private:
    // Loads the mesh named in content once, unless one was set first.
    void ResolveMesh() const;

    std::string meshName_;
    mutable std::shared_ptr<Mesh> mesh_;
    // The named mesh has been looked up (found or not), so a missing one is reported once.
    mutable bool meshResolved_ = false;
};

} // namespace engine
