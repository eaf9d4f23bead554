/*
 * Simulates short-lived particles and turns them into one mesh of quads per system. Play and
 * AdvanceCycle decide when Emit adds particles; LateFrame advances the cycle, ages and moves the
 * particles, drops the expired ones and rebuilds the mesh, which CollectDraws hands to the camera
 * pass. Particles hold world positions, so those already out don't follow the object. Particles
 * emitted after a rebuild show only once the next LateFrame has run.
 */
#include "engine/render/components/ParticleSystem.h"

#include "engine/core/RandomStream.h"
#include "engine/render/ColorMath.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/assets/Mesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <array>

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem)

namespace {

constexpr float kGravity = 9.81f;

// Where particles fly is only seen, never played: they draw from a stream of their own, so showing an
// effect leaves the game's random sequence, and with it the course of a seeded fight, as it was.
constinit RandomStream effectsRandom(0x5EED);

} // namespace

ParticleSystem::ParticleSystem() : mesh_(std::make_shared<Mesh>()) {}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    // These keys name the values in content, so renaming one cuts it off from data saved under the
    // old name. Running state such as elapsed_ is left out.
    v("duration", duration);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("startDelay", startDelay);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("endSizeFactor", endSizeFactor);
    v("startColor", startColor);
    v("endColor", endColor);
    v("burstCount", burstCount);
    v("rateOverTime", rateOverTime);
    v("gravityModifier", gravityModifier);
    v("maxParticles", maxParticles);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    rateDebt_ = 0;
    // A negative delay counts as none. With a real delay the first burst is left to AdvanceCycle;
    // particles already out stay either way.
    delayLeft_ = startDelay > 0 ? startDelay : 0;
    if (delayLeft_ == 0) {
        Emit(burstCount);
    }
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
    RebuildMesh();
}

void ParticleSystem::Emit(int count) {
    glm::vec3 origin = transform()->position();
    // With 195 of 200 out, a request for 12 adds 5. At or over the limit the count is zero or
    // negative and the loop doesn't run.
    count = std::min(count, maxParticles - particleCount());
    // The system never holds more than maxParticles, so room for them all is taken once.
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    for (int i = 0; i < count; ++i) {
        particles_.push_back({origin, effectsRandom.onUnitSphere() * startSpeed, 0});
    }
}

void ParticleSystem::AdvanceCycle(float dt) {
    if (delayLeft_ > 0) {
        // A delay of 0.05 s and a frame of 0.08 s leave -0.03, so the cycle begins with 0.03 s
        // already run.
        delayLeft_ -= dt;
        if (delayLeft_ > 0) {
            return;
        }
        // The part of the frame past the delay already counts toward the cycle.
        dt = -delayLeft_;
        delayLeft_ = 0;
        Emit(burstCount);
    }
    elapsed_ += dt;
    // Fractions of a particle carry over: 30 a second over 0.05 s is 1.5, so one goes out now and
    // 0.5 waits for the next frame.
    rateDebt_ += rateOverTime * dt;
    auto due = static_cast<int>(rateDebt_);
    rateDebt_ -= static_cast<float>(due);
    Emit(due);
    if (elapsed_ >= duration) {
        if (loop) {
            // Keeping the overshoot holds the rhythm: 1.02 s into a 1 s cycle leaves 0.02. One
            // call wraps at most one cycle.
            elapsed_ -= duration;
            Emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::LateFrame(float dt) {
    if (playing_) {
        // Emission comes first, so new particles age and move by the whole dt in this same frame.
        AdvanceCycle(dt);
    }
    const glm::vec3 fall(0, -kGravity * gravityModifier * dt, 0);
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.velocity += fall;
        particle.position += particle.velocity * dt;
    }
    // Dropping the expired before the rebuild keeps the life fraction t below 1 there.
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= startLifetime; });
    RebuildMesh();
}

void ParticleSystem::RebuildMesh() {
    Mesh& mesh = *mesh_;
    mesh.Clear();
    // Room for as many quads as the particle list has room for: the mesh is made again every frame.
    const size_t room = particles_.capacity();
    mesh.vertices.reserve(4 * room);
    mesh.normals.reserve(4 * room);
    mesh.uv.reserve(4 * room);
    mesh.colors.reserve(4 * room);
    mesh.triangles.reserve(6 * room);
    constexpr std::array<glm::vec2, 4> corners = {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                                  glm::vec2(-1, 1)};
    for (const Particle& particle : particles_) {
        float t = startLifetime > 0 ? particle.age / startLifetime : 1.0f;
        // With size 0.3, end factor 0.2 and t = 0.5 the size is 0.3 * 0.6 = 0.18, so half is 0.09.
        float half = startSize * (1.0f + (endSizeFactor - 1.0f) * t) * 0.5f;
        Color color = LerpColor(startColor, endColor, t);
        auto base = static_cast<uint32_t>(mesh.vertices.size());
        for (const glm::vec2& corner : corners) {
            // All four corners sit at the particle's centre; the offset from it travels in the
            // normal, for the billboard expansion that CollectDraws asks for.
            mesh.vertices.push_back(particle.position);
            mesh.normals.emplace_back(corner * half, 0.0f);
            mesh.uv.push_back(corner * 0.5f + 0.5f);
            mesh.colors.push_back(color);
        }
        // Two triangles share the diagonal from the first corner to the third; the second
        // particle, with base 4, gives 4, 5, 6 and 4, 6, 7.
        mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.MarkChanged();
}

void ParticleSystem::CollectDraws(const CameraPass& pass, std::vector<DrawCommand>& out) {
    if (particles_.empty()) {
        return;
    }
    DrawCommand& draw = out.emplace_back();
    draw.mesh = mesh_.get();
    draw.state = drawMaterial().drawState();
    draw.expansion = VertexExpansion::Billboard;
    // One depth, taken at the object's position, stands for the whole system, however far its
    // particles have flown.
    draw.viewDepth = -(pass.view * glm::vec4(transform()->position(), 1.0f)).z;
    draw.renderer = this;
}

} // namespace engine
