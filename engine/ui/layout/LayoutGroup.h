#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/core/CanvasStructure.h"
#include "engine/ui/core/TextAnchor.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class RectTransform;

// Places the active child rectangles of its object. Children are anchored to the group's upper-left
// corner, so they keep their places when the group is resized.
class LayoutGroup : public Behaviour {
public:
    struct Padding {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;

        void Fields(FieldVisitor& visitor);
    };
    // Where children sit in spare room.
    using Alignment = TextAnchor;

    void Fields(FieldVisitor& visitor) override;

    virtual void SetLayout() = 0;
    // The size that fits every child with padding and spacing.
    virtual glm::vec2 PreferredSize() = 0;

    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

protected:
    // The rectangles of the active children, in hierarchy order (none while the group's object has no
    // rectangle of its own); valid until the next call.
    const std::vector<RectTransform*>& LayoutChildren() const;
    RectTransform* rect() const;
    // 0, 0.5 or 1: how far into spare room along the axis the alignment places children.
    float AlignmentFraction(int axis) const;
    // Places a child by its upper-left corner, measured down and right from the group's upper left.
    static void Place(RectTransform& child, glm::vec2 offset, glm::vec2 size);

private:
    CanvasStructure::Member structureMember_;
    // The object's own rectangle, as of the structure version rectVersion_.
    mutable RectTransform* rect_ = nullptr;
    mutable uint64_t rectVersion_ = ~uint64_t(0);
    mutable std::vector<RectTransform*> activeChildren_;
};

} // namespace engine
