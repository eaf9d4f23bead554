#include "engine/ui/draw/UIBatcher.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/draw/MeshModifier.h"
#include "engine/ui/widgets/Graphic.h"

namespace engine {

void UIBatcher::Build(const std::vector<Canvas*>& canvases) {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    std::vector<CanvasElement> elements;
    for (const Canvas* canvas : canvases) {
        elements.clear();
        canvas->CollectElements(elements);
        for (const CanvasElement& element : elements) {
            const Graphic& graphic = *element.graphic;
            if (element.alpha <= 0 || !graphic.IsDrawn()) {
                continue;
            }
            if (element.clipped && !graphic.rectTransform()->WorldRect().Overlaps(element.clip)) {
                continue;
            }
            mesh_.Clear();
            graphic.PopulateMesh(mesh_);
            for (const auto& component : graphic.gameObject()->components()) {
                auto* modifier = dynamic_cast<const MeshModifier*>(component.get());
                if (modifier && component->isActiveAndEnabled()) {
                    modifier->ModifyMesh(mesh_);
                }
            }
            if (mesh_.indices.empty()) {
                continue;
            }
            const Texture* texture = graphic.mainTexture();
            const Material* material = graphic.materialForRendering();
            Batch* batch = batches_.empty() ? nullptr : &batches_.back();
            if (!batch || batch->canvas != canvas || batch->texture != texture ||
                batch->material != material || batch->clipped != element.clipped ||
                (element.clipped && !(batch->clip == element.clip))) {
                batches_.push_back({canvas, texture, material, element.clipped, element.clip,
                                    static_cast<uint32_t>(indices_.size()), 0});
                batch = &batches_.back();
            }
            const glm::mat4& toWorld = graphic.transform()->localToWorldMatrix();
            const uint32_t base = static_cast<uint32_t>(vertices_.size());
            for (const UIMesh::Vertex& v : mesh_.vertices) {
                Color color = v.color;
                color.a *= element.alpha;
                vertices_.push_back({glm::vec3(toWorld * glm::vec4(v.position, 0, 1)), v.uv, color});
            }
            for (uint32_t index : mesh_.indices) {
                indices_.push_back(base + index);
            }
            batch->indexCount += static_cast<uint32_t>(mesh_.indices.size());
        }
    }
}

} // namespace engine
