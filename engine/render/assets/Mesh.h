#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Triangles with per-vertex normals, texture coordinates and optional colours. Content meshes are
// Wavefront OBJ text; line, trail and effect meshes are rebuilt by their renderers.
class Mesh : public Asset {
public:
    // The box around the vertices in object space.
    struct Bounds {
        glm::vec3 center{0.0f};
        glm::vec3 extents{0.0f};
    };
    // A coarser tessellation of the same shape, drawn while one object-space unit covers at most
    // `maxPixelsPerUnit` pixels on screen.
    struct Detail {
        float maxPixelsPerUnit = 0;
        std::shared_ptr<const Mesh> mesh;
    };

    Mesh();

    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    // Empty, or one colour per vertex multiplied into the material colour.
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    // Coarser versions for when the mesh is small on screen, coarsest first; empty for most meshes.
    std::vector<Detail> coarser;

    // Tells the backend to upload again; call after changing the arrays.
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }
    // Unique per mesh for the life of the run, so a backend can cache by it.
    uint64_t instanceId() const { return instanceId_; }

    // Worked out again after a change of the arrays.
    const Bounds& bounds() const;
    // The coarsest version fine enough where one object-space unit covers that many pixels: this mesh
    // when it has no coarser one that is.
    const Mesh& ForPixelsPerUnit(float pixels) const;

    void Clear();
    // Fills in flat normals where the mesh has none.
    void RecalculateNormals();

    // Positions, texture coordinates and normals of an OBJ file; faces with more than three corners
    // are fanned. Null and an error line when nothing usable is found.
    static std::shared_ptr<Mesh> Decode(const std::string& path, std::string_view bytes);

private:
    uint64_t version_ = 1;
    uint64_t instanceId_;
    mutable Bounds bounds_;
    // The version the bounds were worked out for; 0 for none yet.
    mutable uint64_t boundsVersion_ = 0;
};

} // namespace engine
