#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size, y up.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open on the far edges, so neighbouring rectangles never both hold a point.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool Overlaps(const Rect& other) const {
        return other.x < x + width && x < other.x + other.width && other.y < y + height &&
               y < other.y + other.height;
    }
    Rect Intersect(const Rect& other) const {
        glm::vec2 lo = glm::max(min(), other.min());
        glm::vec2 hi = glm::max(lo, glm::min(max(), other.max()));
        return MinMax(lo, hi);
    }
    bool operator==(const Rect&) const = default;
};

} // namespace engine
