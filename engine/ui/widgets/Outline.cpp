#include "engine/ui/widgets/Outline.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"
#include "engine/ui/draw/UIMesh.h"

namespace engine {

void Outline::Fields(FieldVisitor& visitor) {
    visitor("effectColor", effectColor);
    visitor("effectDistance", effectDistance);
}

void Outline::ModifyMesh(UIMesh& mesh) const {
    const UIMesh original = mesh;
    mesh.Clear();
    auto append = [&](glm::vec2 offset, bool recolour) {
        const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        for (const UIMesh::Vertex& v : original.vertices) {
            Color c = recolour ? Color{effectColor.r, effectColor.g, effectColor.b, effectColor.a * v.color.a}
                               : v.color;
            mesh.AddVertex(v.position + offset, v.uv, c);
        }
        for (uint32_t index : original.indices) {
            mesh.indices.push_back(base + index);
        }
    };
    const glm::vec2 d = effectDistance;
    for (glm::vec2 offset :
         {glm::vec2(d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, d.y), glm::vec2(-d.x, -d.y)}) {
        append(offset, true);
    }
    append(glm::vec2(0), false);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Outline)
