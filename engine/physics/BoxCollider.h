#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of the given size (full edge lengths in local units) around the centre.
class BoxCollider final : public Collider {
public:
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

    void Fields(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool movable) const override;
    float Volume(const glm::vec3& scale) const override;

private:
    glm::vec3 size_{1.0f};
};

} // namespace engine
