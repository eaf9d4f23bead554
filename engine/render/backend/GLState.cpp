/*
 * Each setter compares the wanted value with the one it last stored and, only when they differ,
 * stores it and makes the GL call through Call, which counts it. A repeated request therefore
 * costs a comparison and adds nothing to the count. The stored values hold only while this state
 * changes through these setters; after a change made elsewhere, Forget must run before the next
 * setter, or a needed call may be skipped.
 */
#include "engine/render/backend/GLState.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {

void GLState::UseProgram(unsigned program) {
    if (program_ != program) {
        program_ = program;
        Call(glUseProgram, program);
    }
}

void GLState::BindVertexArray(unsigned vertexArray) {
    if (vertexArray_ != vertexArray) {
        vertexArray_ = vertexArray;
        Call(glBindVertexArray, vertexArray);
    }
}

void GLState::BindFramebuffer(unsigned framebuffer) {
    if (framebuffer_ != framebuffer) {
        framebuffer_ = framebuffer;
        Call(glBindFramebuffer, GL_FRAMEBUFFER, framebuffer);
    }
}

void GLState::Viewport(const glm::ivec4& rect) {
    if (viewport_ != rect) {
        viewport_ = rect;
        Call(glViewport, rect.x, rect.y, rect.z, rect.w);
    }
}

void GLState::Scissor(const glm::ivec4& rect) {
    if (scissor_ != rect) {
        scissor_ = rect;
        Call(glScissor, rect.x, rect.y, rect.z, rect.w);
    }
}

void GLState::DepthTest(bool on) {
    if (depthTest_ != static_cast<int>(on)) {
        depthTest_ = on;
        if (on) {
            Call(glEnable, GL_DEPTH_TEST);
        } else {
            Call(glDisable, GL_DEPTH_TEST);
        }
    }
}

void GLState::DepthMask(bool on) {
    if (depthMask_ != static_cast<int>(on)) {
        depthMask_ = on;
        Call(glDepthMask, on ? GL_TRUE : GL_FALSE);
    }
}

void GLState::Blend(unsigned src, unsigned dst, unsigned srcAlpha, unsigned dstAlpha) {
    const bool on = !(src == GL_ONE && dst == GL_ZERO && srcAlpha == GL_ONE && dstAlpha == GL_ZERO);
    if (blend_ != static_cast<int>(on)) {
        blend_ = on;
        if (on) {
            Call(glEnable, GL_BLEND);
        } else {
            Call(glDisable, GL_BLEND);
        }
    }
    const glm::uvec4 factors(src, dst, srcAlpha, dstAlpha);
    // Factors are left alone while blending is off, so switching it off and back on with the same
    // ones costs only the enable call.
    if (on && blendFactors_ != factors) {
        blendFactors_ = factors;
        Call(glBlendFuncSeparate, src, dst, srcAlpha, dstAlpha);
    }
}

void GLState::BindTexture(unsigned texture) {
    if (texture_ != texture) {
        texture_ = texture;
        Call(glBindTexture, GL_TEXTURE_2D, texture);
    }
}

void GLState::Forget() {
    // The fresh object would zero the count too, so it is carried across.
    const int calls = calls_;
    *this = GLState{};
    calls_ = calls;
}

} // namespace engine
