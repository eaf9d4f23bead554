#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/CanvasStructure.h"
#include "engine/ui/draw/UIMesh.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Mask;
class Material;
class MeshModifier;
class RectTransform;
class Texture;

// Anything a canvas draws. It fills its rectangle with triangles in local space; the batcher moves
// them to the screen. A graphic with raycastTarget catches the pointer over its rectangle.
class Graphic : public Behaviour {
public:
    void Fields(FieldVisitor& visitor) override;
    void Awake() override;

    RectTransform* rectTransform() const { return rect_; }
    Canvas* canvas() const;

    // The triangles of this graphic; a plain graphic fills its rectangle.
    virtual void PopulateMesh(UIMesh& mesh) const;
    // The material's main texture; null draws with the white texture.
    virtual const Texture* mainTexture() const;
    const Material* materialForRendering() const { return material.get(); }
    // False for a mask's own graphic when it is set to stay unseen.
    virtual bool IsDrawn() const;
    // Whether the screen point hits this graphic: its rectangle, then every raycast filter on its
    // object. The event camera is its canvas's (Canvas::eventCamera): none for screen space.
    virtual bool Raycast(glm::vec2 screenPoint, const Camera* eventCamera = nullptr) const;

    // The triangles as drawn: this graphic's mesh with the enabled mesh modifiers of its object
    // applied, in local space. The mesh is made again into scratch at each call but kept only when it
    // differs, so the world positions below are worked out again only when the mesh or the transform
    // has changed.
    const UIMesh& UpdateDrawnMesh(UIMesh& scratch);
    // The world positions of the drawn mesh's vertices, as of the last UpdateDrawnMesh.
    const std::vector<glm::vec3>& drawnWorldPositions() const { return drawnWorld_; }

    // The colour with the selectable tint, as drawn.
    Color drawColor() const;

    Color color = Color::White();
    bool raycastTarget = true;
    // Null for the default canvas material.
    std::shared_ptr<Material> material;
    // Multiplies the colour; a selectable's state colour sits here, not in color.
    Color tint = Color::White();

private:
    // Finds the mask and the mesh modifiers on the object, once a structure version.
    void FindOnObject() const;

    RectTransform* rect_ = nullptr;
    CanvasStructure::Member structureMember_;
    // What FindOnObject found, as of the structure version objectVersion_.
    mutable const Mask* mask_ = nullptr;
    mutable std::vector<std::pair<const Component*, const MeshModifier*>> modifiers_;
    mutable uint64_t objectVersion_ = ~uint64_t(0);
    // A world version no transform reaches.
    static constexpr uint64_t kNoWorldVersion = ~uint64_t(0);
    // The drawn mesh and its world positions, for the transform at drawnWorldVersion_; kNoWorldVersion
    // until they are worked out for the mesh.
    UIMesh drawn_;
    std::vector<glm::vec3> drawnWorld_;
    uint64_t drawnWorldVersion_ = kNoWorldVersion;
};

} // namespace engine
