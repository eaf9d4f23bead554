#include "bench/support/AllocationReport.h"
#include "bench/support/ShippedBattle.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Primitives.h"
#include "engine/render/backend/GLRenderBackend.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int kRagdolls = 10;
constexpr int kBonesPerRagdoll = 17;
constexpr int kEffects = 10;
constexpr int kQuadsPerEffect = 20;
constexpr int kHudIcons = 60;
constexpr int kHudTexts = 20;

MeshRenderer* AddPart(const char* name, Transform* parent, PrimitiveType shape,
                      const std::shared_ptr<Material>& material, const glm::vec3& position,
                      const glm::vec3& scale) {
    GameObject* part = GameObject::Create(name, parent);
    part->transform()->SetLocalPosition(position);
    part->transform()->SetLocalScale(scale);
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->SetSharedMesh(Primitives::Get(shape));
    renderer->SetSharedMaterial(material);
    return renderer;
}

// A battle HUD's worth of canvas over the arena: icons in a strip along the top and lines of text.
void BuildHud() {
    GameObject* root = GameObject::Create("HUD");
    root->AddComponent<RectTransform>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<Canvas>();
    auto place = [root](const char* name, glm::vec2 position, glm::vec2 size) {
        GameObject* object = GameObject::Create(name, root->transform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object;
    };
    for (int i = 0; i < kHudIcons; ++i) {
        const glm::vec2 at(static_cast<float>(i % 20) * 30 - 300, 300 - static_cast<float>(i / 20) * 30);
        auto* icon = place("Icon", at, {24, 24})->AddComponent<Image>();
        icon->color = {0.2f + 0.01f * static_cast<float>(i), 0.6f, 0.9f, 0.8f};
    }
    for (int i = 0; i < kHudTexts; ++i) {
        auto* line = place("Line", {-200, 150 - static_cast<float>(i) * 24}, {400, 24})->AddComponent<Text>();
        line->SetText("击败 " + std::to_string(i) + " Knockouts");
    }
}

// The test arena's floor and walls, ten 17-bone fighters and 200 live effect quads, seen by one camera;
// with the HUD canvas over them when asked.
void BuildArena(bool hud) {
    Runtime::Reset();
    Random::InitState(7);
    Runtime::Get().AddSystem(&RenderSystem::Get());
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 18, -24});
    camera->transform()->SetEulerAngles({35, 0, 0});
    camera->AddComponent<Camera>();
    GameObject::Create("Sun")->transform()->SetEulerAngles({50, -30, 0});

    auto floor = std::make_shared<Material>();
    floor->SetColor({0.36f, 0.72f, 0.32f, 1});
    auto body = std::make_shared<Material>();
    body->SetColor({0.95f, 0.55f, 0.2f, 1});
    body->SetColor("_RimColor", {1, 0.9f, 0.6f, 0.8f});
    auto spark = std::make_shared<Material>("Particles");
    spark->ApplyMode("Fade");

    GameObject* arena = GameObject::Create("Arena");
    AddPart("Floor", arena->transform(), PrimitiveType::Cube, floor, {0, -0.5f, 0}, {60, 1, 60});
    for (int side = 0; side < 4; ++side) {
        glm::vec3 at = side < 2 ? glm::vec3(0, 1.5f, side ? 30.5f : -30.5f)
                                : glm::vec3(side == 2 ? 30.5f : -30.5f, 1.5f, 0);
        glm::vec3 size = side < 2 ? glm::vec3(62, 3, 1) : glm::vec3(1, 3, 60);
        AddPart("Wall", arena->transform(), PrimitiveType::Cube, floor, at, size);
    }
    for (int r = 0; r < kRagdolls; ++r) {
        GameObject* root = GameObject::Create("TestRagdoll");
        root->transform()->SetPosition(
            {static_cast<float>(r % 5) * 5 - 10, 1.5f, static_cast<float>(r / 5) * 6 - 3});
        Transform* parent = root->transform();
        for (int b = 0; b < kBonesPerRagdoll; ++b) {
            PrimitiveType shape =
                b == 0 ? PrimitiveType::Sphere : (b % 2 ? PrimitiveType::Capsule : PrimitiveType::Cube);
            MeshRenderer* bone = AddPart("Bone", parent, shape, body,
                                         {0.1f * static_cast<float>(b % 3), 0.2f, 0}, glm::vec3(0.3f));
            parent = b % 4 == 3 ? root->transform() : bone->transform();
        }
    }
    for (int e = 0; e < kEffects; ++e) {
        GameObject* effect = GameObject::Create("Hit");
        effect->SetActive(false);
        effect->transform()->SetPosition({static_cast<float>(e) * 2 - 10, 1, 0});
        auto* particles = effect->AddComponent<ParticleSystem>();
        particles->SetSharedMaterial(spark);
        particles->loop = true;
        particles->startLifetime = 1000;
        particles->burstCount = kQuadsPerEffect;
        particles->maxParticles = kQuadsPerEffect;
        effect->SetActive(true);
    }
    if (hud) {
        BuildHud();
    }
    // The first frames upload meshes and textures and draw the glyphs; that is no frame's usual cost.
    for (int i = 0; i < 3; ++i) {
        Runtime::Get().Frame(1.0f / 60);
    }
}

// What the scene side costs a frame with the null renderer: gathering, sorting and rebuilding the
// effect meshes, and with the HUD (argument 1) laying out and batching it (the draws themselves cost
// nothing here). Once warm such a frame allocates nothing.
void BM_ArenaFrameHeadless(benchmark::State& state) {
    Log::SetQuiet(true);
    RenderSystem::Get().SetBackend(nullptr);
    BuildArena(state.range(0) != 0);
    bench::AllocationScope allocations;
    for (auto _ : state) {
        Runtime::Get().Frame(1.0f / 60);
    }
    bench::ReportAllocations(state, allocations, "a warm arena frame allocates");
    state.counters["draws"] = static_cast<double>(RenderSystem::Get().passes()[0].draws.size());
    Runtime::Reset();
    Log::SetQuiet(false);
}
BENCHMARK(BM_ArenaFrameHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same frames drawn by OpenGL into a window (Mesa's software renderer under Xvfb in CI); skipped
// without a display.
void BM_ArenaFrameWindowed(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || SDL_Init(SDL_INIT_EVENTS) != 0) {
        state.SkipWithError("no display");
        return;
    }
    std::unique_ptr<Window> window = Window::Open("render_bench", 1280, 720);
    std::unique_ptr<GLRenderBackend> backend = window ? GLRenderBackend::Create(window->handle()) : nullptr;
    if (!backend) {
        state.SkipWithError("no OpenGL 3.3 window");
        SDL_Quit();
        return;
    }
    SDL_GL_SetSwapInterval(0);
    RenderSystem::Get().SetBackend(std::move(backend));
    BuildArena(state.range(0) != 0);
    for (auto _ : state) {
        SDL_PumpEvents();
        Runtime::Get().Frame(1.0f / 60);
    }
    Runtime::Reset();
    RenderSystem::Get().SetBackend(nullptr);
    window.reset();
    SDL_Quit();
}
BENCHMARK(BM_ArenaFrameWindowed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The processor time of every thread of the program so far: the software renderer's threads with the
// game's own. On a loaded machine a frame waits for a share of the processors, and this shows the work.
double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

template <class T> T Median(std::vector<T> values) {
    if (values.empty()) {
        return T{};
    }
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The shipped game's first battle in its window (bench::ShippedBattle), each iteration one frame
// of it run back to back, so a frame's own cost shows however far below 16.7 ms it is. Reports the
// median frame time, the median processor time of a frame over all threads, and the median draws, GL
// calls and triangles of a frame.
void BM_ShippedBattleWindowed(benchmark::State& state) {
    bench::ShippedBattle battle("render", true);
    if (!battle.error().empty()) {
        state.SkipWithError(battle.error().c_str());
        return;
    }
    std::vector<double> milliseconds;
    std::vector<double> cpuMilliseconds;
    std::vector<RenderStats> counts;
    milliseconds.reserve(static_cast<size_t>(state.max_iterations));
    cpuMilliseconds.reserve(static_cast<size_t>(state.max_iterations));
    counts.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuMilliseconds();
        battle.Frame();
        cpuMilliseconds.push_back(ProcessCpuMilliseconds() - cpuStart);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        counts.push_back(RenderSystem::Get().backend().frameStats());
    }
    const bool stillFighting = bench::ShippedBattle::Fighting();
    auto median = [&counts](auto member) {
        std::vector<int64_t> values;
        for (const RenderStats& count : counts) {
            values.push_back(static_cast<int64_t>(count.*member));
        }
        return static_cast<double>(Median(std::move(values)));
    };
    state.counters["median_frame_ms"] = Median(milliseconds);
    state.counters["median_cpu_ms"] = Median(cpuMilliseconds);
    state.counters["draws"] = median(&RenderStats::draws);
    state.counters["gl_calls"] = median(&RenderStats::glCalls);
    state.counters["triangles"] = median(&RenderStats::triangles);
    if (!stillFighting) {
        state.SkipWithError("the battle ended while it was measured");
    }
}
BENCHMARK(BM_ShippedBattleWindowed)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
