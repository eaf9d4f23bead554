#pragma once

#include "engine/render/UIGeometry.h"
#include "engine/ui/core/CanvasElement.h"
#include "engine/ui/core/Rect.h"
#include "engine/ui/draw/UIMesh.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Canvas;
class Material;
class Texture;

// The frame's canvas geometry in screen (or, for world canvases, world) space, in as few draws as
// the order allows: consecutive graphics that share texture, material, canvas and clip rectangle
// share one batch.
class UIBatcher {
public:
    // The renderer's vertex, so a frame draws the batcher's vertices as they stand.
    using Vertex = UIVertex;
    struct Batch {
        const Canvas* canvas = nullptr;
        const Texture* texture = nullptr;
        const Material* material = nullptr;
        bool clipped = false;
        // The scissor rectangle in screen pixels, when clipped.
        Rect clip;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    // The canvases bottom first.
    void Build(const std::vector<Canvas*>& canvases);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    // Scratch kept between frames so building allocates nothing once warm.
    std::vector<CanvasElement> elements_;
    UIMesh mesh_;
};

} // namespace engine
