/*
 * Turns a mesh into five layers inside its own buffers: four shifted copies in the effect colour,
 * then the original triangles. The originals are first copied to the tail, and the copies are then
 * written from there over the front. A quad of 4 vertices and 6 indices grows to 20 and 30, its
 * own part starting at vertex 16 and index 24.
 */
#include "engine/ui/widgets/Outline.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"
#include "engine/ui/draw/UIMesh.h"

#include <algorithm>
#include <cstddef>

namespace engine {

void Outline::Fields(FieldVisitor& visitor) {
    visitor("effectColor", effectColor);
    visitor("effectDistance", effectDistance);
}

void Outline::ModifyMesh(UIMesh& mesh) const {
    // The graphic's own triangles move to the end of the same buffers, drawn over the four recoloured
    // copies in front of them, so that a mesh rebuilt every frame takes no room of its own.
    constexpr size_t kCopies = 4;
    const size_t vertexCount = mesh.vertices.size();
    const size_t indexCount = mesh.indices.size();
    mesh.vertices.resize(vertexCount * (kCopies + 1));
    mesh.indices.resize(indexCount * (kCopies + 1));
    // These iterators are taken after the resizes, which may move the buffers.
    const auto ownVertices = mesh.vertices.begin() + static_cast<std::ptrdiff_t>(vertexCount * kCopies);
    const auto ownIndices = mesh.indices.begin() + static_cast<std::ptrdiff_t>(indexCount * kCopies);
    std::copy_n(mesh.vertices.begin(), vertexCount, ownVertices);
    std::copy_n(mesh.indices.begin(), indexCount, ownIndices);
    const glm::vec2 d = effectDistance;
    const glm::vec2 offsets[kCopies] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    for (size_t copy = 0; copy < kCopies; ++copy) {
        for (size_t i = 0; i < vertexCount; ++i) {
            const UIMesh::Vertex& own = ownVertices[static_cast<std::ptrdiff_t>(i)];
            // Only the alpha follows the graphic, so the outline fades with it: 0.5 times an own
            // alpha of 0.5 gives 0.25.
            mesh.vertices[copy * vertexCount + i] = {
                own.position + offsets[copy], own.uv,
                Color{effectColor.r, effectColor.g, effectColor.b, effectColor.a * own.color.a}};
        }
        const uint32_t base = static_cast<uint32_t>(copy * vertexCount);
        for (size_t i = 0; i < indexCount; ++i) {
            mesh.indices[copy * indexCount + i] = base + ownIndices[static_cast<std::ptrdiff_t>(i)];
        }
    }
    // This comes last because the copies above need the tail indices still counted from zero.
    const uint32_t ownBase = static_cast<uint32_t>(kCopies * vertexCount);
    std::for_each(ownIndices, mesh.indices.end(), [ownBase](uint32_t& index) { index += ownBase; });
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Outline)
