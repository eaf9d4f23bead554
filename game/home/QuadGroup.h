#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
} // namespace engine

namespace Zor {

// The dashed outline of an empty furniture spot, with the floor plate lit while the user stands in it.
// Laid out in its own local space from the top-left corner: dashes along +x on the top and bottom
// edges, along -z on the left and right edges.
class QuadGroup : public engine::Behaviour {
public:
    // How far a horizontal dash reaches along +x and a vertical one along -z, so the last dash of
    // each edge meets the corner of the next.
    static constexpr float kAcross = 0.4f;
    static constexpr float kDown = 0.5f;
    // The dashes float this high over the floor, the plate half as high.
    static constexpr float kLift = 0.1f;
    static constexpr float kPlateThickness = 0.1f;

    void Fields(engine::FieldVisitor& visitor) override;

    // Lays the dashes of a sizeX by sizeZ outline.
    void Init(float sizeX, float sizeZ);
    // Fits the floor plate to the outline; call before the outline is moved to its spot.
    void InitBottom();
    void ToggleBottom(bool val);

    int dashCount() const { return _dashCount; }

    // The spacing of the outline's dashes.
    float interval = 1;
    // The dash templates, copied for each dash.
    engine::Ref<engine::GameObject> _lineVertical;
    engine::Ref<engine::GameObject> _lineHorizontal;
    // The floor plate shown while the character stands in the spot.
    engine::Ref<engine::GameObject> _bottom;
    // The outline's size, worked out by Init.
    float width = 0;
    float height = 0;
    // The plate's position.
    glm::vec3 _center{0.0f};

private:
    void PlaceDash(engine::GameObject* dash, const glm::vec3& localPos);
    static int Steps(float size, float interval);

    // Dashes laid by Init.
    int _dashCount = 0;
};

} // namespace Zor
