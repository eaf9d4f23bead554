#include "engine/render/assets/Primitives.h"

#include "engine/render/assets/Mesh.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Segments around the round primitives when they are large on screen, and the coarser counts drawn
// when they are small; multiples of four, so that a hemisphere has whole rows.
constexpr int kSegments = 24;
constexpr std::array<int, 3> kCoarserSegments = {8, 12, 16};
// How far, in pixels, the outline of a coarser round primitive may fall inside the true circle.
constexpr float kOutlineTolerance = 0.4f;
// The radius of the round primitives in object space.
constexpr float kRadius = 0.5f;

void AddQuad(Mesh& mesh, const glm::vec3& center, const glm::vec3& right, const glm::vec3& up) {
    glm::vec3 normal = glm::normalize(glm::cross(right, up));
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    const std::array<glm::vec2, 4> corners = {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f),
                                              glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)};
    for (const glm::vec2& c : corners) {
        mesh.vertices.push_back(center + right * c.x * 2.0f + up * c.y * 2.0f);
        mesh.normals.push_back(normal);
        mesh.uv.push_back(c + 0.5f);
    }
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution about Y from a profile of (radius, height, outward normal in the r-y plane).
void AddLathe(Mesh& mesh, const std::vector<glm::vec4>& profile, int segments) {
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t row = 0; row < profile.size(); ++row) {
        const glm::vec4& p = profile[row];
        for (int s = 0; s <= segments; ++s) {
            float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 dir(std::sin(angle), 0.0f, std::cos(angle));
            mesh.vertices.push_back(dir * p.x + glm::vec3(0, p.y, 0));
            mesh.normals.push_back(glm::normalize(dir * p.z + glm::vec3(0, p.w, 0)));
            mesh.uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments),
                                 static_cast<float>(row) / static_cast<float>(profile.size() - 1));
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t row = 0; row + 1 < profile.size(); ++row) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t a = base + row * stride + s;
            uint32_t b = a + stride;
            mesh.triangles.insert(mesh.triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
}

void AddDisc(Mesh& mesh, float y, float radius, float facing, int segments) {
    auto center = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.emplace_back(0, y, 0);
    mesh.normals.emplace_back(0, facing, 0);
    mesh.uv.emplace_back(0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        mesh.vertices.emplace_back(std::sin(angle) * radius, y, std::cos(angle) * radius);
        mesh.normals.emplace_back(0, facing, 0);
        mesh.uv.emplace_back(0.5f + std::sin(angle) * 0.5f, 0.5f + std::cos(angle) * 0.5f);
    }
    for (uint32_t s = 1; s <= static_cast<uint32_t>(segments); ++s) {
        if (facing > 0) {
            mesh.triangles.insert(mesh.triangles.end(), {center, center + s, center + s + 1});
        } else {
            mesh.triangles.insert(mesh.triangles.end(), {center, center + s + 1, center + s});
        }
    }
}

// Rows of a hemisphere cap of the given radius centred at height y, from the pole to the equator.
void AppendCap(std::vector<glm::vec4>& profile, float radius, float y, bool top, int segments) {
    const int rows = segments / 4;
    for (int i = 0; i <= rows; ++i) {
        float t = static_cast<float>(top ? rows - i : i) / rows;
        float phi = t * glm::half_pi<float>();
        float r = std::sin(phi);
        float h = std::cos(phi) * (top ? 1.0f : -1.0f);
        profile.emplace_back(r * radius, y + h * radius, r, h);
    }
}

std::shared_ptr<Mesh> Build(PrimitiveType type, int segments) {
    auto mesh = std::make_shared<Mesh>();
    switch (type) {
    case PrimitiveType::Cube:
        AddQuad(*mesh, {0, 0, 0.5f}, {0.5f, 0, 0}, {0, 0.5f, 0});
        AddQuad(*mesh, {0, 0, -0.5f}, {-0.5f, 0, 0}, {0, 0.5f, 0});
        AddQuad(*mesh, {0.5f, 0, 0}, {0, 0, -0.5f}, {0, 0.5f, 0});
        AddQuad(*mesh, {-0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0.5f, 0});
        AddQuad(*mesh, {0, 0.5f, 0}, {0.5f, 0, 0}, {0, 0, -0.5f});
        AddQuad(*mesh, {0, -0.5f, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
        break;
    case PrimitiveType::Plane:
        AddQuad(*mesh, {0, 0, 0}, {5.0f, 0, 0}, {0, 0, -5.0f});
        break;
    case PrimitiveType::Quad:
        AddQuad(*mesh, {0, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0});
        break;
    case PrimitiveType::Sphere: {
        std::vector<glm::vec4> profile;
        AppendCap(profile, kRadius, 0.0f, false, segments);
        profile.pop_back();
        AppendCap(profile, kRadius, 0.0f, true, segments);
        AddLathe(*mesh, profile, segments);
        break;
    }
    case PrimitiveType::Capsule: {
        std::vector<glm::vec4> profile;
        AppendCap(profile, kRadius, -0.5f, false, segments);
        AppendCap(profile, kRadius, 0.5f, true, segments);
        AddLathe(*mesh, profile, segments);
        break;
    }
    case PrimitiveType::Cylinder:
        AddLathe(*mesh, {{kRadius, -1.0f, 1, 0}, {kRadius, 1.0f, 1, 0}}, segments);
        AddDisc(*mesh, 1.0f, kRadius, 1.0f, segments);
        AddDisc(*mesh, -1.0f, kRadius, -1.0f, segments);
        break;
    }
    return mesh;
}

bool IsRound(PrimitiveType type) {
    return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
}

// A polygon of n sides inscribed in a circle of radius r falls inside it by at most r (1 - cos(pi / n));
// a level is fine while that stays within the tolerance for the pixels the radius covers.
float MaxPixelsPerUnit(int segments) {
    const float sag = 1.0f - std::cos(glm::pi<float>() / static_cast<float>(segments));
    return kOutlineTolerance / (kRadius * sag);
}

std::shared_ptr<Mesh> BuildWithDetails(PrimitiveType type) {
    std::shared_ptr<Mesh> mesh = Build(type, kSegments);
    if (IsRound(type)) {
        for (int segments : kCoarserSegments) {
            mesh->coarser.push_back({MaxPixelsPerUnit(segments), Build(type, segments)});
        }
    }
    return mesh;
}

} // namespace

std::shared_ptr<Mesh> Primitives::Get(PrimitiveType type) {
    static std::array<std::shared_ptr<Mesh>, 6> built;
    auto& slot = built[static_cast<size_t>(type)];
    if (!slot) {
        slot = BuildWithDetails(type);
    }
    return slot;
}

std::optional<PrimitiveType> Primitives::FromName(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, PrimitiveType>, 6> names = {{
        {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule},
        {"Cylinder", PrimitiveType::Cylinder},
        {"Cube", PrimitiveType::Cube},
        {"Plane", PrimitiveType::Plane},
        {"Quad", PrimitiveType::Quad},
    }};
    for (const auto& [text, type] : names) {
        if (text == name) {
            return type;
        }
    }
    return std::nullopt;
}

} // namespace engine
