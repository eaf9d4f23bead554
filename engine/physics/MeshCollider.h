#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// A mesh given as vertices and triangle indices in local units. Convex, it is the hull of the vertices;
// otherwise the triangles themselves, which only static colliders can be: under a body a triangle mesh
// collides as its hull, with a warning.
class MeshCollider final : public Collider {
public:
    bool convex() const { return convex_; }
    void SetConvex(bool convex);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);

    void Fields(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool movable) const override;
    float Volume(const glm::vec3& scale) const override;

private:
    std::unique_ptr<btCollisionShape> CreateHull(const glm::vec3& scale) const;
    std::unique_ptr<btCollisionShape> CreateTriangles(const glm::vec3& scale) const;

    bool convex_ = false;
    std::vector<glm::vec3> vertices_;
    std::vector<int> triangles_;
};

} // namespace engine
