#pragma once

#include "engine/render/backend/GLState.h"
#include "engine/render/backend/RenderBackend.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Window;

namespace engine {

class Mesh;
class Texture;
struct CameraPass;
struct DrawCommand;
struct LightState;
struct UIGeometry;

// OpenGL 3.3 core drawing into the window's context. The window's picture is drawn into an
// off-screen buffer first and copied to the window, so the last frame can always be read back. Each
// batch of a pass is one instanced draw; the constants of every draw of the frame go up in one buffer
// before the first pass, and a draw sets only the state that differs from the draw before.
class GLRenderBackend final : public RenderBackend {
public:
    // Null when the context lacks what the renderer needs (after an error line).
    static std::unique_ptr<GLRenderBackend> Create(SDL_Window* window);
    ~GLRenderBackend() override;

    const char* name() const override { return "OpenGL"; }
    const RenderStats& frameStats() const override { return frameStats_; }
    void Render(const RenderFrame& frame) override;
    bool ReadScreen(Png::Image& out) override;
    bool ReadTexture(const RenderTexture& texture, Png::Image& out) override;

private:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        int indexCount = 0;
        uint64_t version = 0;
        int64_t lastUsed = 0;
    };
    struct GpuTexture {
        unsigned texture = 0;
        uint64_t version = 0;
        int64_t lastUsed = 0;
    };
    // A colour texture with a depth buffer to draw into, and a multisampled twin when anti-aliased.
    struct GpuTarget {
        unsigned fbo = 0;
        unsigned color = 0;
        unsigned depth = 0;
        unsigned msaaFbo = 0;
        unsigned msaaColor = 0;
        unsigned msaaDepth = 0;
        int width = 0;
        int height = 0;
        uint64_t version = 0;
        int64_t lastUsed = 0;
    };
    // A scene program, where its uniforms are, and what it was last given.
    struct SceneProgram {
        unsigned id = 0;
        int firstInstance = -1;
        int view = -1;
        int projection = -1;
        int cameraPosition = -1;
        int expansion = -1;
        int toLight = -1;
        int lightColor = -1;
        int ambient = -1;
        // The pass whose view and light it holds, and the vertex expansion it was set to (-1 none yet).
        int64_t passSerial = -1;
        int expansionSet = -1;
    };
    // The scene program variants, indexed by these flags.
    static constexpr size_t kTextured = 1;
    static constexpr size_t kAlphaTested = 2;
    struct UIUniforms;

    explicit GLRenderBackend(SDL_Window* window);
    bool Init();
    bool MakeSceneProgram(SceneProgram& program, bool textured, bool alphaTested);
    // Makes the program current, with the pass's view and light once per pass.
    void UseSceneProgram(SceneProgram& program, const CameraPass& pass, const LightState& light);
    // The draw constants of every pass that is drawn, in drawing order, into the instance buffer.
    void UploadInstances(const RenderFrame& frame);
    void AppendInstance(const DrawCommand& draw);
    // The pass's draws, whose constants start at `firstInstance` in the instance buffer.
    void DrawPass(const CameraPass& pass, const LightState& light, size_t firstInstance);
    // The canvases over whatever the camera passes drew, without depth test.
    void DrawUI(const UIGeometry& ui);
    GpuMesh* Upload(const Mesh& mesh);
    unsigned TextureFor(const Texture& texture);
    GpuTarget* TargetFor(const RenderTexture& texture);
    bool EnsureScreenTarget(int width, int height);
    void Present();
    void Sweep();
    void FreeMesh(GpuMesh& mesh);
    void FreeTexture(GpuTexture& texture);
    void MakeTarget(GpuTarget& target, int width, int height, int samples);
    void FreeTarget(GpuTarget& target);
    bool ReadTarget(const GpuTarget& target, Png::Image& out);

    SDL_Window* window_;
    std::array<SceneProgram, 4> programs_;
    // Counts the passes drawn, so that each program is given a pass's view and light once.
    int64_t passSerial_ = 0;
    unsigned uiProgram_ = 0;
    std::unique_ptr<UIUniforms> uiUniforms_;
    // The canvas geometry's buffers, refilled every frame.
    unsigned uiVao_ = 0;
    unsigned uiVbo_ = 0;
    unsigned uiIbo_ = 0;
    unsigned whiteTexture_ = 0;
    // The frame's draw constants: a buffer read as a texture of four floats a texel.
    unsigned instanceBuffer_ = 0;
    unsigned instanceTexture_ = 0;
    std::vector<glm::vec4> instances_;
    // A mesh's interleaved vertices on their way up, kept so that rebuilt meshes upload without allocating.
    std::vector<float> uploadScratch_;
    GLState gl_;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    std::unordered_map<uint64_t, GpuTarget> targets_;
    GpuTarget screen_;
    bool screenDrawn_ = false;
    int64_t frame_ = 0;
    // The calls, draws and triangles since the last shown frame, and those of that frame.
    RenderStats counting_;
    RenderStats frameStats_;
};

} // namespace engine
