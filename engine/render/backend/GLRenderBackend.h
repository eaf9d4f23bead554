#pragma once

#include "engine/render/backend/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Window;

namespace engine {

class Mesh;
class Texture;
struct CameraPass;
struct DrawCommand;
struct LightState;
struct UIGeometry;

// OpenGL 3.3 core drawing into the window's context. The window's picture is drawn into an
// off-screen buffer first and copied to the window, so the last frame can always be read back.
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
    struct Uniforms;
    struct UIUniforms;

    explicit GLRenderBackend(SDL_Window* window);
    bool Init();
    void DrawPass(const CameraPass& pass, const LightState& light);
    void Draw(const DrawCommand& draw);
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
    // Every GL call after start-up goes through here, so the frame's count of them is exact.
    template <class Function, class... Args> decltype(auto) Gl(Function function, Args... args) {
        ++counting_.glCalls;
        return function(args...);
    }
    bool ReadTarget(const GpuTarget& target, Png::Image& out);

    SDL_Window* window_;
    unsigned program_ = 0;
    std::unique_ptr<Uniforms> uniforms_;
    unsigned uiProgram_ = 0;
    std::unique_ptr<UIUniforms> uiUniforms_;
    // The canvas geometry's buffers, refilled every frame.
    unsigned uiVao_ = 0;
    unsigned uiVbo_ = 0;
    unsigned uiIbo_ = 0;
    unsigned whiteTexture_ = 0;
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
