#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

class Material;
class RenderTexture;
class Texture;

// One corner of the canvas geometry: screen pixels (origin lower left) for a screen-space canvas,
// world units for a world-space one.
struct UIVertex {
    glm::vec3 position;
    glm::vec2 uv;
    Color color;
};

// A run of canvas triangles drawn with one texture, material, placement and clip rectangle.
struct UIDraw {
    // Null draws with white.
    const Texture* texture = nullptr;
    // Null for the default canvas material.
    const Material* material = nullptr;
    // From the vertices' space to clip space.
    glm::mat4 viewProjection{1.0f};
    // x, y, width, height in pixels of the target.
    glm::ivec4 viewport{0};
    // Null for the window.
    const RenderTexture* target = nullptr;
    bool clipped = false;
    // The scissor rectangle in pixels of the target, when clipped.
    glm::ivec4 scissor{0};
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// The frame's canvas geometry, drawn after the camera passes without depth test. The vertices and
// indices stay owned by whoever built them and are valid until the next frame is gathered.
struct UIGeometry {
    std::span<const UIVertex> vertices;
    std::span<const uint32_t> indices;
    std::vector<UIDraw> draws;

    void Clear() {
        vertices = {};
        indices = {};
        draws.clear();
    }
};

} // namespace engine
