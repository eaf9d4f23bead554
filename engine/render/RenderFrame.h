#pragma once

#include "engine/core/Color.h"
#include "engine/render/UIGeometry.h"
#include "engine/render/assets/Material.h"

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

// One mesh drawn with one material state.
struct DrawCommand {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    Material::DrawState state;
    VertexExpansion expansion = VertexExpansion::None;
    // Distance along the camera's view, for sorting transparent draws.
    float viewDepth = 0;
    const Renderer* renderer = nullptr;
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Everything one camera draws, in drawing order.
struct CameraPass {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    // x, y, width, height in pixels of the target.
    glm::ivec4 viewport{0};
    // Null for the window.
    const RenderTexture* target = nullptr;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    std::vector<DrawCommand> draws;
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
