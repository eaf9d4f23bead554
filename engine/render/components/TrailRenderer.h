#pragma once

#include "engine/core/Color.h"
#include "engine/render/components/Renderer.h"

#include <deque>
#include <glm/glm.hpp>

namespace engine {

class Mesh;

// A fading strip behind a moving object: it drops a point each time the object has moved
// minVertexDistance and forgets points older than `time` seconds.
class TrailRenderer : public Renderer {
public:
    TrailRenderer();
    ~TrailRenderer() override;

    // Seconds a point lasts.
    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor = Color::Clear();
    float minVertexDistance = 0.1f;
    // While false no points are added; the trail already drawn fades out.
    bool emitting = true;

    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void LateFrame(float dt) override;
    void CollectDraws(const CameraPass& pass, std::vector<DrawCommand>& out) override;

private:
    struct Point {
        glm::vec3 position;
        // Seconds since it was dropped.
        float age;
    };

    std::deque<Point> points_;
    std::vector<glm::vec3> scratch_;
    std::shared_ptr<Mesh> mesh_;
};

} // namespace engine
