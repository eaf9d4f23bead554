#pragma once

#include "engine/core/Color.h"
#include "engine/render/UIGeometry.h"
#include "engine/render/assets/Material.h"

#include <array>
#include <compare>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Camera;
class Mesh;
class Renderer;
class RenderTexture;

// How the vertex stage places a mesh's vertices.
enum class VertexExpansion {
    // Positions in object space.
    None,
    // Quads facing the camera: positions are the centres, normals hold the corner offset in x and y.
    Billboard,
    // Ribbons facing the camera: positions lie on the line, normals run along it with the length of
    // half the width and point backwards for the second side.
    Ribbon,
};

// What a draw shares with the draws drawn together with it in one call: the mesh and the state of
// the GPU. Colours, tiling, cut-off, lighting and the transform go with each draw.
struct BatchKey {
    int srcBlend = Material::One;
    int dstBlend = Material::Zero;
    bool zWrite = true;
    bool alphaTest = false;
    uint64_t texture = 0;
    VertexExpansion expansion = VertexExpansion::None;
    uint64_t mesh = 0;

    auto operator<=>(const BatchKey&) const = default;
};

// One mesh drawn with one material state.
struct DrawCommand {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    Material::DrawState state;
    VertexExpansion expansion = VertexExpansion::None;
    // Distance along the camera's view, for sorting transparent draws.
    float viewDepth = 0;
    const Renderer* renderer = nullptr;
    // Set by the pass once the draw is gathered.
    BatchKey key;
};

// A run of a pass's draws with the same key, drawn in one call.
struct DrawBatch {
    size_t first = 0;
    size_t count = 0;
    // The least view depth of its draws.
    float nearest = 0;
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Everything one camera draws, in drawing order.
struct CameraPass {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    // The planes of the view's frustum, as (normal, offset) with the normal of unit length pointing in.
    std::array<glm::vec4, 6> frustum{};
    // The pixels one world unit covers across the view: at a distance of one unit along a perspective
    // view, or anywhere in an orthographic one.
    float pixelsPerUnit = 1;
    bool orthographic = false;
    glm::vec3 position{0.0f};
    // x, y, width, height in pixels of the target.
    glm::ivec4 viewport{0};
    // Null for the window.
    const RenderTexture* target = nullptr;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    std::vector<DrawCommand> draws;
    // The runs of draws drawn together, in drawing order.
    std::vector<DrawBatch> batches;

    // Sets the matrices and what follows from them; the viewport first.
    void SetView(const glm::mat4& worldToCamera, const glm::mat4& cameraProjection, bool isOrthographic);
    // Whether a sphere lies at least partly inside the view.
    bool Sees(const glm::vec3& center, float radius) const;
    // The pixels one world unit covers at that point.
    float PixelsPerUnitAt(const glm::vec3& point) const;
};

// The one directional light and the ambient term.
struct LightState {
    // Unit vector from the surface toward the light.
    glm::vec3 toLight{0.3f, 0.8f, -0.5f};
    Color color = Color::White();
    float intensity = 1;
    Color ambient{0.35f, 0.37f, 0.42f, 1};
};

struct RenderFrame {
    std::vector<CameraPass> passes;
    size_t passCount = 0;
    LightState light;
    int screenWidth = 0;
    int screenHeight = 0;
    // The canvases, drawn over the camera passes; empty for a camera rendered on request.
    UIGeometry ui;
    // Whether the window shows this frame (false for a camera rendered on request).
    bool present = true;
};

} // namespace engine
