#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class RectTransform;
class Selectable;
struct Rect;
} // namespace engine

namespace Zor {

// Keeps one of the desktop stand-in's strips off the buttons of the screens open under it, so that a
// strip never takes a click meant for the game: each frame the strip takes the first of its places
// where it covers no button of a screen-space canvas drawn below it nor another strip, and it hides
// while no place is free.
class DesktopAdStripKeeper : public engine::Behaviour {
public:
    // The strip to keep, a child of this canvas, and its places (anchored positions) best first.
    void Keep(engine::RectTransform* strip, std::vector<glm::vec2> places);

    void LateUpdate() override;

    engine::RectTransform* strip() const { return strip_.get(); }

private:
    // The rectangles, in screen pixels, of what the strip must not cover.
    void CollectCovered(std::vector<engine::Rect>& out);

    engine::Ref<engine::RectTransform> strip_;
    std::vector<glm::vec2> places_;
    // Kept between frames, so that a steady frame allocates nothing.
    std::vector<engine::Rect> covered_;
    std::vector<engine::Selectable*> buttons_;
};

} // namespace Zor
