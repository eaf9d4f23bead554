#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>
#include <memory>

namespace engine {

class Canvas;
class Material;
class RectTransform;
class Texture;
class UIMesh;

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
    // Null draws with the white texture.
    virtual const Texture* mainTexture() const { return nullptr; }
    const Material* materialForRendering() const { return material.get(); }
    // False for a mask's own graphic when it is set to stay unseen.
    virtual bool IsDrawn() const;
    // Whether the screen point hits this graphic: its rectangle, then every raycast filter on its
    // object.
    virtual bool Raycast(glm::vec2 screenPoint) const;

    // The colour with the selectable tint, as drawn.
    Color drawColor() const;

    Color color = Color::White();
    bool raycastTarget = true;
    // Null for the default canvas material.
    std::shared_ptr<Material> material;
    // Multiplies the colour; a selectable's state colour sits here, not in color.
    Color tint = Color::White();

private:
    RectTransform* rect_ = nullptr;
};

} // namespace engine
