#pragma once

#include "engine/render/components/Renderer.h"

#include <string>

namespace engine {

class Mesh;

// Draws one mesh, a primitive ("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad") or an OBJ
// mesh by asset path, with the object's transform.
class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void CollectDraws(const CameraPass& pass, std::vector<DrawCommand>& out) override;

private:
    std::string meshName_;
    std::shared_ptr<Mesh> mesh_;
};

} // namespace engine
