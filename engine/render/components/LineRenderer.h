#pragma once

#include "engine/core/Color.h"
#include "engine/render/components/Renderer.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Mesh;

// A camera-facing strip through its points, the texture stretched once along it (scroll it with the
// material's main-texture offset).
class LineRenderer : public Renderer {
public:
    LineRenderer();
    ~LineRenderer() override;

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    // Points in world space, else in the object's space.
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    glm::vec3 GetPosition(int index) const;
    void SetPosition(int index, const glm::vec3& position);
    void SetPositions(std::vector<glm::vec3> positions);

    void Fields(FieldVisitor& v) override;
    void CollectDraws(const CameraPass& pass, std::vector<DrawCommand>& out) override;

private:
    std::vector<glm::vec3> positions_;
    std::shared_ptr<Mesh> mesh_;
    int64_t builtFrame_ = -1;
};

} // namespace engine
