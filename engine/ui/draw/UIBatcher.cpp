/*
 * Flattens the canvases' graphics into one vertex array, one index array and a list of batches
 * that are ranges of the indices. Build starts afresh on each call and walks canvases and elements
 * in the order given, which is the order of drawing. Each graphic supplies its mesh and world
 * positions, and its indices are moved to where its vertices land in the shared array.
 */
#include "engine/ui/draw/UIBatcher.h"

#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Graphic.h"

namespace engine {

void UIBatcher::Build(const std::vector<Canvas*>& canvases) {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    for (const Canvas* canvas : canvases) {
        elements_.clear();
        canvas->CollectElements(elements_);
        for (const CanvasElement& element : elements_) {
            Graphic& graphic = *element.graphic;
            if (element.alpha <= 0 || !graphic.IsDrawn()) {
                continue;
            }
            // Culling comes before the mesh update, so a graphic wholly outside its clip rectangle
            // costs no mesh work.
            if (element.clipped && !graphic.rectTransform()->WorldRect().Overlaps(element.clip)) {
                continue;
            }
            const UIMesh& mesh = graphic.UpdateDrawnMesh(mesh_);
            // Skipped before the batch test, so an empty graphic doesn't split its neighbours'
            // batch.
            if (mesh.indices.empty()) {
                continue;
            }
            const Texture* texture = graphic.mainTexture();
            const Material* material = graphic.materialForRendering();
            Batch* batch = batches_.empty() ? nullptr : &batches_.back();
            // Only the last batch is a candidate, since joining an earlier one would change what
            // covers what: textures A, B, A make three batches.
            if (!batch || batch->canvas != canvas || batch->texture != texture ||
                batch->material != material || batch->clipped != element.clipped ||
                (element.clipped && !(batch->clip == element.clip))) {
                batches_.push_back({canvas, texture, material, element.clipped, element.clip,
                                    static_cast<uint32_t>(indices_.size()), 0});
                batch = &batches_.back();
            }
            const std::vector<glm::vec3>& world = graphic.drawnWorldPositions();
            const size_t base = vertices_.size();
            vertices_.resize(base + mesh.vertices.size());
            for (size_t i = 0; i < mesh.vertices.size(); ++i) {
                const UIMesh::Vertex& v = mesh.vertices[i];
                Color color = v.color;
                // The element's alpha scales a copy of the colour; the graphic's mesh keeps its
                // own.
                color.a *= element.alpha;
                vertices_[base + i] = {world[i], v.uv, color};
            }
            const size_t firstIndex = indices_.size();
            indices_.resize(firstIndex + mesh.indices.size());
            for (size_t i = 0; i < mesh.indices.size(); ++i) {
                // Indices count from the start of the whole array, not of the batch: with 4
                // vertices already in, a mesh's 0, 1, 2 become 4, 5, 6.
                indices_[firstIndex + i] = static_cast<uint32_t>(base) + mesh.indices[i];
            }
            batch->indexCount += static_cast<uint32_t>(mesh.indices.size());
        }
    }
}

} // namespace engine
