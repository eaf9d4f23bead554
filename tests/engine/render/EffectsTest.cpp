/*
 * Tests particles, trails and lines by stepping the runtime in fixed frames and looking at both
 * the component's state and the draw it hands the camera. Each effect rebuilds geometry that the
 * renderer expands towards the camera, as billboards or ribbons, and submits no draw once it has
 * nothing to show. Particle tests configure the component on an inactive object, since activation
 * starts the effect. The last test covers what the null renderer answers when asked for pictures.
 */
#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/assets/Mesh.h"
#include "engine/render/assets/RenderTexture.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/LineRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/core/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A tenth of a second per frame, so the times in the tests translate into frame counts. Values
// such as 0.35 fall between two frames to keep rounding from deciding a result.
constexpr float kFrame = 0.1f;

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Random::InitState(1);
        Runtime::Get().AddSystem(&RenderSystem::Get());
        // DrawOf reads the first pass, so a camera must exist.
        GameObject::Create("Camera")->AddComponent<Camera>();
    }
    void TearDown() override { Runtime::Reset(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Runtime::Get().Frame(kFrame);
        }
    }
    static const DrawCommand* DrawOf(const Renderer* renderer) {
        for (const DrawCommand& draw : RenderSystem::Get().passes()[0].draws) {
            if (draw.renderer == renderer) {
                return &draw;
            }
        }
        return nullptr;
    }
};

TEST_F(EffectsTest, ABurstLivesItsLifetimeAsCameraFacingQuads) {
    GameObject* object = GameObject::Create("Hit");
    // Adding the component to an active object would start it with default settings. The burst
    // comes on activation, before any frame has run.
    object->SetActive(false);
    auto* burst = object->AddComponent<ParticleSystem>();
    burst->burstCount = 10;
    // After three frames, 0.3 seconds, the particles still live; the fourth reaches 0.4 and ends
    // them. The duration of 0.2 has run out by then, which is why playing and being alive are
    // checked apart.
    burst->startLifetime = 0.35f;
    burst->duration = 0.2f;
    object->SetActive(true);
    EXPECT_EQ(burst->particleCount(), 10);
    EXPECT_TRUE(burst->isPlaying());

    Frames(1);
    const DrawCommand* draw = DrawOf(burst);
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->expansion, VertexExpansion::Billboard);
    // Ten particles with four corners each.
    EXPECT_EQ(draw->mesh->vertices.size(), 40u);
    Frames(2);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_TRUE(burst->IsAlive());
    Frames(1);
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(burst->IsAlive());
    EXPECT_FALSE(DrawOf(burst));
}

TEST_F(EffectsTest, ALoopingEffectBurstsEachCycleAndStopLetsItDieOut) {
    GameObject* object = GameObject::Create("Aura");
    object->SetActive(false);
    auto* aura = object->AddComponent<ParticleSystem>();
    aura->loop = true;
    aura->duration = 0.2f;
    aura->startLifetime = 1;
    aura->burstCount = 3;
    // Bursts of 3 come at 0, 0.2 and 0.4 seconds. That makes 3, then 6, and the third would make 9
    // but is cut off at 7. No particle dies in that time, since each lives a full second.
    aura->maxParticles = 7;
    object->SetActive(true);
    Frames(2);
    EXPECT_EQ(aura->particleCount(), 6);
    Frames(2);
    EXPECT_EQ(aura->particleCount(), 7);
    aura->Stop();
    // 1.1 seconds outlast the one-second lifetime, so even the youngest particles are gone.
    Frames(11);
    EXPECT_EQ(aura->particleCount(), 0);
}

TEST_F(EffectsTest, AStartDelayHoldsTheFirstBurstAndTheCycleCountsFromIt) {
    GameObject* object = GameObject::Create("Arrow");
    object->SetActive(false);
    auto* arrow = object->AddComponent<ParticleSystem>();
    arrow->burstCount = 4;
    arrow->startLifetime = 1;
    arrow->duration = 0.2f;
    // Two frames reach 0.2 seconds, still within the delay; the third reaches 0.3 and releases the
    // burst.
    arrow->startDelay = 0.25f;
    object->SetActive(true);
    EXPECT_TRUE(arrow->isPlaying());
    EXPECT_EQ(arrow->particleCount(), 0);
    Frames(2);
    EXPECT_EQ(arrow->particleCount(), 0);
    EXPECT_FALSE(DrawOf(arrow));
    Frames(1);
    EXPECT_EQ(arrow->particleCount(), 4);
    // At 0.4 seconds 0.15 of the 0.2 second duration has passed, and at 0.5 it is 0.25, so play
    // ends there. The particles live on.
    Frames(1);
    EXPECT_TRUE(arrow->isPlaying()) << "the duration starts after the delay";
    Frames(1);
    EXPECT_FALSE(arrow->isPlaying());
    EXPECT_EQ(arrow->particleCount(), 4);
}

// Particles only show: a burst and a steady stream leave the game's random sequence where it was,
// so an effect on screen never changes how a seeded fight goes.
TEST_F(EffectsTest, ParticlesLeaveTheGamesRandomSequenceUntouched) {
    // Drawing the numbers moves the generator on, which is why the seed is set again before the
    // effect runs.
    auto nextDraws = [] {
        std::vector<uint32_t> draws;
        for (int i = 0; i < 4; ++i) {
            draws.push_back(Random::NextUInt());
        }
        return draws;
    };
    Random::InitState(5);
    const std::vector<uint32_t> expected = nextDraws();

    Random::InitState(5);
    GameObject* object = GameObject::Create("Hit");
    object->SetActive(false);
    auto* hit = object->AddComponent<ParticleSystem>();
    hit->burstCount = 8;
    hit->rateOverTime = 30;
    hit->loop = true;
    object->SetActive(true);
    Frames(3);
    // More than the 8 of the burst proves that the steady stream emitted too, so both ways of
    // emitting are covered.
    ASSERT_GT(hit->particleCount(), 8);
    EXPECT_EQ(nextDraws(), expected);
}

TEST_F(EffectsTest, TrailsDropPointsAsTheObjectMovesAndForgetOldOnes) {
    GameObject* object = GameObject::Create("Blade");
    auto* trail = object->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.5f;
    // Each step of 1 unit exceeds the minimum distance of 0.5, so each frame adds a point. The
    // first is about 0.2 seconds old at the end, still under the limit of 0.25.
    for (int i = 0; i < 3; ++i) {
        object->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Frames(1);
    }
    EXPECT_EQ(trail->positionCount(), 3);
    ASSERT_TRUE(DrawOf(trail));
    EXPECT_EQ(DrawOf(trail)->expansion, VertexExpansion::Ribbon);

    // With no new points, 0.3 seconds are enough for the newest one to pass its 0.25 second limit
    // as well.
    trail->emitting = false;
    Frames(3);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_FALSE(DrawOf(trail));
}

TEST_F(EffectsTest, ALineIsARibbonThroughItsPointsWithUAlongIt) {
    auto* line = GameObject::Create("Rope")->AddComponent<LineRenderer>();
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {0, 0, 4});
    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    Frames(1);
    const DrawCommand* draw = DrawOf(line);
    ASSERT_TRUE(draw);
    // Each point of the line gives two vertices, so 0 belongs to the start and 3 to the end.
    ASSERT_EQ(draw->mesh->vertices.size(), 4u);
    EXPECT_EQ(draw->mesh->uv[0].x, 0);
    EXPECT_EQ(draw->mesh->uv[3].x, 1);
    // The length of a ribbon's normal carries half its width there: 0.2 gives 0.1 at the start and
    // 0.6 gives 0.3 at the end.
    EXPECT_NEAR(glm::length(draw->mesh->normals[0]), 0.1f, 1e-6f);
    EXPECT_NEAR(glm::length(draw->mesh->normals[3]), 0.3f, 1e-6f);
    // A single point spans no length, so there is nothing to draw.
    line->SetPositionCount(1);
    Frames(1);
    EXPECT_FALSE(DrawOf(line));
}

TEST_F(EffectsTest, TheNullRendererHasNoScreenshotAndBlankTextures) {
    LogCapture log;
    EXPECT_FALSE(RenderSystem::Get().SaveScreenshot("/nonexistent/shot.png"));
    EXPECT_TRUE(log.Contains("no picture"));
    Png::Image image;
    RenderTexture texture(4, 2, 24);
    // Unlike the screenshot, reading a texture succeeds and returns blank pixels of the right
    // size: 4 x 2 pixels of 4 bytes make 32 zeros.
    ASSERT_TRUE(RenderSystem::Get().backend().ReadTexture(texture, image));
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.rgba, std::vector<uint8_t>(32, 0));
}

} // namespace
