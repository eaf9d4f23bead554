#pragma once

#include "engine/core/Color.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Zor {

// The pieces the desktop stand-in's advertisements are made of: a persistent overlay canvas laid out
// for the portrait phone screen, and coloured boxes, labels and buttons on it.
class DesktopAdCanvas {
public:
    // Above the game's screens, below the developer GUI: the video panel above the strips.
    static constexpr int kPanelOrder = 30000;
    static constexpr int kStripOrder = 29990;
    // The design size of the game's screens, in canvas units: the canvases match its height.
    static constexpr glm::vec2 kReferenceSize{720, 1280};

    // A persistent canvas object of that name at that sorting order, scaled as the game's screens are.
    static engine::GameObject* Make(const std::string& name, int sortingOrder);
    // A box spanning the anchors of its parent, then offset by position and grown by size.
    static engine::Image* Box(engine::GameObject* parent, const std::string& name, glm::vec2 anchorMin,
                              glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size, engine::Color color);
    // A centred label filling its parent.
    static engine::Text* Label(engine::GameObject* parent, const std::string& text, int fontSize,
                               engine::Color color = engine::Color::White());
    // A button with a centred label, placed as Box places.
    static engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                                      const std::string& label, glm::vec2 anchor, glm::vec2 position,
                                      glm::vec2 size, engine::Color color);
};

} // namespace Zor
