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
    Mesh();

    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    // Empty, or one colour per vertex multiplied into the material colour.
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;

    // Tells the backend to upload again; call after changing the arrays.
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }
    // Unique per mesh for the life of the run, so a backend can cache by it.
    uint64_t instanceId() const { return instanceId_; }

    void Clear();
    // Fills in flat normals where the mesh has none.
    void RecalculateNormals();

    // Positions, texture coordinates and normals of an OBJ file; faces with more than three corners
    // are fanned. Null and an error line when nothing usable is found.
    static std::shared_ptr<Mesh> Decode(const std::string& path, std::string_view bytes);

private:
    uint64_t version_ = 1;
    uint64_t instanceId_;
};

} // namespace engine
