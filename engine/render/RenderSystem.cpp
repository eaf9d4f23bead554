#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/StableSort.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/render/UISource.h"
#include "engine/render/assets/Mesh.h"
#include "engine/render/assets/Texture.h"
#include "engine/render/backend/NullRenderBackend.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StepHold.h"

#include <algorithm>

namespace engine {

namespace {

BatchKey KeyOf(const DrawCommand& draw) {
    const Material::DrawState& state = draw.state;
    return {state.srcBlend,
            state.dstBlend,
            state.zWrite,
            state.alphaTest,
            state.mainTexture ? state.mainTexture->instanceId() : 0,
            draw.expansion,
            draw.mesh ? draw.mesh->instanceId() : 0};
}

// A draw that writes depth and does not blend hides what is behind it whatever the order.
bool Hides(const DrawCommand& draw) {
    return draw.key.zWrite && draw.key.srcBlend == Material::One && draw.key.dstBlend == Material::Zero;
}

// Within its queue a draw that hides goes with the draws of its key, nearest first, so that the
// fragments behind it are dropped before they are shaded; draws that blend or leave the depth alone
// keep the order they were gathered in, after those of their queue that hide. Blended queues go back
// to front, so nearer draws blend over farther ones.
bool DrawsBefore(const DrawCommand& a, const DrawCommand& b) {
    if (a.state.renderQueue != b.state.renderQueue) {
        return a.state.renderQueue < b.state.renderQueue;
    }
    if (a.state.renderQueue >= Material::kTransparentQueue) {
        return a.viewDepth > b.viewDepth;
    }
    if (Hides(a) != Hides(b)) {
        return Hides(a);
    }
    if (!Hides(a)) {
        return false;
    }
    return a.key != b.key ? a.key < b.key : a.viewDepth < b.viewDepth;
}

} // namespace

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {}

RenderSystem& RenderSystem::Get() {
    static RenderSystem system;
    // The window is drawn while the steps are held, with the platform's overlays over the held game.
    static const bool runsWhileHeld = (StepHold::RunWhileHeld(&system, true), true);
    (void)runsWhileHeld;
    return system;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::OnLateFrame() {
    const std::vector<Renderer*>& renderers = Renderer::all();
    float dt = Time::deltaTime();
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (renderers[i]->enabled) {
            renderers[i]->LateFrame(dt);
        }
    }
}

void RenderSystem::OnRender() {
    BeginFrame(true);
    if (backend_->drawsPasses()) {
        AddCameraPasses();
    }
    if (uiSource_) {
        uiSource_->CollectUI({frame_.screenWidth, frame_.screenHeight}, frame_.ui);
    }
    backend_->Render(frame_);
}

void RenderSystem::AddCameraPasses() {
    sortedCameras_.clear();
    for (Camera* camera : Camera::allCameras()) {
        if (camera->isActiveAndEnabled()) {
            sortedCameras_.push_back(camera);
        }
    }
    StableSort(sortedCameras_, cameraSortScratch_,
               [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : sortedCameras_) {
        AddPass(*camera);
    }
}

void RenderSystem::RenderCamera(Camera& camera) {
    BeginFrame(false);
    AddPass(camera);
    backend_->Render(frame_);
}

void RenderSystem::BeginFrame(bool present) {
    frame_.passCount = 0;
    frame_.present = present;
    frame_.screenWidth = Screen::width();
    frame_.screenHeight = Screen::height();
    frame_.light = LightState{};
    frame_.ui.Clear();
    if (Light* light = Light::active()) {
        frame_.light.toLight = -light->transform()->forward();
        frame_.light.color = light->color;
        frame_.light.intensity = light->intensity;
    }
}

void RenderSystem::AddPass(Camera& camera) {
    if (frame_.passes.size() <= frame_.passCount) {
        frame_.passes.resize(frame_.passCount + 1);
    }
    CameraPass& pass = frame_.passes[frame_.passCount++];
    pass.camera = &camera;
    pass.viewport = camera.pixelRect();
    pass.SetView(camera.worldToCameraMatrix(), camera.projectionMatrix(), camera.orthographic);
    pass.position = camera.transform()->position();
    pass.target = camera.targetTexture().get();
    pass.clearFlags = camera.clearFlags;
    pass.background = camera.backgroundColor;
    pass.draws.clear();

    const auto mask = static_cast<uint32_t>(camera.cullingMask);
    for (Renderer* renderer : Renderer::all()) {
        if (renderer->enabled && (mask & (1u << renderer->gameObject()->layer()))) {
            renderer->CollectDraws(pass, pass.draws);
        }
    }
    for (DrawCommand& draw : pass.draws) {
        draw.key = KeyOf(draw);
    }
    StableSort(pass.draws, drawSortScratch_, DrawsBefore);
    pass.batches.clear();
    for (size_t i = 0; i < pass.draws.size(); ++i) {
        const DrawCommand& draw = pass.draws[i];
        if (pass.batches.empty() || draw.key != pass.draws[i - 1].key) {
            pass.batches.push_back({i, 0, draw.viewDepth});
        }
        DrawBatch& batch = pass.batches.back();
        ++batch.count;
        batch.nearest = std::min(batch.nearest, draw.viewDepth);
    }
    // The batches that hide go nearest first among those of their queue; the others keep their place.
    StableSort(pass.batches, batchSortScratch_, [&pass](const DrawBatch& a, const DrawBatch& b) {
        const DrawCommand& first = pass.draws[a.first];
        const DrawCommand& second = pass.draws[b.first];
        if (first.state.renderQueue != second.state.renderQueue) {
            return first.state.renderQueue < second.state.renderQueue;
        }
        if (first.state.renderQueue >= Material::kTransparentQueue) {
            return false;
        }
        if (Hides(first) != Hides(second)) {
            return Hides(first);
        }
        return Hides(first) && a.nearest < b.nearest;
    });
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
    Png::Image image;
    if (!backend_->ReadScreen(image)) {
        Log::Warning("Screenshot: the " + std::string(backend_->name()) + " renderer has no picture to save");
        return false;
    }
    return Png::Write(file, image.width, image.height, 4, image.rgba);
}

} // namespace engine
