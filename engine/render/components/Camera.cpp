/*
 * Keeps the enabled cameras in one list and converts points between world, viewport and screen
 * space. World points go through the view and projection matrices to viewport coordinates, 0 to 1
 * across the camera's rectangle, and from there to pixels; the way back undoes these steps. Both
 * ways rest on pixelRect, which gives the offset and size in pixels and, through aspect, the shape
 * of the projection. The matrices are worked out afresh on every call, so a changed field or
 * transform counts at once.
 */
#include "engine/render/components/Camera.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/assets/RenderTexture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera)

namespace {

std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera::~Camera() {
    // The list holds raw pointers, so a camera destroyed while still enabled must leave it here.
    std::erase(Registry(), this);
}

void Camera::Fields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
    v("depth", depth);
    v("cullingMask", cullingMask);
    v("rect", rect);
}

void Camera::OnEnable() {
    // A second enable without a disable between keeps the camera's place and adds no duplicate.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) {
        Registry().push_back(this);
    }
}

void Camera::OnDisable() {
    std::erase(Registry(), this);
}

Camera* Camera::main() {
    for (Camera* camera : Registry()) {
        if (camera->gameObject()->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Registry();
}

glm::vec2 Camera::TargetSize() const {
    if (targetTexture_) {
        return {static_cast<float>(targetTexture_->width()), static_cast<float>(targetTexture_->height())};
    }
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

glm::ivec4 Camera::pixelRect() const {
    glm::vec2 size = TargetSize();
    glm::vec4 r = glm::clamp(rect, glm::vec4(0.0f), glm::vec4(1.0f));
    // The far edges are cut at the target's border: on an 800-pixel width, x 0.5 with width 0.75
    // ends at 1, giving 400 pixels from pixel 400.
    float right = std::min(r.x + r.z, 1.0f);
    float top = std::min(r.y + r.w, 1.0f);
    // Adding 0.5 rounds to the nearest pixel, and a size of at least 1 keeps aspect from dividing
    // by zero.
    return {static_cast<int>(r.x * size.x + 0.5f), static_cast<int>(r.y * size.y + 0.5f),
            std::max(1, static_cast<int>((right - r.x) * size.x + 0.5f)),
            std::max(1, static_cast<int>((top - r.y) * size.y + 0.5f))};
}

float Camera::aspect() const {
    glm::ivec4 r = pixelRect();
    return static_cast<float>(r.z) / static_cast<float>(r.w);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The scene looks down +Z; the GPU's eye space looks down −Z, hence the mirrored z.
    glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
    // Only position and rotation enter the pose, so the object's scale does not change the view. A
    // point 10 ahead of the camera ends at z -10.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        float halfHeight = orthographicSize;
        float halfWidth = halfHeight * aspect();
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * eye;
    // In perspective, w is zero for a point level with the camera, so a tiny value stands in to
    // avoid dividing by zero.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    float distance = viewport.z;
    // Half the visible extent. In perspective it grows with distance: 60 degrees at distance 10
    // gives a half height of 10 times tan 30, about 5.77. The orthographic extent is the same at
    // every distance.
    glm::vec2 half = orthographic ? glm::vec2(orthographicSize * aspect(), orthographicSize)
                                  : glm::vec2(std::tan(glm::radians(fieldOfView) * 0.5f) * aspect(),
                                              std::tan(glm::radians(fieldOfView) * 0.5f)) *
                                        distance;
    glm::vec4 eye(ndc.x * half.x, ndc.y * half.y, -distance, 1.0f);
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * eye);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    glm::ivec4 r = pixelRect();
    return {static_cast<float>(r.x) + viewport.x * static_cast<float>(r.z),
            static_cast<float>(r.y) + viewport.y * static_cast<float>(r.w), viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    glm::ivec4 r = pixelRect();
    return {(screen.x - static_cast<float>(r.x)) / static_cast<float>(r.z),
            (screen.y - static_cast<float>(r.y)) / static_cast<float>(r.w), screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    // Two points under the same pixel, one unit of depth apart, give the direction in either
    // projection.
    const glm::vec3 nearPoint = ScreenToWorldPoint({screenPoint, nearClipPlane});
    const glm::vec3 fartherPoint = ScreenToWorldPoint({screenPoint, nearClipPlane + 1});
    return {nearPoint, glm::normalize(fartherPoint - nearPoint)};
}

void Camera::Render() {
    RenderSystem::Get().RenderCamera(*this);
}

} // namespace engine
