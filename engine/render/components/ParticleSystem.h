#pragma once

#include "engine/core/Color.h"
#include "engine/render/components/Renderer.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Mesh;

// A short-lived effect drawn as camera-facing quads: a burst when it starts, an optional steady rate,
// particles thrown outward at random, shrinking and fading over their life. It reads as a hit, a
// burst or a puff; nothing collides.
class ParticleSystem : public Renderer {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Seconds one cycle lasts.
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    // Seconds from Play to the first burst; the cycle's duration counts from then. A delay set while
    // the system plays takes effect at its next Play.
    float startDelay = 0;
    // Seconds a particle lives.
    float startLifetime = 0.5f;
    // Units a second.
    float startSpeed = 3;
    float startSize = 0.3f;
    // Size at the end of life, as a factor of the start size.
    float endSizeFactor = 0.2f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    // Particles at the start of each cycle.
    int burstCount = 12;
    // Particles a second while playing.
    float rateOverTime = 0;
    // Times the world's gravity (9.81 down).
    float gravityModifier = 0;
    int maxParticles = 200;

    void Play();
    // Stops emitting; the particles out already live out their lives.
    void Stop();
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    // Playing, or particles still out.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void LateFrame(float dt) override;
    void CollectDraws(const CameraPass& pass, std::vector<DrawCommand>& out) override;

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
    };

    // Runs the cycle on by dt once the start delay is over.
    void AdvanceCycle(float dt);
    void RebuildMesh();

    std::vector<Particle> particles_;
    std::shared_ptr<Mesh> mesh_;
    float elapsed_ = 0;
    float rateDebt_ = 0;
    float delayLeft_ = 0;
    bool playing_ = false;
};

} // namespace engine
