#pragma once

#include <glm/glm.hpp>

namespace engine {

// The GL state the renderer changes between draws, as it last set it, so that a draw sets only what
// differs from the one before; and the count of the GL calls made through it. Whatever binds or deletes
// behind its back (uploads, blits, read-backs, freeing) has it forget what it held.
class GLState {
public:
    template <class Function, class... Args> decltype(auto) Call(Function function, Args... args) {
        ++calls_;
        return function(args...);
    }
    int calls() const { return calls_; }
    void ResetCalls() { calls_ = 0; }

    void UseProgram(unsigned program);
    void BindVertexArray(unsigned vertexArray);
    // The framebuffer drawn into and read from.
    void BindFramebuffer(unsigned framebuffer);
    void Viewport(const glm::ivec4& rect);
    void Scissor(const glm::ivec4& rect);
    void DepthTest(bool on);
    void DepthMask(bool on);
    // Factors for colour and alpha; (one, zero) for both switches blending off.
    void Blend(unsigned src, unsigned dst, unsigned srcAlpha, unsigned dstAlpha);
    // The 2D texture of unit 0, the only unit ever made active.
    void BindTexture(unsigned texture);
    // The next call of each kind sets its state whatever it was.
    void Forget();

private:
    static constexpr unsigned kUnknown = ~0u;

    int calls_ = 0;
    unsigned program_ = kUnknown;
    unsigned vertexArray_ = kUnknown;
    unsigned framebuffer_ = kUnknown;
    unsigned texture_ = kUnknown;
    glm::ivec4 viewport_{-1};
    glm::ivec4 scissor_{-1};
    // -1 unknown, 0 off, 1 on.
    int depthTest_ = -1;
    int depthMask_ = -1;
    int blend_ = -1;
    glm::uvec4 blendFactors_{kUnknown};
};

} // namespace engine
