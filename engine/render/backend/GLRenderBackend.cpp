/*
 * Draws a frame of camera passes and canvases with OpenGL 3.3, through an off-screen colour target
 * that is copied to the window when the frame is presented. Render first gathers the constants of
 * the visible passes' draws into one buffer, then draws the passes in order, then the canvases,
 * and last copies and swaps. Meshes, pictures and render targets get GPU copies on first use, kept
 * by instance id and rebuilt when their version changes; a periodic sweep frees those long unused.
 * Binding and state changes during a frame go through a tracker that must be told to forget
 * whenever GL state changes behind its back.
 */
#include "engine/render/backend/GLRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/assets/Mesh.h"
#include "engine/render/assets/RenderTexture.h"
#include "engine/render/assets/Texture2D.h"
#include "engine/render/backend/GLState.h"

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

// Each draw's constants are kInstanceTexels texels of the instance buffer, from the draw's index in
// the frame: the transform's three rows, the colour, the rim colour, the texture's scale (xy) and
// offset (zw), then (rim power, alpha cut-off or -1 for none, lit, whether a normal matrix follows) and
// the normal matrix's three rows. A transform without shear needs no normal matrix: its axes divided by
// their squared lengths are the inverse transpose. The vertex shader's stride.
constexpr int kInstanceTexels = 10;

// The scene programs are built from one source with what their draws need defined: TEXTURED for a
// picture, ALPHA_TEST for a cut-out. A program that may discard has the rasteriser test depth only
// after shading, so the draws that cut nothing out use one that cannot.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform samplerBuffer uInstances;
uniform int uFirstInstance;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uCameraPosition;
uniform int uExpansion;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
flat out vec4 vBaseColor;
flat out vec4 vRimColor;
flat out vec3 vShading;
vec4 Constant(int first, int texel) {
    return texelFetch(uInstances, first + texel);
}
void main() {
    int first = (uFirstInstance + gl_InstanceID) * 10;
    mat4 model = transpose(mat4(Constant(first, 0), Constant(first, 1), Constant(first, 2), vec4(0.0, 0.0, 0.0, 1.0)));
    vec4 shading = Constant(first, 6);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 axes = mat3(model);
    if (shading.w != 0.0) {
        mat3 normalMatrix = transpose(mat3(Constant(first, 7).xyz, Constant(first, 8).xyz, Constant(first, 9).xyz));
        vNormal = normalize(normalMatrix * aNormal);
    } else {
        vec3 squared = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
        vNormal = normalize(axes * (aNormal / max(squared, vec3(1e-20))));
    }
    if (uExpansion == 1) {
        vec4 eye = uView * world;
        eye.xy += aNormal.xy;
        gl_Position = uProjection * eye;
        vNormal = vec3(0.0, 1.0, 0.0);
    } else {
        if (uExpansion == 2) {
            vec3 along = axes * aNormal;
            vec3 side = cross(along, normalize(uCameraPosition - world.xyz));
            float len = length(side);
            world.xyz += len > 1e-6 ? side / len * length(along) : vec3(0.0);
            vNormal = vec3(0.0, 1.0, 0.0);
        }
        gl_Position = uProjection * uView * world;
    }
    vWorld = world.xyz;
#ifdef TEXTURED
    vec4 st = Constant(first, 5);
    vUV = aUV * st.xy + st.zw;
#endif
    vColor = aColor;
    vBaseColor = Constant(first, 3);
    vRimColor = Constant(first, 4);
    vShading = shading.xyz;
}
)";

// Lighting is two-sided: a normal facing away from the camera is flipped before use. The rim term
// is (1 - n.eye) to the rim power, scaled by the rim colour's alpha: with power 2 and n.eye 0.5 it
// adds a quarter of the rim colour. Unlit draws output the base colour untouched.
const char* const kFragmentShader = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
flat in vec4 vBaseColor;
flat in vec4 vRimColor;
flat in vec3 vShading;
uniform sampler2D uMainTex;
// Of unit length.
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 base = vBaseColor * vColor * texture(uMainTex, vUV);
#else
    vec4 base = vBaseColor * vColor;
#endif
#ifdef ALPHA_TEST
    if (base.a < vShading.y) {
        discard;
    }
#endif
    vec3 rgb = base.rgb;
    if (vShading.z != 0.0) {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        if (dot(n, toEye) < 0.0) {
            n = -n;
        }
        float diffuse = max(dot(n, uToLight), 0.0);
        rgb = base.rgb * (uAmbient + uLightColor * diffuse);
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), vShading.x);
        rgb += vRimColor.rgb * vRimColor.a * rim;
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

// The grey step comes after tint and texture and leaves alpha alone: an opaque pure red pixel
// becomes 0.299 in all three channels and stays opaque.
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

// Turns a material's numeric blend code into the GL factor. Source 5 with destination 10 is
// ordinary alpha blending, 1 with 0 overwrites. Code 10 has no case of its own: it and every
// unlisted code fall to the default.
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

// Compiles one stage and returns its name, or 0 after logging the driver's message, cut to the
// 1023 characters the buffer holds. Link relies on 0 meaning failure; on success the caller owns
// the shader.
unsigned Compile(GLenum kind, const char* source) {
    unsigned shader = glCreateShader(kind);
    // A null length array tells GL that the source ends at its terminating zero.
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
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    unsigned vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    unsigned fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        // GL ignores the name 0 here, so the stage that failed needs no test of its own.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    unsigned program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion and goes away with the program, so the
    // program's name is all that has to be kept.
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

// Whether a later pass of the frame clears the whole of this pass's picture away (the canvases come
// after every pass), so that drawing it would be wasted.
bool HiddenByALaterPass(const RenderFrame& frame, size_t index) {
    // UploadInstances and Render both ask this question about each pass, and their answers must
    // agree, or the instance indices no longer match the buffer.
    const CameraPass& pass = frame.passes[index];
    for (size_t later = index + 1; later < frame.passCount; ++later) {
        const CameraPass& other = frame.passes[later];
        const bool clearsColour =
            other.clearFlags == CameraClearFlags::Skybox || other.clearFlags == CameraClearFlags::SolidColor;
        // Viewports are x, y, width, height. A later 0,0,800,600 covers an earlier 400,0,400,300,
        // as 800 >= 400 + 400 and 600 >= 0 + 300; equal rectangles cover each other too.
        const glm::ivec4& a = pass.viewport;
        const glm::ivec4& b = other.viewport;
        const bool covers = b.x <= a.x && b.y <= a.y && b.x + b.z >= a.x + a.z && b.y + b.w >= a.y + a.w;
        // Two null targets compare equal and both mean the window. A later pass that clears only
        // depth, or nothing, hides no earlier one, since the colours beneath stay visible.
        if (other.target == pass.target && clearsColour && covers) {
            return true;
        }
    }
    return false;
}

} // namespace

// Uniform locations of the canvas program. Init fills them by position, so the order of the fields
// matters.
struct GLRenderBackend::UIUniforms {
    int viewProjection, mainTex, tint, grayscale;
};

// Builds one variant of the scene program and looks up its uniforms; false if it does not compile
// or link. A uniform the variant does not use gets location -1, which glUniform calls ignore, so
// callers need not know which variant they hold.
bool GLRenderBackend::MakeSceneProgram(SceneProgram& program, bool textured, bool alphaTested) {
    // GLSL wants the version line before everything else, so the scene sources carry none and it
    // is put in front here, followed by the defines. Both stages must get the same defines.
    std::string defines = "#version 330 core\n";
    if (textured) {
        defines += "#define TEXTURED\n";
    }
    if (alphaTested) {
        defines += "#define ALPHA_TEST\n";
    }
    program.id = Link("scene", (defines + kVertexShader).c_str(), (defines + kFragmentShader).c_str());
    if (!program.id) {
        return false;
    }
    auto at = [&program](const char* name) { return glGetUniformLocation(program.id, name); };
    program.firstInstance = at("uFirstInstance");
    program.view = at("uView");
    program.projection = at("uProjection");
    program.cameraPosition = at("uCameraPosition");
    program.expansion = at("uExpansion");
    program.toLight = at("uToLight");
    program.lightColor = at("uLightColor");
    program.ambient = at("uAmbient");
    // Pictures come from unit 0, the draws' constants from unit 1, for the whole run.
    glUseProgram(program.id);
    // Sampler bindings are stored in the program object, so setting them once is enough. The
    // program has to be in use while they are set.
    glUniform1i(at("uMainTex"), 0);
    glUniform1i(at("uInstances"), 1);
    glUseProgram(0);
    return true;
}

// The only way to a working backend: null if any part of Init fails. A GL context must already be
// current, since none is made here.
std::unique_ptr<GLRenderBackend> GLRenderBackend::Create(SDL_Window* window) {
    std::unique_ptr<GLRenderBackend> backend(new GLRenderBackend(window));
    if (!backend->Init()) {
        return nullptr;
    }
    return backend;
}

// Only keeps the window, without owning it; the GL work waits for Init, which can report failure.
// The window must outlive the backend, which asks it for its size and swaps it.
GLRenderBackend::GLRenderBackend(SDL_Window* window) : window_(window) {}

// Frees every GL object the backend made, so the context must still be current. After a failed
// Init it also runs on a half-built backend; deleting the name 0 does nothing in GL.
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
    // The window's target is held outside the cache of render textures, so the loops above do not
    // reach it.
    FreeTarget(screen_);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteTextures(1, &instanceTexture_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteBuffers(1, &uiIbo_);
    glDeleteProgram(uiProgram_);
    for (const SceneProgram& program : programs_) {
        glDeleteProgram(program.id);
    }
}

// Makes everything that lives as long as the backend: programs, instance buffer, canvas buffers
// and the white texture. False stops Create from handing the backend out.
bool GLRenderBackend::Init() {
    // The slot number doubles as a set of bits: DrawPass combines the same two flags into an
    // index, so slot and defines must agree.
    for (size_t variant = 0; variant < programs_.size(); ++variant) {
        if (!MakeSceneProgram(programs_[variant], (variant & kTextured) != 0,
                              (variant & kAlphaTested) != 0)) {
            return false;
        }
    }
    uiProgram_ = Link("canvas", kUIVertexShader, kUIFragmentShader);
    if (!uiProgram_) {
        return false;
    }
    auto atUI = [this](const char* name) { return glGetUniformLocation(uiProgram_, name); };
    uiUniforms_ = std::make_unique<UIUniforms>(
        UIUniforms{atUI("uViewProjection"), atUI("uMainTex"), atUI("uTint"), atUI("uGrayscale")});
    glUseProgram(uiProgram_);
    glUniform1i(uiUniforms_->mainTex, 0);
    glUseProgram(0);

    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_TEXTURE_BUFFER, instanceBuffer_);
    // Room for a single draw, 10 texels of 16 bytes, so the buffer has a store when the texture is
    // attached to it. UploadInstances later replaces the store; the texture refers to the buffer
    // object and follows it.
    glBufferData(GL_TEXTURE_BUFFER, sizeof(glm::vec4) * kInstanceTexels, nullptr, GL_STREAM_DRAW);
    glGenTextures(1, &instanceTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, instanceBuffer_);
    // Unit 0 is made active again so that picture binds land there and leave the instance texture
    // on unit 1 in place.
    glActiveTexture(GL_TEXTURE0);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // The index buffer's binding is recorded in the vertex array, so DrawUI can fill this buffer
    // after binding the vertex array alone. The vertex buffer's binding is not, and has to be made
    // again there.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    // offsetof needs a standard layout, and attribute 2 reads the colour as four floats in a row.
    static_assert(std::is_standard_layout_v<UIVertex> && sizeof(Color) == 4 * sizeof(float));
    constexpr auto stride = static_cast<GLsizei>(sizeof(UIVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, color)));
    glBindVertexArray(0);

    // One white texel stands in where there is no picture: multiplying by it leaves the other
    // colours as they are.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and this texture has none; without this line
    // it would count as incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // GL keeps an error until it is asked for, so this one test covers all the calls above.
    return glGetError() == GL_NO_ERROR;
}

// Draws one frame. The steps depend on their order: the instance buffer must be filled before any
// pass reads it, and the canvases come after all passes so that they lie on top. With `present`
// unset the picture stays in the off-screen targets and the window is not swapped.
void GLRenderBackend::Render(const RenderFrame& frame) {
    ++frame_;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // A window without area ends the frame here: no pass is drawn, not even into a render texture,
    // and nothing is presented or swept.
    if (!EnsureScreenTarget(width, height)) {
        return;
    }
    // Whatever else shares the context may have changed it since the last frame.
    gl_.Forget();
    UploadInstances(frame);
    gl_.Call(glDisable, GL_CULL_FACE);
    gl_.DepthTest(true);
    // Less-or-equal lets a surface drawn a second time at the same depth pass the test, which a
    // strict comparison would reject.
    gl_.Call(glDepthFunc, GL_LEQUAL);
    const auto* passesEnd = frame.passes.data() + frame.passCount;
    if (frame.present &&
        std::none_of(frame.passes.data(), passesEnd, [](const CameraPass& pass) { return !pass.target; })) {
        // No camera draws the window: the canvases go over black, not over the last frame.
        gl_.BindFramebuffer(screen_.fbo);
        gl_.Call(glClearColor, 0.0f, 0.0f, 0.0f, 1.0f);
        gl_.Call(glClear, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Turned on only after the clear above, which has to reach the whole window. From here on each
    // pass's clear stays inside its own rectangle.
    gl_.Call(glEnable, GL_SCISSOR_TEST);
    // Index in the instance buffer of the current pass's first draw. It moves on only for passes
    // that are drawn, as UploadInstances stores no others: with 3 draws in the first pass and a
    // hidden second pass of 4, the third pass starts at 3.
    size_t firstInstance = 0;
    for (size_t i = 0; i < frame.passCount; ++i) {
        if (!HiddenByALaterPass(frame, i)) {
            DrawPass(frame.passes[i], frame.light, firstInstance);
            firstInstance += frame.passes[i].draws.size();
        }
    }
    DrawUI(frame.ui);
    // Scissoring also cuts framebuffer blits, so it must be off before Present copies the whole
    // picture.
    gl_.Call(glDisable, GL_SCISSOR_TEST);
    if (frame.present) {
        Present();
        // Taken after Present so that its calls are counted. Frames that are not presented leave
        // their counts in place, so the published figures cover all rendering since the last
        // presented frame.
        counting_.glCalls = gl_.calls();
        frameStats_ = counting_;
        counting_ = RenderStats{};
        gl_.ResetCalls();
    }
    // Sweeping at this interval frees a copy between 300 and 599 frames after its last use, if no
    // sweep is missed: one last used in frame 1 is 299 frames old at frame 300, stays, and goes at
    // frame 600.
    if (frame_ % kKeepUnusedFrames == 0) {
        Sweep();
    }
}

// Collects the constants of every draw that will be made, in pass order and then draw order, and
// sends them in one upload. Render's running index counts on exactly this order and on the same
// passes being left out.
void GLRenderBackend::UploadInstances(const RenderFrame& frame) {
    instances_.clear();
    for (size_t i = 0; i < frame.passCount; ++i) {
        if (HiddenByALaterPass(frame, i)) {
            continue;
        }
        for (const DrawCommand& draw : frame.passes[i].draws) {
            AppendInstance(draw);
        }
    }
    // With no draws nothing will read the buffer, so the old store may stay.
    if (instances_.empty()) {
        return;
    }
    gl_.Call(glBindBuffer, GL_TEXTURE_BUFFER, instanceBuffer_);
    // A fresh store each frame, so the driver need not wait for the last frame's draws to finish with it.
    gl_.Call(glBufferData, GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(glm::vec4)),
             instances_.data(), GL_STREAM_DRAW);
}

// Packs one draw into exactly kInstanceTexels texels, in the order the vertex shader fetches them.
// One texel more or less would shift every draw after it.
void GLRenderBackend::AppendInstance(const DrawCommand& draw) {
    const glm::mat4& model = draw.model;
    for (int row = 0; row < 3; ++row) {
        // glm indexes by column first, so this gathers a row, with the translation in its last
        // component. The shader transposes the rows back and supplies the constant fourth row
        // itself.
        instances_.emplace_back(model[0][row], model[1][row], model[2][row], model[3][row]);
    }
    const Material::DrawState& state = draw.state;
    const Color& color = state.baseColor;
    const Color& rim = state.rimColor;
    instances_.emplace_back(color.r, color.g, color.b, color.a);
    instances_.emplace_back(rim.r, rim.g, rim.b, rim.a);
    instances_.push_back(state.mainTextureST);
    const glm::mat3 axes(model);
    auto square = [](const glm::vec3& v) { return glm::dot(v, v); };
    // Axes at right angles (to a thousandth of their lengths) make a transform without shear.
    constexpr float kRightAngle = 1e-6f;
    // Squared lengths against squared dot products avoid square roots. Axes (1,0,0) and (0.01,1,0)
    // give 0.0001 against a limit of about 0.000001, which is shear. An axis of zero length has
    // zero dot products and does not count as shear.
    const glm::vec3 lengths(square(axes[0]), square(axes[1]), square(axes[2]));
    const float d01 = glm::dot(axes[0], axes[1]);
    const float d02 = glm::dot(axes[0], axes[2]);
    const float d12 = glm::dot(axes[1], axes[2]);
    const bool sheared = d01 * d01 > kRightAngle * lengths.x * lengths.y ||
                         d02 * d02 > kRightAngle * lengths.x * lengths.z ||
                         d12 * d12 > kRightAngle * lengths.y * lengths.z;
    // Expanding draws use the normal attribute as an offset for the vertex, not as a direction to
    // light by, so they are left unlit whatever the material says.
    const bool lit = state.lit && draw.expansion == VertexExpansion::None;
    instances_.emplace_back(state.rimPower, state.alphaTest ? state.cutoff : -1.0f, lit ? 1.0f : 0.0f,
                            sheared ? 1.0f : 0.0f);
    // The inverse is computed only for sheared transforms. The others still store three rows, of
    // zeros, to keep the stride.
    const glm::mat3 normalMatrix = sheared ? glm::transpose(glm::inverse(axes)) : glm::mat3(0.0f);
    for (int row = 0; row < 3; ++row) {
        instances_.emplace_back(normalMatrix[0][row], normalMatrix[1][row], normalMatrix[2][row], 0.0f);
    }
}

// Draws one camera's batches into its target. `firstInstance` is where the pass's draws begin in
// the instance buffer. The pass is skipped if its render texture cannot be created.
void GLRenderBackend::DrawPass(const CameraPass& pass, const LightState& light, size_t firstInstance) {
    GpuTarget* target = pass.target ? TargetFor(*pass.target) : &screen_;
    if (!target) {
        return;
    }
    // A target with antialiasing is drawn into its multisampled framebuffer and resolved at the
    // end of the pass.
    const unsigned framebuffer = target->msaaFbo ? target->msaaFbo : target->fbo;
    gl_.BindFramebuffer(framebuffer);
    gl_.Viewport(pass.viewport);
    // glClear ignores the viewport but respects the scissor rectangle, so this keeps the clear
    // from wiping other cameras' parts of the target.
    gl_.Scissor(pass.viewport);
    // Depth is cleared only while depth writes are on, and an earlier batch or the canvases may
    // have turned them off.
    gl_.DepthMask(true);
    if (pass.clearFlags == CameraClearFlags::Skybox || pass.clearFlags == CameraClearFlags::SolidColor) {
        // There is no sky: a sky-cleared camera shows its background colour, opaque.
        float alpha = pass.clearFlags == CameraClearFlags::Skybox ? 1.0f : pass.background.a;
        gl_.Call(glClearColor, pass.background.r, pass.background.g, pass.background.b, alpha);
        gl_.Call(glClear, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clearFlags == CameraClearFlags::Depth) {
        // Keeps the colours already in the target, so this camera draws over the earlier ones
        // without being hidden by their depth.
        gl_.Call(glClear, GL_DEPTH_BUFFER_BIT);
    }
    // A new number makes every program's pass uniforms out of date; UseSceneProgram sends them
    // again when a program is first used in this pass.
    ++passSerial_;
    for (const DrawBatch& batch : pass.batches) {
        // A batch is a run of neighbouring draws. Its first draw supplies the mesh, texture and
        // blend state for all of them; only what AppendInstance packs differs from one instance to
        // the next.
        const DrawCommand& head = pass.draws[batch.first];
        GpuMesh* mesh = Upload(*head.mesh);
        if (!mesh || mesh->indexCount == 0) {
            continue;
        }
        const BatchKey& key = head.key;
        const GLenum src = BlendFactor(key.srcBlend);
        const GLenum dst = BlendFactor(key.dstBlend);
        // The same pair serves colour and alpha, unlike on the canvas.
        gl_.Blend(src, dst, src, dst);
        gl_.DepthMask(key.zWrite);
        if (head.state.mainTexture) {
            gl_.BindTexture(TextureFor(*head.state.mainTexture));
        }
        // Making a render texture's target on first use binds that target.
        gl_.BindFramebuffer(framebuffer);
        SceneProgram& program =
            programs_[(head.state.mainTexture ? kTextured : 0) | (key.alphaTest ? kAlphaTested : 0)];
        UseSceneProgram(program, pass, light);
        // Uniform values stay with the program object across passes and frames, so only a change
        // is sent. The shader compares the number with 1 and 2, so the enum's values must match
        // those modes.
        if (program.expansionSet != static_cast<int>(key.expansion)) {
            program.expansionSet = static_cast<int>(key.expansion);
            gl_.Call(glUniform1i, program.expansion, program.expansionSet);
        }
        // gl_InstanceID starts from 0 in every draw call, so the shader needs the base. A pass
        // starting at 5 with a batch starting at 2 gives 7, and the first instance reads from
        // texel 70.
        gl_.Call(glUniform1i, program.firstInstance, static_cast<GLint>(firstInstance + batch.first));
        gl_.BindVertexArray(mesh->vao);
        gl_.Call(glDrawElementsInstanced, GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                 static_cast<GLsizei>(batch.count));
        ++counting_.draws;
        // Three indices a triangle, times the instances: 36 indices drawn 10 times count as 120
        // triangles.
        counting_.triangles += static_cast<int64_t>(mesh->indexCount / 3) * static_cast<int64_t>(batch.count);
    }
    // Resolves the samples into the plain framebuffer, whose colour texture is what TextureFor,
    // DrawUI and ReadTarget use. Depth is not resolved. The scissor is still set, so only this
    // pass's rectangle is copied.
    if (target->msaaFbo) {
        gl_.Call(glBindFramebuffer, GL_READ_FRAMEBUFFER, target->msaaFbo);
        gl_.Call(glBindFramebuffer, GL_DRAW_FRAMEBUFFER, target->fbo);
        gl_.Call(glBlitFramebuffer, 0, 0, target->width, target->height, 0, 0, target->width, target->height,
                 GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // The two binds above did not go through BindFramebuffer, so the tracker's idea of the
        // bound framebuffer is out of date.
        gl_.Forget();
    }
}

// Makes the program current and sends the camera and light uniforms once per program and pass;
// later batches of the pass with the same program skip them. DrawPass must have raised passSerial_
// first.
void GLRenderBackend::UseSceneProgram(SceneProgram& program, const CameraPass& pass,
                                      const LightState& light) {
    gl_.UseProgram(program.id);
    if (program.passSerial == passSerial_) {
        return;
    }
    program.passSerial = passSerial_;
    gl_.Call(glUniformMatrix4fv, program.view, 1, GL_FALSE, glm::value_ptr(pass.view));
    gl_.Call(glUniformMatrix4fv, program.projection, 1, GL_FALSE, glm::value_ptr(pass.projection));
    gl_.Call(glUniform3fv, program.cameraPosition, 1, glm::value_ptr(pass.position));
    const float length = glm::length(light.toLight);
    // The shader expects a unit vector. A light without direction stays zero instead of dividing
    // by zero, which makes the diffuse term zero and leaves ambient and rim.
    const glm::vec3 toLight = length > 0 ? light.toLight / length : glm::vec3(0.0f);
    gl_.Call(glUniform3fv, program.toLight, 1, glm::value_ptr(toLight));
    gl_.Call(glUniform3f, program.lightColor, light.color.r * light.intensity,
             light.color.g * light.intensity, light.color.b * light.intensity);
    gl_.Call(glUniform3f, program.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
}

namespace {

// Canvas draws that can be drawn as one: the same place, clip, picture and material, the second's
// triangles following the first's.
bool Continues(const UIDraw& first, uint32_t indexCount, const UIDraw& next) {
    // `indexCount` is the length of the whole run so far: after draws of 6 and 12 indices starting
    // at 0, the next must start at 18. Scissor rectangles matter only when the draws are clipped.
    return next.firstIndex == first.firstIndex + indexCount && next.texture == first.texture &&
           next.material == first.material && next.target == first.target &&
           next.viewport == first.viewport && next.clipped == first.clipped &&
           (!next.clipped || next.scissor == first.scissor) && next.viewProjection == first.viewProjection;
}

} // namespace

// Draws the canvases in list order, joining neighbours that share all their state into one call.
// It binds the plain framebuffer, so a multisampled target must have been resolved by its passes
// beforehand, as Render's order ensures.
void GLRenderBackend::DrawUI(const UIGeometry& ui) {
    if (ui.draws.empty()) {
        return;
    }
    gl_.UseProgram(uiProgram_);
    // List order alone decides what covers what.
    gl_.DepthTest(false);
    gl_.DepthMask(false);
    // Colour blends over the picture; alpha accumulates coverage, so a render texture's picture stays
    // opaque where something opaque was drawn.
    gl_.Blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.BindVertexArray(uiVao_);
    gl_.Call(glBindBuffer, GL_ARRAY_BUFFER, uiVbo_);
    gl_.Call(glBufferData, GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices.size_bytes()),
             ui.vertices.data(), GL_STREAM_DRAW);
    // Goes to the canvas index buffer because the vertex array bound above carries that binding.
    gl_.Call(glBufferData, GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.indices.size_bytes()),
             ui.indices.data(), GL_STREAM_DRAW);
    const UIUniforms& u = *uiUniforms_;
    // What the canvas program was last given in this frame.
    const glm::mat4* viewProjection = nullptr;
    // This starting value is never compared: a negative `grayscale` marks the first draw, which
    // sends both uniforms whatever they are.
    Color tint = Color::Clear();
    int grayscale = -1;
    for (size_t i = 0; i < ui.draws.size();) {
        const UIDraw& draw = ui.draws[i];
        uint32_t indexCount = draw.indexCount;
        // Leaves `i` at the first draw that could not be joined, where the outer loop goes on;
        // hence that loop has no step of its own.
        for (++i; i < ui.draws.size() && Continues(draw, indexCount, ui.draws[i]); ++i) {
            indexCount += ui.draws[i].indexCount;
        }
        GpuTarget* target = draw.target ? TargetFor(*draw.target) : &screen_;
        if (!target || indexCount == 0) {
            continue;
        }
        gl_.BindFramebuffer(target->fbo);
        gl_.Viewport(draw.viewport);
        const glm::ivec4 cut = draw.clipped ? draw.scissor : draw.viewport;
        // GL rejects a negative scissor size and would keep the previous rectangle. Clamped to
        // zero, an empty clip draws nothing.
        gl_.Scissor({cut.x, cut.y, std::max(cut.z, 0), std::max(cut.w, 0)});
        if (!viewProjection || *viewProjection != draw.viewProjection) {
            viewProjection = &draw.viewProjection;
            gl_.Call(glUniformMatrix4fv, u.viewProjection, 1, GL_FALSE, glm::value_ptr(draw.viewProjection));
        }
        const Material::DrawState* state = draw.material ? &draw.material->drawState() : nullptr;
        // A draw without a material gets a white tint and no grey step, so its own colours come
        // through unchanged.
        const Color drawTint = state ? state->baseColor : Color::White();
        if (grayscale < 0 || drawTint != tint) {
            tint = drawTint;
            gl_.Call(glUniform4f, u.tint, tint.r, tint.g, tint.b, tint.a);
        }
        const int drawGrayscale = state && state->grayscale ? 1 : 0;
        if (drawGrayscale != grayscale) {
            grayscale = drawGrayscale;
            gl_.Call(glUniform1i, u.grayscale, grayscale);
        }
        gl_.BindTexture(draw.texture ? TextureFor(*draw.texture) : whiteTexture_);
        // With an index buffer bound, GL takes the pointer as a byte offset: index 18 is byte 72.
        gl_.Call(glDrawElements, GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<uintptr_t>(draw.firstIndex) * sizeof(uint32_t)));
        ++counting_.draws;
        counting_.triangles += static_cast<int64_t>(indexCount / 3);
    }
}

// Returns the mesh's GPU copy, filling it on first use or when the mesh's version has changed. The
// cache owns the copy; each call marks it used in this frame, which keeps Sweep away from it.
GLRenderBackend::GpuMesh* GLRenderBackend::Upload(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[mesh.instanceId()];
    gpu.lastUsed = frame_;
    if (gpu.vao && gpu.version == mesh.version()) {
        return &gpu;
    }
    // A changed mesh keeps its GL names and only has their contents replaced.
    if (!gpu.vao) {
        gl_.Call(glGenVertexArrays, 1, &gpu.vao);
        gl_.Call(glGenBuffers, 1, &gpu.vbo);
        gl_.Call(glGenBuffers, 1, &gpu.ibo);
    }
    // Interleaved: position 3, normal 3, uv 2, colour 4.
    constexpr size_t kFloats = 12;
    uploadScratch_.resize(mesh.vertices.size() * kFloats);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        float* v = &uploadScratch_[i * kFloats];
        const glm::vec3& p = mesh.vertices[i];
        // Attribute arrays may be shorter than the positions or empty: missing normals point up,
        // missing texture coordinates are zero and missing colours are white, which leaves the
        // material's colour unchanged.
        glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        glm::vec2 t = i < mesh.uv.size() ? mesh.uv[i] : glm::vec2(0.0f);
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        const float values[kFloats] = {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a};
        std::copy(std::begin(values), std::end(values), v);
    }
    // Must be bound before the index buffer and the attributes below, as both are recorded in
    // whichever vertex array is bound.
    gl_.BindVertexArray(gpu.vao);
    gl_.Call(glBindBuffer, GL_ARRAY_BUFFER, gpu.vbo);
    gl_.Call(glBufferData, GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploadScratch_.size() * sizeof(float)),
             uploadScratch_.data(), GL_DYNAMIC_DRAW);
    gl_.Call(glBindBuffer, GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    gl_.Call(glBufferData, GL_ELEMENT_ARRAY_BUFFER,
             static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)), mesh.triangles.data(),
             GL_DYNAMIC_DRAW);
    // Component counts for shader locations 0 to 3. They add up to kFloats and give byte offsets
    // 0, 12, 24 and 32 in a vertex of 48 bytes.
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (unsigned attribute = 0; attribute < 4; ++attribute) {
        gl_.Call(glEnableVertexAttribArray, attribute);
        gl_.Call(glVertexAttribPointer, attribute, sizes[attribute], GL_FLOAT, GL_FALSE,
                 static_cast<GLsizei>(kFloats * sizeof(float)),
                 reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[attribute]);
    }
    // Zero for a mesh without triangles, which DrawPass then skips.
    gpu.indexCount = static_cast<int>(mesh.triangles.size());
    gpu.version = mesh.version();
    return &gpu;
}

// Finds the GL texture to sample: the colour texture of a render texture's target, or an uploaded
// picture, sent again when its version changes. A render texture that cannot be created and any
// other kind of texture give the white texel, so callers always get a usable name.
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
        gl_.Call(glGenTextures, 1, &gpu.texture);
    }
    gl_.BindTexture(gpu.texture);
    // Four bytes a pixel keep each row a multiple of 4 long, which suits GL's default row
    // alignment at any width.
    gl_.Call(glTexImage2D, GL_TEXTURE_2D, 0, GL_RGBA8, picture->width(), picture->height(), 0, GL_RGBA,
             GL_UNSIGNED_BYTE, picture->pixels().data());
    gl_.Call(glGenerateMipmap, GL_TEXTURE_2D);
    bool point = texture.filterMode == FilterMode::Point;
    // Point filtering reads only the full-size level; the other modes blend between mipmaps, which
    // therefore have to be generated after each upload.
    gl_.Call(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
             point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    gl_.Call(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl_.Call(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl_.Call(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.version = texture.version();
    return gpu.texture;
}

// Builds a target afresh: a colour texture that can be sampled, depth with stencil, and for more
// than one sample a multisampled pair beside them. The old contents are lost.
void GLRenderBackend::MakeTarget(GpuTarget& target, int width, int height, int samples) {
    // Also resets the whole record, including version and lastUsed, so TargetFor has to set both
    // again afterwards.
    FreeTarget(target);
    target.width = width;
    target.height = height;
    gl_.Call(glGenTextures, 1, &target.color);
    gl_.BindTexture(target.color);
    gl_.Call(glTexImage2D, GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl_.Call(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.Call(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.Call(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.Call(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.Call(glGenRenderbuffers, 1, &target.depth);
    gl_.Call(glBindRenderbuffer, GL_RENDERBUFFER, target.depth);
    gl_.Call(glRenderbufferStorage, GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl_.Call(glGenFramebuffers, 1, &target.fbo);
    gl_.BindFramebuffer(target.fbo);
    gl_.Call(glFramebufferTexture2D, GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    gl_.Call(glFramebufferRenderbuffer, GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
             target.depth);
    // Drawing goes to these buffers and is resolved into the colour texture. Both must have the
    // target's size, as a resolving blit cannot scale.
    if (samples > 1) {
        gl_.Call(glGenRenderbuffers, 1, &target.msaaColor);
        gl_.Call(glBindRenderbuffer, GL_RENDERBUFFER, target.msaaColor);
        gl_.Call(glRenderbufferStorageMultisample, GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        gl_.Call(glGenRenderbuffers, 1, &target.msaaDepth);
        gl_.Call(glBindRenderbuffer, GL_RENDERBUFFER, target.msaaDepth);
        gl_.Call(glRenderbufferStorageMultisample, GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width,
                 height);
        gl_.Call(glGenFramebuffers, 1, &target.msaaFbo);
        gl_.BindFramebuffer(target.msaaFbo);
        gl_.Call(glFramebufferRenderbuffer, GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                 target.msaaColor);
        gl_.Call(glFramebufferRenderbuffer, GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                 target.msaaDepth);
    }
    if (gl_.Call(glCheckFramebufferStatus, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer: a " + std::to_string(width) + "x" + std::to_string(height) +
                   " render target cannot be made");
    }
}

// Frees the GL objects but leaves their names in the record, so the caller has to drop the record,
// as Sweep does by erasing it.
void GLRenderBackend::FreeMesh(GpuMesh& mesh) {
    gl_.Call(glDeleteVertexArrays, 1, &mesh.vao);
    gl_.Call(glDeleteBuffers, 1, &mesh.vbo);
    gl_.Call(glDeleteBuffers, 1, &mesh.ibo);
    // A deleted name may be handed out again, and the cache would take it for bound.
    gl_.Forget();
}

void GLRenderBackend::FreeTexture(GpuTexture& texture) {
    gl_.Call(glDeleteTextures, 1, &texture.texture);
    gl_.Forget();
}

// Works on a record that was never filled too, since GL ignores the name 0. Emptying the record
// makes a second call harmless and lets MakeTarget start from nothing.
void GLRenderBackend::FreeTarget(GpuTarget& target) {
    gl_.Call(glDeleteFramebuffers, 1, &target.fbo);
    gl_.Call(glDeleteFramebuffers, 1, &target.msaaFbo);
    gl_.Call(glDeleteTextures, 1, &target.color);
    gl_.Call(glDeleteRenderbuffers, 1, &target.depth);
    gl_.Call(glDeleteRenderbuffers, 1, &target.msaaColor);
    gl_.Call(glDeleteRenderbuffers, 1, &target.msaaDepth);
    target = GpuTarget{};
    gl_.Forget();
}

// Returns the GPU target of a render texture, creating the texture itself if nobody has yet, which
// is why the const is cast away. A changed version remakes the target. Null means that creation
// failed, and callers then skip the draw or use the white texel.
GLRenderBackend::GpuTarget* GLRenderBackend::TargetFor(const RenderTexture& texture) {
    if (!texture.IsCreated() && !const_cast<RenderTexture&>(texture).Create()) {
        return nullptr;
    }
    GpuTarget& target = targets_[texture.instanceId()];
    target.lastUsed = frame_;
    if (!target.fbo || target.version != texture.version()) {
        MakeTarget(target, texture.width(), texture.height(), texture.antiAliasing());
        target.version = texture.version();
        // MakeTarget has just reset the record; without this the target would look long unused to
        // Sweep.
        target.lastUsed = frame_;
    }
    return &target;
}

// Keeps the off-screen window picture at the drawable size and remakes it only when that changes.
// False for an empty size, which leaves the existing target alone.
bool GLRenderBackend::EnsureScreenTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    if (screen_.width != width || screen_.height != height) {
        // With one sample there is no multisampled framebuffer, so window passes draw straight
        // into the picture that Present copies.
        MakeTarget(screen_, width, height, 1);
    }
    return true;
}

// Copies the off-screen picture into the window's back buffer and swaps. Scissoring must be off.
// The off-screen picture survives the swap, so ReadScreen can still read it, while a back buffer's
// contents are undefined afterwards.
void GLRenderBackend::Present() {
    gl_.Call(glBindFramebuffer, GL_READ_FRAMEBUFFER, screen_.fbo);
    gl_.Call(glBindFramebuffer, GL_DRAW_FRAMEBUFFER, 0);
    gl_.Call(glBlitFramebuffer, 0, 0, screen_.width, screen_.height, 0, 0, screen_.width, screen_.height,
             GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.Call(glBindFramebuffer, GL_FRAMEBUFFER, 0);
    gl_.Forget();
    SDL_GL_SwapWindow(window_);
    screenDrawn_ = true;
}

// Frees the cached copies of meshes, pictures and render targets not used for kKeepUnusedFrames
// frames. Each use stamps its record with the frame number, and a copy that is gone is made again
// by the next lookup. The window's target is not in these caches and is not touched.
void GLRenderBackend::Sweep() {
    auto sweep = [this](auto& cache, auto free) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame_ - it->second.lastUsed < kKeepUnusedFrames) {
                ++it;
                continue;
            }
            free(it->second);
            // erase hands back the next entry, so the loop must not step on by itself here.
            it = cache.erase(it);
        }
    };
    sweep(meshes_, [this](GpuMesh& mesh) { FreeMesh(mesh); });
    sweep(textures_, [this](GpuTexture& texture) { FreeTexture(texture); });
    sweep(targets_, [this](GpuTarget& target) { FreeTarget(target); });
}

// Reads a target's resolved colours into `out` as RGBA; false, with `out` untouched, if the target
// was never made. It calls GL directly, past the tracker, which Render resets at the start of each
// frame.
bool GLRenderBackend::ReadTarget(const GpuTarget& target, Png::Image& out) {
    if (!target.fbo) {
        return false;
    }
    out.width = target.width;
    out.height = target.height;
    // Widened before multiplying, so the byte count is not worked out in int. An 800x600 picture
    // takes 1,920,000 bytes.
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL returns the bottom row first, while the picture record starts at the top.
    Png::FlipRows(out.rgba, out.width, out.height);
    return true;
}

// False until a frame has been presented; after that it gives the window's picture as last drawn.
bool GLRenderBackend::ReadScreen(Png::Image& out) {
    return screenDrawn_ && ReadTarget(screen_, out);
}

// Looks the target up without creating it, so reading has no effect on the cache. A texture
// without a GPU copy reads as transparent black at its own size and still counts as success.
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
