#include "engine/render/backend/GLRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/assets/Mesh.h"
#include "engine/render/assets/RenderTexture.h"
#include "engine/render/assets/Texture2D.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <type_traits>
#include <vector>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {

namespace {

// Frames an unused GPU copy of a mesh, texture or target is kept before it is freed.
constexpr int64_t kKeepUnusedFrames = 300;

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPosition;
uniform vec4 uTextureST;
uniform int uExpansion;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = normalize(uNormalMatrix * aNormal);
    if (uExpansion == 1) {
        vec4 eye = uView * world;
        eye.xy += aNormal.xy;
        gl_Position = uProjection * eye;
        vNormal = vec3(0.0, 1.0, 0.0);
    } else {
        if (uExpansion == 2) {
            vec3 along = mat3(uModel) * aNormal;
            vec3 side = cross(along, normalize(uCameraPosition - world.xyz));
            float len = length(side);
            world.xyz += len > 1e-6 ? side / len * length(along) : vec3(0.0);
            vNormal = vec3(0.0, 1.0, 0.0);
        }
        gl_Position = uProjection * uView * world;
    }
    vWorld = world.xyz;
    vUV = aUV * uTextureST.xy + uTextureST.zw;
    vColor = aColor;
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
uniform vec4 uColor;
uniform vec4 uRimColor;
uniform float uRimPower;
uniform sampler2D uMainTex;
uniform int uLit;
uniform int uAlphaTest;
uniform float uCutoff;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor * texture(uMainTex, vUV);
    if (uAlphaTest != 0 && base.a < uCutoff) {
        discard;
    }
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        if (dot(n, toEye) < 0.0) {
            n = -n;
        }
        float diffuse = max(dot(n, normalize(uToLight)), 0.0);
        rgb = base.rgb * (uAmbient + uLightColor * diffuse);
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), uRimPower);
        rgb += uRimColor.rgb * uRimColor.a * rim;
    }
    fragColor = vec4(rgb, base.a);
}
)";

// The canvas: vertex colour times texture times the material's colour, optionally reduced to its
// luminance (Rec. 601 weights).
const char* const kUIVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

const char* const kUIFragmentShader = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uTint;
uniform int uGrayscale;
out vec4 fragColor;
void main() {
    vec4 color = vColor * uTint * texture(uMainTex, vUV);
    if (uGrayscale != 0) {
        color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
    }
    fragColor = color;
}
)";

GLenum BlendFactor(int code) {
    switch (code) {
    case 0:
        return GL_ZERO;
    case 1:
        return GL_ONE;
    case 2:
        return GL_DST_COLOR;
    case 3:
        return GL_SRC_COLOR;
    case 4:
        return GL_ONE_MINUS_DST_COLOR;
    case 5:
        return GL_SRC_ALPHA;
    case 6:
        return GL_ONE_MINUS_SRC_COLOR;
    case 7:
        return GL_DST_ALPHA;
    case 8:
        return GL_ONE_MINUS_DST_ALPHA;
    case 9:
        return GL_SRC_ALPHA_SATURATE;
    default:
        return GL_ONE_MINUS_SRC_ALPHA;
    }
}

unsigned Compile(GLenum kind, const char* source) {
    unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: a shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The linked program of the two stages, or 0 after an error line.
unsigned Link(const char* name, const char* vertexSource, const char* fragmentSource) {
    unsigned vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    unsigned fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    unsigned program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    int ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error(std::string("Renderer: the ") + name + " shader program does not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace

struct GLRenderBackend::Uniforms {
    int model, view, projection, normalMatrix, cameraPosition, textureST, expansion;
    int color, rimColor, rimPower, mainTex, lit, alphaTest, cutoff, toLight, lightColor, ambient;
};

struct GLRenderBackend::UIUniforms {
    int viewProjection, mainTex, tint, grayscale;
};

std::unique_ptr<GLRenderBackend> GLRenderBackend::Create(SDL_Window* window) {
    std::unique_ptr<GLRenderBackend> backend(new GLRenderBackend(window));
    if (!backend->Init()) {
        return nullptr;
    }
    return backend;
}

GLRenderBackend::GLRenderBackend(SDL_Window* window) : window_(window) {}

GLRenderBackend::~GLRenderBackend() {
    for (auto& [id, mesh] : meshes_) {
        FreeMesh(mesh);
    }
    for (auto& [id, texture] : textures_) {
        FreeTexture(texture);
    }
    for (auto& [id, target] : targets_) {
        FreeTarget(target);
    }
    FreeTarget(screen_);
    Gl(glDeleteTextures, 1, &whiteTexture_);
    Gl(glDeleteVertexArrays, 1, &uiVao_);
    Gl(glDeleteBuffers, 1, &uiVbo_);
    Gl(glDeleteBuffers, 1, &uiIbo_);
    Gl(glDeleteProgram, uiProgram_);
    Gl(glDeleteProgram, program_);
}

bool GLRenderBackend::Init() {
    program_ = Link("scene", kVertexShader, kFragmentShader);
    uiProgram_ = Link("canvas", kUIVertexShader, kUIFragmentShader);
    if (!program_ || !uiProgram_) {
        return false;
    }
    auto at = [this](const char* name) { return Gl(glGetUniformLocation, program_, name); };
    uniforms_ = std::make_unique<Uniforms>(Uniforms{
        at("uModel"), at("uView"), at("uProjection"), at("uNormalMatrix"), at("uCameraPosition"),
        at("uTextureST"), at("uExpansion"), at("uColor"), at("uRimColor"), at("uRimPower"), at("uMainTex"),
        at("uLit"), at("uAlphaTest"), at("uCutoff"), at("uToLight"), at("uLightColor"), at("uAmbient")});
    auto atUI = [this](const char* name) { return Gl(glGetUniformLocation, uiProgram_, name); };
    uiUniforms_ = std::make_unique<UIUniforms>(
        UIUniforms{atUI("uViewProjection"), atUI("uMainTex"), atUI("uTint"), atUI("uGrayscale")});

    Gl(glGenVertexArrays, 1, &uiVao_);
    Gl(glGenBuffers, 1, &uiVbo_);
    Gl(glGenBuffers, 1, &uiIbo_);
    Gl(glBindVertexArray, uiVao_);
    Gl(glBindBuffer, GL_ARRAY_BUFFER, uiVbo_);
    Gl(glBindBuffer, GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    static_assert(std::is_standard_layout_v<UIVertex> && sizeof(Color) == 4 * sizeof(float));
    constexpr auto stride = static_cast<GLsizei>(sizeof(UIVertex));
    Gl(glEnableVertexAttribArray, 0);
    Gl(glVertexAttribPointer, 0, 3, GL_FLOAT, GL_FALSE, stride,
       reinterpret_cast<const void*>(offsetof(UIVertex, position)));
    Gl(glEnableVertexAttribArray, 1);
    Gl(glVertexAttribPointer, 1, 2, GL_FLOAT, GL_FALSE, stride,
       reinterpret_cast<const void*>(offsetof(UIVertex, uv)));
    Gl(glEnableVertexAttribArray, 2);
    Gl(glVertexAttribPointer, 2, 4, GL_FLOAT, GL_FALSE, stride,
       reinterpret_cast<const void*>(offsetof(UIVertex, color)));
    Gl(glBindVertexArray, 0);

    const uint8_t white[4] = {255, 255, 255, 255};
    Gl(glGenTextures, 1, &whiteTexture_);
    Gl(glBindTexture, GL_TEXTURE_2D, whiteTexture_);
    Gl(glTexImage2D, GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    Gl(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    Gl(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return Gl(glGetError) == GL_NO_ERROR;
}

void GLRenderBackend::Render(const RenderFrame& frame) {
    ++frame_;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (!EnsureScreenTarget(width, height)) {
        return;
    }
    Gl(glUseProgram, program_);
    Gl(glDisable, GL_CULL_FACE);
    Gl(glEnable, GL_DEPTH_TEST);
    Gl(glDepthFunc, GL_LEQUAL);
    const auto* passesEnd = frame.passes.data() + frame.passCount;
    if (frame.present &&
        std::none_of(frame.passes.data(), passesEnd, [](const CameraPass& pass) { return !pass.target; })) {
        // No camera draws the window: the canvases go over black, not over the last frame.
        Gl(glBindFramebuffer, GL_FRAMEBUFFER, screen_.fbo);
        Gl(glClearColor, 0, 0, 0, 1);
        Gl(glClear, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    Gl(glEnable, GL_SCISSOR_TEST);
    for (size_t i = 0; i < frame.passCount; ++i) {
        DrawPass(frame.passes[i], frame.light);
    }
    DrawUI(frame.ui);
    Gl(glDisable, GL_SCISSOR_TEST);
    if (frame.present) {
        Present();
        frameStats_ = counting_;
        counting_ = RenderStats{};
    }
    if (frame_ % kKeepUnusedFrames == 0) {
        Sweep();
    }
}

void GLRenderBackend::DrawPass(const CameraPass& pass, const LightState& light) {
    GpuTarget* target = pass.target ? TargetFor(*pass.target) : &screen_;
    if (!target) {
        return;
    }
    Gl(glBindFramebuffer, GL_FRAMEBUFFER, target->msaaFbo ? target->msaaFbo : target->fbo);
    Gl(glViewport, pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
    Gl(glScissor, pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
    Gl(glDepthMask, GL_TRUE);
    if (pass.clearFlags == CameraClearFlags::Skybox || pass.clearFlags == CameraClearFlags::SolidColor) {
        // There is no sky: a sky-cleared camera shows its background colour, opaque.
        float alpha = pass.clearFlags == CameraClearFlags::Skybox ? 1.0f : pass.background.a;
        Gl(glClearColor, pass.background.r, pass.background.g, pass.background.b, alpha);
        Gl(glClear, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clearFlags == CameraClearFlags::Depth) {
        Gl(glClear, GL_DEPTH_BUFFER_BIT);
    }
    const Uniforms& u = *uniforms_;
    Gl(glUniformMatrix4fv, u.view, 1, GL_FALSE, glm::value_ptr(pass.view));
    Gl(glUniformMatrix4fv, u.projection, 1, GL_FALSE, glm::value_ptr(pass.projection));
    Gl(glUniform3fv, u.cameraPosition, 1, glm::value_ptr(pass.position));
    Gl(glUniform3f, u.toLight, light.toLight.x, light.toLight.y, light.toLight.z);
    Gl(glUniform3f, u.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
       light.color.b * light.intensity);
    Gl(glUniform3f, u.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    Gl(glUniform1i, u.mainTex, 0);
    for (const DrawCommand& draw : pass.draws) {
        Draw(draw);
    }
    if (target->msaaFbo) {
        Gl(glBindFramebuffer, GL_READ_FRAMEBUFFER, target->msaaFbo);
        Gl(glBindFramebuffer, GL_DRAW_FRAMEBUFFER, target->fbo);
        Gl(glBlitFramebuffer, 0, 0, target->width, target->height, 0, 0, target->width, target->height,
           GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
}

void GLRenderBackend::Draw(const DrawCommand& draw) {
    GpuMesh* mesh = Upload(*draw.mesh);
    if (!mesh || mesh->indexCount == 0) {
        return;
    }
    const Material::DrawState& state = draw.state;
    const Uniforms& u = *uniforms_;
    if (state.srcBlend == Material::One && state.dstBlend == Material::Zero) {
        Gl(glDisable, GL_BLEND);
    } else {
        Gl(glEnable, GL_BLEND);
        Gl(glBlendFunc, BlendFactor(state.srcBlend), BlendFactor(state.dstBlend));
    }
    Gl(glDepthMask, state.zWrite ? GL_TRUE : GL_FALSE);
    Gl(glUniformMatrix4fv, u.model, 1, GL_FALSE, glm::value_ptr(draw.model));
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
    Gl(glUniformMatrix3fv, u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    Gl(glUniform4fv, u.textureST, 1, glm::value_ptr(state.mainTextureST));
    Gl(glUniform1i, u.expansion, static_cast<int>(draw.expansion));
    Gl(glUniform4f, u.color, state.baseColor.r, state.baseColor.g, state.baseColor.b, state.baseColor.a);
    Gl(glUniform4f, u.rimColor, state.rimColor.r, state.rimColor.g, state.rimColor.b, state.rimColor.a);
    Gl(glUniform1f, u.rimPower, state.rimPower);
    Gl(glUniform1i, u.lit, state.lit && draw.expansion == VertexExpansion::None ? 1 : 0);
    Gl(glUniform1i, u.alphaTest, state.alphaTest ? 1 : 0);
    Gl(glUniform1f, u.cutoff, state.cutoff);
    Gl(glActiveTexture, GL_TEXTURE0);
    Gl(glBindTexture, GL_TEXTURE_2D, state.mainTexture ? TextureFor(*state.mainTexture) : whiteTexture_);
    Gl(glBindVertexArray, mesh->vao);
    Gl(glDrawElements, GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++counting_.draws;
    counting_.triangles += mesh->indexCount / 3;
    Gl(glBindVertexArray, 0);
}

void GLRenderBackend::DrawUI(const UIGeometry& ui) {
    if (ui.draws.empty()) {
        return;
    }
    Gl(glUseProgram, uiProgram_);
    Gl(glDisable, GL_DEPTH_TEST);
    Gl(glDepthMask, GL_FALSE);
    Gl(glEnable, GL_BLEND);
    // Colour blends over the picture; alpha accumulates coverage, so a render texture's picture stays
    // opaque where something opaque was drawn.
    Gl(glBlendFuncSeparate, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Gl(glBindVertexArray, uiVao_);
    Gl(glBindBuffer, GL_ARRAY_BUFFER, uiVbo_);
    Gl(glBufferData, GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices.size_bytes()), ui.vertices.data(),
       GL_STREAM_DRAW);
    Gl(glBufferData, GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.indices.size_bytes()),
       ui.indices.data(), GL_STREAM_DRAW);
    const UIUniforms& u = *uiUniforms_;
    Gl(glUniform1i, u.mainTex, 0);
    Gl(glActiveTexture, GL_TEXTURE0);
    for (const UIDraw& draw : ui.draws) {
        GpuTarget* target = draw.target ? TargetFor(*draw.target) : &screen_;
        if (!target || draw.indexCount == 0) {
            continue;
        }
        Gl(glBindFramebuffer, GL_FRAMEBUFFER, target->fbo);
        Gl(glViewport, draw.viewport.x, draw.viewport.y, draw.viewport.z, draw.viewport.w);
        const glm::ivec4 cut = draw.clipped ? draw.scissor : draw.viewport;
        Gl(glScissor, cut.x, cut.y, std::max(cut.z, 0), std::max(cut.w, 0));
        Gl(glUniformMatrix4fv, u.viewProjection, 1, GL_FALSE, glm::value_ptr(draw.viewProjection));
        const Material::DrawState* state = draw.material ? &draw.material->drawState() : nullptr;
        const Color tint = state ? state->baseColor : Color::White();
        Gl(glUniform4f, u.tint, tint.r, tint.g, tint.b, tint.a);
        Gl(glUniform1i, u.grayscale, state && state->grayscale ? 1 : 0);
        Gl(glBindTexture, GL_TEXTURE_2D, draw.texture ? TextureFor(*draw.texture) : whiteTexture_);
        Gl(glDrawElements, GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
           reinterpret_cast<const void*>(static_cast<uintptr_t>(draw.firstIndex) * sizeof(uint32_t)));
        ++counting_.draws;
        counting_.triangles += static_cast<int64_t>(draw.indexCount / 3);
    }
    Gl(glBindVertexArray, 0);
}

GLRenderBackend::GpuMesh* GLRenderBackend::Upload(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[mesh.instanceId()];
    gpu.lastUsed = frame_;
    if (gpu.vao && gpu.version == mesh.version()) {
        return &gpu;
    }
    if (!gpu.vao) {
        Gl(glGenVertexArrays, 1, &gpu.vao);
        Gl(glGenBuffers, 1, &gpu.vbo);
        Gl(glGenBuffers, 1, &gpu.ibo);
    }
    // Interleaved: position 3, normal 3, uv 2, colour 4.
    constexpr size_t kFloats = 12;
    std::vector<float> data(mesh.vertices.size() * kFloats);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        float* v = &data[i * kFloats];
        const glm::vec3& p = mesh.vertices[i];
        glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        glm::vec2 t = i < mesh.uv.size() ? mesh.uv[i] : glm::vec2(0.0f);
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        const float values[kFloats] = {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a};
        std::copy(std::begin(values), std::end(values), v);
    }
    Gl(glBindVertexArray, gpu.vao);
    Gl(glBindBuffer, GL_ARRAY_BUFFER, gpu.vbo);
    Gl(glBufferData, GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
       GL_DYNAMIC_DRAW);
    Gl(glBindBuffer, GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    Gl(glBufferData, GL_ELEMENT_ARRAY_BUFFER,
       static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)), mesh.triangles.data(),
       GL_DYNAMIC_DRAW);
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (unsigned attribute = 0; attribute < 4; ++attribute) {
        Gl(glEnableVertexAttribArray, attribute);
        Gl(glVertexAttribPointer, attribute, sizes[attribute], GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
           reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[attribute]);
    }
    Gl(glBindVertexArray, 0);
    gpu.indexCount = static_cast<int>(mesh.triangles.size());
    gpu.version = mesh.version();
    return &gpu;
}

unsigned GLRenderBackend::TextureFor(const Texture& texture) {
    if (const auto* target = dynamic_cast<const RenderTexture*>(&texture)) {
        GpuTarget* gpu = TargetFor(*target);
        return gpu ? gpu->color : whiteTexture_;
    }
    const auto* picture = dynamic_cast<const Texture2D*>(&texture);
    if (!picture) {
        return whiteTexture_;
    }
    GpuTexture& gpu = textures_[texture.instanceId()];
    gpu.lastUsed = frame_;
    if (gpu.texture && gpu.version == texture.version()) {
        return gpu.texture;
    }
    if (!gpu.texture) {
        Gl(glGenTextures, 1, &gpu.texture);
    }
    Gl(glBindTexture, GL_TEXTURE_2D, gpu.texture);
    Gl(glTexImage2D, GL_TEXTURE_2D, 0, GL_RGBA8, picture->width(), picture->height(), 0, GL_RGBA,
       GL_UNSIGNED_BYTE, picture->pixels().data());
    Gl(glGenerateMipmap, GL_TEXTURE_2D);
    bool point = texture.filterMode == FilterMode::Point;
    Gl(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    Gl(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    Gl(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    Gl(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.version = texture.version();
    return gpu.texture;
}

void GLRenderBackend::MakeTarget(GpuTarget& target, int width, int height, int samples) {
    FreeTarget(target);
    target.width = width;
    target.height = height;
    Gl(glGenTextures, 1, &target.color);
    Gl(glBindTexture, GL_TEXTURE_2D, target.color);
    Gl(glTexImage2D, GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    Gl(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    Gl(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Gl(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    Gl(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Gl(glGenRenderbuffers, 1, &target.depth);
    Gl(glBindRenderbuffer, GL_RENDERBUFFER, target.depth);
    Gl(glRenderbufferStorage, GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    Gl(glGenFramebuffers, 1, &target.fbo);
    Gl(glBindFramebuffer, GL_FRAMEBUFFER, target.fbo);
    Gl(glFramebufferTexture2D, GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    Gl(glFramebufferRenderbuffer, GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    if (samples > 1) {
        Gl(glGenRenderbuffers, 1, &target.msaaColor);
        Gl(glBindRenderbuffer, GL_RENDERBUFFER, target.msaaColor);
        Gl(glRenderbufferStorageMultisample, GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        Gl(glGenRenderbuffers, 1, &target.msaaDepth);
        Gl(glBindRenderbuffer, GL_RENDERBUFFER, target.msaaDepth);
        Gl(glRenderbufferStorageMultisample, GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        Gl(glGenFramebuffers, 1, &target.msaaFbo);
        Gl(glBindFramebuffer, GL_FRAMEBUFFER, target.msaaFbo);
        Gl(glFramebufferRenderbuffer, GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
           target.msaaColor);
        Gl(glFramebufferRenderbuffer, GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
           target.msaaDepth);
    }
    if (Gl(glCheckFramebufferStatus, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer: a " + std::to_string(width) + "x" + std::to_string(height) +
                   " render target cannot be made");
    }
}

void GLRenderBackend::FreeMesh(GpuMesh& mesh) {
    Gl(glDeleteVertexArrays, 1, &mesh.vao);
    Gl(glDeleteBuffers, 1, &mesh.vbo);
    Gl(glDeleteBuffers, 1, &mesh.ibo);
}

void GLRenderBackend::FreeTexture(GpuTexture& texture) {
    Gl(glDeleteTextures, 1, &texture.texture);
}

void GLRenderBackend::FreeTarget(GpuTarget& target) {
    Gl(glDeleteFramebuffers, 1, &target.fbo);
    Gl(glDeleteFramebuffers, 1, &target.msaaFbo);
    Gl(glDeleteTextures, 1, &target.color);
    Gl(glDeleteRenderbuffers, 1, &target.depth);
    Gl(glDeleteRenderbuffers, 1, &target.msaaColor);
    Gl(glDeleteRenderbuffers, 1, &target.msaaDepth);
    target = GpuTarget{};
}

GLRenderBackend::GpuTarget* GLRenderBackend::TargetFor(const RenderTexture& texture) {
    if (!texture.IsCreated() && !const_cast<RenderTexture&>(texture).Create()) {
        return nullptr;
    }
    GpuTarget& target = targets_[texture.instanceId()];
    target.lastUsed = frame_;
    if (!target.fbo || target.version != texture.version()) {
        MakeTarget(target, texture.width(), texture.height(), texture.antiAliasing());
        target.version = texture.version();
        target.lastUsed = frame_;
    }
    return &target;
}

bool GLRenderBackend::EnsureScreenTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    if (screen_.width != width || screen_.height != height) {
        MakeTarget(screen_, width, height, 1);
    }
    return true;
}

void GLRenderBackend::Present() {
    Gl(glBindFramebuffer, GL_READ_FRAMEBUFFER, screen_.fbo);
    Gl(glBindFramebuffer, GL_DRAW_FRAMEBUFFER, 0);
    Gl(glBlitFramebuffer, 0, 0, screen_.width, screen_.height, 0, 0, screen_.width, screen_.height,
       GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Gl(glBindFramebuffer, GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_);
    screenDrawn_ = true;
}

void GLRenderBackend::Sweep() {
    auto sweep = [this](auto& cache, auto free) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame_ - it->second.lastUsed < kKeepUnusedFrames) {
                ++it;
                continue;
            }
            free(it->second);
            it = cache.erase(it);
        }
    };
    sweep(meshes_, [this](GpuMesh& mesh) { FreeMesh(mesh); });
    sweep(textures_, [this](GpuTexture& texture) { FreeTexture(texture); });
    sweep(targets_, [this](GpuTarget& target) { FreeTarget(target); });
}

bool GLRenderBackend::ReadTarget(const GpuTarget& target, Png::Image& out) {
    if (!target.fbo) {
        return false;
    }
    out.width = target.width;
    out.height = target.height;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    Gl(glBindFramebuffer, GL_READ_FRAMEBUFFER, target.fbo);
    Gl(glPixelStorei, GL_PACK_ALIGNMENT, 1);
    Gl(glReadPixels, 0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    Gl(glBindFramebuffer, GL_READ_FRAMEBUFFER, 0);
    Png::FlipRows(out.rgba, out.width, out.height);
    return true;
}

bool GLRenderBackend::ReadScreen(Png::Image& out) {
    return screenDrawn_ && ReadTarget(screen_, out);
}

bool GLRenderBackend::ReadTexture(const RenderTexture& texture, Png::Image& out) {
    auto it = targets_.find(texture.instanceId());
    if (it == targets_.end()) {
        out.width = texture.width();
        out.height = texture.height();
        out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
        return true;
    }
    return ReadTarget(it->second, out);
}

} // namespace engine
