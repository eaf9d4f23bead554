#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Selectable;
struct Rect;
} // namespace engine

namespace Zor {

// Keeps one of the desktop stand-in's strips off what the screens open under it show, so that a strip
// never takes a click meant for the game nor hides what the player reads: each frame the strip takes
// the first of its places where it covers no button of a screen-space canvas drawn below it nor
// another strip, and it hides while no place is free. A strip that stands beside the play (the button
// advertisement at the screen's side) also keeps off those screens' texts and their pictures smaller
// than the screen: arrows, bubbles, icons, the labels over the fighters. A picture that spans the
// screen's width or height is a backdrop or a bar, which a strip may lie over. The strips that span
// the screen's width keep to the buttons alone: to clear an arrow at the bottom edge they would climb
// into the middle of the fight.
class DesktopAdStripKeeper : public engine::Behaviour {
public:
    // The strip to keep, a child of this canvas, its places (anchored positions) best first, and
    // whether it also keeps off the screens' texts and pictures.
    void Keep(engine::RectTransform* strip, std::vector<glm::vec2> places, bool offPictures);

    void LateUpdate() override;

    engine::RectTransform* strip() const { return strip_.get(); }

private:
    // The rectangles, in screen pixels, of what the strip must not cover.
    void CollectCovered(std::vector<engine::Rect>& out);
    // Those of what one screen's canvas shows.
    void CollectShown(engine::GameObject& root, std::vector<engine::Rect>& out);

    engine::Ref<engine::RectTransform> strip_;
    std::vector<glm::vec2> places_;
    bool offPictures_ = false;
    // Kept between frames, so that a steady frame allocates nothing.
    std::vector<engine::Rect> covered_;
    std::vector<engine::Canvas*> canvases_;
    std::vector<engine::Selectable*> buttons_;
    std::vector<engine::Graphic*> graphics_;
};

} // namespace Zor
