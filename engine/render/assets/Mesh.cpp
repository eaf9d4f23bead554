/*
 * Holds mesh geometry and decodes it from OBJ text. Decode gathers positions, normals and texture
 * coordinates in separate lists, then joins them into one vertex per distinct face corner, since
 * the mesh keeps a single index per vertex. Derived bounds are cached against version_, so code
 * that edits the public arrays has to finish with MarkChanged().
 */
#include "engine/render/assets/Mesh.h"

#include "engine/core/Log.h"

#include <charconv>
#include <map>
#include <tuple>

namespace engine {

namespace {

// Numbers start at 1, which leaves 0 free to mean no mesh in a batch key.
uint64_t NextInstanceId() {
    static uint64_t next = 0;
    return ++next;
}

// Cuts the next token off the front of line; an empty result means the line is used up, which ends
// the face loop in Decode.
std::string_view NextToken(std::string_view& line) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    size_t end = line.find_first_of(" \t", start);
    std::string_view token = line.substr(start, end == std::string_view::npos ? line.npos : end - start);
    line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
    return token;
}

// from_chars leaves the value alone when nothing parses, so a missing or malformed number reads as
// 0.
float ParseFloat(std::string_view token) {
    float value = 0;
    std::from_chars(token.data(), token.data() + token.size(), value);
    return value;
}

// An OBJ index: 1-based, or negative counting back from the end; 0 when absent.
int ResolveIndex(std::string_view token, size_t count) {
    int value = 0;
    std::from_chars(token.data(), token.data() + token.size(), value);
    // With 8 positions, −1 gives 8 and −8 gives 1; −9 gives 0, which the face check rejects for a
    // position.
    if (value < 0) {
        return static_cast<int>(count) + value + 1;
    }
    return value;
}

} // namespace

Mesh::Mesh() : instanceId_(NextInstanceId()) {}

const Mesh::Bounds& Mesh::bounds() const {
    if (boundsVersion_ != version_) {
        boundsVersion_ = version_;
        if (vertices.empty()) {
            bounds_ = Bounds{};
        } else {
            glm::vec3 low = vertices[0];
            glm::vec3 high = vertices[0];
            for (const glm::vec3& vertex : vertices) {
                low = glm::min(low, vertex);
                high = glm::max(high, vertex);
            }
            // Stored as centre and half size: x from −1 to 3 gives centre 1 and extent 2.
            bounds_ = {(low + high) * 0.5f, (high - low) * 0.5f};
        }
    }
    return bounds_;
}

// The first match wins, so coarser must be ordered by rising limit. With limits 10 and 40, 25
// pixels picks the second entry and 60 picks this mesh.
const Mesh& Mesh::ForPixelsPerUnit(float pixels) const {
    for (const Detail& detail : coarser) {
        if (pixels <= detail.maxPixelsPerUnit) {
            return *detail.mesh;
        }
    }
    return *this;
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec3& a = vertices[triangles[i]];
        const glm::vec3& b = vertices[triangles[i + 1]];
        const glm::vec3& c = vertices[triangles[i + 2]];
        // Left unnormalised: its length is twice the triangle's area, so larger faces weigh more
        // in a shared vertex's normal.
        glm::vec3 face = glm::cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k) {
            normals[triangles[i + k]] += face;
        }
    }
    for (glm::vec3& normal : normals) {
        float length = glm::length(normal);
        // Vertices with no face, or whose faces cancel out, get an up vector instead of a division
        // by zero.
        normal = length > 0 ? normal / length : glm::vec3(0, 1, 0);
    }
    MarkChanged();
}

std::shared_ptr<Mesh> Mesh::Decode(const std::string& path, std::string_view bytes) {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> fileNormals;
    std::vector<glm::vec2> texcoords;
    auto mesh = std::make_shared<Mesh>();
    // One output vertex per distinct (position, uv, normal) corner.
    std::map<std::tuple<int, int, int>, uint32_t> corners;
    bool missingNormals = false;

    while (!bytes.empty()) {
        size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
        std::string_view kind = NextToken(line);
        if (kind == "v") {
            glm::vec3 p;
            for (int i = 0; i < 3; ++i) {
                p[i] = ParseFloat(NextToken(line));
            }
            positions.push_back(p);
        } else if (kind == "vn") {
            glm::vec3 n;
            for (int i = 0; i < 3; ++i) {
                n[i] = ParseFloat(NextToken(line));
            }
            fileNormals.push_back(n);
        } else if (kind == "vt") {
            glm::vec2 t;
            for (int i = 0; i < 2; ++i) {
                t[i] = ParseFloat(NextToken(line));
            }
            texcoords.push_back(t);
        } else if (kind == "f") {
            std::vector<uint32_t> face;
            for (std::string_view corner = NextToken(line); !corner.empty(); corner = NextToken(line)) {
                size_t slash1 = corner.find('/');
                size_t slash2 = slash1 == corner.npos ? corner.npos : corner.find('/', slash1 + 1);
                int vi = ResolveIndex(corner.substr(0, slash1), positions.size());
                // "3/7/2" gives all three indices, while "3//2" has an empty middle part that
                // resolves to 0, meaning no texture coordinate.
                int ti = slash1 == corner.npos
                             ? 0
                             : ResolveIndex(corner.substr(slash1 + 1, slash2 - slash1 - 1), texcoords.size());
                int ni =
                    slash2 == corner.npos ? 0 : ResolveIndex(corner.substr(slash2 + 1), fileNormals.size());
                if (vi < 1 || vi > static_cast<int>(positions.size()) ||
                    ti > static_cast<int>(texcoords.size()) || ni > static_cast<int>(fileNormals.size()) ||
                    ti < 0 || ni < 0) {
                    Log::Error("Mesh " + path + ": a face refers to a missing vertex");
                    return nullptr;
                }
                auto key = std::make_tuple(vi, ti, ni);
                // The size before the push is the new vertex's index; a corner seen before keeps
                // its first index and adds nothing.
                auto [it, added] = corners.try_emplace(key, static_cast<uint32_t>(mesh->vertices.size()));
                if (added) {
                    mesh->vertices.push_back(positions[static_cast<size_t>(vi - 1)]);
                    mesh->uv.push_back(ti ? texcoords[static_cast<size_t>(ti - 1)] : glm::vec2(0.0f));
                    mesh->normals.push_back(ni ? fileNormals[static_cast<size_t>(ni - 1)] : glm::vec3(0.0f));
                    missingNormals |= ni == 0;
                }
                face.push_back(it->second);
            }
            // Splits the polygon into a fan around its first corner: a quad becomes (0, 1, 2) and
            // (0, 2, 3). Fewer than three corners add no triangle.
            for (size_t i = 1; i + 1 < face.size(); ++i) {
                mesh->triangles.insert(mesh->triangles.end(), {face[0], face[i], face[i + 1]});
            }
        }
    }
    if (mesh->triangles.empty()) {
        Log::Error("Mesh " + path + " has no faces");
        return nullptr;
    }
    // One corner without a normal is enough to recompute them all, replacing those read from the
    // text.
    if (missingNormals) {
        mesh->RecalculateNormals();
    }
    return mesh;
}

} // namespace engine
